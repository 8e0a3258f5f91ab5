/*
 * The game's application object. The constructor takes the launch options and picks a storage
 * folder. Init runs CEngine's generic start-up, checks the settings file and the storage folder,
 * fills GameManager's scene list, loads players and fonts, and picks the first screen from the
 * options before it registers music and sounds. Later, the frame, render and focus hooks show the
 * storage notice and the pause overlay, and a yes to the exit question saves and quits. Most state
 * is shared through the GameManager singleton: storage path, players, scene list and quit flag.
 */
#include "app/GameApp.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameLog.h"
#include "app/MinigameTestScreen.h"
#include "app/SceneList.h"
#include "app/SceneTestScreen.h"
#include "app/Settings.h"
#include "app/StartupContent.h"
#include "app/StorageFolder.h"
#include "app/StorageNotice.h"
#include "app/SystemReport.h"
#include "content/CAudioManager.h"
#include "content/CStringManager.h"
#include "content/ContentNames.h"
#include "content/FilePaths.h"
#include "engine/DesktopServices.h"
#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/backend/GraphicsDevice.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/core/StepLog.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "game/GameManager.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayField.h"
#include "game/play/TaskEngine.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/progress/MapFile.h"
#include "game/progress/NodeProgress.h"
#include "game/story/CLoadScreen.h"
#include "game/story/CLogoScreen.h"
#include "game/story/CPauseScreen.h"
#include "game/story/ComicStage.h"
#include "game/story/IntroPictures.h"
#include "game/story/IntroScreen.h"
#include "game/story/OutroScreen.h"
#include "game/story/StoryScreen.h"

using namespace KorbitFramework;

namespace {

// Returns the process's current folder with a '/' appended, for example "/home/p/game" becomes
// "/home/p/game/". If the path cannot be read, it falls back to the relative "./".
std::string WorkingFolder() {
    std::error_code ec;
    std::string folder = std::filesystem::current_path(ec).string();
    return ec ? "./" : folder + "/";
}

// Appends '/' unless the name already ends in '/' or '\\', so "C:\\Saves" becomes "C:\\Saves/" and
// "C:\\Saves\\" is left alone. An empty name stays empty, so the constructor's empty check still
// catches an empty --storage option.
std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
        folder += '/';
    }
    return folder;
}

}  // namespace

GameApp::GameApp(const LaunchOptions& options) {
    iconId_ = 107;
    title_ = "Wanderlorn \x99";  // the trade-mark sign of Windows-1252
    version_ = "1.0.0";
    resourceScript_ = ContentNames::kMainScript;
    screenWidth_ = 800;
    screenHeight_ = 600;
    // The options' folder wins over FindStorageFolder. Either one may come back empty, and that
    // case is handled just below.
    storagePath_ =
        options.storageFolder ? WithTrailingSlash(*options.storageFolder) : FindStorageFolder("Quillon\\Wanderlorn\\");
    if (storagePath_.empty()) {
        // Everything the game writes then goes to the working folder, named absolutely so that the
        // engine and the content services (which resolve relative names elsewhere) agree.
        storagePath_ = WorkingFolder();
    }
    contentFolder_ = options.contentFolder;
    windowedOverride_ = options.windowed;
    show_ = options.show;
    comicPage_ = options.comicPage;
    mapPlaces_ = options.mapPlaces;
    scene_ = options.scene;
    level_ = options.level;
    minigame_ = options.minigame;
    // Gives the engine a callback that drops the intro pictures GameManager holds, passing it the
    // ORB.
    releaseOwnTextures_ = [](ORB* orb) { GameManager::Instance().ClearIntroPictures(orb); };
}

GameApp::~GameApp() {
    GameManager& game = GameManager::Instance();
    // The action is moved into a local and the member is nulled before the call, because a
    // moved-from std::function is left in an unspecified state. This way the action runs at most
    // once, and the member is already empty while it runs.
    if (game.shutdownAction) {
        const std::function<void()> action = std::move(game.shutdownAction);
        game.shutdownAction = nullptr;
        action();
    }
    // Without an ORB the engine never started, so nothing is written back.
    if (orb_) {
        if (PlayerProfile* player = game.currentPlayer()) {
            // The audio manager's live volumes replace the profile's values before both go into
            // the settings. Without an audio manager, the profile's own values are written.
            if (audioManager_) {
                player->preferences.MusicVolume = audioManager_->GetMusicVolume();
                player->preferences.SoundVolume = audioManager_->GetSoundVolume();
            }
            Settings::SetMusicVolume(*orb_, player->preferences.MusicVolume);
            Settings::SetSoundVolume(*orb_, player->preferences.SoundVolume);
            StoreFullscreenPreference(*player);
        }
        // The window mode and the players are saved whenever the ORB exists, even when no player
        // is active.
        StoreWindowMode();
        SavePlayers();
    }
}

// ---- Start-up ------------------------------------------------------------------------------------

void GameApp::StartGameLog(const std::string& path) {
    GameLog().SetFile(path);
    GameLog().Start();
}

void GameApp::PrepareSettingsFile(const std::string& shipped, const std::string& target) {
    Settings::CopyDefaults(shipped, target);
}

StartupSettings GameApp::ReadStartupSettings() {
    StartupSettings settings;
    settings.windowed = Settings::IsWindowed(*orb_);
    settings.systemCursor = Settings::UsesSystemCursor(*orb_);
    settings.soundVolume = Settings::SoundVolume(*orb_, Settings::kEngineSoundVolume);
    settings.musicVolume = Settings::MusicVolume(*orb_, Settings::kEngineMusicVolume);
    // The language file is looked up from the language setting, and both come from the ORB's
    // settings.
    settings.languageFile = Settings::LanguageFile(*orb_, Settings::Language(*orb_));
    return settings;
}

bool GameApp::StartupContentPresent() {
    if (!packFile_.empty()) {
        return true;  // the pack may hold any of them; what it lacks shows when it is read
    }
    // Lists the files to check in this order: resource script, start-up images, start-up fonts,
    // then the language's text file.
    std::vector<std::string> names{resourceScript_};
    names.insert(names.end(), startupImages_.begin(), startupImages_.end());
    names.insert(names.end(), startupFonts_.begin(), startupFonts_.end());
    names.push_back(settings_.languageFile);
    const std::vector<std::string> missing = MissingStartupFiles(names);
    if (missing.empty()) {
        return true;
    }
    // Joins the missing names with ", ", so {"a.fnt", "b.png"} becomes "a.fnt, b.png".
    std::string list;
    for (const std::string& name : missing) {
        list += (list.empty() ? "" : ", ") + name;
    }
    // Reports the missing files four ways (engine log, game log, stderr and a message box), then
    // returns false.
    orb_->System_Log("ERORR: Missing start-up content: %s", list.c_str());
    GameLog().Error("Missing start-up content: " + list);
    const std::string message = MissingContentMessage(missing, files::ContentRoot());
    std::fputs(message.c_str(), stderr);
    orb::ShowMessageBox("Wanderlorn cannot start", message.c_str());
    return false;
}

bool GameApp::Init() {
    // startupFonts_ is filled before CEngine::Init because StartupContentPresent reads it.
    for (const ContentNames::FontName& entry : ContentNames::kFonts) {
        startupFonts_.emplace_back(entry.file);
    }
    // If the generic start-up fails, none of the game's set-up below runs.
    if (!CEngine::Init()) {
        return false;
    }
    CheckSettingsFile();
    CheckStorageFolder();
    FillVideoReport();
    // Both toggle hooks are static functions. AfterToggleFunction finds this object again through
    // currentEngine.
    orb_->System_SetState(ORB_AFTERTOGGLEFUNC, &GameApp::AfterToggleFunction);
    orb_->System_SetState(ORB_BEFORETOGGLEFUNC, &GameApp::BeforeToggleFunction);

    GameManager& game = GameManager::Instance();
    // Set before LoadPlayers, which redirects it to LevelTest/ for --level.
    game.storagePath = storagePath_;
    game.sceneFiles = BuildSceneList(std::string(ContentNames::kFirstScene));
    // Lets GameManager build story screens without depending on the StoryScreen type.
    game.makeStoryScreen = [](const std::string& scene, const std::string& mapFile) -> CScreenEntity* {
        return new StoryScreen(scene, mapFile);
    };
    LevelScreen::RegisterWithGame();
    GameLog().Debug("Scene list holds " + std::to_string(game.sceneFiles.size()) + " scenes.");

    // Must exist before LoadPlayers, which reads and writes under the storage folder.
    CreateFolders(storagePath_ + "data\\Map\\");
    GameLog().Debug("Storage path is " + storagePath_);
    LoadPlayers();
    LoadFonts();

    // The || short-circuits, so CreateFirstScreen runs only for a normal game start. Intro and
    // outro runs get their screen from CreateShowScreen below instead.
    if (show_ != LaunchOptions::Show::Game || !CreateFirstScreen()) {
        // Nothing will end the start-up phase (the loading screen does that), so it ends here, and the
        // game's cursor shows, as the loading screen would make it.
        startupPhase = false;
        cursorVisible = true;
    }

    for (const ContentNames::AudioName& music : ContentNames::kMusic) {
        audioManager_->AddMusic(std::string(music.name), std::string(music.file));
    }
    // The game reads its own volume keys here, while ReadStartupSettings reads the engine's.
    audioManager_->SetMusicVolume(Settings::MusicVolume(*orb_, Settings::kGameMusicVolume), true);
    audioManager_->SetSoundVolume(Settings::SoundVolume(*orb_, Settings::kGameSoundVolume));
    RegisterSounds();

    // Re-read because loading players can change the windowed setting, and the ORB state is then
    // set from it.
    settings_.windowed = Settings::IsWindowed(*orb_);  // the active player's preference may have changed it
    orb_->System_SetState(ORB_WINDOWED, WantsWindow());
    if (show_ != LaunchOptions::Show::Game) {
        CreateShowScreen();  // after the music and sounds, which it plays
    }
    return true;
}

void GameApp::CheckSettingsFile() {
    // Reads the whole file as bytes. A missing file is not an error.
    const std::string path = files::AbsolutePath(storagePath_ + iniFileName_);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return;  // no settings yet: the defaults apply, as they should
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Only a warning is logged. The file is neither changed nor replaced here.
    if (const std::string problem = Settings::FileProblem(text.str()); !problem.empty()) {
        LogStep(orb_, LogLevel::Warning, path + " is not a settings file (" + problem + "): the defaults apply.");
    }
}

void GameApp::CheckStorageFolder() {
    std::string why;
    // FolderIsWritable fills why on failure. The reason is kept in storageProblem_ for the
    // on-screen notice.
    if (FolderIsWritable(storagePath_, why)) {
        return;
    }
    storageProblem_ = why;
    const std::string line = "Progress cannot be saved: nothing can be written in " + storagePath_ + " (" + why + ").";
    LogStep(orb_, LogLevel::Warning, line);
    std::fprintf(stderr, "wanderlorn: %s\n", line.c_str());
}

// Runs every frame from OnFrame and shows the notice at most once. It fires for a storage folder
// that failed the start-up check, or for a save that failed later (GameManager's saveFailed).
void GameApp::ShowStorageNoticeWhenDue() {
    if (storageNoticeShown_ || !entityManager_ || !entityManager_->GetActiveScreen()) {
        return;  // told already, or no screen yet: the player sees the menu first
    }
    if (storageProblem_.empty() && !GameManager::Instance().saveFailed) {
        return;
    }
    storageNoticeShown_ = true;
    ShowStorageNotice(*entityManager_, storagePath_, this);
}

void GameApp::FillVideoReport() {
    orb::backend::AdapterInfo adapter;
    // The video line goes into the game log only when the adapter can be described.
    if (EngineControl::DescribeAdapter(adapter)) {
        GameLog().SetVideo(DescribeVideo({adapter.renderer, adapter.vendor, adapter.version, adapter.textureUnits}));
    }
}

void GameApp::LoadFonts() {
    int loaded = 0;
    // Each font property is optional and applied only when present. A font counts as loaded only
    // once it has a texture, giving a summary such as "Fonts loaded: 5 of 6."
    for (const ContentNames::FontName& entry : ContentNames::kFonts) {
        const std::string name(entry.name);
        const std::string file(entry.file);
        CTextFont* font = AddFont(name.c_str(), file.c_str());
        if (entry.colour) {
            font->SetColor(*entry.colour);
        }
        if (entry.tracking) {
            font->SetTracking(*entry.tracking);
        }
        if (entry.scale) {
            font->SetScale(*entry.scale);
        }
        if (entry.lineSpacing) {
            font->SetSpacing(*entry.lineSpacing);
        }
        if (font->GetTexture()) {
            ++loaded;
        } else {
            GameLog().Warning("Font " + name + " is NOT loaded from " + file + ".");
        }
    }
    GameLog().Debug("Fonts loaded: " + std::to_string(loaded) + " of " + std::to_string(ContentNames::kFonts.size()) +
                    ".");
}

void GameApp::RegisterSounds() {
    for (const ContentNames::AudioName& sound : ContentNames::kSounds) {
        audioManager_->AddSound(std::string(sound.name), std::string(sound.file));
    }
}

bool GameApp::CreateExitDialog() {
    if (!entityManager_) {
        return false;
    }
    // This object is the dialog's listener, so the answer arrives in OnAnswer under kExitQuestion.
    auto* dialog = new Dialog(kExitQuestion, ContentNames::File("data/Screens/DialogYesNo.xml"), this);
    dialog->SetLayer(102400);  // above everything else on screen
    dialog->SetDepth(500000);
    dialog->SetText(ContentNames::Alias("Q_QUIT"));
    entityManager_->Add(dialog);
    return true;
}

// Precedence is --scene, --minigame, --level, --comic, --map, then the publisher logo. Only the
// first option that is set takes effect.
bool GameApp::CreateFirstScreen() {
    if (!entityManager_) {
        return false;
    }
    if (!scene_.empty()) {
        startupPhase = false;
        cursorVisible = true;  // until the play field shows its own cursor
        new SceneTestScreen(scene_);
        return true;
    }
    if (!minigame_.empty()) {
        startupPhase = false;
        cursorVisible = true;
        new MinigameTestScreen(minigame_);
        return true;
    }
    if (!level_.empty()) {
        startupPhase = false;
        cursorVisible = true;  // until the play field shows its own cursor
        // A level left half-way by the tester (through "Menu", or by closing the game) resumes from its snapshot.
        std::string scene = level_;
        if (const PlayerProfile* tester = GameManager::Instance().currentPlayer();
            tester && tester->resumeScene.ends_with(TaskEngine::kSnapshotSuffix)) {
            std::string original;
            PlayField::ReadLevelFile(tester->resumeScene, &original, nullptr);
            if (original == level_) {
                scene = tester->resumeScene;
                GameLog().Info("Level " + level_ + " resumes from " + scene);
            }
        }
        // In the first frame: the level chooses its music, which Init registers after the first screen.
        GameManager::Instance().GetTimer().Schedule(
            0, [this, scene] { entityManager_->Add(new LevelScreen(scene, GlobalMapScreen::kMapFile)); });
        return true;
    }
    if (!comicPage_.empty()) {
        auto* stage = new ComicStage(comicPage_);
        stage->SetLayer(1.0f);
        entityManager_->Add(stage);
        return true;
    }
    if (mapPlaces_ > 0) {
        // No logos and no loading screen: the start-up ends here, and the game's cursor shows.
        startupPhase = false;
        cursorVisible = true;
        // The map starts fully transparent and fades in.
        auto* map = new GlobalMapScreen(GlobalMapScreen::kMapFile);
        entityManager_->Add(map);
        map->SetAlpha(0);
        map->FadeIn();
        return true;
    }
    auto* logo = new PublisherLogoScreen("OstrelLogo");
    logo->SetLayer(1.0f);
    entityManager_->Add(logo);
    return true;
}

bool GameApp::CreateShowScreen() {
    if (!entityManager_) {
        return false;
    }
    // The pictures are put into GameManager before the show screen takes a pointer to them.
    FillIntroPictures(*orb_);
    GameManager& game = GameManager::Instance();
    PictureShowScreen* screen = nullptr;
    if (show_ == LaunchOptions::Show::Intro) {
        screen = new IntroScreen(&game.introPictures);
    } else {
        screen = new OutroScreen(&game.introPictures);
    }
    // When the show ends, the hand-over opens no next screen. It sets quitRequested so the program
    // ends.
    screen->SetHandOver([this]() -> CScreenEntity* {
        quitRequested = true;
        return nullptr;
    });
    screen->SetLayer(1.0f);
    entityManager_->Add(screen);
    screen->SetAlpha(0);
    screen->FadeIn();
    return true;
}

void GameApp::LoadPlayers() {
    GameManager& game = GameManager::Instance();
    // For --level, users.xml is read and written under "<storage>LevelTest/", for example "/data/"
    // becomes "/data/LevelTest/". If the players there lack the tester, they are replaced by a new
    // tester alone.
    if (!level_.empty()) {
        game.storagePath = storagePath_ + "LevelTest/";
        CreateFolders(game.storagePath + "data\\Map\\");
        game.SetUsersFile(GameManager::kUsersFile);
        // The tester of an earlier run keeps the level it left half-way; else a new one.
        game.loadPlayers();
        if (!game.findPlayer(kLevelPlayer)) {
            game.players.clear();
            game.createPlayer(kLevelPlayer);
        }
        game.setActivePlayer(kLevelPlayer);
        return;
    }
    game.SetUsersFile(GameManager::kUsersFile);
    // For --map, no player file is read. PrepareMapPlayer builds the only player instead.
    if (mapPlaces_ > 0) {
        PrepareMapPlayer();
        return;
    }
    game.loadPlayers();
}

void GameApp::SavePlayers() {
    if (mapPlaces_ > 0) {
        return;  // the throw-away player leaves no trace
    }
    GameManager::Instance().savePlayers();
}

// Opens the first mapPlaces_ usable nodes, capped at their count. For example, mapPlaces_ 3 with 5
// nodes scores them 5000, 10000 and 0, and sets LastSolvedNode to the second node. With mapPlaces_
// 1, only the first node opens, with score 0 and no LastSolvedNode. With no usable nodes, nothing
// opens.
void GameApp::PrepareMapPlayer() {
    GameManager& game = GameManager::Instance();
    game.players.clear();
    game.createPlayer(kMapPlayer);
    game.setActivePlayer(kMapPlayer);
    PlayerProfile* player = game.currentPlayer();
    MapFile map;
    LoadMapFile(GlobalMapScreen::kMapFile, map);
    const std::vector<const MapNode*> nodes = NodeProgress::UsableNodes(map, GlobalMapScreen::kMapFile, this);
    const int opened = std::min<int>(mapPlaces_, static_cast<int>(nodes.size()));
    for (int i = 0; i < opened; ++i) {
        const bool last = i == opened - 1;
        player->nodeScores[nodes[i]->name] = last ? 0 : 5000 * (i + 1);
        if (i == opened - 2) {
            player->LastSolvedNode = nodes[i]->name;
        }
    }
    GameLog().Info("--map: the player " + std::string(kMapPlayer) + " has opened " + std::to_string(opened) +
                   " place(s) of the world map; nothing is saved in this run.");
}

// ---- Frames and focus ----------------------------------------------------------------------------

bool GameApp::OnFrame(float) {
    ShowStorageNoticeWhenDue();
    return false;
}

bool GameApp::OnRender() {
    if (!active) {
        DrawPauseOverlay();
    }
    return false;
}

void GameApp::DrawPauseOverlay() {
    orbQuad quad;
    // The quad spans 800 by 600, the same size the constructor sets for the screen.
    const float xs[4] = {0, 800, 800, 0};
    const float ys[4] = {0, 0, 600, 600};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = xs[i];
        quad.v[i].y = ys[i];
        quad.v[i].z = 0.5f;
        quad.v[i].col = 0x99000000;  // the pause screen's dimmer
    }
    quad.blend = BLEND_COLORADD | BLEND_ALPHABLEND;
    orb_->Gfx_RenderQuad(&quad);
    // The pause card needs the text table, so before it loads only the dimmer is drawn.
    if (stringManager_ && stringManager_->HasTable()) {
        CPauseScreen::DrawCard(this, 1.0f, ContentNames::Alias("PAUSE_CONTINUE"));
    }
}

bool GameApp::OnFocusLost() {
    active = false;
    if (audioManager_) {
        audioManager_->Pause();  // sound belongs to the window
    }
    // The engine runs no frames until the focus returns: draw the overlay now.
    Render();
    return false;
}

bool GameApp::OnFocusGain() {
    active = true;
    if (audioManager_) {
        audioManager_->Resume();
    }
    return false;
}

// ---- Closing -------------------------------------------------------------------------------------

bool GameApp::OnExit() {
    SavePlayers();
    return false;
}

void GameApp::AskExit() {
    if (CreateExitDialog()) {
        exitDialogOpen = true;
    }
}

// Answers to other questions are ignored. Any answer but "true" only closes the dialog.
void GameApp::OnAnswer(const std::string& question, const std::string& answer) {
    if (question != kExitQuestion) {
        return;
    }
    exitDialogOpen = false;
    if (answer != "true") {
        return;
    }
    // A yes stores the window mode and saves the players before GameManager's quit flag is set.
    quitRequested = true;
    StoreWindowMode();
    SavePlayers();
    GameManager::Instance().quit = true;
}

void GameApp::StoreFullscreenPreference(PlayerProfile& player) {
    const bool windowed = orb_->System_GetStateBool(ORB_WINDOWED);
    // If the command line forced a mode and the window is still in it, nothing is stored. For
    // example, with a windowed override the profile is left alone while windowed, and records full
    // screen after a toggle.
    if (windowedOverride_ && windowed == *windowedOverride_) {
        return;  // the command line's choice was for this run only
    }
    player.preferences.Fullscreen = !windowed;
}

void GameApp::StoreWindowMode() {
    const bool windowed = orb_->System_GetStateBool(ORB_WINDOWED);
    // The same rule applies to the settings file's windowed entry.
    if (windowedOverride_ && windowed == *windowedOverride_) {
        return;  // the command line's choice was for this run only
    }
    Settings::SetWindowed(*orb_, windowed);
}

bool GameApp::BeforeToggleFunction() {
    // Every toggle is allowed.
    return true;
}

bool GameApp::AfterToggleFunction() {
    // The active player profile's "full screen" preference follows the toggle.
    auto* app = dynamic_cast<GameApp*>(currentEngine);
    PlayerProfile* player = GameManager::Instance().currentPlayer();
    if (app && app->orb_ && player) {
        player->preferences.Fullscreen = !app->orb_->System_GetStateBool(ORB_WINDOWED);
    }
    return true;
}
