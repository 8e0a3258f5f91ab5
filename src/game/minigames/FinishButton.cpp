/*
 * Builds the two kinds of "Ok" finish button and plays their entrance. Each builder creates the
 * button, parents it to the minigame, sets its caption and admits it, then Finish adds the
 * "ButtonBack" sprite and an animation effector as children, hides and pauses the button and
 * records its resting y. Present later shows and resumes the button and rewrites the effector's
 * keys from scratch.
 */
#include "game/minigames/FinishButton.h"

#include "content/ContentNames.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CButtonEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/minigames/MinigameContract.h"

using namespace KorbitFramework;

namespace {

// Without a current engine or entity manager the entity is added nowhere, so it is neither updated
// nor owned by a manager.
void Admit(CEntity* entity) {
    if (CEntityManager* manager = currentEngine ? currentEngine->GetEntityManager() : nullptr) {
        manager->Add(entity);
    }
}

// "ButtonBack" under the button, the keys of its entrance; then hidden and paused.
FinishButton Finish(CEntity* button) {
    auto* back = new SpriteExEntity;
    back->SetSprite(LookupSprite(currentEngine, ContentNames::Sprite("ButtonBack")));
    back->SetParent(button);
    back->SetPosition(-5, 21);
    back->SetDepth(-3);
    Admit(back);
    auto* keys = new CAnimationEffector;
    keys->SetParent(button);
    Admit(keys);
    button->Hide();
    button->Pause();
    // restY is read after the builder placed the button, so the slide in Present ends where the
    // builder put it: for the large button, 560 less the owner's parent's y.
    return {button, keys, button->GetY()};
}

}  // namespace

void FinishButton::Present(std::initializer_list<std::pair<float, float>> scaleKeys, bool slideIn) const {
    if (!button) {
        return;
    }
    button->Show();
    button->Resume();
    // Clearing first keeps a second Present from stacking its keys on top of the earlier entrance.
    keys->ClearKeys();
    keys->mode = 0;
    if (slideIn) {
        // Starts the slide at 610, below its resting place, so the button rises into view.
        keys->AddKey(2, 0.0f, 610.0f);
        keys->AddKey(2, 0.3f, restY);
    }
    for (const auto& [time, scale] : scaleKeys) {
        // Channel 5 takes every given (time, scale) pair, with or without the slide.
        keys->AddKey(5, time, scale);
    }
    keys->Start();
}

FinishButton MakeLargeFinishButton(CEntity* owner, CButtonListener* listener) {
    auto* button = new ButtonExEntity(ContentNames::Sprite("LargeDecoratedButtonUp"),
                                      ContentNames::Sprite("LargeDecoratedButtonOver"),
                                      ContentNames::Sprite("LargeDecoratedButtonDown"), Minigames::kOk, listener);
    button->SetParent(owner);
    const CEntity* above = owner->GetParent();
    // The button is a child of the owner, so subtracting the owner's parent's position lands it at
    // (470, 560) on screen only if the owner itself sits at its parent's origin; with that parent
    // at (100, 40) it is placed at (370, 520).
    button->SetPosition(470 - (above ? above->GetX() : 0.0f), 560 - (above ? above->GetY() : 0.0f));
    button->SetScale(0.7f);
    button->SetDepth(1090);
    // Without a caption the button keeps its default text styling.
    if (TextEntity* caption = button->GetCaption()) {
        caption->SetFont(ContentNames::Font("Tasklist"));
        caption->SetText(LookupText(currentEngine, ContentNames::Alias("OK")));
        caption->SetDepth(110);
    }
    Admit(button);
    return Finish(button);
}

FinishButton MakeInGameFinishButton(CEntity* owner, CButtonListener* listener) {
    auto* button = new CButtonEntity(Minigames::kOk, listener);
    const orbSprite* look = LookupSprite(currentEngine, ContentNames::Sprite("InGameButton"));
    // A missing sprite gives a width and height of 0, so the sprite rectangle and the hit size are
    // both empty.
    const float w = look ? look->GetWidth() : 0.0f, h = look ? look->GetHeight() : 0.0f;
    button->SetSprites(ContentNames::Texture("InGameButton"), 0, 0, w, h);
    button->SetParent(owner);
    button->SetPosition(449, 550);
    button->SetDepth(1100);
    // Hit size from the sprite: a 200 x 150 sprite gives a hit box of 180 x 50.
    button->SetSize(0.9f * w, h / 3);
    auto* caption = new TextEntity("OkCaption", nullptr);
    caption->SetFont(ContentNames::Font("Default14"));
    caption->SetText(LookupText(currentEngine, ContentNames::Alias("OK")));
    caption->SetParent(button);
    caption->SetDepth(1100);
    // The button is admitted before its caption, and Finish adds the backing only after both.
    Admit(button);
    Admit(caption);
    return Finish(button);
}
