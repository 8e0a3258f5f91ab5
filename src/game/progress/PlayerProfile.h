#pragma once
// One player's profile: the name and save slot listed in users.xml, the running level scores, and the
// progress kept in the profile's own save file (world-map nodes, evidence, medals, preferences).
// GameManager owns every profile; the game's parts read and change the active one through
// GameManager::currentPlayer() and write them all with GameManager::savePlayers().
//
// A game type (no namespace) kept beside GameManager because GameManager holds the list; it depends on
// nothing above the standard library.

#include <cstdint>
#include <map>
#include <set>
#include <string>

// Applied to the audio manager and the engine when the profile becomes active.
struct PlayerPreferences {
    float MusicVolume = 0.5f;
    float SoundVolume = 0.5f;
    bool Fullscreen = false;
    bool CustomCursor = true;  // the game draws its own cursor sprite (the system cursor is hidden)
};

class PlayerProfile {
public:
    PlayerProfile(std::string name, std::string saveFile, const PlayerPreferences& prefs)
        : Name(std::move(name)), SaveFile(std::move(saveFile)), preferences(prefs) {}

    // ---- In users.xml ---------------------------------------------------------------------------------
    std::string Name;       // unique among the profiles
    std::string SaveFile;   // full path of one of the eight save slots
    bool Save = false;      // a game is in progress: the menu's "Play" offers to continue
    bool IsActive = false;  // at most one profile has it set
    std::int32_t ScoreItems = 0, ScoreSpeed = 0, ScoreMiniGames = 0;
    std::int32_t ScoreNode = 0;  // at the end of a level: the sum of the other three
    std::string LastSolvedNode;  // the world-map node completed most recently

    // ---- In the save file -----------------------------------------------------------------------------
    std::string resumeScene;     // scene file of the level in progress; empty outside a level
    std::string completedScene;  // scene recorded when a level is finished (written when Save is set)
    // World-map progress: a node present is open; 0 = not completed yet, > 0 = the best score on it.
    std::map<std::string, int> nodeScores;
    std::set<std::string> evidences;          // collected and committed
    std::set<std::string> lastEvidences;      // committed, not yet seen in the evidence box
    std::set<std::string> tempEvidences;      // found in the level in progress, not committed
    std::set<std::string> tempLastEvidences;  // the same, not yet seen in the evidence box
    std::set<int> medals;                     // medal ids earned
    PlayerPreferences preferences;
    // The world-map node the scenes being played belong to. Stored beside the resume scene, so that a
    // level continued from the menu still records its own node when it is finished.
    std::string currentNode;
    std::set<std::string> tutorialsSeen;  // tutorials shown once per player ("TUTORIAL_GLOBALMAP")

    // ---- Not stored ---------------------------------------------------------------------------------
    bool createdThisRun = false;  // made by createPlayer since the start: welcomed, not welcomed back
};
