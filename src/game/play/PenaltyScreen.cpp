/*
 * Runs the misclick penalty. The constructor looks up the clock pictures, copies and starts the
 * mechanism animation, adds a darkening veil and pushes the screen, which starts transparent.
 * Update counts the time down; once it is spent the screen leaves the stack, tells the listener
 * "SetPaused" false and fades out. Deactivate ends it early without telling the listener, and
 * Render draws every part at the screen's current opacity.
 */
#include "game/play/PenaltyScreen.h"

#include "content/ContentNames.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/DrawColour.h"

using namespace KorbitFramework;

PenaltyScreen::PenaltyScreen(CQuestionListener* listener) : CScreenEntity("PenaltyScreen"), listener_(listener) {
    clock_ = LookupSprite(engine_, ContentNames::Sprite("PenaltyClock"));
    hand_ = LookupSprite(engine_, ContentNames::Sprite("PenaltyArrow"));
    cover_ = LookupSprite(engine_, ContentNames::Sprite("PenaltyOverMechanism"));
    if (const orbAnimation* mechanism = LookupAnimation(engine_, ContentNames::Animation("PenaltyMechanism"))) {
        // A copy, so playing and tinting it does not touch the animation held by the resource
        // lookup.
        mechanism_ = std::make_unique<orbAnimation>(*mechanism);
        mechanism_->Play();
    }
    auto* veil = new CSpriteEntity;
    veil->CreateSprite("");
    veil->SetParent(this);
    veil->SetScaleX(800);
    veil->SetScaleY(600);
    veil->SetColour(0x99000000);
    veil->SetDepth(-10.0f);
    if (CEntityManager* manager = Manager()) {
        manager->Add(veil);
        manager->PushScreen(this);
    }
    SetAlpha(0);
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnTimePenalty"));
    }
}

PenaltyScreen::~PenaltyScreen() = default;

void PenaltyScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (over_) {
        return;
    }
    // A step that would reach or pass zero ends the penalty in this frame: with 0.01 left and dt
    // 0.016 the else branch runs, so the mechanism gets no final step.
    if (remaining_ - dt > 0) {
        if (mechanism_) {
            mechanism_->Update(dt);
        }
        remaining_ -= dt;
        return;
    }
    // Clamped to zero so the hand angle stops at exactly one full turn: (2 - 0) * 2π / 2 = 2π.
    remaining_ = 0;
    over_ = true;
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
    if (listener_) {
        listener_->OnMessage("SetPaused", false);
    }
    FadeOutAndDestroy();
}

void PenaltyScreen::Deactivate() {
    CScreenEntity::Deactivate();
    // Another screen over the clock: the penalty gives way, and that screen resumes the level.
    if (!over_) {
        // Clearing the listener means the later end never sends "SetPaused"; over_ also stops
        // Update from removing the screen a second time.
        over_ = true;
        listener_ = nullptr;
    }
    if (GetAlpha() <= 0) {
        Kill();  // not faded in yet: nothing to fade out
    } else {
        FadeOutAndDestroy();
    }
}

void PenaltyScreen::Draw(orbSprite* sprite, float x, float y, float angle) const {
    if (!sprite) {
        return;
    }
    // The sprite is shared through the resource lookup, so its own colour is put back after
    // drawing with this screen's opacity.
    const std::uint32_t previous = sprite->GetColor();
    sprite->SetColor(ColourWithOpacity(previous, GetAbsAlpha()));
    sprite->RenderEx(x, y, angle, 1.0f, 1.0f);
    sprite->SetColor(previous);
}

void PenaltyScreen::Render() {
    Draw(clock_, kClockX, kClockY, 0);
    if (mechanism_) {
        const std::uint32_t previous = mechanism_->GetColor();
        mechanism_->SetColor(ColourWithOpacity(previous, GetAbsAlpha()));
        // The mechanism is drawn between the clock face and the hand, with the cover last on top.
        mechanism_->RenderEx(428.0f, 298.0f, 0, 1.0f, 1.0f);
        mechanism_->SetColor(previous);
    }
    Draw(hand_, kClockX, kClockY, GetHandAngle());
    Draw(cover_, kClockX, kClockY, 0);
}
