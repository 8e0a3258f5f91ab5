// The end of a level on small scenes: the points of quick picks, the totals the level records, the score
// screen that counts its rows up (or shows them at once on a click), and the medal ceremony.
#include "game/play/LevelCompleteScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/progress/GlobalMapScreen.h"

using namespace KorbitFramework;

namespace {

// Builds on the level test bed and adds a medals file. The file lists medal 1 and star 2 at fixed
// positions, plus a third entry with a non-numeric id and no position.
class ScoreScreenTest : public LevelFixture {
protected:
    ScoreScreenTest() {
        WriteFile("data/Medals.xml",
                  R"(<Medals><Medal id="1" sprite="Solid" x="340" y="548" z="1"/>)"
                  R"(<Star id="2" sprite="Solid" x="390" y="548" z="2"/><Medal id="x" sprite="Solid"/></Medals>)");
    }
    // Writes a scene with one object, "r1" at (300, 300) with depth 5, and one "And" task over it.
    // The root attributes pass straight to WriteScene, which is how the medal tests add their
    // probability and medal id.
    std::string Scene(const std::string& rootAttributes = {}) {
        return WriteScene(Unit(1, "Task") + Object(1, "r1", 300, 300, 5) + Task("Roses", "And", {"r1"}),
                          rootAttributes);
    }
    PlayerProfile& Player() { return *GameManager::Instance().currentPlayer(); }
    // The level won with these points of the scene; returns its score screen once it is up.
    LevelCompleteScreen* Win(int items, int speed, int minigame, const std::string& rootAttributes = {}) {
        const std::string scene = Scene(rootAttributes);
        Player().resumeScene = scene;  // keeps the running total passed in
        // The running total before the level. With items 150, speed 50 and no minigame, the level
        // adds 200 and the total becomes 10200.
        Player().ScoreNode = 10000;
        OpenLevel(scene);
        // These are set after OpenLevel, so they are the counters in place when "Win" arrives,
        // whatever opening the level did to them.
        Player().ScoreItems = items;
        Player().ScoreSpeed = speed;
        Player().ScoreMiniGames = minigame;
        level->OnAnswer("Win", "");
        // Polls for up to ten frames. It returns null if no score screen appeared, and every
        // caller asserts against that.
        for (int i = 0; i < 10 && !level->GetScoreScreen(); ++i) {
            Frame();
        }
        return level->GetScoreScreen();
    }
    static std::vector<std::string> Texts(const LevelCompleteScreen& screen) {
        std::vector<std::string> texts;
        for (const LevelCompleteScreen::Row& row : screen.GetRows()) {
            // A hidden score reads "-", so a row not yet shown can be told from a row that shows
            // "0".
            texts.push_back(row.score->IsHidden() ? "-" : row.score->GetText());
        }
        return texts;
    }
    // Rounds to the nearest whole frame of 1/64 s. For example, 0.6 s is 38.4, giving 38 frames,
    // and 4.2 s is 268.8, giving 269 frames.
    void Play(float seconds) { Frames(static_cast<int>(std::lround(seconds * 64.0f))); }
    // A score screen on the stack (the level itself may be gone on to the map).
    bool ScoreScreenUp() {
        // Scans every screen, not just the active one, because after Exit the map can be active
        // while the score screen is still on the stack. Killed screens do not count.
        for (CScreenEntity* screen : Manager().GetScreens()) {
            if (dynamic_cast<LevelCompleteScreen*>(screen) && !screen->IsDead()) {
                return true;
            }
        }
        return false;
    }
};

// AddScore marks the time of the last score event, then the pick comes c.frames later. Up to 64
// frames earns 1000, 65 to 128 earns 500, and from 129 there is no speed message at all. The speed
// message always comes before the item message.
TEST_F(ScoreScreenTest, QuickPicksEarnASpeedBonusUpToTwoSecondsAfterTheLastScore) {
    const struct {
        int frames;  // of 1/64 s since the last score event
        const char* speed;
    } kCases[] = {
        {1, "1000"}, {64, "1000"}, {65, "500"}, {128, "500"}, {129, ""},
    };
    Open(Scene());
    const SceneObject& rose = *Find("r1");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.frames);
        field->AddScore(500, 0, 0, "", 0);
        Frames(c.frames);
        // Drops whatever AddScore reported, so only the pick's own messages are compared.
        listener.messages.clear();
        field->ScorePick(rose);
        std::vector<std::pair<std::string, std::string>> expected;
        if (*c.speed) {
            expected.emplace_back("AddSpeedScore", c.speed);
        }
        expected.emplace_back("AddItemScore", "500");
        EXPECT_EQ(listener.messages, expected);
    }
}

// The level row is the sum of the level's points, for example 1500 + 1000 + 5000 = 7500. The game
// total adds the 10000 carried in, giving 17500.
TEST_F(ScoreScreenTest, TheLevelFoldsItsPointsIntoTheTotalAndTheScreenCountsEveryRowUp) {
    const struct {
        int items, speed, minigame;
        std::vector<std::string> rows;  // items, speed, [minigame,] level, game total
    } kCases[] = {
        {1500, 1000, 5000, {"1500", "1000", "5000", "7500", "17500"}},
        {150, 50, 0, {"150", "50", "200", "10200"}},  // no minigame row: the level row moves up
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.items);
        LevelCompleteScreen* screen = Win(c.items, c.speed, c.minigame);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Player().ScoreNode, 10000 + c.items + c.speed + c.minigame);
        EXPECT_EQ(Texts(*screen), std::vector<std::string>(c.rows.size(), "-")) << "nothing shows at first";
        EXPECT_TRUE(screen->GetOkButton()->IsPaused());
        // Half a second, half a second per row, and one more second. For five rows that is 4 s, or
        // 256 frames.
        Play(0.5f + 0.5f * static_cast<float>(c.rows.size()) + 1.0f);
        EXPECT_EQ(Texts(*screen), c.rows);
        EXPECT_FALSE(screen->GetOkButton()->IsPaused());
        // The rows stand 40 px apart from y -90.
        for (std::size_t i = 0; i < screen->GetRows().size(); ++i) {
            EXPECT_FLOAT_EQ(screen->GetRows()[i].score->GetY(), -90.0f + 40.0f * static_cast<float>(i));
            ASSERT_NE(screen->GetRows()[i].caption, nullptr);
            EXPECT_FLOAT_EQ(screen->GetRows()[i].caption->GetY(), screen->GetRows()[i].score->GetY());
        }
        screen->OnCommand("Exit");
        Frames(4);
        EXPECT_FALSE(ScoreScreenUp());
        EXPECT_NE(dynamic_cast<GlobalMapScreen*>(Manager().GetActiveScreen()), nullptr) << "the level went on";
        // Empties the screen stack and lets the kills take effect, so the next case opens its
        // level on a clean manager.
        while (CScreenEntity* top = Manager().GetActiveScreen()) {
            Manager().RemoveScreen(top);
            top->Kill();
        }
        Frames(2);
    }
}

TEST_F(ScoreScreenTest, ARowCountsInHundredthsOfItsScoreAndEndsOnTheExactValue) {
    LevelCompleteScreen* screen = Win(150, 50, 0);
    ASSERT_NE(screen, nullptr);
    const TextEntity* items = screen->GetRows()[0].score;
    const TextEntity* speed = screen->GetRows()[1].score;
    // What each row shows, frame by frame, while it is shown.
    std::vector<int> itemSteps, speedSteps;
    // Three seconds of frames. A value is recorded only when the shown number changes, so each
    // entry is one step of the count.
    for (int i = 0; i < 3 * 64; ++i) {
        Frame();
        if (!items->IsHidden() && (itemSteps.empty() || itemSteps.back() != std::stoi(items->GetText()))) {
            itemSteps.push_back(std::stoi(items->GetText()));
        }
        if (!speed->IsHidden() && (speedSteps.empty() || speedSteps.back() != std::stoi(speed->GetText()))) {
            speedSteps.push_back(std::stoi(speed->GetText()));
        }
    }
    ASSERT_GE(itemSteps.size(), 30u) << "it counts, not jumps";
    EXPECT_LE(itemSteps.front(), 2);
    EXPECT_EQ(itemSteps.back(), 150);
    EXPECT_EQ(itemSteps[itemSteps.size() - 2], 99) << "1, 2, ... 99, then the score";
    for (std::size_t i = 1; i < itemSteps.size(); ++i) {
        EXPECT_GT(itemSteps[i], itemSteps[i - 1]);
    }
    // The speed score is under 100, so it stays at 0 and then jumps to 50.
    EXPECT_EQ(speedSteps, (std::vector<int>{0, 50})) << "a score under 100 shows 0 until its end";
}

TEST_F(ScoreScreenTest, AClickShowsEveryFinalNumberAtOnceAndWakesTheOkButtonOnce) {
    LevelCompleteScreen* screen = Win(1500, 1000, 0);
    ASSERT_NE(screen, nullptr);
    // At 0.6 s the rows are still counting, so the click lands mid-count.
    Play(0.6f);
    MouseDown();
    Frame();
    MouseUp();
    Frame();
    // The click jumps straight to the final values: 1500 + 1000 = 2500, and 10000 + 2500 = 12500.
    // The screen then stops being skippable, so a later click has nothing left to cut short.
    EXPECT_EQ(Texts(*screen), (std::vector<std::string>{"1500", "1000", "2500", "12500"}));
    EXPECT_FALSE(screen->IsSkippable());
    EXPECT_FALSE(screen->GetOkButton()->IsPaused());
    Play(2.0f);
    EXPECT_EQ(Texts(*screen), (std::vector<std::string>{"1500", "1000", "2500", "12500"})) << "no count restarts";
    EXPECT_FALSE(screen->IsClosed()) << "only OK leaves";
}

// Each case checks whether the ceremony runs and which medals the player owns afterwards. A medal
// the file does not list still gets its ceremony but is never added.
TEST_F(ScoreScreenTest, AMedalIsAwardedWithItsCeremonyOnlyWhenDrawnAndNotOwned) {
    const struct {
        const char* what;
        std::string attributes;
        std::set<int> owned;
        bool ceremony;
        std::set<int> after;
    } kCases[] = {
        {"probability 1, a new medal", R"( MedalAddingProbability="1" MedalToAdd="2")", {1}, true, {1, 2}},
        {"probability 1, owned already", R"( MedalAddingProbability="1" MedalToAdd="2")", {2}, false, {2}},
        {"probability 0", R"( MedalAddingProbability="0" MedalToAdd="2")", {}, false, {}},
        {"a medal the file does not list", R"( MedalAddingProbability="1" MedalToAdd="9")", {}, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Three seeds per case, so the outcome cannot hinge on one particular random draw.
        for (int seed = 1; seed <= 3; ++seed) {
            Orb().Random_Seed(seed);
            // Restored before every run, since a win can add a medal.
            Player().medals = c.owned;
            LevelCompleteScreen* screen = Win(500, 0, 0, c.attributes);
            ASSERT_NE(screen, nullptr);
            screen->OnCommand("Exit");
            Frame();
            if (!c.ceremony) {
                EXPECT_FALSE(ScoreScreenUp()) << "closed at once";
            } else {
                ASSERT_TRUE(ScoreScreenUp());
                EXPECT_TRUE(screen->IsCeremonyRunning());
                EXPECT_EQ(engine->sounds.back(), "OnRewarding");
                // This first space comes before the board is ready and must be ignored. Only the
                // space after the 4.2 s wait closes the screen.
                PressKey(ORBK_SPACE);
                Frame();
                ReleaseKey(ORBK_SPACE);
                Frame();
                EXPECT_TRUE(ScoreScreenUp()) << "the board cannot be dismissed before it is ready";
                Play(4.2f);
                EXPECT_TRUE(screen->IsBoardReady());
                PressKey(ORBK_SPACE);
                Frame();
                ReleaseKey(ORBK_SPACE);
                Frames(2);
                EXPECT_FALSE(ScoreScreenUp());
            }
            EXPECT_EQ(Player().medals, c.after);
            while (CScreenEntity* top = Manager().GetActiveScreen()) {
                Manager().RemoveScreen(top);
                top->Kill();
            }
            Frames(2);
        }
    }
}

}  // namespace
