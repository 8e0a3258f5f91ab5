// The world map's frame: hand-over, edge scrolling, hovering, the return to zoom 1 with the tutorial of
// the first look, clicks, the glides of position and zoom, and the places and edge cursor that follow.
#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/progress/LevelNode.h"
#include "game/progress/MapScroll.h"

using namespace KorbitFramework;

namespace {
constexpr float kGlideSeconds = 0.8f;  // zooming into a place, and out of the first look
// The ring of the newest place appears 0.4 s after the 0.8 s glide out of the first look has
// ended.
constexpr float kRingAfterOverview = 1.2f;
constexpr float kFadeOutAfter = 0.3f;  // of a flight into a place
// The level starts just as the 0.8 s zoom into the place ends, 0.5 s into its fade-out.
constexpr float kLevelAfter = 0.8f;
}  // namespace

void GlobalMapScreen::Update(float dt) {
    // Checked before the base update, so a map that has faded to 0.2 alpha or below hands over
    // without running another frame of its own steps.
    if (pending_ && !handedOver_ && GetAbsAlpha() <= kHandOverAlpha) {
        HandOver();
        return;
    }
    CScreenEntity::Update(dt);  // the map's timer, the fades and the Escape key
    if (dead_) {
        return;
    }
    // Edge scrolling runs only at zoom 1 with the focus and no overview prompt; when it stops, the
    // engine's cursor comes back.
    if (GetScaleX() == 1 && HasFocus() && !focusLost_ && !prompt_) {
        EdgeScroll(dt);
    } else if (scrolling_) {
        scrolling_ = false;
        HideEngineCursor(false);
    }
    // Order matters: hovering is settled before the click reads it, glides move position and zoom
    // before the places are set for that zoom, and the edge cursor is placed last against the
    // final position.
    Hover();
    ZoomBackToNormal(dt);
    Click();
    DismissOverview();
    Glide(dt);
    PlaceParts();
    UpdateScrollCursor();
}

// ---- Edge scrolling ------------------------------------------------------------------------------------

void GlobalMapScreen::EdgeScroll(float dt) {
    if (!interactive_ || !engine_) {
        return;
    }
    // While the intro animation runs, the scroll direction is not read, but the speed left from
    // before keeps its value.
    if (introAnimation_) {
        cursorAngle_ = 0;
        return;
    }
    const float zoom = GetScaleX();
    const MapScroll::Edge edge = MapScroll::EdgeAt(engine_->GetMouseX(), engine_->GetMouseY(), zoom);
    scrolling_ = edge.scrolling;
    HideEngineCursor(scrolling_);
    ORB* orb = engine_->GetOrb();
    const bool inside = orb && orb->Input_IsMouseOver();
    if (scrolling_) {
        cursorAngle_ = edge.cursorAngle;
        scrollDirection_ = edge.direction;
    }
    // The pointer must stay at an edge for the delay before the speed grows; leaving the edge or
    // the window makes the speed decay towards 0.
    if (scrolling_ && inside) {
        scrollDelay_ -= dt;
        if (scrollDelay_ <= 0) {
            scrollSpeed_ += MapScroll::kAcceleration * dt;
        }
    } else {
        scrollSpeed_ -= MapScroll::kDeceleration * dt;
    }
    scrollSpeed_ = std::clamp(scrollSpeed_, 0.0f, MapScroll::kMaxSpeed);
    // Away from the edges the delay is reset to its full length, so each new approach to an edge
    // waits again.
    scrollDelay_ = scrolling_ ? std::clamp(scrollDelay_, 0.0f, MapScroll::kDelay) : MapScroll::kDelay;
    // The view travels along the direction: the map moves the other way, and never shows past its edges.
    const float step = scrollSpeed_ * dt;
    const float x = GetX() - step * std::cos(scrollDirection_);
    const float y = GetY() - step * std::sin(scrollDirection_);
    // At zoom 1 the position stays between 400 and 1200 across and 300 and 900 down. For example,
    // a place at map X 200 would centre at 1400, but the position is held at 1200, where the map's
    // left edge meets the window's left edge.
    SetPosition(std::clamp(x, 400 * zoom, 1200 * zoom), std::clamp(y, 300 * zoom, 900 * zoom));
}

// ---- Hovering and clicking -------------------------------------------------------------------------------

void GlobalMapScreen::ClearHover() {
    if (hovered_) {
        hovered_->SetHovered(false);
        hovered_ = nullptr;
    }
}

void GlobalMapScreen::Hover() {
    if (GetScaleX() != 1 || !engine_) {
        ClearHover();  // only at zoom 1 (a place being flown into stays as it is)
        return;
    }
    std::vector<LevelNode*> hits;
    // With the focus lost or the overview shown, no place is hit, so any hover is cleared below.
    if (!focusLost_ && !prompt_) {
        for (LevelNode* node : nodes_) {
            if (node->Contains(engine_->GetMouseX(), engine_->GetMouseY())) {
                hits.push_back(node);
            }
        }
    }
    // A place the mouse has left gives the hover up, also to a place it is over now.
    if (hits.empty() || (hovered_ && std::find(hits.begin(), hits.end(), hovered_) == hits.end())) {
        // Clearing first when the hovered place is no longer hit lets the loop below pick a new
        // place in the same frame.
        ClearHover();
    }
    // A place that is still hovered keeps the hover, so the sound plays only once per entry.
    if (hits.empty() || hovered_) {
        return;
    }
    // The deepest place wins; among equals the later one in the file.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const LevelNode* a, const LevelNode* b) { return a->GetDepth() < b->GetDepth(); });
    hovered_ = hits.back();
    engine_->PlaySound(ContentNames::Sound("MouseOver"));
    hovered_->SetHovered(true);
}

void GlobalMapScreen::Click() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    CEntityManager* manager = Manager();
    // A click is only acted on in the frame the left button goes down.
    if (!orb || !manager || !orb->Input_KeyDown(ORBK_LBUTTON)) {
        return;
    }
    // A click is ignored while a screen is pending, a flight is under way, the map is partly
    // faded, another screen is active or the overview is up.
    if (!hovered_ || pending_ || flyNode_ || focusLost_ || prompt_ || GetAbsAlpha() < 1 || !interactive_ ||
        manager->GetActiveScreen() != this || introAnimation_) {
        return;
    }
    // A completed place is replayed only after a yes to the dialog; OnAnswer uses confirm_ to know
    // which place was asked about.
    if (hovered_->IsFlagShown()) {
        confirm_ = hovered_;
        auto* ask = new Dialog("START_LEVEL", ContentNames::File("data/Screens/DialogYesNo.xml"), this);
        ask->SetText(ContentNames::Alias("Q_ALREADY_PASSED"));
        ask->SetLayer(102400);
        ask->SetDepth(90000);
        manager->Add(ask);
        return;
    }
    FlyIn();
}

void GlobalMapScreen::FlyIn() {
    LevelNode* node = hovered_;
    GameManager& game = GameManager::Instance();
    if (!node || !engine_) {
        return;
    }
    if (!game.makeLevelScreen) {
        // Nothing to fly to: the map stays as it is.
        LogWarning("Global map: the game has no level screen to play " + node->GetLevel() + ".");
        return;
    }
    engine_->PlaySound(ContentNames::Sound("OnFlyingIn"));
    keyBindings_.clear();  // no way back to the menu while flying in
    flyNode_ = node;
    if (PlayerProfile* player = game.currentPlayer()) {
        player->currentNode = node->GetNodeName();
        // A place with no score yet locks the map, so nothing else can be clicked until the level
        // takes over.
        if (player->nodeScores[node->GetNodeName()] == 0) {
            interactive_ = false;
        }
    }
    targetScale_ = kFlyScale;
    // At zoom 3 the place is centred when the map sits at 400 - 3 x offset. For example, an offset
    // of 100 gives 100.
    targetX_ = 400 - kFlyScale * node->GetOffsetX();
    targetY_ = 300 - kFlyScale * node->GetOffsetY();
    positionSpeed_ = std::hypot(targetX_ - GetX(), targetY_ - GetY()) / kGlideSeconds;
    // The zoom from 1 to 3 in 0.8 s gives a speed of 2.5 per second, so the zoom and the position
    // arrive together.
    scaleSpeed_ = (kFlyScale - std::max(GetScaleX(), GetScaleY())) / kGlideSeconds;
    timer_.Schedule(kFadeOutAfter, [this] { FadeOut(); });
    timer_.Schedule(kLevelAfter, [this] {
        if (!startLevel(flyNode_->GetLevel(), 0)) {
            // No level after all: back to the place at zoom 1.
            LevelNode* back = flyNode_;
            flyNode_ = nullptr;
            interactive_ = true;
            BindKey(ORBK_ESCAPE, "Exit");
            FadeIn();
            targetScale_ = 1;
            scaleSpeed_ = std::abs(1 - GetScaleX()) / kGlideSeconds;
            targetX_ = CentreX(back->GetOffsetX());
            targetY_ = CentreY(back->GetOffsetY());
            positionSpeed_ = std::hypot(targetX_ - GetX(), targetY_ - GetY()) / kGlideSeconds;
        }
    });
}

// ---- The first look and the return to zoom 1 --------------------------------------------------------------

void GlobalMapScreen::DismissOverview() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    CEntityManager* manager = Manager();
    // Any key at all, as Input_GetKey reports, dismisses the first look.
    if (!prompt_ || !orb || !manager || manager->GetActiveScreen() != this || orb->Input_GetKey() == 0) {
        return;
    }
    RemovePrompt();
    // The tutorial now waits until ZoomBackToNormal sees zoom 1.
    tutorialPending_ = true;
    // Into the place just completed (its flag is planted next), else the newest.
    LevelNode* target = overviewSolved_ ? overviewSolved_ : (nodes_.empty() ? nullptr : nodes_.back());
    if (target) {
        targetX_ = CentreX(target->GetOffsetX());
        targetY_ = CentreY(target->GetOffsetY());
        positionSpeed_ = std::hypot(targetX_ - GetX(), targetY_ - GetY()) / kGlideSeconds;
    }
    targetScale_ = 1;
    // From the overview's 0.5 this is 0.625 per second, so the zoom and the position reach their
    // targets after the same 0.8 s.
    scaleSpeed_ = (1 - GetScaleX()) / kGlideSeconds;
    // When a place has just been completed, PlantFlagAndGlide shows the ring instead, at the end
    // of its own glide.
    if (!overviewSolved_ && !nodes_.empty()) {
        LevelNode* newest = nodes_.back();
        timer_.Schedule(kRingAfterOverview, [newest] { newest->ShowHighlightRing(); });
    }
}

void GlobalMapScreen::ZoomBackToNormal(float dt) {
    // The slow return to zoom 1 runs only once every glide has finished, and never during a
    // flight.
    if (focusLost_ || prompt_ || flyNode_ || positionSpeed_ > 0 || scaleSpeed_ > 0) {
        return;
    }
    float zoom = GetScaleX();
    if (zoom != 1) {
        const float step = dt * zoomSpeed_;
        // The zoom snaps to 1 when within one step of it. For example, 0.95 with a step of 0.075
        // becomes 1 rather than 1.025.
        zoom = std::abs(1 - zoom) <= step ? 1.0f : zoom + (zoom < 1 ? step : -step);
        // Close to 1, the speed falls by 0.75 per second down to 0.15, so the last part of the
        // zoom eases in.
        if (zoom > 0.8f) {
            zoomSpeed_ = std::clamp(zoomSpeed_ - 0.75f * dt, 0.15f, 1.0f);
        }
        SetScale(zoom);
    }
    // Runs once: tutorialPending_ is cleared before the flag or the tutorial starts.
    if (zoom == 1 && tutorialPending_) {
        tutorialPending_ = false;
        for (LevelNode* node : nodes_) {
            node->Show();
        }
        if (overviewSolved_) {
            LevelNode* solved = overviewSolved_;
            overviewSolved_ = nullptr;
            PlantFlagAndGlide(solved, [this] { OpenTutorial(); });
        } else {
            OpenTutorial();
        }
    }
}

// ---- Glides and placement -------------------------------------------------------------------------------

void GlobalMapScreen::Glide(float dt) {
    if (positionSpeed_ > 0) {
        const float dx = targetX_ - GetX(), dy = targetY_ - GetY();
        const float distance = std::hypot(dx, dy);
        const float step = positionSpeed_ * dt;
        // Snapping when the target is within one step avoids overshooting. Otherwise the position
        // moves by one step along the straight line to the target at a constant speed.
        if (distance <= step) {
            SetPosition(targetX_, targetY_);
            positionSpeed_ = 0;
        } else {
            SetPosition(GetX() + dx / distance * step, GetY() + dy / distance * step);
        }
    }
    if (scaleSpeed_ > 0) {
        // Places are hidden for the whole of a zoom and shown again at its end, except during a
        // flight into a place, which ends in the level.
        for (LevelNode* node : nodes_) {
            node->Hide();
        }
        const float zoom = GetScaleX();
        const float step = scaleSpeed_ * dt;
        if (std::abs(targetScale_ - zoom) <= step) {
            SetScale(targetScale_);
            scaleSpeed_ = 0;
            if (!flyNode_) {
                for (LevelNode* node : nodes_) {
                    node->Show();
                }
            }
        } else {
            SetScale(zoom + (targetScale_ > zoom ? step : -step));
        }
    }
}

void GlobalMapScreen::PlaceParts() {
    // The background scales its own offset with the zoom; the places are set at theirs.
    const float zoom = GetScaleX();
    for (LevelNode* node : nodes_) {
        node->PlaceForZoom(zoom);
    }
}

void GlobalMapScreen::UpdateScrollCursor() {
    if (!scrolling_ || !HasFocus() || !engine_) {
        scrollCursor_->Hide();
        return;
    }
    const float pi = MapScroll::kPi;
    // The angle is compared exactly against the values MapScroll gives; any other angle shows the
    // up cursor.
    const char* name = cursorAngle_ == 0        ? ContentNames::Sprite("CurRight")
                       : cursorAngle_ == pi / 2 ? ContentNames::Sprite("CurDown")
                       : cursorAngle_ == pi     ? ContentNames::Sprite("CurLeft")
                                                : ContentNames::Sprite("CurUp");
    scrollCursor_->SetSprite(LookupSprite(engine_, name));
    // The cursor is a child of the map, so the mouse position is turned into the map's own
    // coordinates by subtracting the map's position.
    scrollCursor_->SetPosition(engine_->GetMouseX() - GetX(), engine_->GetMouseY() - GetY());
    scrollCursor_->Show();
}

// ---- Autoplay ---------------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> GlobalMapScreen::AutoplayNext() {
    using KorbitFramework::AutoplayAction;
    // While the overview prompt is up, only a key press is offered, since that is all the map
    // reacts to.
    if (prompt_) {
        return {AutoplayAction::Press(ORBK_SPACE, "any key over the overview")};
    }
    // No action is offered while the map would ignore a click anyway, so autoplay waits for
    // glides, fades and scrolling to end.
    if (!interactive_ || introAnimation_ || flyNode_ || pending_ || focusLost_ || GetScaleX() != 1 ||
        GetAbsAlpha() < 1 || scrolling_) {
        return {};
    }
    for (LevelNode* node : nodes_) {
        if (node->IsFlagShown()) {
            continue;
        }
        const float x = node->GetAbsX(), y = node->GetAbsY();
        constexpr float kMargin = 40;
        // The first place without a flag is the target. It is clicked only when it is at least 40
        // pixels inside the 800 x 600 window.
        if (x >= kMargin && x <= 800 - kMargin && y >= kMargin && y <= 600 - kMargin) {
            return {AutoplayAction::ClickAt(x, y, node->GetNodeName())};
        }
        // Off the screen: the pointer rests at the edge on its side, and the map scrolls.
        const float ex = x < kMargin ? 1 : x > 800 - kMargin ? 799 : 400;
        const float ey = y < kMargin ? 1 : y > 600 - kMargin ? 599 : 300;
        return {AutoplayAction::MoveTo(ex, ey, 20, "scroll towards " + node->GetNodeName())};
    }
    return {};
}

std::string GlobalMapScreen::AutoplayTask() {
    std::string task = prompt_ ? "overview" : "map";
    for (LevelNode* node : nodes_) {
        if (!node->IsFlagShown()) {
            // For example, "map" followed by the node name, "at", and its screen position as whole
            // pixels, such as 350,220; with every flag shown, only "map" or "overview" is
            // returned.
            return task + " " + node->GetNodeName() + " at " + std::to_string(static_cast<int>(node->GetAbsX())) + "," +
                   std::to_string(static_cast<int>(node->GetAbsY()));
        }
    }
    return task;
}
