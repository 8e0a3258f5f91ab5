/*
 * Tests the command-line parser: each case parses an argument list and checks the action it
 * yields, the launch options it sets and, for mistakes, the exact one-line error text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The vector is taken by value, so the program name can be put in front as argv's first entry
// without touching the caller's list.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "wanderlorn");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(CommandLine, OptionsForOneRun) {
    const CommandLine none = Parse({});
    EXPECT_EQ(none.action, CommandLine::Action::Run);
    // Options that are not given stay empty optionals rather than taking default values.
    EXPECT_FALSE(none.launch.windowed.has_value());
    EXPECT_FALSE(none.launch.storageFolder.has_value());

    const CommandLine all =
        Parse({"--fullscreen", "--windowed", "--storage", "/tmp/s", "--data", "game", "--script", "run.txt",
               "--fixed-dt", "0.02", "--comic", "data/Comics/00_MapStone.xml", "--scene", "data/Scenes/A.xml"});
    EXPECT_EQ(all.action, CommandLine::Action::Run);
    // --windowed comes after --fullscreen here, so windowed ends true; --fullscreen on its own
    // gives false.
    EXPECT_EQ(all.launch.windowed, true);  // the last of the two wins
    EXPECT_EQ(all.launch.storageFolder, "/tmp/s");
    EXPECT_EQ(all.launch.contentFolder, "game");
    EXPECT_EQ(all.script, "run.txt");
    EXPECT_FLOAT_EQ(all.fixedDt, 0.02f);
    EXPECT_EQ(all.launch.comicPage, "data/Comics/00_MapStone.xml");
    EXPECT_EQ(none.launch.comicPage, "");
    EXPECT_EQ(all.launch.scene, "data/Scenes/A.xml");
    EXPECT_EQ(none.launch.scene, "");
    EXPECT_EQ(none.launch.level, "");
    EXPECT_EQ(Parse({"--level", "data/Scenes/B.xml"}).launch.level, "data/Scenes/B.xml");
    EXPECT_EQ(Parse({"--fullscreen"}).launch.windowed, false);
    EXPECT_EQ(none.launch.show, LaunchOptions::Show::Game);
    EXPECT_EQ(Parse({"--intro", "--script", "run.txt"}).launch.show, LaunchOptions::Show::Intro);
    EXPECT_EQ(Parse({"--intro", "--outro"}).launch.show, LaunchOptions::Show::Outro);  // the last one wins

    // Help wins over the unknown option that follows it, so the action is Help, not Error.
    EXPECT_EQ(Parse({"--windowed", "--help", "--bogus"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLine, CheckDataTakesAnOptionalFolder) {
    const CommandLine here = Parse({"--check-data"});
    EXPECT_EQ(here.action, CommandLine::Action::CheckData);
    // With no folder after it, the folder stays empty.
    EXPECT_EQ(here.checkFolder, "");
    const CommandLine there = Parse({"--check-data", "build/data", "--data", "game"});
    EXPECT_EQ(there.action, CommandLine::Action::CheckData);
    EXPECT_EQ(there.checkFolder, "build/data");
    // A following word that starts like an option is parsed as an option, not taken as the folder;
    // an unknown one makes the whole line an Error.
    EXPECT_EQ(Parse({"--check-data", "--windowed"}).checkFolder, "");  // an option is not a folder
    EXPECT_EQ(Parse({"--check-data", "--bogus"}).action, CommandLine::Action::Error);
}

TEST(CommandLine, MapTakesAnOptionalNumberOfPlaces) {
    // Without --map no places are set; a bare --map counts as 1.
    EXPECT_EQ(Parse({}).launch.mapPlaces, 0) << "a usual start";
    EXPECT_EQ(Parse({"--map"}).launch.mapPlaces, 1);
    EXPECT_EQ(Parse({"--map", "3", "--windowed"}).launch.mapPlaces, 3);
    const CommandLine both = Parse({"--map", "--windowed"});  // an option is not a number
    EXPECT_EQ(both.launch.mapPlaces, 1);
    EXPECT_EQ(both.launch.windowed, true);
    // A number after --map is consumed as its value and leaves the action Run.
    EXPECT_EQ(Parse({"--map", "2"}).action, CommandLine::Action::Run);
}

TEST(CommandLine, DriversOfTheGame) {
    const CommandLine none = Parse({});
    EXPECT_EQ(none.monkeySeconds, 0);
    EXPECT_FALSE(none.autoplay);
    // 4294967295 is the largest unsigned 32-bit value, the top of the accepted seed range.
    const CommandLine monkey = Parse({"--monkey", "60", "--seed", "4294967295"});
    EXPECT_FLOAT_EQ(monkey.monkeySeconds, 60);
    EXPECT_EQ(monkey.seed, 4294967295u);
    const CommandLine shots = Parse({"--autoplay-shots", "shots"});
    EXPECT_TRUE(shots.autoplay);  // the shots imply the autoplayer
    EXPECT_EQ(shots.autoplayShots, "shots");
    EXPECT_TRUE(Parse({"--autoplay"}).autoplay);
}

TEST(CommandLine, MistakesGiveOneLineErrors) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Each case is one mistake: a missing or empty value, a value out of range or with trailing
    // text such as "0.1s", a word without dashes, or two options that exclude each other.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"windowed"}, "unknown option 'windowed' (see --help)"},
        {{"--storage"}, "--storage needs a value (see --help)"},
        {{"--data", ""}, "--data needs a value (see --help)"},
        {{"--script"}, "--script needs a value (see --help)"},
        {{"--comic"}, "--comic needs a value (see --help)"},
        {{"--scene"}, "--scene needs a value (see --help)"},
        {{"--level"}, "--level needs a value (see --help)"},
        {{"--scene", "a.xml", "--level", "b.xml"},
         "--scene and --level open different first screens; give one of them (see --help)"},
        {{"--fixed-dt"}, "--fixed-dt needs seconds above 0 and at most 1 (see --help)"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds above 0 and at most 1 (see --help)"},
        {{"--fixed-dt", "1.5"}, "--fixed-dt needs seconds above 0 and at most 1 (see --help)"},
        {{"--fixed-dt", "0.1s"}, "--fixed-dt needs seconds above 0 and at most 1 (see --help)"},
        {{"--map", "0"}, "--map takes a number of places from 1 to 99 (see --help)"},
        {{"--map", "two"}, "--map takes a number of places from 1 to 99 (see --help)"},
        {{"--monkey"}, "--monkey needs seconds above 0 and at most 86400 (see --help)"},
        {{"--monkey", "0"}, "--monkey needs seconds above 0 and at most 86400 (see --help)"},
        {{"--monkey", "ten"}, "--monkey needs seconds above 0 and at most 86400 (see --help)"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295 (see --help)"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295 (see --help)"},
        {{"--autoplay-shots"}, "--autoplay-shots needs a folder (see --help)"},
        {{"--autoplay", "--monkey", "5"}, "--autoplay and --monkey both drive the game; give one of them (see --help)"},
    };
    for (const Case& c : cases) {
        const CommandLine result = Parse(c.args);
        // The streamed error text names the failing case in the test output.
        EXPECT_EQ(result.action, CommandLine::Action::Error) << c.error;
        EXPECT_EQ(result.error, c.error);
    }
}
