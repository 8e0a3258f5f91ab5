// The level screen: construction, the frame update, focus, and the commands of its buttons. Its answers to
// the play field, the minigames and the windows over it, and the ways out of the level, are in
// LevelScreenAnswers.cpp.
#include "game/play/LevelScreen.h"

#include <algorithm>
#include <cstdlib>

#include "content/CAudioManager.h"
#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"
#include "game/GameManager.h"
#include "game/play/LevelTasks.h"
#include "game/play/PlayField.h"
#include "game/play/SceneFile.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"
#include "game/play/TaskList.h"
#include "game/story/CPauseScreen.h"
#include "game/story/HelpScreen.h"
#include "game/story/OptionsScreen.h"

using namespace KorbitFramework;

namespace {

// Scenes whose resource script is one of these are one whole-screen minigame.
constexpr const char* kMinigameScenes[] = {
    "data\\Scenes\\01_MiniGame.res",          "data\\Scenes\\05_Minigame.res",
    "data\\Scenes\\MiniGame\\FishyStory.res", "data\\Scenes\\MiniGame\\ArchOfDestiny.res",
    "data\\Scenes\\MiniGame\\Mexico.res",
};

constexpr float kOkX = 479.0f, kOkY = 570.0f, kOkHiddenY = 610.0f;

}  // namespace

LevelScreen::LevelScreen(const std::string& sceneFile, const std::string& mapArgument)
    : CScreenEntity("LevelScreen"), sceneFile_(sceneFile), mapArgument_(mapArgument), opener_(MinigameOpener::Open) {
    // A scene played afresh starts its scores at nothing; a level resumed keeps what it had earned.
    if (PlayerProfile* player = GameManager::Instance().currentPlayer(); player && player->resumeScene != sceneFile_) {
        player->ScoreItems = player->ScoreSpeed = player->ScoreMiniGames = player->ScoreNode = 0;
    }
    ReadSceneSettings();
    BuildPanel();
    field_ = new PlayField(sceneFile_, this);
    field_->SetParent(this);
    field_->SetDepth(kPlayFieldDepth);
    BuildTaskList();
    BuildLayout();
    BuildOkButton();
    if (minigameScene_) {
        SetSkipMode();
    }
    UpdateCluesLeft();
    const auto& objects = field_->GetObjects();
    if (std::any_of(objects.begin(), objects.end(),
                    [](const SceneObject* o) { return o->GetResourceName() == "MagicEye"; })) {
        QueueTutorial(std::string(ContentNames::Alias("TUTORIAL_LIST_OF_CLUES")) + "/11141220/24576617");
    }
    LevelTasks::SetTaskRows(*field_, taskList_->Rows());
    PlayLevelMusic();
    if (!minigameScene_) {
        StartRecharge(25.0f);
    }
    ChooseHelpAlias();

    auto* items = new TextEntity("ITEMS", nullptr);
    items->SetParent(panel_);
    items->SetPosition(72, 80);
    items->SetLayer(6.0f);
    items->SetFont(std::string(FixedTexts::kItems.font));
    items->SetTextScale(FixedTexts::kItems.scale);
    items->SetFitRoom(FixedTexts::kItems.w, FixedTexts::kItems.h);
    items->SetColour(kItemsColour);
    items->SetTextAlias(ContentNames::Alias("ITEMS"));
    if (CEntityManager* manager = Manager()) {
        manager->Add(items);
        manager->PushScreen(this);
    }
}

LevelScreen::~LevelScreen() = default;

// ---- Construction ----------------------------------------------------------------------------------------

const std::string& LevelScreen::OriginalScene() const {
    return field_ ? field_->GetOriginalScene() : sceneFile_;
}

void LevelScreen::ReadSceneSettings() {
    // The play field reads the whole scene again; the screen takes only the root's settings.
    const SceneFile scene = PlayField::ReadLevelFile(sceneFile_, nullptr, nullptr);
    sceneType_ = scene.IsFindDifferences() ? 1 : 0;
    extraType_ = scene.extraType == "UseItems" ? 2 : scene.extraType == "Measure" ? 3 : -1;
    scoreScreenAllowed_ = scene.allowShowScoreScreen;
    medalProbability_ = scene.medalAddingProbability;
    medalToAdd_ = scene.medalToAdd;
    resFile_ = scene.resFile;
    minigameScene_ = std::any_of(std::begin(kMinigameScenes), std::end(kMinigameScenes),
                                 [&](const char* file) { return resFile_ == file; });
}

void LevelScreen::BuildPanel() {
    panel_ = new CWindowEntity;
    panel_->SetName("Panel");
    panel_->SetSprite(ContentNames::Sprite("InGamePanel"));
    panel_->SetParent(this);
    panel_->SetDepth(kPanelDepth);
    panel_->Pause();
    if (CEntityManager* manager = Manager()) {
        manager->Add(panel_);
    }
}

void LevelScreen::BuildTaskList() {
    taskList_ = std::make_unique<TaskList>(panel_, sceneType_ == 1);
    std::vector<TaskList::Clue> clues;
    for (const auto& [task, entry] : field_->GetTasks().GetClues()) {
        clues.push_back({task, CluesLeft(task), entry.textSingular, entry.textPlural});
    }
    taskList_->Build(clues);
}

void LevelScreen::BuildLayout() {
    using Kind = ScreenLayout::Kind;
    ScreenLayout layout(kLayout);
    layout.Build(panel_, this,
                 {{"button_exit", Kind::Button},
                  {"button_hint", Kind::Button},
                  {"button_help", Kind::Button},
                  {"text_clues_left", Kind::Text}});
    exit_ = layout.GetButton("button_exit");
    hint_ = layout.GetButton("button_hint");
    help_ = layout.GetButton("button_help");
    cluesLeft_ = layout.GetText("text_clues_left");
    if (exit_) {
        exit_->SetName("Exit");
    }
    if (hint_) {
        hint_->Pause();
    }
}

void LevelScreen::BuildOkButton() {
    ok_ = new ButtonExEntity(ContentNames::Sprite("LargeDecoratedButtonUp"),
                             ContentNames::Sprite("LargeDecoratedButtonOver"),
                             ContentNames::Sprite("LargeDecoratedButtonDown"), "Ok", this);
    ok_->SetParent(this);
    ok_->SetPosition(kOkX, kOkY);
    ok_->SetDepth(109.0f);
    ok_->SetScale(0.7f);
    if (TextEntity* caption = ok_->GetCaption()) {
        caption->SetDepth(1.0f);  // 110 in all
        caption->SetFont(ContentNames::Font("Tasklist"));
        caption->SetTextAlias(ContentNames::Alias("OK"));
    }
    auto* back = new CSpriteEntity;
    back->SetSprite(LookupSprite(engine_, ContentNames::Sprite("ButtonBack")));
    back->SetParent(ok_);
    back->SetPosition(-5, 21);
    back->SetDepth(-3.0f);
    if (CEntityManager* manager = Manager()) {
        manager->Add(ok_);
        manager->Add(back);
    }
    ok_->Hide();
    ok_->Pause();
}

void LevelScreen::PlayLevelMusic() {
    CAudioManager* audio = engine_ ? engine_->GetAudioManager() : nullptr;
    if (!audio) {
        return;
    }
    LogInfo("Engine->AudioManager->GetMusicVolume() = " + std::to_string(audio->GetMusicVolume()));
    static constexpr const char* kMusic[] = {ContentNames::Sound("music1"), ContentNames::Sound("music2"),
                                             ContentNames::Sound("music3")};
    const std::string music = kMusic[std::rand() % 3];
    audio->PlayMusic(music, true);
    GameManager::Instance().levelMusic = music;
}

void LevelScreen::ChooseHelpAlias() {
    helpAlias_ = sceneType_ == 1 ? ContentNames::Alias("HELP_FIND_DIFFERENCES") : ContentNames::Alias("HELP_FIND_ALL");
    if (extraType_ == 2) {
        helpAlias_ = ContentNames::Alias("HELP_USE_INVENTORY_ITEMS");
    } else if (extraType_ == 3) {
        helpAlias_ = ContentNames::Alias("HELP_MEASURE");
    }
    if (minigameScene_) {
        const std::size_t slash = resFile_.find_last_of("\\/");
        helpAlias_ = ContentNames::HelpAlias(slash == std::string::npos ? resFile_ : resFile_.substr(slash + 1));
    }
}

// ---- Frames and focus -------------------------------------------------------------------------------------

void LevelScreen::Update(float dt) {
    panelHiddenTime_ = std::max(0.0f, panelHiddenTime_ - dt);
    if ((HasFocus() || minigame_) && panelHiddenTime_ <= 0 && !leaving_) {
        if (!paused_) {
            UpdateHintMeter(dt);
        }
        // One thing a frame, in this order.
        // The help page of a running minigame does not wait for the scene beneath it: a minigame may open
        // on the level's first focus, before the scene has started.
        if ((helpPending_ || !tutorials_.empty()) && (FieldReady() || (helpPending_ && minigame_))) {
            if (helpPending_) {
                helpPending_ = false;
                ShowHelpPage();
            } else if (IsTopScreen()) {
                ShowNextTutorial();
            }
        } else if (!pendingMinigame_.empty()) {
            StartMinigame();
        } else if (levelFinished_ && scoreScreenPending_) {
            ShowScoreScreen();
        } else if (levelFinished_) {
            LoadNextScene();
        }
    }
    CScreenEntity::Update(dt);
    // A whole-screen minigame scene explains itself when the level first comes up.
    if (HasFocus() && !hadFocus_ && minigameScene_ && !helpShownOnFocus_) {
        helpShownOnFocus_ = true;
        OnAnswer("ShowHelp", "");
    }
    hadFocus_ = HasFocus();
}

void LevelScreen::Activate() {
    CScreenEntity::Activate();
    ChooseHelpAlias();
    panel_->Resume();
    LogInfo("Level screen gained focus");
    // The options may have changed the language.
    taskList_->Refresh();
    UpdateCluesLeft();
    if (field_ && pendingMinigame_.empty() && !leaving_) {
        field_->Resume();
        field_->Activate();
    }
}

void LevelScreen::Deactivate() {
    CScreenEntity::Deactivate();
    LogInfo("Level screen lost focus");
    if (field_ && !leaving_) {  // a level on its way out plays its last moments to the end
        field_->Pause();
        field_->OnMouseOver(false);
        field_->Deactivate();
    }
    // Over the level's own minigame the panel stays in use: its skip and help buttons serve the minigame.
    if (!minigame_ && !openingMinigame_) {
        panel_->Pause();
    }
}

bool LevelScreen::FieldReady() const {
    // A scene that could not be read never starts; the level's buttons still work, so that it can be left.
    return field_ && (field_->IsInputEnabled() || !field_->IsLoaded());
}

bool LevelScreen::IsTopScreen() const {
    const CEntityManager* manager = Manager();
    return manager && manager->GetActiveScreen() == this;
}

// ---- Commands ------------------------------------------------------------------------------------------------

void LevelScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
}

void LevelScreen::OnCommand(const std::string& name) {
    if (name == "BagButton") {
        LogInfo("Level: the evidence box is not part of the game yet; it does not open");
        return;
    }
    // Over a running minigame the panel's buttons serve the minigame, ready scene or not.
    if (levelFinished_ || (!FieldReady() && !minigame_) || leaving_) {
        return;
    }
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    if (name == "Exit") {
        if (exitAllowed_ && panelHiddenTime_ <= 0) {
            OpenOptions();
        }
    } else if (name == "Help") {
        ShowHelpPage();
    } else if (name == "Hint") {
        if (recharge_ <= 0 && !minigame_) {
            UseHint();
        }
    } else if (name == "Pause") {
        OpenPause();
    } else if (name == "InventoryOpen" || name == "InventoryClose") {
        OnAnswer(name, "");
    } else if (name == "Skip") {
        if (recharge_ > 0) {
            return;
        }
        if (minigame_) {
            if (auto* buttons = dynamic_cast<CButtonListener*>(minigame_)) {
                buttons->OnButtonPressed("Skip");
            }
        } else {
            // A whole-screen minigame scene that the player gives up: it closes with its OK button.
            field_->Pause();
            ShowOkButton();
            if (help_) {
                help_->Pause();
            }
        }
    } else if (name == "Ok") {
        LevelDone();
    }
}

void LevelScreen::LevelDone() {
    levelFinished_ = true;
    scoreScreenPending_ = true;
}

void LevelScreen::HideFieldCursor() {
    if (field_) {
        field_->OnMouseOver(false);
    }
}

void LevelScreen::ShowHelpPage() {
    auto* page = new HelpScreen("HelpScreen", this);
    page->SetParent(this);
    page->SetText(helpAlias_);
    page->SetLayer(kWindowLayer);
    page->SetX(kWindowX);
    if (CEntityManager* manager = Manager()) {
        manager->Add(page);
    }
    HideFieldCursor();
    panel_->Pause();  // until the page says "SetPaused"
}

void LevelScreen::OpenOptions() {
    auto* options = new OptionsScreen(OptionsScreen::kInGameLayout, this);
    options->SetLayer(kWindowLayer);
    options->SetDepth(50000.0f);
    options->SetX(kWindowX);
    if (CEntityManager* manager = Manager()) {
        manager->Add(options);
    }
    HideFieldCursor();
    if (minigame_) {
        minigame_->Pause();
    }
    panel_->Pause();
}

void LevelScreen::OpenPause() {
    auto* pause = new CPauseScreen(this);
    pause->SetLayer(kPauseLayer);
    if (CEntityManager* manager = Manager()) {
        manager->Add(pause);
    }
    pause->FadeIn();
    paused_ = true;
    HideFieldCursor();
    panel_->Pause();
}

void LevelScreen::ShowOkButton() {
    ok_->Show();
    ok_->Resume();
    auto* rise = new CAnimationEffector;
    rise->AddKey(2, 0.0f, kOkHiddenY);
    rise->AddKey(2, 0.3f, kOkY);
    for (const auto& [time, scale] :
         {std::pair{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.2f}, {1.2f, 1.5f}, {1.4f, 1.0f}}) {
        rise->AddKey(5, time, scale);
    }
    rise->SetParent(ok_);
    if (CEntityManager* manager = Manager()) {
        manager->Add(rise);
    }
    rise->Start();
}

// ---- Minigames ----------------------------------------------------------------------------------------------

void LevelScreen::StartMinigame() {
    const std::string file = pendingMinigame_;
    pendingMinigame_.clear();
    openingMinigame_ = true;  // it takes the focus as it is built
    CScreenEntity* game = opener_ ? opener_(file, this) : nullptr;
    openingMinigame_ = false;
    if (!game) {
        // Nothing opened: the level goes on, and the task waits for a minigame it will not get here.
        field_->Resume();
        return;
    }
    LogInfo("Level: minigame " + file + " opens");
    helpAlias_ = MinigameOpener::HelpAlias(file);
    game->SetLayer(kMinigameLayer);
    game->SetParent(this);
    if (CEntityManager* manager = Manager()) {
        manager->Add(game);
    }
    minigame_ = game;
    minigameFile_ = file;
    if (exit_) {
        exit_->Pause();  // a minigame is finished, skipped or put off, not left for the menu
    }
    SetSkipMode();
    LiftButtons(true);
}

void LevelScreen::LiftButtons(bool overMinigame) {
    // A minigame may cover the whole screen, panel and all: its help and skip buttons stay in sight above it.
    for (ButtonExEntity* button : {help_, hint_}) {
        if (button) {
            button->SetLayer(overMinigame ? kMinigameLayer + 1.0f : 0.0f);
        }
    }
}

// ---- The hint button -------------------------------------------------------------------------------------------

void LevelScreen::StartRecharge(float seconds) {
    recharge_ = seconds;
    if (hint_) {
        hint_->Pause();
    }
}

void LevelScreen::UpdateHintMeter(float dt) {
    if (recharge_ <= 0) {
        recharge_ = 0;
        if (hint_ && hint_->IsPaused()) {
            hint_->Resume();
        }
        return;
    }
    recharge_ -= dt;
}

void LevelScreen::UseHint() {
    LogInfo("Level: hints are not part of the game yet; the hint button shows nothing");
}

void LevelScreen::SetSkipMode() {
    StartRecharge(60.0f);
    skipMode_ = true;
    if (hint_) {
        hint_->SetName("Skip");
        if (TextEntity* caption = hint_->GetCaption()) {
            caption->SetTextAlias(ContentNames::Alias("SKIP"));
        }
    }
}

void LevelScreen::SetHintMode() {
    skipMode_ = false;
    recharge_ = 0;  // ready at once after a minigame
    if (hint_) {
        hint_->SetName("Hint");
        if (TextEntity* caption = hint_->GetCaption()) {
            caption->SetTextAlias(ContentNames::Alias("HINT"));
        }
    }
}
