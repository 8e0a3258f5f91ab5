/*
 * Builds the player list shown over the main menu and turns its commands and dialog answers into
 * changes of GameManager's profiles. The constructor puts up a dimmer only when none is shown yet,
 * fills the list from GameManager::players, builds the buttons from the screen file and pushes
 * itself on the screen stack. OnCommand opens the delete question or the name prompt with this
 * screen as listener. Their replies come back through OnAnswer, which changes GameManager first
 * and then the list, so the rows keep matching the profiles. Close sets closed_, so commands that
 * arrive later are ignored, then takes the screen off the stack.
 */
#include "game/progress/PlayersScreen.h"

#include "engine/Orb.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CListboxEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/visuals/CSpriteEntity.h"
#include "game/GameManager.h"
#include "game/progress/CPNameScreen.h"

using namespace KorbitFramework;

PlayersScreen::PlayersScreen(const std::string& name) : CScreenEntity(name) {
    CEntityManager* manager = Manager();
    if (!manager) {
        return;
    }
    GameManager& game = GameManager::Instance();
    // dimmerShown is shared through GameManager. The dimmer is made only when no screen has one
    // up, and the destructor clears the flag only when dimmer_ is set, so an outer screen's dimmer
    // stays up.
    if (!game.dimmerShown) {
        dimmer_ = new CSpriteEntity;
        dimmer_->CreateSprite("");
        dimmer_->SetColour(0x99000000);
        dimmer_->SetScaleX(1000);
        dimmer_->SetScaleY(600);
        dimmer_->SetX(-100);
        dimmer_->SetDepth(-10);
        dimmer_->SetParent(this);
        manager->Add(dimmer_);
        game.dimmerShown = true;
    }

    window_ = new CWindowEntity;
    window_->SetParent(this);
    window_->SetPosition(400, 280);
    window_->SetDepth(-1);
    window_->SetSprite("InGameMenuWindow");
    manager->Add(window_);

    list_ = new CListboxEntity("PL", this);
    list_->SetParent(window_);
    list_->SetPosition(0, 10);
    list_->SetDepth(1);
    list_->SetSize(230, 200);
    for (const auto& profile : game.players) {
        // Each row's value is the list's size before it is added, so rows are numbered 0, 1, 2 in
        // GameManager's order.
        list_->AddItem(profile->Name, static_cast<int>(list_->GetItems().size()));
    }
    if (const PlayerProfile* active = game.currentPlayer()) {
        // Preselecting the active profile means "OK" with no new choice sets the same profile
        // active again.
        list_->SetSelected(list_->FindByText(active->Name));
    }
    manager->Add(list_);

    ScreenLayout layout("data/Screens/PlayersScreen.xml");
    layout.Build(window_, this,
                 {{"button_ok", ScreenLayout::Kind::Button},
                  {"button_new", ScreenLayout::Kind::Button},
                  {"button_delete", ScreenLayout::Kind::Button},
                  {"window_caption", ScreenLayout::Kind::Text}});
    if (ButtonExEntity* ok = layout.GetButton("button_ok")) {
        // Enter acts as the "OK" button.
        ok->SetShortcut(ORBK_ENTER);
    }
    // Only the buttons the layout actually built are kept, so Activate resumes exactly those.
    for (const char* name : {"button_ok", "button_new", "button_delete"}) {
        if (ButtonExEntity* button = layout.GetButton(name)) {
            buttons_.push_back(button);
        }
    }

    // The screen is pushed only after all its children exist. It starts fully transparent and
    // fades in.
    manager->PushScreen(this);
    SetAlpha(0);
    FadeIn();
}

PlayersScreen::~PlayersScreen() {
    if (dimmer_) {
        GameManager::Instance().dimmerShown = false;
    }
}

void PlayersScreen::Activate() {
    CScreenEntity::Activate();
    if (window_) {
        window_->Resume();
    }
    // A button pressed to open the screen on top ("New", "Delete") missed its release meanwhile.
    for (ButtonExEntity* button : buttons_) {
        button->Resume();
    }
}

void PlayersScreen::Deactivate() {
    CScreenEntity::Deactivate();
    if (window_) {
        window_->Pause();
    }
}

void PlayersScreen::OnCommand(const std::string& command) {
    CEntityManager* manager = Manager();
    // Once Close has run, a command that still arrives does nothing.
    if (closed_ || !manager || !list_) {
        return;
    }
    if (engine_) {
        engine_->PlaySound("OnButtonPress");
    }
    // A negative selection means no row is chosen: "OK" then closes without changing the active
    // player, and "DL" asks nothing.
    const int selected = list_->GetSelected();
    if (command == "OK") {
        if (selected >= 0) {
            GameManager::Instance().setActivePlayer(list_->GetItems()[static_cast<std::size_t>(selected)].text);
        }
        Close();
    } else if (command == "DL") {
        if (selected >= 0) {
            // The dialog's name "DL" comes back as the question in OnAnswer, where only "true"
            // deletes.
            auto* ask = new Dialog("DL", "data/Screens/DialogDelete.xml", this);
            ask->SetText("Q_DELETE");
            ask->SetLayer(15);
            manager->Add(ask);
        }
    } else if (command == "NP") {
        // With kMaxListed at 6, five rows still open the prompt and six do not; the button then
        // just does nothing.
        if (list_->GetItems().size() < static_cast<std::size_t>(kMaxListed)) {
            auto* prompt = new CPNameScreen("NP", this);
            prompt->SetLayer(15);
            manager->Add(prompt);
        }
    }
}

void PlayersScreen::OnButtonPressed(const std::string& name) {
    OnCommand(name);
}

void PlayersScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound("MouseOver");
    }
}

void PlayersScreen::OnAnswer(const std::string& question, const std::string& answer) {
    CEntityManager* manager = Manager();
    if (!manager || !list_) {
        return;
    }
    GameManager& game = GameManager::Instance();
    if (question == "NP") {
        // A name that is listed already, or one GameManager refuses, gets the notice instead.
        if (list_->FindByText(answer) < 0 && game.createPlayer(answer)) {
            // The new row gets the next index as its value, the same numbering as the constructor
            // uses, and becomes the selection. With three rows, it gets value 3 and is selected at
            // index 3.
            list_->AddItem(answer, static_cast<int>(list_->GetItems().size()));
            list_->SetSelected(static_cast<int>(list_->GetItems().size()) - 1);
        } else {
            auto* notice = new Dialog("CANTCREATE", "data/Screens/DialogOK.xml", this);
            notice->SetText("CANTCREATE");
            // Layer 1500 puts the notice above dialogs opened at layer 15, such as the name
            // prompt.
            notice->SetLayer(1500);
            manager->Add(notice);
        }
    } else if (question == "DL" && answer == "true") {
        const int selected = list_->GetSelected();
        if (selected >= 0) {
            // The profile is deleted by the row's text before the row is removed, because the name
            // is what GameManager looks it up by.
            game.deletePlayer(list_->GetItems()[static_cast<std::size_t>(selected)].text);
            list_->RemoveItem(selected);
            // The selection follows the active player, who may have changed with the delete.
            const PlayerProfile* active = game.currentPlayer();
            list_->SetSelected(active ? list_->FindByText(active->Name) : -1);
        }
    }
}

void PlayersScreen::Close() {
    closed_ = true;
    Kill();
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
}
