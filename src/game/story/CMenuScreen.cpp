/*
 * Builds and runs the main menu. The constructor creates the background screen and the sliding
 * panel, takes the panel's buttons from the menu layout file and pushes the menu as the focused
 * screen. Activate and Deactivate switch the buttons on and off and schedule the panel slide on
 * timer_, which SlidePanel also uses to end each slide. Update asks for a player name while none
 * is active, and OnCommand turns presses and keys into sub-screens or the Play question. OnAnswer
 * handles both the name prompt and the continue question, replacing the menu with the screen
 * CreateGameScreen returns.
 */
#include "game/story/CMenuScreen.h"

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/visuals/DrawColour.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"
#include "game/GameManager.h"
#include "game/progress/CPNameScreen.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/progress/NameFormat.h"
#include "game/progress/PlayersScreen.h"
#include "game/story/CMenuBGScreen.h"
#include "game/story/CreditsScreen.h"
#include "game/story/IntroScreen.h"
#include "game/story/OptionsScreen.h"

using namespace KorbitFramework;

namespace {
// Caption scale of the change-player button at rest; OnButtonLeave puts it back to this.
constexpr float kSelectCaptionScale = 0.55f;
// Slightly larger caption scale while the mouse is over the change-player button.
constexpr float kSelectCaptionOverScale = 0.6f;
}  // namespace

CMenuScreen::CMenuScreen(const std::string& name) : CScreenEntity(name) {
    CEntityManager* manager = Manager();

    // The background is a child of the menu; Update and Render both read its absolute alpha, so it
    // has to exist before either runs.
    background_ = new CMenuBGScreen("MenuBGScreen");
    background_->SetParent(this);
    background_->SetDepth(-1);
    panel_ = new SpriteExEntity;
    panel_->CreateSprite(ContentNames::Texture("MenuPanel"));
    // The panel starts at kPanelHiddenY and only rises when the timer scheduled by Activate fires.
    panel_->SetPosition(400, kPanelHiddenY);
    panel_->SetParent(this);
    // Without a manager the children are created but never registered; every later Manager() use
    // is guarded the same way.
    if (manager) {
        manager->Add(background_);
        manager->Add(panel_);
    }

    ScreenLayout layout(ContentNames::File("data/Screens/MenuScreen.xml"));
    // Build returns each control it made for the listed elements, and the loop sorts them by
    // element name; any name other than the first three is taken as the exit button.
    for (const auto& control : layout.Build(panel_, this,
                                            {{"button_play", ScreenLayout::Kind::Button},
                                             {"button_credits", ScreenLayout::Kind::Button},
                                             {"button_options", ScreenLayout::Kind::Button},
                                             {"button_exit", ScreenLayout::Kind::Button}})) {
        auto* button = static_cast<ButtonExEntity*>(control.entity);
        if (control.element == "button_play") {
            play_ = button;
        } else if (control.element == "button_credits") {
            credits_ = button;
        } else if (control.element == "button_options") {
            options_ = button;
        } else {
            exit_ = button;
        }
    }
    // The change-player button sits on the background, not on the sliding board; it waits hidden until
    // there is a player to change.
    layout.Build(background_, this, {{"button_select", ScreenLayout::Kind::Button}});
    // GetButton can give null when the layout lacks the element, so every later use of select_
    // checks it first.
    select_ = layout.GetButton("button_select");
    if (select_) {
        if (TextEntity* caption = select_->GetCaption()) {
            caption->SetTextScale(kSelectCaptionScale);
        }
        // Paused and hidden so it takes no input until Activate finds a current player.
        select_->Pause();
        select_->Hide();
    }

    // The bound names are the same strings OnCommand compares, so renaming one side breaks the
    // key.
    BindKey(ORBK_ESCAPE, "Exit");
    BindKey(ORBK_P, "SelectPlayer");

    // active_ is set here directly, so Update can ask for a name without waiting for an Activate
    // call.
    active_ = true;
    if (manager) {
        manager->PushScreen(this);
    }
    SetDepth(-1);
    SetAlpha(0);
    FadeIn();
    SetLayer(1.0f);
}

CMenuScreen::~CMenuScreen() = default;

// Looks the button up by its entity name; null members are skipped, so a button missing from the
// layout just gives null.
ButtonExEntity* CMenuScreen::GetButton(const std::string& command) const {
    for (ButtonExEntity* button : {play_, options_, exit_, credits_, select_}) {
        if (button && button->GetName() == command) {
            return button;
        }
    }
    return nullptr;
}

// ---- Focus ---------------------------------------------------------------------------------------

void CMenuScreen::Activate() {
    CScreenEntity::Activate();
    // select_ is left out here: it is resumed only below, once there is a current player.
    for (ButtonExEntity* button : {play_, options_, exit_, credits_}) {
        if (button) {
            button->Resume();
        }
    }
    active_ = true;
    // The menu fades in again only when something has hidden it; a menu that is still visible
    // keeps its alpha.
    if (IsHiddenInTree()) {
        FadeIn();
    }
    // The board rises one second after the focus comes back; Deactivate clears timer_, so a quick
    // loss of focus cancels a slide-in still pending.
    timer_.Schedule(1.0f, [this] { SlidePanel(kPanelShownY); });
    if (select_ && GameManager::Instance().currentPlayer()) {
        select_->Resume();
        select_->Show();
        if (TextEntity* caption = select_->GetCaption()) {
            // The caption is set back to white each time the menu returns, whatever colour it had
            // meanwhile.
            caption->SetColour(0xFFFFFFFF);
        }
    }
}

void CMenuScreen::Deactivate() {
    CScreenEntity::Deactivate();
    for (ButtonExEntity* button : {play_, options_, exit_, credits_, select_}) {
        if (button) {
            button->Pause();
        }
    }
    active_ = false;
    // Clearing drops any slide-in still pending from Activate, so the board is not raised while
    // the menu lacks the focus.
    timer_.Clear();
    timer_.Schedule(0.5f, [this] { SlidePanel(kPanelHiddenY); });
}

void CMenuScreen::SlidePanel(float targetY) {
    // Without a manager no effector can run, so the board stays where it is.
    CEntityManager* manager = Manager();
    if (!manager) {
        return;
    }
    auto* slide = new AnimationEffectorEx;
    slide->SetParent(panel_);
    // The keys run from the board's current Y at time 0 to targetY at 0.5 s, so a slide started
    // mid-way goes on from where the board is; from 700 to 510 it covers 190 units in half a
    // second.
    slide->AddKey(2, 0.0f, panel_->GetY());
    slide->AddKey(2, 0.5f, targetY);
    slide->Start();
    manager->Add(slide);
    // The effector starts a frame after this call: the board is put at its place when it is taken off.
    timer_.Schedule(0.5f, [this, slide, targetY] {
        slide->Kill();
        panel_->SetY(targetY);
    });
}

// ---- Frames --------------------------------------------------------------------------------------

void CMenuScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // The player check also ends the prompting once OnAnswer has set an active player.
    if (dead_ || IsPausedInTree() || !active_ || GameManager::Instance().currentPlayer()) {
        return;
    }
    // Nobody to welcome: as soon as the background is fully shown, ask for a name. The prompt takes
    // the focus, so this happens once.
    CEntityManager* manager = Manager();
    // Exact equality with 1.0 makes the prompt wait until the background has fully faded in, not
    // just begun to.
    if (manager && background_->GetAbsAlpha() == 1.0f) {
        // The prompt answers to this menu's OnAnswer under the question name "NP".
        auto* prompt = new CPNameScreen("NP", this);
        prompt->SetLayer(15);
        manager->Add(prompt);
    }
}

void CMenuScreen::Render() {
    // Nothing is drawn without a current player or the menu font, so no welcome line shows before
    // a name is given.
    const PlayerProfile* player = GameManager::Instance().currentPlayer();
    CTextFont* font = FindFont(ContentNames::Font("Menu"));
    if (!player || !font) {
        return;
    }
    // Colour, rotation and scale of the looked-up font are saved here and restored after printing,
    // so other users of the same font see no change.
    const std::uint32_t colour = font->GetColor();
    const float rotation = font->GetRotation();
    // The line's opacity follows the background's absolute alpha, so it fades in and out with the
    // background.
    font->SetColor(ColourWithOpacity(0xFFFFFFFF, background_->GetAbsAlpha()));
    font->SetRotation(-0.25f);
    // The name goes into the text as it is: neither it nor the translation is used as a format.
    // A player just signed in is welcomed; one who comes back is welcomed back.
    const FixedText& welcome = player->createdThisRun ? FixedTexts::kWelcomeNew : FixedTexts::kWelcome;
    const std::string line = FormatWithName(LookupText(engine_, std::string(welcome.alias)), player->Name);
    const float scale = font->GetScale();
    font->SetScale(welcome.scale);
    font->PrintFitted(230, 165, welcome.w, welcome.h, ORBTEXT_CENTER, line.c_str());
    font->SetScale(scale);
    font->SetRotation(rotation);
    font->SetColor(colour);
}

// ---- Buttons and commands ------------------------------------------------------------------------

void CMenuScreen::OnButtonOver(const std::string& name) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
    // Only the change-player button reacts to hovering beyond the sound: its caption grows from
    // 0.55 to 0.6.
    if (name == "SelectPlayer" && select_ && select_->GetCaption()) {
        select_->GetCaption()->SetTextScale(kSelectCaptionOverScale);
    }
}

void CMenuScreen::OnButtonLeave(const std::string& name) {
    if (name == "SelectPlayer" && select_ && select_->GetCaption()) {
        select_->GetCaption()->SetTextScale(kSelectCaptionScale);
    }
}

void CMenuScreen::OnCommand(const std::string& command) {
    // The press sound plays even when there is no manager and the command then does nothing.
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    CEntityManager* manager = Manager();
    if (!manager) {
        return;
    }
    if (command == "Play") {
        // Without an active player the name prompt comes first; the command waits for it.
        const PlayerProfile* player = GameManager::Instance().currentPlayer();
        if (!player) {
            return;
        }
        // A profile with a saved game is asked whether to continue, and the dialog reports to
        // OnAnswer under "CONT"; without a save the answer "false" is given directly, which starts
        // a new game.
        if (player->Save) {
            auto* ask = new Dialog("CONT", ContentNames::File("data/Screens/DialogYesNoClose.xml"), this);
            ask->SetLayer(15);
            ask->SetDepth(70000);
            ask->SetText(ContentNames::Alias("Q_CONTINUE"));
            manager->Add(ask);
        } else {
            OnAnswer("CONT", "false");
        }
    } else if (command == "Options") {
        auto* options = new OptionsScreen(OptionsScreen::kMainMenuLayout, this);
        options->SetLayer(15000);
        options->SetDepth(50000);
        manager->Add(options);
    } else if (command == "SelectPlayer") {
        auto* players = new PlayersScreen("PlayersScreen");
        players->SetLayer(10);
        manager->Add(players);
    } else if (command == "Credits") {
        auto* credits = new CreditsScreen("Credits", ContentNames::File("data/Screens/Credits.xml"));
        credits->SetLayer(CreditsScreen::kLayer);
        credits->SetDepth(CreditsScreen::kDepth);
        manager->Add(credits);
    } else if (command == "Exit") {
        if (engine_) {
            engine_->AskExit();
        }
    }
}

void CMenuScreen::OnAnswer(const std::string& question, const std::string& answer) {
    GameManager& game = GameManager::Instance();
    // The prompt's answer is the name itself; if createPlayer fails, no player is made active.
    if (question == "NP") {
        if (game.createPlayer(answer)) {
            game.setActivePlayer(answer);
        }
        return;
    }
    if (question != "CONT") {
        return;
    }
    // The game's timer is cleared for every answer to this question, a close included.
    game.GetTimer().Clear();
    if (answer != "true" && answer != "false") {
        return;  // put aside with the close button: the menu stays
    }
    // "true" goes on from the world map; "false", also sent by OnCommand for a profile without a
    // save, resets progress and starts the intro.
    const bool continueGame = answer == "true";
    if (!continueGame) {
        game.resetProgress();  // before the next screen is built from the profile
    }
    // A null result leaves the menu in place with its focus.
    CScreenEntity* next = CreateGameScreen(continueGame);
    if (!next) {
        return;
    }
    if (CEntityManager* manager = Manager()) {
        // The next screen is added before the menu leaves the screen stack; then the menu fades
        // out and destroys itself while the new screen fades in from 0.
        manager->Add(next);
        manager->RemoveScreen(this);
    }
    FadeOutAndDestroy();
    next->SetAlpha(0);
    next->FadeIn();
}

CScreenEntity* CMenuScreen::CreateGameScreen(bool continueGame) {
    // A game continued goes on from the world map, which passes itself over to a scene left unfinished.
    // A new game begins with the intro, which leads through the first story to the first level.
    if (continueGame) {
        LogInfo("Play: the game goes on on the world map.");
        return new GlobalMapScreen(GlobalMapScreen::kMapFile);
    }
    LogInfo("Play: a new game begins with the intro.");
    return new IntroScreen(&GameManager::Instance().introPictures);
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> CMenuScreen::AutoplayNext() {
    // Play, once the board has slid in.
    if (!active_ || !KorbitFramework::AutoplayUsable(play_) || !panel_ || panel_->GetY() > kPanelShownY + 1) {
        // No action while the menu is inactive, while Play can't be used, or while the board is
        // more than one unit below kPanelShownY; at Y 600 in mid-slide, for example, it still
        // waits.
        return {};
    }
    return {KorbitFramework::AutoplayClickOn(play_, "Play")};
}

std::string CMenuScreen::AutoplayTask() {
    // The task name matches the command that AutoplayNext clicks.
    return "Play";
}
