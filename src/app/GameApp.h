#pragma once
// The game's application object: the generic start-up of CEngine plus the game's own configuration
// (title, version, resource script, storage folder), its fonts, music and sounds, the first screen, the
// pause overlay while the window has no focus, the rules for closing the window and the exit question.
// The program entry creates exactly one.

#include <string>

#include "app/CommandLine.h"
#include "framework/core/CEngine.h"
#include "framework/screens/CQuestionListener.h"

class PlayerProfile;

class GameApp : public KorbitFramework::CEngine, public KorbitFramework::CQuestionListener {
public:
    static constexpr const char* kExitQuestion = "Q_EXIT";

    // Chooses the storage folder (the user's data folder + "Quillon/Wanderlorn/", or the one the options
    // name); an unusable one falls back to the working folder.
    explicit GameApp(const LaunchOptions& options = {});
    // Runs the shutdown action, stores the window mode and saves the players; CEngine then releases the
    // services.
    ~GameApp() override;

    bool Init() override;

    // The exit question of the main menu's "Exit" button.
    void AskExit() override;

    bool OnFrame(float dt) override;
    bool OnRender() override;  // the pause overlay while the window is inactive
    bool OnFocusLost() override;
    bool OnFocusGain() override;
    bool OnExit() override;  // a close request in the start-up phase: save, and refuse

    void OnAnswer(const std::string& question, const std::string& answer) override;
    void OnMessage(const std::string& message, bool flag) override {}

    static constexpr const char* kMapPlayer = "GUEST";     // the throw-away player of --map
    static constexpr const char* kLevelPlayer = "Tester";  // the player of --level, under the storage's LevelTest/

    bool exitDialogOpen = false;  // the exit question is on screen
    bool active = true;           // the window has focus; false draws the pause overlay

protected:
    void StartGameLog(const std::string& path) override;
    // The shipped "app.ini" is copied into the storage folder on the first start; the start-up then
    // reads the window mode, the cursor, the volumes and the language from the storage folder's copy.
    void PrepareSettingsFile(const std::string& shipped, const std::string& target) override;
    KorbitFramework::StartupSettings ReadStartupSettings() override;
    // The resource script, the files of resource group 1, the fonts and the language's text file are on
    // the disk; otherwise the missing ones are named on stderr, in the logs and in a message box (when
    // one may be shown), and the start-up stops.
    bool StartupContentPresent() override;

    // Puts the exit question on screen: a yes/no dialog named kExitQuestion asking "Q_QUIT" above
    // everything, with this object as its listener. True when it is shown.
    virtual bool CreateExitDialog();
    // The publisher's logo screen "OstrelLogo" (or, for --comic, the comic stage; for --scene or --minigame,
    // that scene's play field or that minigame alone, the start-up phase ended at once; for --level, that
    // level's screen as soon as the music is registered), added to the entity manager; false without one.
    virtual bool CreateFirstScreen();
    // For a run that plays only the intro or the outro: the show's pictures, the show, and the end of
    // the program when it is over. False without an entity manager.
    virtual bool CreateShowScreen();
    // Player profiles and their saves: users.xml in the storage folder's "data" folder, through
    // GameManager. With a level on the command line, one new player alone, kept in the storage folder's
    // "LevelTest/" instead, so that the real players are neither read nor written.
    virtual void LoadPlayers();
    virtual void SavePlayers();

    int mapPlaces_ = 0;  // --map: places opened for the throw-away player; 0 for a usual start

private:
    // --map: a throw-away player who has opened the first places of the world map, made the active one;
    // nothing is read from or written to the player files in this run.
    void PrepareMapPlayer();

    void FillVideoReport();
    void LoadFonts();
    void RegisterSounds();
    // Writes the window mode into the settings, unless it is the command line's choice for this run.
    void StoreWindowMode();
    // The same rule for the player's full-screen preference.
    void StoreFullscreenPreference(PlayerProfile& player);
    void DrawPauseOverlay();
    // The settings file the engine reads: one log line when it is not a settings file at all.
    void CheckSettingsFile();
    // Whether the storage folder takes files; when not, the logs and stderr say why and the player is
    // told on screen once a screen is up.
    void CheckStorageFolder();
    void ShowStorageNoticeWhenDue();

    std::string storageProblem_;  // why nothing can be saved; empty while saving works
    bool storageNoticeShown_ = false;

    LaunchOptions::Show show_ = LaunchOptions::Show::Game;

    std::string comicPage_;  // --comic: the page shown alone instead of the game

    std::string scene_;     // --scene: the scene file opened instead of the logos
    std::string level_;     // --level: the level scene played instead of the logos
    std::string minigame_;  // --minigame: the minigame file opened instead of the logos

    static bool BeforeToggleFunction();
    static bool AfterToggleFunction();
};
