// The frame loop's timing rules, measured on the headless platform's fake clock.
#include <vector>

#include "engine/EngineFixture.h"

namespace orbtest {
namespace {

class FrameLoop : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform_->UseFakeClock(1000, 0);
        Initiate();
    }
};

TEST_F(FrameLoop, LongFramesAreClampedToTheFixedIntervalOrTenMilliseconds) {
    struct Case {
        int fps;
        std::uint32_t elapsedMs;
        float delta;
    };
    const Case cases[] = {
        {0, 16, 0.016f},   {0, 200, 0.2f},    {0, 201, 0.01f},  {0, 250, 0.01f},
        {300, 250, 0.003f}, {100, 16, 0.016f}, {100, 250, 0.01f}, {ORBFPS_VSYNC, 250, 0.01f},
    };
    for (const Case& c : cases) {
        orb_->System_SetState(ORB_FPS, c.fps);
        platform_->AdvanceClock(c.elapsedMs);
        float delta = -1;
        RunFrames(1, [&](int) {
            delta = orb_->Timer_GetDelta();
            return true;
        });
        EXPECT_FLOAT_EQ(delta, c.delta) << "fps " << c.fps << ", " << c.elapsedMs << " ms";
    }
}

TEST_F(FrameLoop, NeverRunsTwoFramesInOneMillisecond) {
    int reads = 0;
    platform_->OnClockRead([&] {
        if (++reads % 5 == 0) platform_->AdvanceClock(1);  // the clock moves only every fifth read
    });
    std::vector<float> deltas;
    RunFrames(6, [&](int) {
        deltas.push_back(orb_->Timer_GetDelta());
        return false;
    });
    ASSERT_EQ(deltas.size(), 6u);
    for (const float d : deltas) EXPECT_FLOAT_EQ(d, 0.001f);
    EXPECT_EQ(platform_->SleepCalls(), 0) << "no sleeping without a fixed interval";
}

TEST_F(FrameLoop, FixedIntervalSleepsOneMillisecondOnlyWhileMoreThanThreeRemain) {
    orb_->System_SetState(ORB_FPS, 100);  // 10 ms
    platform_->SetClockStep(1);
    std::vector<float> deltas;
    std::vector<int> sleeps;
    RunFrames(5, [&](int) {
        deltas.push_back(orb_->Timer_GetDelta());
        sleeps.push_back(platform_->SleepCalls());
        return false;
    });
    // Between two frames the loop reads the clock at +1, +3, +5 (sleeping after each, as 9, 7 and 5 ms
    // remain), then at +7, +8, +9 without sleeping, and runs the frame at +10.
    for (std::size_t i = 1; i < deltas.size(); ++i) {
        EXPECT_FLOAT_EQ(deltas[i], 0.010f) << "frame " << i;
        EXPECT_EQ(sleeps[i] - sleeps[i - 1], 3) << "frame " << i;
    }
}

TEST_F(FrameLoop, CountsFramesPerSecondAndRereadsThePowerStatus) {
    platform_->SetPowerStatus(80);
    std::vector<int> fps;
    std::vector<int> power;
    platform_->AdvanceClock(10);
    RunFrames(205, [&](int) {
        fps.push_back(orb_->Timer_GetFPS());
        power.push_back(orb_->System_GetState(ORB_POWERSTATUS));
        platform_->AdvanceClock(10);
        return false;
    });
    // Frame k (from 0) runs at +10(k+1) ms; the second closes when more than 1000 ms have passed.
    EXPECT_EQ(fps[99], 0);
    EXPECT_EQ(power[99], ORBPWR_UNSUPPORTED);  // read at start-up, before the test set it
    EXPECT_EQ(fps[100], 100);
    EXPECT_EQ(power[100], 80);
    EXPECT_EQ(fps[201], 100);
    EXPECT_NEAR(orb_->Timer_GetTime(), 205 * 0.01f, 1e-3f);
}

TEST_F(FrameLoop, FixedStepModeIgnoresTheClockAndNeverSleeps) {
    impl_->SetFixedDelta(0.02f);
    orb_->System_SetState(ORB_FPS, 60);  // the interval must not make it wait either
    std::vector<float> deltas;
    RunFrames(10, [&](int) {  // the fake clock never moves
        deltas.push_back(orb_->Timer_GetDelta());
        return false;
    });
    ASSERT_EQ(deltas.size(), 10u);
    for (const float d : deltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_EQ(platform_->SleepCalls(), 0);
    EXPECT_NEAR(orb_->Timer_GetTime(), 0.2f, 1e-5f);
}

TEST_F(FrameLoop, RenderFunctionFollowsEveryFrame) {
    platform_->SetClockStep(1);
    int frames = 0, renders = 0;
    hooks_.render = [&] {
        EXPECT_EQ(renders + 1, frames) << "render after its frame";
        ++renders;
        return false;
    };
    RunFrames(4, [&](int) {
        ++frames;
        return false;
    });
    EXPECT_EQ(renders, 3) << "the frame that ends the loop is not rendered";
}

}  // namespace
}  // namespace orbtest
