// The minigame a file name chooses, its help text, and what the game opens for a class not built yet.
#include "game/play/MinigameOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

namespace {

// Each path is matched exactly and case-sensitively on the text after its last "/". "Mask.xml" and
// "BabyBoom.xml.bak" match no listed name, so they open PuzzleScreen. The backslash path has no
// "/", so its whole text is the name, and it opens PuzzleScreen too.
TEST(MinigameOpener, TheFileNameAfterTheLastSlashChoosesTheClassExactly) {
    const struct {
        const char* path;
        const char* type;
    } kCases[] = {
        {"data/MiniGames/BabyBoom.xml", "CBabyBoom"},
        {"data/MiniGames/Pay_cache.xml", "PayCash"},
        {"data/MiniGames/mask.xml", "CMask"},
        {"data/MiniGames/kolonna.xml", "CKolonna"},
        {"data/MiniGames/Shell.xml", "CShell"},
        {"data/MiniGames/2.2.xml", "Puzzle2tScreen"},
        {"data/MiniGames/5.2.xml", "RepeatScreen"},
        {"data/MiniGames/11.1.xml", "RepeatScreen"},
        {"data/MiniGames/chemodan.xml", "RepeatScreen"},
        {"data/MiniGames/6.2.xml", "MemoryScreen"},
        {"data/MiniGames/15.2.xml", "PuzzleScreen"},
        {"data/MiniGames/Mask.xml", "PuzzleScreen"},
        {"data/MiniGames/BabyBoom.xml.bak", "PuzzleScreen"},
        {"BabyBoom.xml", "CBabyBoom"},                  // no folder at all
        {"data\\MiniGames\\mask.xml", "PuzzleScreen"},  // only "/" separates the folder
    };
    for (const auto& c : kCases) {
        EXPECT_STREQ(MinigameOpener::ClassFor(c.path), c.type) << c.path;
    }
}

TEST(MinigameOpener, TheHelpTextIsNamedAfterTheFile) {
    // The alias is "HELP_MINIGAME_" plus the file name without ".xml", in capitals, with dots
    // turned into underscores: "11.1.xml" gives "HELP_MINIGAME_11_1".
    EXPECT_EQ(MinigameOpener::HelpAlias("data/MiniGames/11.1.xml"), "HELP_MINIGAME_11_1");
    EXPECT_EQ(MinigameOpener::HelpAlias("data/MiniGames/mask.xml"), "HELP_MINIGAME_MASK");
    EXPECT_EQ(MinigameOpener::HelpAlias("data/MiniGames/Pay_cache.xml"), "HELP_MINIGAME_PAY_CACHE");
}

class MinigameOpenerTest : public LevelFixture {};

TEST_F(MinigameOpenerTest, AClassNotYetBuiltOpensAMinigameThatNamesItOnceAndAnswersSkipped) {
    struct : KorbitFramework::CQuestionListener {
        void OnAnswer(const std::string& name, const std::string& text) override {
            answers.push_back(name + " " + text);
        }
        std::vector<std::string> answers;
    } listener;
    // Emptied so that the single row counted below can only be the one that Open writes.
    logRows.clear();
    KorbitFramework::CScreenEntity* game = MinigameOpener::Open("data/MiniGames/chemodan.xml", &listener);
    ASSERT_NE(game, nullptr);
    Manager().Add(game);
    // Open writes exactly one row, and it names both the path and the class that is not built yet
    // (RepeatScreen for "chemodan.xml").
    ASSERT_EQ(logRows.size(), 1u);
    EXPECT_NE(logRows[0].text.find("data/MiniGames/chemodan.xml"), std::string::npos);
    EXPECT_NE(logRows[0].text.find("RepeatScreen"), std::string::npos);
    // Over three frames the opened minigame answers "MiniGameSkip" with its own path exactly once,
    // and it writes no second log row.
    Frames(3);
    EXPECT_EQ(listener.answers, std::vector<std::string>{"MiniGameSkip data/MiniGames/chemodan.xml"});
    EXPECT_EQ(logRows.size(), 1u);
}

}  // namespace
