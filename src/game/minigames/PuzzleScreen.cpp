/*
 * Runs the general puzzle minigame. The constructor reads the puzzle file and its scene file,
 * builds one PuzzlePiece per scene object, and lays the pieces out. Each Update then moves the
 * dragged piece with the pointer and routes mouse input to the drag, click, match and turn
 * handlers. Every path that can settle a piece goes through DropPiece: it clamps the piece, checks
 * distance, angle and pair rules, and hands a success to Place, which moves the piece from loose_
 * to placed_. When loose_ becomes empty, Win is called. The loading_, pairsAside_ and
 * matchMarkAside_ flags change what DropPiece does while the screen lays itself out, and timer_
 * runs the idle animations and the ends of turns.
 */
#include "game/minigames/PuzzleScreen.h"

#include <algorithm>
#include <cmath>

#include "content/CAudioManager.h"
#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/HitMask.h"
#include "content/orbResourceManager.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/PuzzlePiece.h"
#include "game/play/SceneFile.h"

using namespace KorbitFramework;

namespace {
constexpr float kTwoPi = PuzzlePiece::kTwoPi;
constexpr std::uint32_t kBrightened = 0xFF333333;  // added to a loose piece's picture
constexpr int kAdditive = BLEND_COLORADD | BLEND_ALPHABLEND;
constexpr int kNormal = BLEND_COLORMUL | BLEND_ALPHABLEND;

// Joins the lines with " / " between them: {"a", "b"} gives "a / b", and an empty list gives an
// empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : " / ") + line;
    }
    return text;
}
}  // namespace

PuzzleScreen::PuzzleScreen(const std::string& path, CQuestionListener* listener) : ScreenMinigame(path, listener) {
    file_ = ReadPuzzleFile(path);
    // An unusable file refuses the screen and returns before any piece exists. loading_ and
    // building_ then keep their initial true, so nothing can ever be placed.
    if (!file_.usable()) {
        Refuse(Joined(file_.ProblemLines()));
        return;
    }
    for (const std::string& line : file_.ProblemLines()) {
        LogWarning(line);
    }
    const SceneFile scene = ReadSceneFile(file_.scene, SceneFileKind::Minigame);
    if (!scene.usable()) {
        Refuse(Joined(scene.ProblemLines()) + " (minigame " + path + ")");
        return;
    }
    for (const std::string& line : scene.ProblemLines()) {
        LogWarning(line);
    }
    // Without an engine, the mask cache gets null pointers. Build then skips the random layout and
    // the angle draw, because both need the orb.
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    masks_ = std::make_unique<HitMaskCache>(orb, engine_ ? engine_->GetResourceManager() : nullptr);
    resourceGroup_ = scene.resGroup;
    moving_ = !file_.disableMoving;
    BuildFileItems(file_, true);
    // The mirrored cursor exists only for difference games. MirrorPointer sets its position and
    // visibility every frame.
    if (file_.hasDifferenceType) {
        auto* cursor = new SpriteExEntity;
        cursor->CopySprite(LookupSprite(engine_, ContentNames::Sprite("Cursor")));
        if (orbSprite* sprite = cursor->GetSprite()) {
            sprite->SetBlendMode(kAdditive);
        }
        cursor->SetColour(0xFF111111);
        cursor->SetDepth(500);
        cursor->SetAlpha(0.7f);
        cursor->SetParent(this);
        Admit(cursor);
        cursor_ = cursor;
    }
    // Build must come before PlayIdleAnimation, because idle_ is filled there. An empty idle_
    // means the idle chain never starts.
    Build(scene);
    PlayIdleAnimation();
    finish_ = MakeLargeFinishButton(this, this);
    SetAlpha(0.2f);
    FadeIn();
    // A drop can place a piece (loading_) and a placement can bounce with a sound (building_) only
    // from here on. PlaceAtStart lowers loading_ just for its own drop.
    loading_ = false;
    building_ = false;
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
}

PuzzleScreen::~PuzzleScreen() {
    // The masks describe textures of the group the base purges.
    masks_.reset();
}

void PuzzleScreen::Build(const SceneFile& scene) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // The factor converts scene coordinates into the file's. An object at x 100 with factor 1.5
    // gets its home at x 150.
    const float factor = file_.Factor();
    // Maps each scene unit id to its resource name. ReadStartPositions uses this to turn start
    // objects back into pieces.
    std::map<int, std::string> resources;
    for (const auto& [id, unit] : scene.units) {
        resources[id] = unit.resource;
    }
    anyPair_ = !scene.pairs.empty();
    const std::vector<float> startAngles = AllowedStartAngles(file_);
    const bool drawAngles = file_.rotatable || file_.randomAngleStep;
    if (drawAngles && startAngles.empty()) {
        LogWarning(file_.file + ": every start angle is ignored; the pieces start unturned");
    }
    for (const SceneObjectDef& object : scene.objects) {
        const SceneUnit& unit = *scene.FindUnit(object.unit);
        // Every piece's home is its scaled scene position, and its home angle is 0.
        auto* piece = new PuzzlePiece(unit.resource, unit.animation, object.x * factor, object.y * factor, 0);
        piece->SetParent(this);
        // The scene z is shifted into the piece band: z 5 gives depth 205.
        piece->SetDepth(object.z + kPieceDepth);
        piece->SetLabel(object.name);
        loose_.push_back(piece);
        Admit(piece);
        // Every animation piece except kRunningAnimation takes part in the random idle playback.
        // That one animation runs by itself.
        if (unit.animation && unit.resource != PuzzlePiece::kRunningAnimation) {
            idle_.push_back(piece);
        }
        // Pieces start brightened and additive unless a click places them, or pairing applies and
        // the tool is not kept visible. Place turns them back to white and normal.
        if (!file_.dropOnClick && ((!file_.matchPairs && !anyPair_) || file_.keepToolVisible)) {
            piece->SetColour(kBrightened);
            piece->SetBlendMode(kAdditive);
        }
        if (!file_.noScale) {
            piece->SetScale(file_.scale);
        }
        // The start position is either the home, or a random point in the start rectangle. Without
        // an orb and without finishPosAsStartPos, the piece keeps its default position.
        if (file_.finishPosAsStartPos) {
            piece->SetPosition(piece->GetTargetX(), piece->GetTargetY());
        } else if (orb) {
            const float x = orb->Random_Float(file_.rectX1, file_.rectX2);
            piece->SetPosition(x, orb->Random_Float(file_.rectY1, file_.rectY2));
        }
        // The difference panel spans the hot spot on each side of the piece's position. At x 400,
        // with hot spot x 100 and scale 1.5, it covers 250..550.
        if (!file_.differencePanel.empty() && unit.resource == file_.differencePanel && piece->GetSprite()) {
            float hotX = 0, hotY = 0;
            piece->GetSprite()->GetHotSpot(&hotX, &hotY);
            // The panel as drawn: the hot spot at the piece's scale.
            hotX *= piece->GetScaleX();
            hotY *= piece->GetScaleY();
            panelX1_ = piece->GetX() - hotX;
            panelY1_ = piece->GetY() - hotY;
            panelX2_ = piece->GetX() + hotX;
            panelY2_ = piece->GetY() + hotY;
        }
        // Draws a start step index, and draws again while the resulting angle is on the ignored
        // list. The warning above covers the case where no angle is allowed at all.
        if (drawAngles && !startAngles.empty() && orb) {
            float angle = 0;
            do {
                const int k = orb->Random_Int(0, LastStartAngle(file_.randomAngleStep));
                angle = StartAngle(k, file_.randomAngleStep);
            } while (IsIgnoredAngle(angle, file_.ignoredAngles));
            if (file_.randomAngleStep) {
                rotateStep_ = StartAngle(1, file_.randomAngleStep);
            }
            piece->SetAngle(angle);
        }
        // The show-on-win picture never counts as the biggest piece. Otherwise the widest piece
        // wins, and a tie keeps the earlier one.
        if (!file_.showOnWin.empty() && unit.resource == file_.showOnWin) {
            showOnWin_ = piece;
        } else if (!biggest_ || piece->GetWidth() > biggest_->GetWidth()) {
            biggest_ = piece;
        }
    }
    // Pairs are stored both ways so that GetPartner works from either side. A pair naming an
    // unknown label is dropped.
    for (const SceneNamePair& pair : scene.pairs) {
        PuzzlePiece* first = FindLabel(pair.name1);
        PuzzlePiece* second = FindLabel(pair.name2);
        if (first && second) {
            pairs_[first] = second;
            pairs_[second] = first;
        }
    }
    // The biggest piece (unless ignored) is set at its home and unturned, so the start drop places
    // it at once. It then leaves loose_ and cannot be picked.
    if (!file_.ignoreBiggestPiece && biggest_) {
        biggest_->SetPosition(biggest_->GetTargetX(), biggest_->GetTargetY());
        biggest_->SetAngle(0);
        PlaceAtStart(biggest_, false);
    }
    // The show-on-win picture is placed the same way but stays hidden until Win fades it in.
    if (showOnWin_) {
        showOnWin_->SetPosition(showOnWin_->GetTargetX(), showOnWin_->GetTargetY());
        showOnWin_->SetAngle(0);
        PlaceAtStart(showOnWin_, false);
        showOnWin_->Hide();
    }
    // Start positions from a second scene override the positions drawn above.
    if (!file_.startPosScene.empty()) {
        ReadStartPositions(resources);
    }
    // Only what the player lifts casts a shadow: a picture to be found must not stand out.
    if ((moving_ || file_.rotateOnDrag) && !file_.dropOnClick) {
        for (PuzzlePiece* piece : loose_) {
            piece->SetShadow(kRestingShadow);
        }
    }
}

// Runs DropPiece as a start placement: loading_ is lowered so the drop can place, pair handling is
// off, and the match mark is suppressed unless keepMatchMark. It ends with loading_ true, so it
// belongs before the constructor clears that flag; used later, it would block every placement.
void PuzzleScreen::PlaceAtStart(PuzzlePiece* piece, bool keepMatchMark) {
    dragged_ = piece;
    loading_ = false;
    pairsAside_ = true;
    matchMarkAside_ = !keepMatchMark;
    DropPiece(piece);
    pairsAside_ = false;
    matchMarkAside_ = false;
    loading_ = true;
    dragged_ = nullptr;
}

void PuzzleScreen::ReadStartPositions(const std::map<int, std::string>& resources) {
    const SceneFile starts = ReadSceneFile(file_.startPosScene, SceneFileKind::StartPositions);
    for (const std::string& line : starts.ProblemLines()) {
        LogWarning(line);
    }
    const float factor = file_.Factor();
    // Each start object finds its resource through the unit id, then the first loose piece of that
    // name. A piece that this drop places leaves loose_, so a second object of the same unit
    // reaches the next piece of that name.
    for (const SceneObjectDef& object : starts.objects) {
        const auto resource = resources.find(object.unit);
        if (resource == resources.end()) {
            continue;
        }
        const auto piece = std::find_if(loose_.begin(), loose_.end(),
                                        [&](const PuzzlePiece* p) { return p->GetName() == resource->second; });
        if (piece == loose_.end()) {
            continue;
        }
        (*piece)->SetPosition(object.x * factor, object.y * factor);
        PlaceAtStart(*piece, true);
    }
}

// ---- Frames -------------------------------------------------------------------------------------------

void PuzzleScreen::Activate() {
    LogInfo("Puzzle screen gained focus");
    ScreenMinigame::Activate();
}

void PuzzleScreen::Update(float dt) {
    ScreenMinigame::Update(dt);
    // A refused or answered screen still runs the base update but takes no more input.
    if (IsRefused() || HasAnswered()) {
        return;
    }
    // The countdown runs only after Skip. Clamping it to 0 makes EndSkip run once, because the
    // check needs a value above 0.
    if (skipCountdown_ > 0) {
        skipCountdown_ -= dt;
        if (skipCountdown_ <= 0) {  // frames of 1/64 s land on 0 exactly
            skipCountdown_ = 0;
            EndSkip();
        }
    }
    // Without an engine, the pointer reads as (0, 0).
    const float mx = engine_ ? engine_->GetMouseX() : 0.0f;
    const float my = engine_ ? engine_->GetMouseY() : 0.0f;
    // cx, cy start as the pointer itself. MirrorPointer may move one of them to the matching point
    // on the other half of the panel.
    float cx = mx, cy = my;
    MirrorPointer(mx, my, cx, cy);
    // Turning by drag: the new angle is the pointer's current direction from the piece, minus the
    // direction at the grab, plus the angle at the grab. A grab offset of (10, 0) with angle 1,
    // and the pointer now straight below the piece, gives 1 + pi/2, about 2.571, which is then
    // wrapped into [0, 2 pi).
    if (dragged_ && state_ == kPlaying && HasFocus()) {
        if (file_.rotateOnDrag) {
            const float now = std::atan2(my - dragged_->GetY(), mx - dragged_->GetX());
            float angle = now - std::atan2(grabY_, grabX_) + grabAngle_;
            while (angle < 0) {
                angle += kTwoPi;
            }
            while (angle >= kTwoPi) {
                angle -= kTwoPi;
            }
            dragged_->SetAngle(angle);
        } else {
            // Moving keeps the grab offset, so the piece does not jump to put its position under
            // the pointer.
            dragged_->SetPosition(mx - grabX_, my - grabY_);
        }
    }
    // Each loose piece takes the screen's absolute opacity, clamped to [0, 1], every frame. A
    // screen fade therefore carries the loose pieces with it.
    const float alpha = std::clamp(GetAbsAlpha(), 0.0f, 1.0f);
    for (PuzzlePiece* piece : loose_) {
        piece->SetAlpha(alpha);
    }
    if (HasFocus()) {
        HandleInput(mx, my, cx, cy);
    }
}

void PuzzleScreen::MirrorPointer(float mx, float my, float& cx, float& cy) {
    // Type 1 puts the halves side by side. With the panel at 100..900 (w 800), a pointer at x 700
    // lies past the middle, so cx becomes 300; a pointer at 200 gives 600. Type 0 does the same
    // vertically, and other types leave the point unmoved.
    if (file_.differenceType == 1) {
        const float w = panelX2_ - panelX1_;
        cx = w / 2 < mx - panelX1_ ? mx - w / 2 : mx + w / 2;
    } else if (file_.differenceType == 0) {
        const float h = panelY2_ - panelY1_;
        cy = h / 2 < my - panelY1_ ? my - h / 2 : my + h / 2;
    }
    if (cursor_) {
        cursor_->SetPosition(cx, cy);
        // The cursor is shown only while the mirrored point lies inside the panel, edges included.
        if (panelX1_ <= cx && cx <= panelX2_ && panelY1_ <= cy && cy <= panelY2_) {
            cursor_->Show();
        } else {
            cursor_->Hide();
        }
    }
}

void PuzzleScreen::HandleInput(float mx, float my, float cx, float cy) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return;
    }
    // leftHeld is the held state, not the press. Holding the button and sliding onto a loose piece
    // while nothing is dragged starts a drag.
    const bool leftHeld = orb->Input_GetKeyState(ORBK_LBUTTON);
    hovered_ = state_ == kPlaying ? PieceAt(mx, my) : nullptr;
    if (leftHeld && hovered_ && !dragged_ && (moving_ || file_.rotateOnDrag || file_.dropOnClick) &&
        state_ == kPlaying) {
        StartDrag(mx, my);
        // In click-to-place games, the press picks the piece and drops it in the same frame.
        if (file_.dropOnClick) {
            PuzzlePiece* piece = dragged_;
            DropPiece(piece);
            dragged_ = nullptr;
        }
    }
    // Match clicks and right-button turns use the piece under the mirrored point. In difference
    // games that is the picture under the cursor on the other half.
    hovered_ = state_ == kPlaying ? PieceAt(cx, cy) : nullptr;
    if (orb->Input_KeyDown(ORBK_LBUTTON) && file_.matchPairs && !moving_ && hovered_ && state_ == kPlaying) {
        MatchClick();
    }
    // Releasing the button drops the dragged piece where it lies.
    if (!leftHeld && dragged_ && (moving_ || file_.rotateOnDrag) && state_ == kPlaying) {
        PuzzlePiece* piece = dragged_;
        DropPiece(piece);
        dragged_ = nullptr;
    }
    // A piece already turning ignores further right clicks until its scheduled drop clears it from
    // rotating_.
    if (orb->Input_KeyDown(ORBK_RBUTTON) && hovered_ && file_.rotatable && state_ == kPlaying &&
        !IsRotating(hovered_)) {
        RotatePiece(hovered_);
    }
}

PuzzlePiece* PuzzleScreen::PieceAt(float x, float y) const {
    // No mask cache means no hits.
    return masks_ ? TopmostPieceAt(loose_, x, y, *masks_) : nullptr;
}

void PuzzleScreen::StartDrag(float x, float y) {
    dragged_ = hovered_;
    // The grab offset is measured from the piece's position. Update subtracts it again while
    // moving.
    grabX_ = x - dragged_->GetX();
    grabY_ = y - dragged_->GetY();
    // The dragged piece goes a thousandth above the highest loose depth. That puts it in front,
    // and makes TopmostPieceAt prefer it. Each new drag raises it again.
    dragged_->SetDepth(LooseDepth(true) + 0.001f);
    grabAngle_ = dragged_->GetAngle();
    if (dragged_->GetShadow() > 0) {
        Lift(dragged_, kLiftedShadow);
    }
}

void PuzzleScreen::MatchClick() {
    // A click on a second piece with the same resource name completes a match. Both pieces leave
    // loose_ and fade out.
    if (selected_ && selected_->GetName() == hovered_->GetName() && selected_ != hovered_) {
        PuzzlePiece* first = selected_;
        PuzzlePiece* second = hovered_;
        for (PuzzlePiece* piece : {first, second}) {
            Unloose(piece);
            placed_.push_back(piece);
            FadeOutPiece(piece);
        }
        PlaySound(ContentNames::Sound("OnPieceDocked"));
        // If only the piece to find is left, it is dropped and pulsed. If nothing is left, the
        // last matched piece goes to DropPiece, whose placement with loose_ empty calls Win.
        if (loose_.size() == 1 && loose_.front()->GetLabel() == file_.objToFind) {
            PuzzlePiece* last = loose_.front();
            DropPiece(last);
            Pulse(last);
        } else if (loose_.empty()) {
            DropPiece(second);
        }
        selected_ = nullptr;
        return;
    }
    // A click that does not complete a match, while a piece is selected, only clears the
    // selection.
    if (selected_) {
        selected_->SetColour(0xFF000000);
        selected_ = nullptr;
        return;
    }
    selected_ = hovered_;
    selected_->SetColour(kBrightened);
    selected_->SetBlendMode(kAdditive);
}

void PuzzleScreen::RotatePiece(PuzzlePiece* piece) {
    const float from = piece->GetAngle();
    // A piece that rests on a step (3 x 90 degrees computed in floats lies a hair below 270) turns on to the
    // next one instead of to where it already is.
    const float to = (std::floor(from / rotateStep_ + 1e-3f) + 1) * rotateStep_;
    CAnimationEffector* turn = NewEffector(piece);
    turn->AddKey(3, 0.0f, from);
    turn->AddKey(3, 0.3f, to);
    turn->Start();
    rotating_.insert(piece);
    // After the 0.3 s turn, the angle is wrapped back into [0, 2 pi), so 2 pi becomes 0. The piece
    // then leaves rotating_ and gets a drop, which may place it.
    timer_.Schedule(0.3f, [this, piece] {
        float angle = piece->GetAngle();
        while (angle < 0) {
            angle += kTwoPi;
        }
        while (angle >= kTwoPi) {
            angle -= kTwoPi;
        }
        piece->SetAngle(angle);
        rotating_.erase(piece);
        DropPiece(piece);
        dragged_ = nullptr;
    });
}

// ---- Placing ----------------------------------------------------------------------------------------------

void PuzzleScreen::DropPiece(PuzzlePiece* piece) {
    if (!piece) {
        return;
    }
    // Every piece except the biggest is clamped into the start rectangle: with x from 100 to 700,
    // a drop at x 750 lands at 700.
    if (piece != biggest_) {
        float x = piece->GetX(), y = piece->GetY();
        if (x >= file_.rectX2) {
            x = file_.rectX2;
        }
        if (x <= file_.rectX1) {
            x = file_.rectX1;
        }
        if (y >= file_.rectY2) {
            y = file_.rectY2;
        }
        if (y <= file_.rectY1) {
            y = file_.rectY1;
        }
        piece->SetPosition(x, y);
    }
    const float angle = piece->GetAngle(), target = piece->GetTargetAngle();
    // Unturnable games and match games skip the angle check, and so do angles within minDockAngle
    // of the home angle.
    const bool angleOk = !file_.rotatable || std::fabs(angle - target) <= file_.minDockAngle ||
                         std::fabs(kTwoPi - angle - target) <= file_.minDockAngle || file_.matchPairs;
    // With a partner still playing its animation, the piece stays loose. The piece labelled
    // "w04_14_1" is exempt from this, and a finished skip overrides it.
    const bool pairs = anyPair_ && !pairsAside_;
    PuzzlePiece* partner = pairs ? GetPartner(piece) : nullptr;
    const bool partnerPlaying = partner && partner->IsAnimation() && partner->IsPlaying();
    const bool partnerOk = !partnerPlaying || piece->GetLabel() == "w04_14_1";
    // The distance is straight-line: home (300, 200) and piece at (305, 212) give 13. The piece is
    // placed only if minDockDistance is at least 13.
    const float d = std::hypot(piece->GetX() - piece->GetTargetX(), piece->GetY() - piece->GetTargetY());
    const bool placed = d <= file_.minDockDistance && angleOk && !loading_ && (partnerOk || state_ == kSkipped);
    if (placed) {
        Place(piece);
        // A placed paired piece fades out, or sinks 3 in depth when the tool stays visible. Its
        // partner fades out too.
        if (pairs && (!partnerPlaying || state_ == kSkipped)) {
            if (file_.keepToolVisible) {
                piece->SetDepth(piece->GetDepth() - 3);
            } else {
                FadeOutPiece(piece);
            }
            if (partner) {
                FadeOutPiece(partner);
                // A partner that fades out goes with the piece; left loose it would come back.
                if (IsLoose(partner)) {
                    Unloose(partner);
                    placed_.push_back(partner);
                }
            }
        }
        // Win is reached only here and only after a placement. A failed drop never ends the game.
        if (loose_.empty()) {
            Win();
        }
        hovered_ = nullptr;
    } else if (IsLoose(piece) && piece->GetShadow() > 0) {
        Lift(piece, kRestingShadow);
    }
    grabAngle_ = 0;
}

void PuzzleScreen::Place(PuzzlePiece* piece) {
    // A placed piece sits exactly on its home, in white with normal blending and no shadow. Its
    // angle is snapped only in turnable games.
    piece->SetPosition(piece->GetTargetX(), piece->GetTargetY());
    piece->SetColour(0xFFFFFFFF);
    piece->SetBlendMode(kNormal);
    piece->SetShadow(0);
    if (file_.rotatable) {
        piece->SetAngle(piece->GetTargetAngle());
    }
    if (IsLoose(piece)) {
        placed_.push_back(piece);
        // The depth is taken before Unloose, so the lowest loose depth includes this piece. With
        // loose depths 205 and 210, it gets 204.99 and stays behind every loose piece.
        piece->SetDepth(LooseDepth(false) - 0.01f);
        Unloose(piece);
    }
    // The match mark is a child of the piece and fades in over 0.5 s. Start placements without
    // keepMatchMark leave it out.
    if (!file_.onMatchMark.empty() && !matchMarkAside_) {
        auto* mark = new SpriteExEntity;
        mark->SetSprite(LookupSprite(engine_, file_.onMatchMark));
        mark->SetDepth(10);
        mark->SetParent(piece);
        Admit(mark);
        CAnimationEffector* fade = NewEffector(mark);
        fade->AddKey(4, 0.0f, 0.0f);
        fade->AddKey(4, 0.5f, 1.0f);
        fade->Start();
    }
    // Only placements made by the player bounce and click. Start and skip placements stay silent.
    if (!building_ && state_ == kPlaying) {
        Snap(piece);
    }
}

void PuzzleScreen::Win() {
    // A skip that ends in a full placement keeps kSkipped and plays no win sound.
    if (state_ != kSkipped) {
        state_ = kWon;
        PlaySound(ContentNames::Sound("OnWinMiniGame"));
    }
    EnableFileButtons(false);
    // The current music's name is kept, and the music is stopped. OnCommand plays it again on the
    // next button command.
    if (CAudioManager* audio = engine_ ? engine_->GetAudioManager() : nullptr) {
        const CMusicTrack* music = audio->GetCurrentMusic();
        heldMusic_ = music ? music->GetName() : std::string();
        if (!heldMusic_.empty()) {
            audio->StopMusic(heldMusic_, false);
        }
    }
    ShowFinishButton();
    // The show-on-win picture appears from 2.0 s to 2.5 s, 100 above the first placed piece.
    if (showOnWin_) {
        showOnWin_->Show();
        showOnWin_->SetAlpha(0);
        if (!placed_.empty()) {
            showOnWin_->SetDepth(placed_.front()->GetDepth() + 100);
        }
        CAnimationEffector* fade = NewEffector(showOnWin_);
        fade->AddKey(4, 2.0f, 0.0f);
        fade->AddKey(4, 2.5f, 1.0f);
        fade->Start();
    }
    // Every placed piece except the show-on-win picture spins a full turn every 0.5 s, looping.
    if (file_.rotateOnWin) {
        for (PuzzlePiece* piece : placed_) {
            if (piece == showOnWin_) {
                continue;
            }
            CAnimationEffector* spin = NewEffector(piece);
            spin->mode = CAnimationEffector::kLoop;
            spin->AddKey(3, 0.0f, 0.0f);
            spin->AddKey(3, 0.5f, kTwoPi);
            spin->Start();
        }
    }
}

void PuzzleScreen::ShowFinishButton() {
    // The same keyed presentation serves Win, Skip and EndSkip.
    finish_.Present({{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.2f}, {1.2f, 1.5f}, {1.4f, 1.0f}}, true);
}

// Plays one random idle animation and schedules itself again after 0.6 to 4 s. This gives a single
// chain that runs for the life of timer_.
void PuzzleScreen::PlayIdleAnimation() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (idle_.empty() || !orb) {
        return;
    }
    PuzzlePiece* piece = idle_[static_cast<std::size_t>(orb->Random_Int(0, static_cast<int>(idle_.size()) - 1))];
    // A piece still playing is not restarted. The chain tries again 0.1 s later with a fresh
    // random pick.
    if (piece->IsPlaying()) {
        timer_.Schedule(0.1f, [this] { PlayIdleAnimation(); });
        return;
    }
    piece->PlayOnce(timer_);
    timer_.Schedule(orb->Random_Float(0.6f, 4.0f), [this] { PlayIdleAnimation(); });
}

// ---- Commands ---------------------------------------------------------------------------------------------

void PuzzleScreen::OnCommand(const std::string& command) {
    if (IsRefused()) {
        return;
    }
    // Any button command first resumes the music that Win stopped.
    if (!heldMusic_.empty()) {
        if (CAudioManager* audio = engine_ ? engine_->GetAudioManager() : nullptr) {
            audio->PlayMusic(heldMusic_, true);
        }
        heldMusic_.clear();
    }
    PlaySound(ContentNames::Sound("OnButtonPress"));
    if (command == Minigames::kSolveLaterCommand) {
        FadeOut();
        state_ = kSolveLater;
        EnableFileButtons(false);
        PlaySound(ContentNames::Sound("OnMiniGameSolveLater"));
    } else if (command == Minigames::kOk) {
        FadeOut();
    } else if (command == Minigames::kSkip) {
        // A skip once the answer is settled (won, skipped, put off) would leave the game without one.
        if (state_ != kWon && state_ != kSkipped && state_ != kSolveLater) {
            Skip();
        }
    }
}

// kSkipping blocks all input, because every handler needs kPlaying. The loose pieces glide home
// over 1 s, within kSkipSeconds, so EndSkip drops them after they arrive.
void PuzzleScreen::Skip() {
    state_ = kSkipping;
    EnableFileButtons(false);
    if (dragged_) {
        Lift(dragged_, kRestingShadow);
        dragged_ = nullptr;
    }
    for (PuzzlePiece* piece : loose_) {
        CAnimationEffector* home = NewEffector(piece);
        home->AddKey(3, 0.0f, piece->GetAngle());
        home->AddKey(3, 1.0f, piece->GetTargetAngle());
        home->AddKey(1, 0.0f, piece->GetX());
        home->AddKey(1, 1.0f, piece->GetTargetX());
        home->AddKey(2, 0.0f, piece->GetY());
        home->AddKey(2, 1.0f, piece->GetTargetY());
        home->Start();
    }
    if (file_.matchPairs) {
        // The loop iterates over a copy because Unloose erases from loose_. In match games, the
        // pieces other than the one to find are faded and removed without being placed.
        for (PuzzlePiece* piece : std::vector<PuzzlePiece*>(loose_)) {
            if (piece->GetLabel() != file_.objToFind) {
                FadeOutPiece(piece);
                Unloose(piece);
            }
        }
        if (loose_.size() == 1 && loose_.front()->GetLabel() == file_.objToFind) {
            PuzzlePiece* last = loose_.front();
            DropPiece(last);
            Pulse(last);
        } else if (loose_.empty()) {
            ShowFinishButton();
        }
    }
    PlaySound(ContentNames::Sound("OnMiniGameSkip"));
    skipCountdown_ = kSkipSeconds;
}

// With kSkipped, DropPiece ignores the partner rule. The last successful placement empties loose_
// and calls Win.
void PuzzleScreen::EndSkip() {
    state_ = kSkipped;
    for (PuzzlePiece* piece : std::vector<PuzzlePiece*>(loose_)) {
        dragged_ = piece;
        DropPiece(piece);
        dragged_ = nullptr;
    }
    // Pieces that are still loose are cleared anyway, so none of them stays pickable.
    loose_.clear();
    // A piece that could not be placed must not keep the game from closing.
    if (finish_.button && finish_.button->IsHidden()) {
        ShowFinishButton();
    }
}

// ---- Looks --------------------------------------------------------------------------------------------

void PuzzleScreen::Pulse(PuzzlePiece* piece) {
    CAnimationEffector* pulse = NewEffector(piece);
    pulse->mode = 0;
    for (const auto& [time, scale] : {std::pair{0.0f, 1.0f}, std::pair{0.3f, 1.85f}, std::pair{0.6f, 1.5f},
                                      std::pair{0.9f, 1.85f}, std::pair{1.1f, 1.5f}}) {
        pulse->AddKey(5, time, scale);
    }
    pulse->Start();
}

void PuzzleScreen::FadeOutPiece(PuzzlePiece* piece) {
    CAnimationEffector* fade = NewEffector(piece);
    fade->mode = 0;
    fade->AddKey(4, 0.0f, 1.0f);
    fade->AddKey(4, 0.5f, 0.0f);
    fade->Start();
}

// A placed piece settles with a click and a small bounce.
void PuzzleScreen::Snap(PuzzlePiece* piece) {
    PlaySound(ContentNames::Sound("OnPieceDocked"));
    const float scale = piece->GetScaleX();
    CAnimationEffector* snap = NewEffector(piece);
    snap->AddKey(5, 0.0f, scale * 1.06f);
    snap->AddKey(5, 0.12f, scale);
    snap->Start();
}

void PuzzleScreen::Lift(PuzzlePiece* piece, float shadow) {
    piece->SetShadow(shadow);
}

// ---- Lists ----------------------------------------------------------------------------------------------

bool PuzzleScreen::IsLoose(const PuzzlePiece* piece) const {
    return std::find(loose_.begin(), loose_.end(), piece) != loose_.end();
}

void PuzzleScreen::Unloose(PuzzlePiece* piece) {
    // Removes every occurrence and clears a selection of the piece. This keeps selected_ from
    // pointing at a piece that can no longer be clicked.
    loose_.erase(std::remove(loose_.begin(), loose_.end(), piece), loose_.end());
    if (selected_ == piece) {
        selected_ = nullptr;
    }
}

// Returns the highest or the lowest loose depth, and 0 when nothing is loose.
float PuzzleScreen::LooseDepth(bool largest) const {
    float depth = 0;
    bool first = true;
    for (const PuzzlePiece* piece : loose_) {
        const float d = piece->GetDepth();
        if (first || (largest ? d > depth : d < depth)) {
            depth = d;
            first = false;
        }
    }
    return depth;
}

PuzzlePiece* PuzzleScreen::FindPiece(const std::string& resource) const {
    // Loose pieces are searched before placed ones.
    for (const auto* list : {&loose_, &placed_}) {
        for (PuzzlePiece* piece : *list) {
            if (piece->GetName() == resource) {
                return piece;
            }
        }
    }
    return nullptr;
}

PuzzlePiece* PuzzleScreen::FindLabel(const std::string& label) const {
    for (const auto* list : {&loose_, &placed_}) {
        for (PuzzlePiece* piece : *list) {
            if (piece->GetLabel() == label) {
                return piece;
            }
        }
    }
    return nullptr;
}

PuzzlePiece* PuzzleScreen::GetPartner(const PuzzlePiece* piece) const {
    const auto it = pairs_.find(piece);
    return it == pairs_.end() ? nullptr : it->second;
}

bool PuzzleScreen::IsRotating(const PuzzlePiece* piece) const {
    return rotating_.count(piece) != 0;
}

void PuzzleScreen::GetPanel(float& x1, float& y1, float& x2, float& y2) const {
    x1 = panelX1_;
    y1 = panelY1_;
    x2 = panelX2_;
    y2 = panelY2_;
}

// ---- Autoplay -------------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> PuzzleScreen::AutoplayMove() {
    using KorbitFramework::AutoplayAction;
    // Variants without a drag or click move give no action, and neither does a screen already
    // holding a piece. The pieces are tried in turn through autoplayTurn_.
    if (file_.matchPairs || file_.hasDifferenceType || file_.disableMoving || dragged_ || loose_.empty()) {
        return {};
    }
    const PuzzlePiece* piece = loose_[autoplayTurn_++ % loose_.size()];
    // Where a press takes the piece: its position when that is on its picture, else the nearest such point.
    for (int r = 0; r <= 60; r += 2) {
        for (int a = 0; a < 360; a += r == 0 ? 360 : 15) {
            const float gx = piece->GetX() + static_cast<float>(r) * std::cos(static_cast<float>(a) * 3.1415927f / 180);
            const float gy = piece->GetY() + static_cast<float>(r) * std::sin(static_cast<float>(a) * 3.1415927f / 180);
            if (PieceAt(gx, gy) != piece) {
                continue;
            }
            if (file_.dropOnClick) {
                return {AutoplayAction::ClickAt(gx, gy, "the picture " + piece->GetName())};
            }
            constexpr float kTurn = 2 * 3.1415927f;
            // The remainder wraps the angle error into [-pi, pi]. An angle of 6.2 against home 0
            // gives about -0.083, which is past 0.05, so a right click is sent first.
            const float off = std::remainder(piece->GetAngle() - piece->GetTargetAngle(), kTurn);
            if (file_.rotatable && std::abs(off) > 0.05f) {
                AutoplayAction turn = AutoplayAction::ClickAt(gx, gy, "turn " + piece->GetName());
                turn.kind = AutoplayAction::Kind::RightClick;
                return {turn};
            }
            // The drag keeps the grab offset, so the drop puts the piece's position exactly on its
            // home.
            const float hx = piece->GetTargetX() + (gx - piece->GetX());
            const float hy = piece->GetTargetY() + (gy - piece->GetY());
            return {AutoplayAction::DragFromTo(gx, gy, hx, hy, "the piece " + piece->GetName() + " home")};
        }
    }
    return {};
}

std::string PuzzleScreen::AutoplayProgress() {
    // Turns count too: a piece turned is a piece nearer home.
    int degrees = 0;
    for (const PuzzlePiece* piece : loose_) {
        // Each loose angle is rounded to whole degrees and summed: pieces at pi/2 and pi give 270.
        degrees += static_cast<int>(std::lround(piece->GetAngle() * 180 / 3.1415927f));
    }
    return std::to_string(loose_.size()) + " loose, turned " + std::to_string(degrees);
}
