// The program's answers that need no window: help (its own and the scripts'), version, mistakes on the
// command line, a game folder without its data, and the check of a data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/TempFolder.h"

namespace {

struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr
};

Outcome RunCommand(const std::string& command) {
    Outcome outcome;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return outcome;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        outcome.output += buffer;
    }
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

Outcome RunProgram(const std::string& arguments) {
    return RunCommand(std::string(WANDERLORN_PATH) + " " + arguments);
}

TEST(Program, AnswersHelpVersionAndMistakesWithoutStarting) {
    const Outcome help = RunProgram("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("usage: wanderlorn [options]\n"));
    EXPECT_NE(help.output.find("--storage DIR"), std::string::npos);

    const Outcome version = RunProgram("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "Wanderlorn 1.0.0\n");

    struct Case {
        const char* arguments;
        const char* line;
    };
    const Case cases[] = {
        {"--bogus", "wanderlorn: unknown option '--bogus' (see --help)\n"},
        {"--fixed-dt 2", "wanderlorn: --fixed-dt needs seconds above 0 and at most 1 (see --help)\n"},
        {"--data /nonexistent/game", "wanderlorn: --data: /nonexistent/game holds no data/ folder\n"},
        {"--check-data /nonexistent/game", "wanderlorn: --check-data: /nonexistent/game holds no data/ folder\n"},
    };
    for (const Case& c : cases) {
        const Outcome mistake = RunProgram(c.arguments);
        EXPECT_EQ(mistake.status, 2) << c.arguments;
        EXPECT_EQ(mistake.output, c.line);
    }
}

// A game folder whose data/ is empty stops at once, non-zero, with a message that names what the start-up
// lacks and how to list every problem (no window, no message box in tests).
TEST(Program, AGameFolderWithoutItsDataStopsAndSaysWhatIsMissing) {
    TempFolder game;
    std::filesystem::create_directories(game.Path("data"));
    const Outcome run = RunProgram("--data " + game.Path() + " --storage " + game.Path("storage"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Wanderlorn cannot start: the game folder " + game.Path() +
                              " lacks what the start-up needs:\n  data/Resource/main.res\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("run: wanderlorn --check-data " + game.Path() + "\n"), std::string::npos) << run.output;
}

// The scripts' help is there before anything is installed or built: play.sh prints its own text and
// the game's, word for word.
TEST(Program, TheScriptsAnswerHelpWithoutBuilding) {
    const std::string source = WANDERLORN_SOURCE_DIR;
    const Outcome play = RunCommand(source + "/play.sh --help");
    EXPECT_EQ(play.status, 0);
    EXPECT_TRUE(play.output.starts_with("usage: ./play.sh [game options]\n")) << play.output;
    EXPECT_TRUE(play.output.ends_with(RunProgram("--help").output)) << play.output;

    const Outcome test = RunCommand(source + "/test.sh --help");
    EXPECT_EQ(test.status, 0);
    EXPECT_TRUE(test.output.starts_with("usage: ./test.sh\n")) << test.output;
    EXPECT_EQ(RunCommand(source + "/test.sh --bogus").status, 2);
}

TEST(Program, CheckDataAnswersWithItsFindingsAndStatus) {
    TempFolder game;
    std::filesystem::create_directories(game.Path("data"));  // a data folder with nothing in it
    const Outcome empty = RunProgram("--check-data " + game.Path("data"));
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find("data\\Resource\\main.res: file \"data\\Resource\\main.res\" is missing\n"),
              std::string::npos)
        << empty.output;
    EXPECT_NE(empty.output.find("problem(s)"), std::string::npos);
}

}  // namespace
