// The carousel's moves on the shared timer: when each starts, what it does to its target, when its
// effector goes, and what it returns.
#include <gtest/gtest.h>

#include <functional>

#include "FrameworkFixture.h"
#include "game/GameManager.h"
#include "game/story/Transitions.h"

using namespace KorbitFramework;

namespace {

class TransitionsTest : public FrameworkFixture {
protected:
    // The timer is shared across tests, so moves still queued by one test are cleared before the
    // next test starts.
    ~TransitionsTest() override { GameManager::Instance().GetTimer().Clear(); }

    // Each target starts at (-400, 300), where no slide begins, so any move before its start
    // shows.
    CEntity* Target() {
        auto* target = new CEntity;
        target->SetPosition(-400, 300);
        Manager().Add(target);
        return target;
    }
    // Frames until the shared timer has run `seconds` (it counts from the first frame).
    void RunTo(float seconds) {
        // clock_ follows the timer's time frame by frame. The loop stops at the last whole frame
        // that does not pass seconds.
        while (clock_ + kDt <= seconds) {
            Frame();
            clock_ += kDt;
        }
    }
    float clock_ = 0;
};

// Each slide is queued 0.5 s ahead and returns 0.5 plus half its effector's life. SlideToCentre,
// whose effector goes after 2 s, returns 1.5, and the others return 2.5.
TEST_F(TransitionsTest, SlidesMoveXAtTheCarouselsHeightAndReturnTheNextStart) {
    struct Case {
        const char* name;
        float (*slide)(CEntity*, float);
        float fromX, toX, fromScale, toScale, killedAfter;
    };
    const Case cases[] = {
        {"SlideFromFar", SlideFromFar, 1437, 800, 0.3809375f, 0.3809375f, 4},
        {"SlideToCentre", SlideToCentre, 800, 400, 0.3809375f, 0.61f, 2},
        {"SlideFromCentre", SlideFromCentre, 400, 0, 0.61f, 0.3809375f, 4},
        {"SlideAway", SlideAway, 0, -400, 0.3809375f, 0.3809375f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEntity* target = Target();
        // clock_ carries on from the previous case, so each start is counted from the timer's
        // current time.
        const float start = clock_ + 0.5f;
        EXPECT_FLOAT_EQ(c.slide(target, 0.5f), 0.5f + c.killedAfter / 2);
        RunTo(start - 0.1f);
        EXPECT_FLOAT_EQ(target->GetX(), -400) << "nothing before its time";
        EXPECT_FLOAT_EQ(target->GetY(), 300);
        RunTo(start + 0.05f);
        // y jumps to the carousel's height of 320 at the start, while x moves over about a second.
        EXPECT_FLOAT_EQ(target->GetY(), 320) << "y at once";
        RunTo(start + 0.5f);
        EXPECT_NEAR(target->GetX(), (c.fromX + c.toX) / 2, 25);
        RunTo(start + 1.1f);
        EXPECT_FLOAT_EQ(target->GetX(), c.toX);
        EXPECT_NEAR(target->GetScaleX(), c.toScale, 1e-5);
        ASSERT_EQ(target->GetChildren().size(), 1u);
        RunTo(start + c.killedAfter - 0.1f);
        EXPECT_EQ(target->GetChildren().size(), 1u);
        RunTo(start + c.killedAfter + 0.1f);
        EXPECT_TRUE(target->GetChildren().empty()) << "its effector is gone";
        target->Kill();
    }
}

TEST_F(TransitionsTest, FadesRunOverTheirDurationFromTheTargetsOpacityOfThen) {
    CEntity* target = Target();
    // A 0.5 s fade delayed by 0.5 s returns 1.0, the time it ends. Halfway through, at 0.75 s,
    // alpha is about 0.5.
    EXPECT_FLOAT_EQ(TimedFadeIn(target, 0.5f, 0.5f), 1.0f);
    RunTo(0.75f);
    EXPECT_NEAR(target->GetAlpha(), 0.5f, 0.05f);
    RunTo(1.1f);
    EXPECT_FLOAT_EQ(target->GetAlpha(), 1);
    // Fading out from 0.6 with no delay over 1 s gives alpha 0.3 halfway: half the opacity at its
    // start, not half of 1.
    target->SetAlpha(0.6f);
    EXPECT_FLOAT_EQ(TimedFadeOut(target, 0, 1), 1.0f);
    RunTo(1.6f);
    EXPECT_NEAR(target->GetAlpha(), 0.3f, 0.05f);
    RunTo(2.2f);
    EXPECT_FLOAT_EQ(target->GetAlpha(), 0);
    RunTo(3.2f);
    EXPECT_TRUE(target->GetChildren().empty()) << "killed after twice the duration";
}

}  // namespace
