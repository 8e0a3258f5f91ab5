/*
 * Turns argv into a CommandLine. ParseCommandLine walks the arguments once, left to right, filling
 * LaunchOptions and the tester fields. It returns at once for --help or --version, and through
 * Fail at the first bad option; that result carries Action::Error and a one-line message. Most
 * options that take a value always consume the next argument, but --check-data and --map take it
 * only when it does not start with '-'. Checks that need the whole line, scene against level and
 * autoplay against monkey, run after the loop.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

#include "app/UsageText.h"  // generated from usage.txt

namespace {

// Builds a fresh result, so whatever was parsed before the error is dropped: only action and error
// are set, and the message gains the " (see --help)" pointer.
CommandLine Fail(std::string message) {
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = std::move(message) + " (see --help)";
    if (result.autoplay && result.monkeySeconds > 0) {
        return Fail("--autoplay and --monkey both drive the game; give one of them");
    }
    return result;
}

}  // namespace

const char* UsageText() {
    return kUsageText;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        // The value lambda below captures i by reference, so calling it also moves the loop past
        // the value; when nothing follows, i stays put and the caller fails on null.
        const std::string_view arg = argv[i];
        // The option's value, or null when the command line ends first.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // Help and version end the parse at once, so later arguments are never looked at: "--help
        // --bogus" gives Help, not Error.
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
        } else if (arg == "--intro") {
            result.launch.show = LaunchOptions::Show::Intro;
        } else if (arg == "--outro") {
            result.launch.show = LaunchOptions::Show::Outro;
        } else if (arg == "--map") {
            // A bare --map means one place. A following number must be whole and from 1 to 99:
            // "--map 3x" fails because strtol stops at 'x'. "--map -2" is not taken as the number,
            // so -2 becomes an unknown option.
            result.launch.mapPlaces = 1;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                char* end = nullptr;
                const long places = std::strtol(argv[i + 1], &end, 10);
                if (end == argv[i + 1] || *end != '\0' || places < 1 || places > 99) {
                    return Fail("--map takes a number of places from 1 to 99");
                }
                result.launch.mapPlaces = static_cast<int>(places);
                ++i;
            }
        } else if (arg == "--windowed") {
            result.launch.windowed = true;
        } else if (arg == "--fullscreen") {
            result.launch.windowed = false;
        } else if (arg == "--storage" || arg == "--data" || arg == "--script" || arg == "--comic" || arg == "--scene" ||
                   arg == "--level" || arg == "--minigame") {
            // A missing value and an empty one ("") both fail. The branches below choose the field
            // by name; the last one is --script.
            const char* text = value();
            if (!text || !*text) {
                return Fail(std::string(arg) + " needs a value");
            }
            if (arg == "--storage") {
                result.launch.storageFolder = text;
            } else if (arg == "--data") {
                result.launch.contentFolder = text;
            } else if (arg == "--comic") {
                result.launch.comicPage = text;
            } else if (arg == "--scene") {
                result.launch.scene = text;
            } else if (arg == "--level") {
                result.launch.level = text;
            } else if (arg == "--minigame") {
                result.launch.minigame = text;
            } else {
                result.script = text;
            }
        } else if (arg == "--fixed-dt") {
            const char* text = value();
            char* end = nullptr;
            // The negated range test also rejects NaN, because every comparison with NaN is false:
            // "--fixed-dt nan" fails, while "--fixed-dt 0.016" gives 0.016.
            const float seconds = text ? std::strtof(text, &end) : 0.0f;
            if (!text || end == text || *end != '\0' || !(seconds > 0 && seconds <= 1)) {
                return Fail("--fixed-dt needs seconds above 0 and at most 1");
            }
            result.fixedDt = seconds;
        } else if (arg == "--autoplay") {
            result.autoplay = true;
        } else if (arg == "--autoplay-shots") {
            const char* text = value();
            if (!text || !*text) {
                return Fail("--autoplay-shots needs a folder");
            }
            // Giving a shots folder turns autoplay on by itself.
            result.autoplay = true;
            result.autoplayShots = text;
        } else if (arg == "--monkey") {
            const char* text = value();
            char* end = nullptr;
            const float seconds = text ? std::strtof(text, &end) : 0.0f;
            if (!text || end == text || *end != '\0' || !(seconds > 0 && seconds <= 86400)) {
                return Fail("--monkey needs seconds above 0 and at most 86400");
            }
            result.monkeySeconds = seconds;
        } else if (arg == "--seed") {
            const char* text = value();
            char* end = nullptr;
            const unsigned long long seed = text ? std::strtoull(text, &end, 10) : 0;
            // strtoull accepts a leading minus and negates the result, so a leading '-' is refused
            // by hand. The upper bound keeps the later cast to std::uint32_t exact.
            if (!text || end == text || *end != '\0' || text[0] == '-' || seed > 0xFFFFFFFFull) {
                return Fail("--seed needs a whole number from 0 to 4294967295");
            }
            result.seed = static_cast<std::uint32_t>(seed);
        } else {
            return Fail("unknown option '" + std::string(arg) + "'");
        }
    }
    // These checks run after the loop, so the order of the options does not matter: "--monkey 10
    // --autoplay" fails just as the reverse does.
    if (!result.launch.scene.empty() && !result.launch.level.empty()) {
        return Fail("--scene and --level open different first screens; give one of them");
    }
    if (result.autoplay && result.monkeySeconds > 0) {
        return Fail("--autoplay and --monkey both drive the game; give one of them");
    }
    return result;
}
