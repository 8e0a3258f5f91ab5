#pragma once
// The process-wide game state: created on first use through Instance() and destroyed at process
// exit. It holds what outlives any single screen. The game's own parts (the world-map screen, the
// intro pictures) join it as members next to the ones below.
//
// Player profiles: GameManager owns them (a deleted profile is freed at once, so nobody keeps a
// profile pointer across a delete; ask currentPlayer() again). Creating, deleting and selecting change
// memory only; savePlayers() writes every save file and then users.xml, each replaced atomically.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SharedState.h"
#include "game/progress/PlayerProfile.h"

class ORB;
class orbSprite;
class GlobalMapScreen;
namespace KorbitFramework {
class CScreenEntity;
}

// The pictures of the intro and the outro by key (IntroPictures.h lists them).
using IntroPictureTable = std::map<int, std::unique_ptr<orbSprite>>;

class GameManager {
public:
    // Runs stored calls after a delay (the framework's DelayedCalls).
    using Timer = KorbitFramework::DelayedCalls;

    static GameManager& Instance();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Calls that must survive the screen that scheduled them (the framework's shared ones).
    Timer& GetTimer() { return KorbitFramework::SharedState::Instance().GetTimer(); }

    // Some screen has put up the shared dimming sprite (the framework's flag, seen from the game).
    bool& dimmerShown = KorbitFramework::SharedState::Instance().dimmerShown;
    bool quit = false;  // the player confirmed the exit question

    // ---- Set by the application at start-up -----------------------------------------------------------
    std::string storagePath;              // where everything the game writes lives, with a trailing "/"
    std::vector<std::string> sceneFiles;  // the level scene files in the order they are played
    // Run once by the application's shutdown, before the players are saved (an open play field's
    // snapshot writer); empty when nothing is registered.
    std::function<void()> shutdownAction;
    // The music the last level chose ("music1", "music2" or "music3").
    std::string levelMusic;

    // ---- The world map and the screens it hands over to ------------------------------------------------
    GlobalMapScreen* globalMap = nullptr;  // the open world-map screen, set and cleared by the map itself

    // Make the screen that plays a scene started from the world map: a level (with the map file to return
    // to and the score it starts with) or a story scene. The game registers them at start-up; the map
    // stays where it is (and says so in the log) while one is missing. The screen is handed to the
    // entity manager by the map.
    std::function<KorbitFramework::CScreenEntity*(const std::string& scene, const std::string& mapFile, int score)>
        makeLevelScreen;
    std::function<KorbitFramework::CScreenEntity*(const std::string& scene, const std::string& mapFile)>
        makeStoryScreen;

    // The end of the game, once the last scene is done (its letters have gathered): the outro over
    // everything, then the credits over the main menu. The caller closes its own screen. Returns the
    // outro (added, fading in), or null without an entity manager. (GameManagerStory.cpp)
    KorbitFramework::CScreenEntity* startFinal();

    // The pictures of the intro and the outro by key, filled once by the loading screen. The sprites are
    // owned here; the textures they show were loaded for them alone and go with ClearIntroPictures.
    IntroPictureTable introPictures;
    // Frees the textures of the intro pictures through the engine and empties the table. The
    // application calls it before it releases the engine.
    void ClearIntroPictures(ORB* orb);

    // ---- Player profiles ------------------------------------------------------------------------------
    static constexpr int kSaveSlots = 8;
    static constexpr const char* kUsersFile = "data\\users.xml";
    static constexpr const char* kFirstScene = "data/Scenes/01_Reception_No_way_out.xml";
    static constexpr const char* kFirstNode = "NodeSheriffsHouse";

    std::vector<std::unique_ptr<PlayerProfile>> players;  // in users.xml order, new ones appended
    std::string usersPath;                                // full path of users.xml

    // usersPath = storagePath + the name ("\" becomes "/").
    void SetUsersFile(const std::string& relativeName);
    // storagePath + "data/Map/<slot>.xml", slot 1..8.
    std::string SlotPath(int slot) const;

    // False when the name is taken or all eight slots are; otherwise appends a profile (empty progress,
    // the current volumes and window mode, not active) in the first free slot. Writes no file.
    bool createPlayer(const std::string& name);
    // False when no profile has the name; otherwise it alone is active and its preferences apply: the
    // audio manager's volumes, the window mode (unless the command line fixed it for this run) and the
    // engine-drawn cursor.
    bool setActivePlayer(const std::string& name);
    // False when not found; otherwise the profile is gone. Its save file stays on disk until the next
    // profile in that slot is saved. When it was the active one, the first profile left becomes active.
    bool deletePlayer(const std::string& name);
    // The active profile, or null: every caller handles null.
    PlayerProfile* currentPlayer() const;
    PlayerProfile* findPlayer(const std::string& name) const;

    // Every profile's save file, then users.xml. False when any file could not be written (each failure
    // is logged; the files already on disk stay whole, and saveFailed is set).
    bool savePlayers();
    // Some save of the players or their preferences did not reach the disk: the application tells the
    // player once.
    bool saveFailed = false;
    // Replaces the list with users.xml and every profile's save file. A missing file gives an empty
    // list (or empty progress); a corrupt one is logged, kept as "<file>.bak" and read as missing.
    void loadPlayers();
    // Start over on the active profile: scores, progress and evidence cleared, the first scene to
    // resume (as a scene of the first node) and only the first node open. Name, slot, active flag and preferences stay.
    void resetProgress();

    // The preferences of the profile into its existing save file (nothing when it cannot be read).
    bool savePreferences(const PlayerProfile& profile);
    // The profile's preferences from its save file; values missing there are left as they are.
    void loadPreferences(PlayerProfile& profile);
    // What a new profile starts with: the audio manager's volumes, the engine's window mode, the
    // engine-drawn cursor.
    PlayerPreferences DefaultPreferences() const;

private:
    GameManager();
    ~GameManager();

    // Makes the profile the only active one and applies its preferences.
    void Activate(PlayerProfile& profile);
    // The save slot for a profile read from users.xml that names saveFile: that slot when it is one of
    // the eight and free, else the free slot of the same number, else the first free one; empty when
    // none is free. Only the eight slots are ever read or written, whatever the file says.
    std::string ClaimSlot(const std::string& saveFile) const;
    bool SlotTaken(const std::string& path) const;
};
