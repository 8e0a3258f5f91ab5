#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace {

CommandLine Fail(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(message) + " (see --help)";
    return result;
}

}  // namespace

const char* UsageText() {
    return "usage: wanderlorn [options]\n"
           "  --windowed          play in a window this time (the settings stay as they are)\n"
           "  --fullscreen        play full screen this time\n"
           "  --storage DIR       keep settings, logs and saves in DIR instead of the user's data folder\n"
           "  --data DIR          read the game (DIR/data/, DIR/app.ini) from DIR instead of beside the program\n"
           "  --script FILE       drive the game with scripted input (one command a line; \"quit\" ends it)\n"
           "  --fixed-dt SECONDS  every frame lasts this long (0 < SECONDS <= 1), whatever the clock says, and the\n"
           "                      random numbers start from the same seed every run\n"
           "  --scene FILE        open the play field of one scene file (e.g. "
           "data/Scenes/01_Reception_No_way_out.xml)\n"
           "                      alone over a plain screen: no logos, no player needed; the logs list where a\n"
           "                      click picks each task object; Escape closes\n"
           "  --minigame FILE     open one minigame (e.g. data/MiniGames/15.2.xml) alone over a plain screen, as a\n"
           "                      level opens it: its help, the skip button after 60 s, its own buttons; prints its\n"
           "                      answer (MiniGameFinished, MiniGameSkip or MiniGameSolveLater) when it closes and\n"
           "                      exits; the logs list where each piece starts and belongs; Escape closes\n"
           "  --check-data [DIR]  check the game's data (DIR holds data/, or is it; default: beside the program),\n"
           "                      report every problem and exit (status 0 when there is none)\n"
           "  --version           print the version and exit\n"
           "  --help              print this text and exit\n";
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The option's value, or null when the command line ends first.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            result.action = CommandLine::Action::Help;
            return result;
        } else if (arg == "--version") {
            result.action = CommandLine::Action::Version;
            return result;
        } else if (arg == "--check-data") {
            result.action = CommandLine::Action::CheckData;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                result.checkFolder = argv[++i];
            }
        } else if (arg == "--windowed") {
            result.launch.windowed = true;
        } else if (arg == "--fullscreen") {
            result.launch.windowed = false;
        } else if (arg == "--storage" || arg == "--data" || arg == "--script" || arg == "--scene" ||
                   arg == "--minigame") {
            const char* text = value();
            if (!text || !*text) {
                return Fail(std::string(arg) + " needs a value");
            }
            if (arg == "--storage") {
                result.launch.storageFolder = text;
            } else if (arg == "--data") {
                result.launch.contentFolder = text;
            } else if (arg == "--scene") {
                result.launch.scene = text;
            } else if (arg == "--minigame") {
                result.launch.minigame = text;
            } else {
                result.script = text;
            }
        } else if (arg == "--fixed-dt") {
            const char* text = value();
            char* end = nullptr;
            const float seconds = text ? std::strtof(text, &end) : 0.0f;
            if (!text || end == text || *end != '\0' || !(seconds > 0 && seconds <= 1)) {
                return Fail("--fixed-dt needs seconds above 0 and at most 1");
            }
            result.fixedDt = seconds;
        } else {
            return Fail("unknown option '" + std::string(arg) + "'");
        }
    }
    return result;
}
