// Under a real X server (Xvfb): two demo levels played with `--level` and a script, as a tester would. In the
// reception the tips are closed, the vase fills, a hint bursts over the one object that can be found first (the
// cigar the scene points at) and a click there finds it. The crime place is won with the compass after its photo
// puzzle is put off: the score screen counts its rows, and after OK the sheriff brings the level's medal.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "support/FileText.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kReception = "data/Scenes/01_Reception_No_way_out.xml";
constexpr const char* kCrimePlace = "data/Scenes/03_Crime_place_measure.xml";

TEST(DisplayHint, TheFullVaseGivesAHintThatPointsAtTheObjectToFind) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    const std::filesystem::path data = std::filesystem::path(WANDERLORN_PATH).parent_path();
    if (!std::filesystem::exists(data / kReception)) {
        GTEST_SKIP() << kReception << " is not in the built data";
    }
    TempFolder temp;
    const std::string scene = RunGame(temp, "scene", std::string("--scene ") + kReception, "wait 3\nquit\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(scene, match, std::regex("Pick point of cigar_01: (\\d+) (\\d+)"))) << scene;
    const std::string cigar = match[1].str() + " " + match[2].str();
    const int cx = std::stoi(match[1].str()), cy = std::stoi(match[2].str());

    const std::string before = temp.Path("before.png"), hint = temp.Path("hint.png"), found = temp.Path("found.png");
    // The title goes after six seconds; two tips follow one another (Enter closes each); the vase is full 25 s
    // after the scene started.
    std::string script = "wait 300\nkey Enter\nwait 10\nkey Enter\nwait 10\nmove 610 120\nwait 2\nsnapshot " + before +
                         "\nwait 1300\nclick 73 438\nwait 40\nsnapshot " + hint + "\n";
    script += "move " + cigar + "\nwait 5\nclick " + cigar + "\nwait 120\nsnapshot " + found + "\nquit\n";
    const std::string log = RunGame(temp, "level", std::string("--level ") + kReception, script);
    EXPECT_NE(log.find("Level: the hint shows cigar_01"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERORR"), std::string::npos) << log;

    const Picture start = Load(before), petals = Load(hint), after = Load(found);
    ASSERT_TRUE(start.rgb && petals.rgb && after.rgb) << log;
    ASSERT_EQ(petals.w, 800);
    // The petals stand around the cigar; found, the cigar has left its place.
    EXPECT_GT(Difference(start, petals, cx - 70, cy - 70, cx + 70, cy + 70), 20000);
    EXPECT_GT(Difference(start, after, cx - 10, cy - 10, cx + 10, cy + 10), 2000);
}

TEST(DisplayHint, AWonLevelCountsItsScoresAndTheSheriffBringsItsMedal) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    const std::filesystem::path data = std::filesystem::path(WANDERLORN_PATH).parent_path();
    if (!std::filesystem::exists(data / kCrimePlace)) {
        GTEST_SKIP() << kCrimePlace << " is not in the built data";
    }
    TempFolder temp;
    const std::string before = temp.Path("before.png"), score = temp.Path("score.png"), medal = temp.Path("medal.png");
    // The photo puzzle comes up first and is put off ("Later"); the help page closes with Enter; then the compass
    // is set on the chalked spot and its point on the cross wins.
    std::string script =
        "wait 300\nclick 660 546\nwait 400\nkey Enter\nwait 30\nmove 610 120\nwait 2\nsnapshot " + before + "\n";
    script += "click 351 350\nwait 20\nmove 351 550\nwait 20\nclick 351 550\nwait 250\nsnapshot " + score + "\n";
    script += "key Enter\nwait 260\nsnapshot " + medal + "\nkey Space\nwait 60\nquit\n";
    const std::string log = RunGame(temp, "level", std::string("--level ") + kCrimePlace, script);
    EXPECT_NE(log.find("Level won: " + std::string(kCrimePlace)), std::string::npos) << log;
    EXPECT_EQ(log.find("ERORR"), std::string::npos) << log;

    const Picture start = Load(before), table = Load(score), board = Load(medal);
    ASSERT_TRUE(start.rgb && table.rgb && board.rgb) << log;
    ASSERT_EQ(table.w, 800);
    // The veil darkens the level around the window.
    const unsigned char* veiled = table.At(200, 560);
    const unsigned char* lit = start.At(200, 560);
    EXPECT_LT(veiled[0] + veiled[1] + veiled[2], lit[0] + lit[1] + lit[2]);
    // The window's rows: the numbers are drawn right of the captions.
    EXPECT_GT(Difference(start, table, 640, 190, 720, 350), 50000);
    // The ceremony: the sheriff at the lower left, the anchor medal on the board below the window.
    EXPECT_GT(Difference(table, board, 90, 300, 270, 590), 200000);
    EXPECT_GT(Difference(table, board, 495, 530, 525, 565), 3000);
}

}  // namespace
