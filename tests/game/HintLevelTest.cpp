// The level's hints, tutorials and penalty on small scenes: the vase that fills before the hint button
// works, the petal burst over an object to find, the tutorial windows and their arrows, and the penalty
// clock that holds the level for two seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelFixture.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/AnimExEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/play/Hint.h"
#include "game/play/HintScreen.h"
#include "game/play/LevelScreen.h"
#include "game/play/PenaltyScreen.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/story/CPauseScreen.h"

using namespace KorbitFramework;

namespace {

// Fixture for a level opened on a small scene. Top<T> is null whenever the active screen is not a
// T, so an ASSERT_NE on it proves that the expected screen came up.
class HintLevelTest : public LevelFixture {
protected:
    // Two roses to find and a key kept from the hints.
    std::string Scene(const std::string& rootAttributes = {}) {
        std::string body = Unit(1, "Task");
        float x = 200;
        for (const char* name : {"r1", "r2", "key"}) {
            // x += 80 runs before each use, so the objects stand at x 280, 360 and 440.
            body += Object(1, name, x += 80, 300, 5);
        }
        body += Task("Roses", "And", {"r1", "r2"}) + Task("Key", "Or", {"key"}) +
                R"(<task_condition><finished_task name="Key"/><action type="IgnoreHinting" name=""/></task_condition>)";
        return WriteScene(body, rootAttributes);
    }
    template <typename T>
    T* Top() {
        return dynamic_cast<T*>(Manager().GetActiveScreen());
    }
    // Seconds of play, a frame at a time.
    void Play(float seconds) { Frames(static_cast<int>(std::lround(seconds * 64.0f))); }
    // False when any sparkle is hidden and also when there are none, so an empty list never counts
    // as shown.
    bool SparklesShown() const {
        for (const Blick* sparkle : level->GetSparkles()) {
            if (sparkle->IsHidden()) {
                return false;
            }
        }
        return !level->GetSparkles().empty();
    }
};

// The recharge left at opening, over 10 s, sets the rose's alpha to 1 minus left over
// kHintRecharge. Half a second before it runs out the button is still paused; half a second after,
// the button is live, the sparkles show and the water stands at kVaseY. Using the hint restarts
// the full recharge and hides the sparkles again.
TEST_F(HintLevelTest, TheVaseFillsForTwentyFiveSecondsThenAHintBurstsOverAnObjectToFind) {
    OpenLevel(Scene());
    ButtonExEntity* button = level->GetHintButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsPaused());
    EXPECT_FALSE(SparklesShown());
    // The vase began to fill with the scene (25 s); the rose grows clearer and the water rises meanwhile.
    const float left = level->GetRecharge();
    ASSERT_GT(left, 10.0f);
    EXPECT_NEAR(level->GetRose()->GetAlpha(), 1.0f - left / LevelScreen::kHintRecharge, 0.05f);
    Play(left - 0.5f);
    EXPECT_TRUE(button->IsPaused()) << "still filling";
    EXPECT_GT(level->GetWater()->GetY(), LevelScreen::kVaseY) << "the water is still rising";
    EXPECT_FALSE(SparklesShown());
    Play(1.0f);
    EXPECT_FALSE(button->IsPaused());
    EXPECT_TRUE(SparklesShown());
    EXPECT_FLOAT_EQ(level->GetWater()->GetY(), LevelScreen::kVaseY);
    EXPECT_NEAR(level->GetRose()->GetAlpha(), 1.0f, 0.02f);

    level->OnCommand("Hint");
    Hint* hint = level->GetHint();
    const std::string shown = level->GetPlayField()->GetLastHinted();
    EXPECT_TRUE(shown == "r1" || shown == "r2") << shown << ": the key is kept from the hints";
    const SceneObject* target = level->GetPlayField()->FindObject(shown);
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(hint->IsHidden());
    // The hint stands on the target's absolute scene position scaled by kSceneToScreen.
    EXPECT_FLOAT_EQ(hint->GetX(), target->GetAbsX() * SceneObject::kSceneToScreen);
    EXPECT_FLOAT_EQ(hint->GetY(), target->GetAbsY() * SceneObject::kSceneToScreen);
    EXPECT_FLOAT_EQ(level->GetRecharge(), LevelScreen::kHintRecharge);
    EXPECT_TRUE(button->IsPaused());
    EXPECT_FALSE(SparklesShown());

    // The petals burst out, settle on their ring and the flower turns a quarter.
    Play(2.0f);
    for (const AnimExEntity* petal : hint->GetPetals()) {
        EXPECT_NEAR(std::hypot(petal->GetX(), petal->GetY()), Hint::kPetalRadius, 5.5f);
    }
    EXPECT_NEAR(hint->GetAngle(), 1.5707964f, 0.05f);
    // A pick fades it within a second.
    level->OnAnswer("OnObjectClick", shown);
    Play(1.1f);
    EXPECT_FLOAT_EQ(hint->GetAlpha(), 0);
}

// Starting a minigame switches the button to skip mode with kSkipRecharge to wait: it is still
// paused after 59 s and ready by 60.5 s. Skipping the minigame leaves skip mode with an empty
// recharge, so the button is ready at once, the sparkles show and the rose is full.
TEST_F(HintLevelTest, TheHintButtonIsReadyAtOnceAfterAMinigameAndTheSkipButtonWaitsAMinute) {
    OpenLevel(Scene());
    level->OnAnswer("MiniGame", "data/MiniGames/Test.xml");
    Frames(2);
    ASSERT_NE(level->GetActiveMinigame(), nullptr);
    EXPECT_TRUE(level->IsSkipMode());
    EXPECT_NEAR(level->GetRecharge(), LevelScreen::kSkipRecharge, 0.05f);
    Play(59.0f);
    EXPECT_TRUE(level->GetHintButton()->IsPaused());
    Play(1.5f);
    EXPECT_FALSE(level->GetHintButton()->IsPaused());

    opened.back()->Answer("MiniGameSkip");
    Frames(20);
    EXPECT_FALSE(level->IsSkipMode());
    EXPECT_FLOAT_EQ(level->GetRecharge(), 0);
    EXPECT_FALSE(level->GetHintButton()->IsPaused());
    EXPECT_TRUE(SparklesShown());
    EXPECT_FLOAT_EQ(level->GetRose()->GetAlpha(), 1.0f);
}

// Two ShowHint answers queue two windows: the first shows at (450, 200) and pauses the panel while
// the other waits. OK on the first brings up the second; OK on the second and a second of frames
// return the level to the top with the panel running and the queue empty.
TEST_F(HintLevelTest, ATutorialWindowPointsAtItsPlacesAndHoldsThePanelUntilOk) {
    OpenLevel(Scene());
    level->OnAnswer("ShowHint", "ROSE_S/0x02190064");  // (100, 537), the bag
    level->OnAnswer("ShowHint", "BOOK_S/11141220/24576617");
    Frames(2);
    auto* first = Top<CHintScreen>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetMessage()->GetText(), "rose");
    EXPECT_FLOAT_EQ(first->GetWindow()->GetX(), 450);
    EXPECT_FLOAT_EQ(first->GetWindow()->GetY(), 200) << "away from the bag at the foot of the screen";
    EXPECT_TRUE(level->GetPanel()->IsPaused());
    EXPECT_EQ(level->GetQueuedTutorials(), 1u) << "one window at a time";

    first->OnCommand("OK");
    Frames(2);
    auto* second = Top<CHintScreen>();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetMessage()->GetText(), "book");
    second->OnCommand("OK");
    Frames(64);
    EXPECT_EQ(TopLevel(), level);
    EXPECT_FALSE(level->GetPanel()->IsPaused());
    EXPECT_EQ(level->GetQueuedTutorials(), 0u);
}

// ChooseWindowPlace always returns x 450, and a y of 200 or 300 that depends on the places given.
// PlanArrow starts the shaft 100 px from the window centre (450, 300), and the start plus
// (shaftScale * kShaftLength + kHeadLength) times the direction must reach the target.
TEST_F(HintLevelTest, TheTutorialWindowStandsAwayFromItsPlacesAndItsArrowsEndOnThem) {
    const struct {
        float x1, y1, x2, y2;
        float windowY;
    } kPlaces[] = {
        {100, 537, 0, 0, 200},      // the bag
        {100, 170, 617, 375, 200},  // the list of clues and the play field
        {125, 389, 25, 565, 200},   // the vase
        {100, 100, 100, 400, 300},  // as far from both places: the first wins
        {450, 100, 0, 0, 300},
    };
    for (const auto& p : kPlaces) {
        float cx = 0, cy = 0;
        CHintScreen::ChooseWindowPlace(p.x1, p.y1, p.x2, p.y2, cx, cy);
        EXPECT_FLOAT_EQ(cx, 450);
        EXPECT_FLOAT_EQ(cy, p.windowY) << p.x1 << "," << p.y1;
    }
    // Far targets: the shaft starts 100 px out from the window and meets the back of the head.
    for (const auto& [tx, ty] : {std::pair{100.0f, 537.0f}, {617.0f, 375.0f}, {25.0f, 565.0f}, {700.0f, 20.0f}}) {
        SCOPED_TRACE(std::to_string(tx) + "," + std::to_string(ty));
        const CHintScreen::Arrow arrow = CHintScreen::PlanArrow(450, 300, tx, ty);
        EXPECT_NEAR(std::hypot(arrow.startX - 450, arrow.startY - 300), 100.0f, 0.01f);
        ASSERT_GT(arrow.shaftScale, 0);
        const float dx = std::cos(arrow.rotation), dy = std::sin(arrow.rotation);
        const float length = arrow.shaftScale * CHintScreen::kShaftLength;
        EXPECT_NEAR(arrow.startX + (length + CHintScreen::kHeadLength) * dx, tx, 0.05f);
        EXPECT_NEAR(arrow.startY + (length + CHintScreen::kHeadLength) * dy, ty, 0.05f);
    }
    // A target nearer than the shaft's start gets only the head.
    EXPECT_FLOAT_EQ(CHintScreen::PlanArrow(450, 300, 450, 330).shaftScale, 0);
    EXPECT_FLOAT_EQ(CHintScreen::PlanArrow(450, 300, 380, 250).shaftScale, 0);
}

// AddTime of -60 opens the penalty screen, which pauses the level and hides the play field's
// cursor. After 64 frames the hand is at pi. The loop counts frames until the screen leaves the
// top, capped at 200, and 64 plus that count must be about 128, with the last angle near 2 pi.
TEST_F(HintLevelTest, ThePenaltyClockHoldsTheLevelForTwoSecondsWhileItsHandTurnsOnce) {
    OpenLevel(Scene());
    level->OnAnswer("AddTime", "-60");
    Frame();
    auto* penalty = Top<PenaltyScreen>();
    ASSERT_NE(penalty, nullptr);
    EXPECT_TRUE(level->IsPaused());
    EXPECT_TRUE(level->GetPlayField()->IsCursorHidden());
    Play(1.0f);
    ASSERT_EQ(Top<PenaltyScreen>(), penalty);
    EXPECT_NEAR(penalty->GetHandAngle(), 3.1415927f, 0.05f);
    EXPECT_TRUE(level->IsPaused());
    int frames = 0;
    float lastAngle = 0;
    while (Top<PenaltyScreen>() == penalty && frames < 200) {
        lastAngle = penalty->GetHandAngle();
        Frame();
        ++frames;
    }
    EXPECT_NEAR(64 + frames, 128, 2) << "two seconds in all";
    EXPECT_NEAR(lastAngle, 6.2831855f, 0.1f);
    EXPECT_FALSE(level->IsPaused());
    Play(2.0f);  // it fades out and goes
    for (CEntity* entity : Manager().GetEntities()) {
        EXPECT_EQ(dynamic_cast<PenaltyScreen*>(entity), nullptr);
    }
}

// When the pause screen covers a penalty, the penalty ends without resuming the level: 3 s later
// the level is still paused and no penalty screen is left.
TEST_F(HintLevelTest, APenaltyCoveredByThePauseLeavesTheResumingToThePause) {
    OpenLevel(Scene());
    level->OnAnswer("AddTime", "-60");
    Frame();
    ASSERT_NE(Top<PenaltyScreen>(), nullptr);
    level->OnCommand("Pause");
    Frame();
    ASSERT_NE(Top<CPauseScreen>(), nullptr);
    Play(3.0f);
    EXPECT_TRUE(level->IsPaused()) << "the penalty said nothing";
    for (CScreenEntity* screen : Manager().GetScreens()) {
        EXPECT_EQ(dynamic_cast<PenaltyScreen*>(screen), nullptr);
    }
}

}  // namespace
