/*
 * Builds a modal help window at construction: a stretched blank sprite behind everything, a framed
 * window, an OK button and a text box, each made a child of the screen and handed to the entity
 * manager. The screen then pushes itself and fades in from alpha 0. SetText fills the box with the
 * localised text of an id. Button presses and Enter reach OnCommand through the button's "Exit"
 * command; that closes the screen and tells the listener ("SetPaused", false).
 */
#include "game/story/HelpScreen.h"

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"

using namespace KorbitFramework;

HelpScreen::HelpScreen(const std::string& name, CQuestionListener* listener)
    : CScreenEntity(name), listener_(listener) {
    CEntityManager* manager = Manager();
    // Without a manager the children are still created and parented but never added, so nothing of
    // them is drawn.
    auto add = [manager](CEntity* entity) {
        if (manager) {
            manager->Add(entity);
        }
    };

    // Drawn at depth -10 and scaled to 1000 by 600, this sprite lies behind the window and covers
    // the view to dim what is under the help.
    auto* dimmer = new CSpriteEntity;
    dimmer->CreateSprite("");
    dimmer->SetParent(this);
    dimmer->SetX(-100);
    dimmer->SetDepth(-10);
    dimmer->SetScaleX(1000);
    dimmer->SetScaleY(600);
    dimmer->SetColour(0x99000000);
    add(dimmer);
    playWindowSound_ = true;

    window_ = new CWindowEntity;
    window_->SetParent(this);
    window_->SetPosition(400, 280);
    window_->SetDepth(0);
    window_->SetSprite(ContentNames::Sprite("InGameMenuWindow"));
    add(window_);

    ok_ = new ButtonExEntity(ContentNames::Sprite("LargeDecoratedButtonUp"),
                             ContentNames::Sprite("LargeDecoratedButtonOver"),
                             ContentNames::Sprite("LargeDecoratedButtonDown"), "Exit", this);
    ok_->SetParent(window_);
    ok_->SetPosition(-20, 150);
    ok_->SetDepth(2.0f);
    // Enter sends the same "Exit" command as a click, so both paths close the window the same way.
    ok_->SetShortcut(ORBK_ENTER);
    if (TextEntity* caption = ok_->GetCaption()) {
        caption->SetFont(ContentNames::Font("Tasklist"));
        caption->SetText(LookupText(engine_, ContentNames::Alias("OK")));
    }
    add(ok_);

    text_ = new TextEntity("HelpText", nullptr);
    text_->SetParent(window_);
    text_->SetPosition(-190, -140);
    text_->SetLineSpacing(*FixedTexts::kHelpText.lineSpacing);
    text_->SetFont(ContentNames::Font("Tasklist"));
    text_->SetAlignment(8);
    text_->SetBox(FixedTexts::kHelpText.w, FixedTexts::kHelpText.h);
    add(text_);

    if (manager) {
        manager->PushScreen(this);
    }
    SetAlpha(0);
    FadeIn();
}

HelpScreen::~HelpScreen() = default;

void HelpScreen::SetText(const std::string& textId) {
    text_->SetText(LookupText(engine_, textId));
}

void HelpScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
}

void HelpScreen::OnCommand(const std::string& command) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    // Every command plays the press sound, but only "Exit" closes the window.
    if (command != "Exit") {
        return;
    }
    FadeOut();
    if (listener_) {
        listener_->OnMessage("SetPaused", false);
    }
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> HelpScreen::AutoplayNext() {
    // An empty list means autoplay has no step to take here yet.
    if (!KorbitFramework::AutoplayUsable(ok_)) {
        return {};
    }
    return {KorbitFramework::AutoplayClickOn(ok_, "OK under the help")};
}

std::string HelpScreen::AutoplayTask() {
    return "help";
}
