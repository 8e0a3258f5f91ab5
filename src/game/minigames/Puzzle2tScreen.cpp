/*
 * Runs a drag-and-drop minigame in which loose pieces are dropped onto free slot positions on the
 * left or right of the picture, and pieces whose names contain certain parts take the left slots.
 * The constructor reads the puzzle file and its scene. Build makes one piece per scene object and
 * sorts the pieces into scenery, loose pieces and slot positions. Update turns mouse input into
 * picking up, moving, turning and dropping pieces. DropPiece docks a piece into the first slot
 * close enough and awards points, and it runs the end presentation when no loose piece remains;
 * otherwise it glides the piece home and marks it missed. A skip command arms a short countdown in
 * Update, and when that countdown ends, EndSkip forces the same end.
 */
#include "game/minigames/Puzzle2tScreen.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/HitMask.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/PuzzlePiece.h"
#include "game/play/SceneFile.h"

using namespace KorbitFramework;

namespace {
// Blend used while a piece is loose; docking switches it to kNormal.
constexpr int kAdditive = BLEND_COLORADD | BLEND_ALPHABLEND;
constexpr int kNormal = BLEND_COLORMUL | BLEND_ALPHABLEND;
// A quarter turn in radians, the step of one right-click turn.
constexpr float kQuarter = 1.5707964f;

bool Contains(const std::string& name, const char* part) {
    return name.find(part) != std::string::npos;
}

// Joins problem lines with " / " between them, e.g. {"a", "b"} gives "a / b"; an empty list gives
// an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : " / ") + line;
    }
    return text;
}
}  // namespace

// Matched by substring anywhere in the name, so "big_svistko2" counts as left; every other item
// uses the right slots in DropPiece.
bool Puzzle2tScreen::IsLeftItem(const std::string& name) {
    return Contains(name, "furazhko") || Contains(name, "svistko") || Contains(name, "dubinko");
}

// Substring match on any of the parts; scenery is drawn but never joins loose_, and "slut" objects
// also supply the slot positions in Build.
bool Puzzle2tScreen::IsScenery(const std::string& name) {
    for (const char* part : {"Cleaner", "Helper", "ramko", "iconko", "slut"}) {
        if (Contains(name, part)) {
            return true;
        }
    }
    return false;
}

// A file or scene that cannot be used makes the screen refuse with the joined problem lines and
// stop here, so nothing is built and Update and OnCommand return early through IsRefused.
Puzzle2tScreen::Puzzle2tScreen(const std::string& path, CQuestionListener* listener) : ScreenMinigame(path, listener) {
    file_ = ReadPuzzleFile(path);
    if (!file_.usable()) {
        Refuse(Joined(file_.ProblemLines()));
        return;
    }
    const SceneFile scene = ReadSceneFile(file_.scene, SceneFileKind::Minigame);
    if (!scene.usable()) {
        Refuse(Joined(scene.ProblemLines()) + " (minigame " + path + ")");
        return;
    }
    // Problems in a usable scene are only logged as warnings.
    for (const std::string& line : scene.ProblemLines()) {
        LogWarning(line);
    }
    // Hit tests in PieceAt read this cache; without an engine it gets a null orb and a null
    // resource manager.
    masks_ = std::make_unique<HitMaskCache>(engine_ ? engine_->GetOrb() : nullptr,
                                            engine_ ? engine_->GetResourceManager() : nullptr);
    resourceGroup_ = scene.resGroup;
    BuildFileItems(file_, false);
    Build(scene);

    finish_ = MakeInGameFinishButton(this, this);

    SetAlpha(0.2f);
    FadeIn();
    // Both flags are cleared only now: DropPiece skips every slot while loading_ is set, and it
    // plays the docking sound only once building_ is clear.
    loading_ = false;
    building_ = false;
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
}

Puzzle2tScreen::~Puzzle2tScreen() {
    masks_.reset();  // before the base purges the textures they describe
}

// Creates a PuzzlePiece per scene object, scaled by kScale unless the file says NoScale; e.g. an
// object at x 640 lands at 500, which is not above kRightSideFrom, so a slot there is a left slot.
void Puzzle2tScreen::Build(const SceneFile& scene) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    const float factor = file_.noScale ? 1.0f : kScale;
    for (const SceneObjectDef& object : scene.objects) {
        const std::string& sprite = scene.FindUnit(object.unit)->resource;
        auto* piece = new PuzzlePiece(sprite, false, object.x * factor, object.y * factor, 0);
        piece->SetParent(this);
        Admit(piece);
        // Loose pieces start dark and additive; DropPiece makes a docked one white with normal
        // blending.
        piece->SetColour(0xFF333333);
        piece->SetBlendMode(kAdditive);
        if (!file_.noScale) {
            piece->SetScale(kScale);
        }
        // The start angle is a random k from Random_Int(0, LastStartAngle), turned into radians by
        // StartAngle; without a step, k counts quarter turns.
        if (file_.rotatable && orb) {
            const int k = orb->Random_Int(0, LastStartAngle(file_.randomAngleStep));
            piece->SetAngle(StartAngle(k, file_.randomAngleStep));
        }
        // Pieces start at the positions the scene gives; the start-position scene below may move
        // loose ones.
        piece->SetPosition(piece->GetTargetX(), piece->GetTargetY());
        if (IsScenery(sprite)) {
            piece->SetColour(0xFF000000);
            piece->SetDepth(-10);
        } else {
            loose_.push_back(piece);
            // missed_ starts false, so a piece's first successful drop earns kFirstTryPoints.
            missed_[piece] = false;
            piece->SetShadow(3);
        }
        if (Contains(sprite, "Cleaner")) {
            cleaner_ = piece;
        }
        // Slot positions are the scaled positions of the "slut" objects; a slot leaves its list
        // once it is filled.
        if (Contains(sprite, "slut")) {
            (piece->GetX() > kRightSideFrom ? right_ : left_).emplace_back(piece->GetX(), piece->GetY());
        }
        // Picks the widest piece, scenery included; on a tie the earlier piece stays.
        if (!biggest_ || piece->GetWidth() > biggest_->GetWidth()) {
            biggest_ = piece;
        }
        all_.push_back(piece);
    }
    // The widest piece is put at its target unturned and dropped as if it were released there,
    // with loading_ cleared for that drop so it can dock and be scored; building_ is still set, so
    // the drop is silent.
    if (biggest_) {
        biggest_->SetPosition(biggest_->GetTargetX(), biggest_->GetTargetY());
        biggest_->SetAngle(0);
        dragged_ = biggest_;
        loading_ = false;
        DropPiece();
        loading_ = true;
    }
    // Without a start-position scene the pieces stay at their scene positions.
    if (file_.startPosScene.empty()) {
        return;
    }
    const SceneFile starts = ReadSceneFile(file_.startPosScene, SceneFileKind::StartPositions);
    for (const std::string& line : starts.ProblemLines()) {
        LogWarning(line);
    }
    // Each start object names a unit of the main scene, and the first loose piece whose name
    // equals that unit's resource is moved; units unknown to the main scene are passed over, and a
    // piece that already docked is not in loose_, so it stays.
    for (const SceneObjectDef& object : starts.objects) {
        const SceneUnit* unit = scene.FindUnit(object.unit);
        if (!unit) {
            continue;
        }
        const auto piece = std::find_if(loose_.begin(), loose_.end(),
                                        [&](const PuzzlePiece* p) { return p->GetName() == unit->resource; });
        if (piece != loose_.end()) {
            (*piece)->SetPosition(object.x * factor, object.y * factor);
        }
    }
}

void Puzzle2tScreen::Update(float dt) {
    ScreenMinigame::Update(dt);
    // Once the screen has refused or answered, only the base update runs.
    if (IsRefused() || HasAnswered()) {
        return;
    }
    // A skip armed by OnCommand counts down here and ends through EndSkip.
    if (skipCountdown_ > 0) {
        skipCountdown_ -= dt;
        if (skipCountdown_ <= 0) {  // frames of 1/64 s land on 0 exactly
            skipCountdown_ = 0;
            EndSkip();
        }
    }
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    const float mx = engine_ ? engine_->GetMouseX() : 0.0f;
    const float my = engine_ ? engine_->GetMouseY() : 0.0f;
    // The dragged piece keeps the offset at which it was grabbed, so it does not jump to the
    // cursor.
    if (dragged_ && HasFocus()) {
        dragged_->SetPosition(mx - grabX_, my - grabY_);
    }
    // Loose pieces follow the screen's absolute alpha, kept within 0..1, so they fade with it.
    const float alpha = std::clamp(GetAbsAlpha(), 0.0f, 1.0f);
    for (PuzzlePiece* piece : loose_) {
        piece->SetAlpha(alpha);
    }
    if (!orb || !HasFocus() || !masks_) {
        return;
    }
    // Only loose pieces can be hovered, and only the topmost one under the cursor.
    PuzzlePiece* hovered = PieceAt(mx, my);
    const bool leftHeld = orb->Input_GetKeyState(ORBK_LBUTTON);
    // Pressing over a piece with none in hand grabs it; e.g. cursor x 120 over a piece at x 100
    // stores grabX_ 20, so moving the cursor to 200 puts the piece at 180. Releasing with a piece
    // in hand drops it.
    if (leftHeld && hovered && !dragged_) {
        dragged_ = hovered;
        grabX_ = mx - hovered->GetX();
        grabY_ = my - hovered->GetY();
        hovered->SetShadow(8);
    } else if (!leftHeld && dragged_) {
        DropPiece();
    }
    // A right press starts a quarter turn only while the hovered piece rests exactly on one of
    // these angles, so the next turn cannot start until the angle reaches a resting value again.
    if (orb->Input_GetKeyState(ORBK_RBUTTON) && hovered && file_.rotatable) {
        const float angle = hovered->GetAngle();
        for (float rest : {0.0f, kQuarter, 3.1415927f, 4.712389f, 6.2831855f}) {
            if (angle == rest) {
                CAnimationEffector* turn = NewEffector(hovered);
                turn->AddKey(3, 0.0f, angle);
                turn->AddKey(3, 0.3f, angle + kQuarter);
                turn->Start();
                break;
            }
        }
    }
}

// For every drop but Build's, pieces other than the widest are first held inside the file's
// rectangle; std::max keeps the upper bound from falling below the lower, e.g. RectX1 100 and
// RectX2 50 clamp x to 100.
void Puzzle2tScreen::DropPiece() {
    PuzzlePiece* piece = dragged_;
    if (!piece) {
        return;
    }
    if (piece != biggest_) {
        piece->SetPosition(std::clamp(piece->GetX(), file_.rectX1, std::max(file_.rectX1, file_.rectX2)),
                           std::clamp(piece->GetY(), file_.rectY1, std::max(file_.rectY1, file_.rectY2)));
    }
    // Left items look only at left slots, all others at right ones.
    std::vector<std::pair<float, float>>& slots = IsLeftItem(piece->GetName()) ? left_ : right_;
    bool placed = false;
    // Docks into the first slot within minDockDistance of the released position, e.g. a release at
    // (310, 204) is 10.8 from a slot at (300, 200), which docks with a distance of 20; while
    // loading_ is set no slot is taken.
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
        const float releasedX = piece->GetX(), releasedY = piece->GetY();
        if (std::hypot(releasedX - slot->first, releasedY - slot->second) > file_.minDockDistance || loading_) {
            continue;
        }
        placed = true;
        piece->SetPosition(slot->first, slot->second);
        piece->SetColour(0xFFFFFFFF);
        piece->SetBlendMode(kNormal);
        piece->SetShadow(0);
        // Only a piece still in loose_ moves to placed_ and uses up its slot.
        const auto loose = std::find(loose_.begin(), loose_.end(), piece);
        if (loose != loose_.end()) {
            loose_.erase(loose);
            placed_.push_back(piece);
            slots.erase(slot);
        }
        if (!building_) {
            PlaySound(ContentNames::Sound("OnPieceDocked"));
        }
        // Points are shown at the release point: kLaterPoints once the piece has missed,
        // kFirstTryPoints otherwise.
        AwardScore(missed_[piece] ? kLaterPoints : kFirstTryPoints, releasedX, releasedY);
        break;
    }
    // With no loose piece left the game ends: a skip keeps kSkipped and gets no win sound, the
    // file buttons are disabled, and the finish button and the cleaner's move forward are shown.
    if (loose_.empty()) {
        if (state_ != kSkipped) {
            state_ = kWon;
            PlaySound(ContentNames::Sound("OnWinMiniGame"));
        }
        EnableFileButtons(false);
        ShowFinishButton();
        if (cleaner_) {
            // The cleaner is raised above the other pieces before it moves toward (450, 280).
            cleaner_->SetDepth(cleaner_->GetDepth() + 1000);
            CAnimationEffector* forward = NewEffector(cleaner_);
            forward->AddKey(1, 0.0f, cleaner_->GetX());
            forward->AddKey(1, 0.7f, 450.0f);
            forward->AddKey(2, 0.0f, cleaner_->GetY());
            forward->AddKey(2, 0.7f, 280.0f);
            forward->AddKey(5, 0.0f, 1.0f);
            forward->AddKey(5, 0.3f, 1.8f);
            forward->AddKey(5, 0.7f, 1.5f);
            forward->Start();
        }
    }
    if (!placed) {
        // Back home, gliding so that the eye follows it.
        CAnimationEffector* home = NewEffector(piece);
        home->AddKey(1, 0.0f, piece->GetX());
        home->AddKey(1, 0.2f, piece->GetTargetX());
        home->AddKey(2, 0.0f, piece->GetY());
        home->AddKey(2, 0.2f, piece->GetTargetY());
        home->Start();
        // A shadow goes back to the resting size 3 set in Build; a piece with no shadow stays
        // without one.
        if (piece->GetShadow() > 0) {
            piece->SetShadow(3);
        }
        // From now on this piece can earn only kLaterPoints.
        missed_[piece] = true;
    }
    // The hand is empty after every drop, docked or not.
    dragged_ = nullptr;
}

// Reports the points as text through Answer with kAddItemScore, then shows them as a label at (x,
// y) that rises 75 units over 3 s while key track 4 runs from 0 to 1 at 0.2 s and back to 0 at 3
// s.
void Puzzle2tScreen::AwardScore(int points, float x, float y) {
    std::ostringstream text;
    text << points;
    Answer(Minigames::kAddItemScore, text.str());
    auto* label = new TextEntity("Score", nullptr);
    label->SetFont(ContentNames::Font("Default14"));
    label->SetText(text.str());
    label->SetParent(this);
    label->SetPosition(x, y);
    label->SetDepth(1400);
    Admit(label);
    CAnimationEffector* rise = NewEffector(label);
    rise->AddKey(4, 0.0f, 0.0f);
    rise->AddKey(4, 0.2f, 1.0f);
    rise->AddKey(4, 3.0f, 0.0f);
    rise->AddKey(2, 0.0f, y);
    rise->AddKey(2, 3.0f, y - 75);
    rise->Start();
}

void Puzzle2tScreen::ShowFinishButton() {
    const float m = 1.0f;  // the button's own scale; a pulse under way does not change it
    // Pairs of time and scale: the button pulses to 1.5 twice within 1.4 s.
    finish_.Present({{0.0f, m}, {0.3f, m}, {0.6f, 1.5f}, {0.9f, m}, {1.2f, 1.5f}, {1.4f, m}}, false);
}

void Puzzle2tScreen::OnCommand(const std::string& command) {
    if (IsRefused()) {
        return;
    }
    // Every command plays the button sound, unless the screen refused.
    PlaySound(ContentNames::Sound("OnButtonPress"));
    // Putting off fades the screen out and records kSolveLater; Ok only fades out.
    if (command == Minigames::kSolveLaterCommand) {
        FadeOut();
        state_ = kSolveLater;
        EnableFileButtons(false);
        PlaySound(ContentNames::Sound("OnMiniGameSolveLater"));
    } else if (command == Minigames::kOk) {
        FadeOut();
    } else if (command == Minigames::kSkip) {
        // Skip always shows the finish button, but the countdown starts only for a game that is
        // not yet settled.
        ShowFinishButton();
        // Once the answer is settled (won, skipped, put off) a skip would leave the game without one.
        if (state_ != kWon && state_ != kSkipped && state_ != kSolveLater) {
            state_ = kSkipping;
            EnableFileButtons(false);
            // Update counts this down and then calls EndSkip.
            skipCountdown_ = kSkipSeconds;
            PlaySound(ContentNames::Sound("OnMiniGameSkip"));
        }
    }
}

void Puzzle2tScreen::EndSkip() {
    state_ = kSkipped;
    if (loose_.empty()) {
        ShowFinishButton();  // nothing left to drop: the end presentation all the same
        return;
    }
    // A piece held at this moment gets its resting shadow back, since the hand is taken over
    // below.
    if (dragged_) {
        dragged_->SetShadow(3);
    }
    // Emptying loose_ before the drop makes DropPiece treat the game as finished; only the last
    // loose piece is dropped, and because it is no longer in loose_ it is not moved to placed_
    // even if it docks.
    dragged_ = loose_.back();
    loose_.clear();
    DropPiece();
}

// Returns the first piece of that name among all pieces, scenery included; null when none matches.
PuzzlePiece* Puzzle2tScreen::FindPiece(const std::string& name) const {
    for (PuzzlePiece* piece : all_) {
        if (piece->GetName() == name) {
            return piece;
        }
    }
    return nullptr;
}

PuzzlePiece* Puzzle2tScreen::PieceAt(float x, float y) const {
    // Null while there is no mask cache.
    return masks_ ? TopmostPieceAt(loose_, x, y, *masks_) : nullptr;
}

// False for a piece never entered in missed_, such as scenery.
bool Puzzle2tScreen::HasMissed(const PuzzlePiece* piece) const {
    const auto it = missed_.find(piece);
    return it != missed_.end() && it->second;
}
