#pragma once
// The program's command line, for players (window or full screen, a portable storage folder, another
// game folder) and for testers (scripted input, fixed frame time).

#include <cstdint>
#include <optional>
#include <string>

// What the command line changes for one run of the game.
struct LaunchOptions {
    // What the run shows: the whole game, or only the intro or the outro (for authors and tests: no
    // logos, no menu; the program ends when the show is over).
    enum class Show { Game, Intro, Outro };
    Show show = Show::Game;
    std::optional<bool> windowed;              // --windowed / --fullscreen: wins over the settings
    std::optional<std::string> storageFolder;  // --storage DIR: instead of the user's data folder
    std::string contentFolder;                 // --data DIR: the folder holding data/ and app.ini
    std::string comicPage;                     // --comic FILE: show this comic page alone, then end
    // --map [N]: straight to the world map with a throw-away player (never saved) who has opened the first
    // N places and completed all but the last; 0: the game starts as usual.
    int mapPlaces = 0;
    std::string scene;     // --scene FILE: that scene's play field alone, no logos
    std::string level;     // --level FILE: that level for a throw-away player, no logos
    std::string minigame;  // --minigame FILE: that minigame alone, no logos
};

struct CommandLine {
    enum class Action { Run, Help, Version, CheckData, Error };

    Action action = Action::Run;
    std::string error;  // one line, for Action::Error
    LaunchOptions launch;
    std::string script;         // --script FILE
    float fixedDt = 0;          // --fixed-dt SECONDS; 0: the clock
    std::string checkFolder;    // --check-data [DIR]; empty: beside the program
    float monkeySeconds = 0;    // --monkey SECONDS: random input for that much game time; 0: none
    std::uint32_t seed = 1;     // --seed N: the random input's seed
    bool autoplay = false;      // --autoplay: the game plays itself to the end
    std::string autoplayShots;  // --autoplay-shots DIR: a snapshot of every screen, and a contact sheet
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// The --help text, several lines.
const char* UsageText();
