// Under a real X server (Xvfb): the first demo level opened with `--level` and played by a script, as a
// tester would. A first run with `--scene` reads from the log where a click picks each object. Then the level
// is played: the clues found show on the panel; the whole level is played to its win (the key taken out of
// the bag opens the door, both minigames skipped); and a level left half-way through "Menu" comes back as it
// was left. The level's tips come up on the way (two at the start, the vase's when the last rose is found, the
// bag's when the key is in it); Enter closes each.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "support/FileText.h"
#include "support/GameRun.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kLevel = "data/Scenes/01_Reception_No_way_out.xml";

// Where a click picks each task object of the first level ("x y"), from a `--scene` run.
std::map<std::string, std::string> PickPoints(const TempFolder& temp) {
    const std::string scene = RunGame(temp, "scene", std::string("--scene ") + kLevel, "wait 3\nquit\n");
    std::map<std::string, std::string> pick;
    const std::regex point("Pick point of (\\S+): (\\d+ \\d+)");
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), point); it != std::sregex_iterator(); ++it) {
        pick[(*it)[1]] = (*it)[2];
    }
    return pick;
}

// Closes a tip of the level (Enter is its OK); the level's first two come one after the other.
const std::string kTip = "key Enter\nwait 10\n";
const std::string kStartTips = kTip + kTip;

// Script lines that point at each object in turn and click it, then wait.
std::string PickAll(std::map<std::string, std::string>& pick, std::initializer_list<const char*> objects,
                    int waitAfter) {
    std::string script;
    for (const char* object : objects) {
        EXPECT_TRUE(pick.count(object)) << object << " has no pick point";
        script +=
            "move " + pick[object] + "\nwait 2\nclick " + pick[object] + "\nwait " + std::to_string(waitAfter) + "\n";
    }
    return script;
}

class DisplayLevel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
        const std::filesystem::path data = std::filesystem::path(WANDERLORN_PATH).parent_path();
        if (!std::filesystem::exists(data / kLevel)) {
            GTEST_SKIP() << kLevel << " is not in the built data";
        }
        pick = PickPoints(temp);
        ASSERT_FALSE(pick.empty());
    }

    TempFolder temp;
    std::map<std::string, std::string> pick;  // object -> "x y"
};

TEST_F(DisplayLevel, TheFirstLevelOpensAloneAndShowsTheCluesFoundOnItsPanel) {
    const std::string start = temp.Path("start.png"), bag = temp.Path("bag.png");
    // The title is gone after six seconds; then the cigar (the scene locks the rest until it is found), the roses and
    // the key.
    std::string script = "wait 300\n" + kStartTips + "move 610 450\nwait 2\nsnapshot " + start + "\n";
    script += PickAll(pick, {"cigar_01", "rose_a_01", "rose_b_01", "rose_magic_01"}, 60) + kTip;
    script += PickAll(pick, {"key_01"}, 60);
    script += "wait 60\nmove 100 538\nwait 20\nsnapshot " + bag + "\nwait 2\nquit\n";
    const std::string log = RunGame(temp, "level", std::string("--level ") + kLevel, script);
    EXPECT_NE(log.find("Level screen gained focus"), std::string::npos) << log;
    EXPECT_NE(log.find("Level: task Hints changed, 0 left"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERORR"), std::string::npos) << log;

    const Picture before = Load(start), after = Load(bag);
    ASSERT_TRUE(before.rgb && after.rgb) << log;
    ASSERT_EQ(before.w, 800);
    ASSERT_EQ(before.h, 600);
    // The panel's notepad is on the left, under the rows.
    for (const Picture* picture : {&before, &after}) {
        const unsigned char* paper = picture->At(73, 250);
        EXPECT_GT(paper[0], 190);
        EXPECT_GT(paper[1], 180);
    }
    // The row of the roses ("Hints", the second clue) changed when the last rose was found; the first row
    // (the books) did not.
    EXPECT_GT(Difference(before, after, 14, 112, 134, 130), 2000);
    EXPECT_EQ(Difference(before, after, 14, 92, 134, 108), 0);
}

// Each long run has a suite (and a time limit) of its own.
class DisplayLevelWin : public DisplayLevel {};
class DisplayLevelResume : public DisplayLevel {};

// The whole level, at 20 frames a second of play: every clue, the key out of the bag onto the door's lock, the lock's
// minigame and the suitcase's, each with its help page closed and skipped once the skip button has woken (a
// minute), then the win.
TEST_F(DisplayLevelWin, TheFirstLevelIsPlayedToItsWin) {
    const std::string start = temp.Path("start.png"), tool = temp.Path("tool.png"), end = temp.Path("end.png");
    // The help page's OK, the panel's skip button, and the OK of a skipped minigame.
    const std::string skipMinigame = "wait 100\nclick 450 430\nwait 1210\nclick 73 438\nwait 100\nclick 470 560\n";
    std::string script = "wait 150\n" + kStartTips + "move 610 450\nwait 2\nsnapshot " + start + "\n";
    script += PickAll(pick, {"cigar_01", "rose_a_01", "rose_b_01", "rose_magic_01"}, 30) + kTip;
    script += PickAll(
        pick, {"book_red_01", "register_book_01", "book_green_01", "magnifier_a_01", "magnifier_b_01", "key_01"}, 30);
    // The key has flown into the bag; taken out, it is the pointer over the door's lock.
    script += "wait 60\n" + kTip + "click 100 538\nwait 5\nmove " + pick["door_lock_01"] + "\nwait 5\nsnapshot " +
              tool + "\nclick " + pick["door_lock_01"] + "\n" + skipMinigame + "wait 60\n";
    // The end: the level as the last minigame closes, before the story goes on.
    script += PickAll(pick, {"suitcase_01"}, 0) + skipMinigame + "wait 10\nsnapshot " + end + "\nwait 60\nquit\n";
    const std::string log = RunGame(temp, "win", std::string("--level ") + kLevel, script, {}, "0.05");

    // Each task change in the order of play, the minigames skipped, the win.
    std::size_t at = 0;
    for (const char* line :
         {"Level: task Hints changed, 0 left", "Level: task Books changed, 0 left",
          "Level: task Magnifying glass changed, 0 left", "Level: task Key changed, 0 left",
          "Level: minigame data/MiniGames/BabyBoom.xml opens", "Level: MiniGameSkip data/MiniGames/BabyBoom.xml",
          "Level: minigame data/MiniGames/chemodan.xml opens", "Level: MiniGameSkip data/MiniGames/chemodan.xml",
          "Level: task Suitcase changed, 0 left", "Level won: data/Scenes/01_Reception_No_way_out.xml"}) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " (in this order)\n" << log;
        at = found;
    }
    EXPECT_EQ(log.find("ERORR"), std::string::npos) << log;

    const Picture first = Load(start), key = Load(tool), last = Load(end);
    ASSERT_TRUE(first.rgb && key.rgb && last.rgb) << log;
    // The key in hand over the lock: the bag and the lock differ from the start.
    EXPECT_GT(Difference(first, key, 50, 480, 150, 590), 2000);
    // At the end, still on the level (its notepad), the roses, books and glasses are struck out on the list.
    EXPECT_GT(last.At(73, 250)[0], 190);
    EXPECT_GT(last.At(73, 250)[1], 180);
    EXPECT_GT(Difference(first, last, 14, 92, 134, 170), 2000);
}

// Left through "Menu" half-way (the cigar, the roses and the key found, the key in the bag) and played again with the
// same storage folder, the level comes back as it was left: the same rows, bag and scene.
TEST_F(DisplayLevelResume, ALevelLeftHalfWayComesBackAsItWasLeft) {
    const std::string start = temp.Path("fresh.png"), left = temp.Path("left.png"), back = temp.Path("back.png");
    // The fresh picture once the cigar is found: its tip card is gone with it.
    std::string script = "wait 150\n" + kStartTips + PickAll(pick, {"cigar_01"}, 30);
    script += "move 610 450\nwait 2\nsnapshot " + start + "\n";
    script += PickAll(pick, {"rose_a_01", "rose_b_01", "rose_magic_01"}, 30) + kTip;
    script += PickAll(pick, {"key_01"}, 30);
    script += "wait 60\n" + kTip + "move 610 450\nwait 5\nsnapshot " + left +
              // Menu, the options' "Main menu", and Yes.
              "\nclick 73 28\nwait 40\nclick 570 450\nwait 40\nclick 375 352\nwait 60\nquit\n";
    const std::string first = RunGame(temp, "leave", std::string("--level ") + kLevel, script, "half", "0.05");
    // Saved as it leaves for the main menu, before the program ends.
    const std::size_t saved = first.find("Level saved as"), gone = first.find("LevelScreenScreen entity destroy");
    ASSERT_NE(saved, std::string::npos) << first;
    ASSERT_NE(gone, std::string::npos) << first;
    EXPECT_LT(saved, gone);

    const std::string again =
        RunGame(temp, "back", std::string("--level ") + kLevel,
                "wait 150\nmove 610 450\nwait 7\nsnapshot " + back + "\nwait 2\nquit\n", "half", "0.05");
    EXPECT_EQ(again.find("ERORR"), std::string::npos) << again;
    const Picture fresh = Load(start), before = Load(left), after = Load(back);
    ASSERT_TRUE(fresh.rgb && before.rgb && after.rgb) << again;
    // The rows of the list and the bag with the key in it: as they were left, and not as at the start.
    EXPECT_EQ(Difference(before, after, 14, 92, 134, 170), 0);
    EXPECT_GT(Difference(fresh, after, 14, 92, 134, 170), 2000);
    EXPECT_LT(Difference(before, after, 50, 480, 150, 590), 2000);
    EXPECT_GT(Difference(fresh, after, 50, 480, 150, 590), 2000);
    // Where the roses and the key were, the scene is as it was left.
    for (const char* object : {"rose_a_01", "rose_b_01", "rose_magic_01", "key_01"}) {
        int x = 0, y = 0;
        std::istringstream(pick[object]) >> x >> y;
        SCOPED_TRACE(object);
        EXPECT_LT(Difference(before, after, x - 8, y - 8, x + 8, y + 8), 16 * 16 * 3 * 8);
        EXPECT_GT(Difference(fresh, after, x - 8, y - 8, x + 8, y + 8), 16 * 16 * 3 * 8);
    }
}

}  // namespace
