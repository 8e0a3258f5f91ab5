/*
 * Drives one piece's sprite through two key-frame effectors: the move effector is shared by
 * gliding, turning, showing and fading, and the pulse effector is used only for pulsing. Glide,
 * Show, Hide and RotateStep each clear the shared effector's keys before adding their own, so
 * starting one drops whatever another still had to play. IsIdle is true only once that effector
 * has paused, and the blink, the games' drop tests and IsFinishReady all depend on it. Update
 * advances the pulse and the blink as small state machines. Placement is judged by the region
 * polygon and the angle; the swap games' solution is judged by absolute sprite position.
 */
#include "game/minigames/ACMinigameElement.h"

#include <cmath>

#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"

using namespace KorbitFramework;

namespace {

// Creates an effector that animates target and hands it to the entity manager; without an engine
// this code never adds it.
CAnimationEffector* EffectorOf(CEntity* target) {
    auto* effector = new CAnimationEffector;
    effector->SetParent(target);
    if (CEntityManager* manager = currentEngine ? currentEngine->GetEntityManager() : nullptr) {
        manager->Add(effector);
    }
    return effector;
}

}  // namespace

ACMinigameElement::ACMinigameElement(SpriteExEntity* sprite) : sprite(sprite) {
    if (sprite) {
        moveEffector = EffectorOf(sprite);
        pulseEffector = EffectorOf(sprite);
    }
}

ACMinigameElement::~ACMinigameElement() = default;

void ACMinigameElement::Update(float) {
    // Whenever the previous half-swing has ended, the next one is queued for 0.3 s, alternating
    // direction. On alpha (track 4) it runs 1.0 to 0.5, then 0.4 to 1.0. On scale (track 5) it
    // runs 1.1 to 0.8, then 0.8 to 1.1.
    if (pulsing != 0 && pulseEffector && pulseEffector->IsPaused()) {
        pulseEffector->ClearKeys();
        const int track = pulseOnAlpha ? 4 : 5;
        const float from = pulseOnAlpha ? (pulsePhase_ ? 0.4f : 1.0f) : (pulsePhase_ ? 0.8f : 1.1f);
        const float to = pulseOnAlpha ? (pulsePhase_ ? 1.0f : 0.5f) : (pulsePhase_ ? 1.1f : 0.8f);
        pulseEffector->AddKey(track, 0.0f, from);
        pulseEffector->AddKey(track, 0.3f, to);
        pulseEffector->Start();
        pulsePhase_ = !pulsePhase_;
    }
    // The first idle frame shows the piece; Show does nothing if it is already visible. The next
    // idle frame starts the 0.05 s fade and ends the blink, so one StartBlink gives one flash.
    if (blink && IsIdle()) {
        if (blinkPhase) {
            Hide();
            blink = false;
            blinkPhase = false;
        } else {
            Show();
            blinkPhase = true;
        }
    }
}

// Keys tracks 1 and 2 from the sprite's current GetX/GetY to (x, y) over moveTime.
void ACMinigameElement::Glide(float x, float y) {
    if (!sprite || !moveEffector) {
        return;
    }
    moveEffector->ClearKeys();
    moveEffector->AddKey(1, 0.0f, sprite->GetX());
    moveEffector->AddKey(1, moveTime, x);
    moveEffector->AddKey(2, 0.0f, sprite->GetY());
    moveEffector->AddKey(2, moveTime, y);
    moveEffector->Start();
}

void ACMinigameElement::MoveToStart() {
    Glide(startX, startY);
}

void ACMinigameElement::MoveToPlace() {
    if (!sprite) {
        return;
    }
    // Depth 1 puts the piece below loose pieces (depth 2) and below the dragged one (4).
    sprite->SetDepth(1);
    const auto& points = region.GetPoints();
    float hotX = 0, hotY = 0;
    if (sprite->GetSprite()) {
        sprite->GetSprite()->GetHotSpot(&hotX, &hotY);
    }
    // Example: region point 0 at (100, 50), hot spot (16, 16) and anchor (4, 4) make the piece
    // glide to (112, 62). An empty region uses (0, 0) as the point.
    const float x = points.empty() ? 0.0f : points[0].first;
    const float y = points.empty() ? 0.0f : points[0].second;
    Glide(x + hotX - anchorX, y + hotY - anchorY);
}

void ACMinigameElement::SetSolution(float x, float y) {
    solutionX = x;
    solutionY = y;
}

bool ACMinigameElement::IsAtSolution(float tolerance) {
    // Compares absolute positions, so the solution must be given in screen terms. With tolerance
    // 2, a tile 1.5 px off in both x and y still counts.
    return sprite && std::fabs(sprite->GetAbsX() - solutionX) <= tolerance &&
           std::fabs(sprite->GetAbsY() - solutionY) <= tolerance;
}

void ACMinigameElement::MoveToSolution() {
    Glide(solutionX, solutionY);
}

void ACMinigameElement::Show() {
    if (!hidden || !sprite || !moveEffector) {
        return;
    }
    // The sprite is made renderable first, then a single key snaps alpha (track 4) straight to 1
    // with no fade-in.
    sprite->SetRenderable(true);
    moveEffector->ClearKeys();
    moveEffector->AddKey(4, 0.0f, 1.0f);
    moveEffector->Start();
    hidden = false;
}

void ACMinigameElement::Hide() {
    if (hidden || !sprite || !moveEffector) {
        return;
    }
    // Fades alpha from 1 to 0 in 0.05 s; the sprite stays renderable, only transparent.
    moveEffector->ClearKeys();
    moveEffector->AddKey(4, 0.0f, 1.0f);
    moveEffector->AddKey(4, 0.05f, 0.0f);
    moveEffector->Start();
    hidden = true;
}

void ACMinigameElement::LookNormal() {
    if (!sprite) {
        return;
    }
    if (sprite->GetSprite()) {
        sprite->GetSprite()->SetBlendMode(BLEND_COLORADD | BLEND_ALPHABLEND);
    }
    sprite->SetColour(0xFF222222);
    sprite->SetDepth(2);
}

void ACMinigameElement::LookPlaced() {
    if (!sprite) {
        return;
    }
    if (sprite->GetSprite()) {
        sprite->GetSprite()->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHABLEND);
    }
    sprite->SetColour(0xFFFFFFFF);
    sprite->SetDepth(1);
}

void ACMinigameElement::RotateStep() {
    const float from = angle;
    angle = from + rotateStep * kPi;
    if (sprite && moveEffector) {
        moveEffector->ClearKeys();
        moveEffector->AddKey(3, 0.0f, from);
        moveEffector->AddKey(3, rotateTime, angle);
        moveEffector->Start();
    }
    // With the default step 0.5 the stored angle goes 0.5π, π, 1.5π, 2π. At 2π it exceeds 0.5π + π
    // and is stored as 0, so IsPlacedCorrectly sees an unturned piece and the next step animates
    // from 0.
    if (rotateStep * kPi + kPi < angle) {
        angle = 0;
    }
}

void ACMinigameElement::ResetRotation() {
    angle = 0;
    if (sprite) {
        sprite->SetAngle(0);
    }
}

void ACMinigameElement::SetPosition(float x, float y) {
    if (sprite) {
        sprite->SetPosition(x, y);
    }
}

void ACMinigameElement::StartPulseAlpha() {
    if (pulsing == 0) {
        pulseOnAlpha = true;
        pulsing = 1;
    }
}

void ACMinigameElement::StartPulseScale() {
    if (pulsing == 0) {
        pulseOnAlpha = false;
        pulsing = 1;
    }
}

void ACMinigameElement::StopPulse() {
    if (pulsing == 0) {
        return;
    }
    // Pausing an effector with no keys ends the swing wherever it was; the track the pulse used is
    // then set back to 1 directly.
    pulsing = 0;
    if (pulseEffector) {
        pulseEffector->ClearKeys();
        pulseEffector->Pause();
    }
    if (sprite) {
        pulseOnAlpha ? sprite->SetAlpha(1) : sprite->SetScale(1);
    }
}

void ACMinigameElement::StartBlink() {
    blink = true;
    blinkPhase = false;
}

float ACMinigameElement::GetDepth() {
    return sprite ? sprite->GetDepth() : 0.0f;
}

void ACMinigameElement::SetAnchor(float x, float y) {
    anchorX = x;
    anchorY = y;
}

void ACMinigameElement::GetStart(float& x, float& y) {
    x = startX;
    y = startY;
}

void ACMinigameElement::SetStart(float x, float y) {
    startX = x;
    startY = y;
}

// False for an element without a sprite or effector, so such an element never counts as idle.
bool ACMinigameElement::IsIdle() {
    return sprite && moveEffector && moveEffector->IsPaused();
}

bool ACMinigameElement::IsPlacedCorrectly() {
    // The angle must be below 0.01, as it is after ResetRotation or a completed turn. The test
    // uses the sprite's GetX/GetY, not absolute coordinates.
    return angle < 0.01f && sprite && region.Contains(sprite->GetX(), sprite->GetY());
}

bool ACMinigameElement::RegionContains(float x, float y) {
    return region.Contains(x, y);
}

bool ACMinigameElement::Overlaps(ACMinigameElement& other, float margin) {
    // Only bounds the other sprite from one side: other minus this must be under this picture's
    // size plus margin on both axes, so callers test both directions. Example: 100-wide tiles at x
    // 0 and 104 with margin 5 give 104 < 105 and -104 < 105, so both directions pass; at 110 the
    // first test fails.
    if (!sprite || !other.sprite || !sprite->GetSprite()) {
        return false;
    }
    const float w = sprite->GetSprite()->GetWidth(), h = sprite->GetSprite()->GetHeight();
    return other.sprite->GetAbsY() - sprite->GetAbsY() < h + margin &&
           other.sprite->GetAbsX() - sprite->GetAbsX() < w + margin;
}

bool ACMinigameElement::IsAligned(ACMinigameElement& other, float margin) {
    if (!sprite || !other.sprite) {
        return false;
    }
    // Either axis within margin is enough, so tiles in one row or one column pass and diagonal
    // ones fail.
    return std::fabs(sprite->GetAbsX() - other.sprite->GetAbsX()) <= margin ||
           std::fabs(sprite->GetAbsY() - other.sprite->GetAbsY()) <= margin;
}
