/*
 * Tests the two key-driven effectors on a CEntity. CAnimationEffector sets a property to values
 * interpolated between keys (track, time, value) in one of several play modes. AnimationEffectorEx
 * adds a rate to the current value instead, so changes made from outside are kept. The fixture
 * attaches an effector to a target entity, and Run copies the manager's rule of skipping paused
 * effectors. The track numbers that drive each property are listed in TracksDriveTheirProperties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/effects/CAnimationEffector.h"

using namespace KorbitFramework;

namespace {

class AnimationEffectorTest : public FrameworkFixture {
protected:
    AnimationEffectorTest() { effector.SetParent(&target); }

    // Updates the effector directly, as the manager would: only while it is not paused.
    void Run(int updates, float dt) {
        // Stops once the effector pauses itself, so fewer than `updates` calls may happen.
        for (int i = 0; i < updates && !effector.IsPaused(); ++i) {
            effector.Update(dt);
        }
    }
    // x after each of the updates (an update the paused effector does not get repeats the value).
    std::vector<float> Trace(int updates, float dt) {
        std::vector<float> xs;
        for (int i = 0; i < updates; ++i) {
            Run(1, dt);
            xs.push_back(target.GetX());
        }
        return xs;
    }

    CEntity target;
    CAnimationEffector effector;
};

using V = std::vector<float>;

}  // namespace

TEST_F(AnimationEffectorTest, OpacityRampPlaysOnceAndStops) {
    effector.AddKey(4, 0, 0);
    effector.AddKey(4, 1, 1);
    EXPECT_TRUE(effector.IsPaused());  // nothing happens before Start
    effector.Start();
    EXPECT_FALSE(effector.IsPaused());
    // Alpha keys 0 at 0 s and 1 at 1 s: two 0.25 s updates reach 0.5 s, which is alpha 0.5.
    Run(2, 0.25f);
    EXPECT_EQ(target.GetAlpha(), 0.5f);
    Run(2, 0.25f);
    EXPECT_EQ(target.GetAlpha(), 1);
    Run(1, 0.25f);  // passing the end
    EXPECT_EQ(target.GetAlpha(), 1);
    EXPECT_TRUE(effector.IsPaused());
}

TEST_F(AnimationEffectorTest, EveryModeHitsTheKeyValuesExactly) {
    struct Case {
        int mode;
        float startX;
        V trace;
        bool pausedAtEnd;
    };
    // The traces show each mode. Mode 2 plays forward once. Mode 1 plays backward once, starting
    // at 100. Mode 4 loops forward, jumping from 100 back to 0. Modes 8 and 12 bounce, holding
    // each end for one update. Mode 9 bounces starting backward. Mode 5 loops backward.
    const std::vector<Case> cases = {
        {2, 0, {25, 50, 75, 100, 100, 100}, true},
        {1, 100, {75, 50, 25, 0, 0, 0}, true},
        {4, 0, {25, 50, 75, 100, 0, 25}, false},
        {8, 0, {25, 50, 75, 100, 100, 75, 50, 25, 0, 0, 25}, false},
        {12, 0, {25, 50, 75, 100, 100, 75, 50, 25, 0, 0, 25}, false},
        {9, 100, {75, 50, 25, 0, 0, 25, 50, 75, 100, 100, 75}, false},
        {5, 100, {75, 50, 25, 0, 100, 75}, false},
    };
    for (const Case& c : cases) {
        CEntity t;
        CAnimationEffector e;
        e.SetParent(&t);
        e.AddKey(1, 0, 0);
        e.AddKey(1, 1, 100);
        e.mode = c.mode;
        e.Start();
        EXPECT_EQ(t.GetX(), c.startX) << "mode " << c.mode;
        V trace;
        for (std::size_t i = 0; i < c.trace.size(); ++i) {
            if (!e.IsPaused()) {
                e.Update(0.25f);
            }
            trace.push_back(t.GetX());
        }
        EXPECT_EQ(trace, c.trace) << "mode " << c.mode;
        EXPECT_EQ(e.IsPaused(), c.pausedAtEnd) << "mode " << c.mode;
    }
}

TEST_F(AnimationEffectorTest, TracksDriveTheirProperties) {
    struct Case {
        int track;
        std::function<bool(const CEntity&)> changed;
    };
    const std::vector<Case> cases = {
        {1, [](const CEntity& e) { return e.GetX() == 0.5f && e.GetY() == 0; }},
        {2, [](const CEntity& e) { return e.GetY() == 0.5f && e.GetX() == 0; }},
        {3, [](const CEntity& e) { return e.GetAngle() == 0.5f; }},
        {4, [](const CEntity& e) { return e.GetAlpha() == 0.5f; }},
        {5, [](const CEntity& e) { return e.GetScaleX() == 0.5f && e.GetScaleY() == 0.5f; }},
        {6, [](const CEntity& e) { return e.GetScaleX() == 0.5f && e.GetScaleY() == 1; }},
        {7, [](const CEntity& e) { return e.GetScaleY() == 0.5f && e.GetScaleX() == 1; }},
    };
    for (const Case& c : cases) {
        CEntity t;
        CAnimationEffector e;
        e.SetParent(&t);
        e.AddKey(c.track, 0, 0.5f);
        // Keys at time 0 take effect in Start itself, so the check comes before any Update.
        e.AddKey(0, 0, 9);  // outside 1..7: ignored
        e.AddKey(8, 0, 9);
        e.Start();
        EXPECT_TRUE(c.changed(t)) << "track " << c.track;
    }
}

TEST_F(AnimationEffectorTest, LateFirstKeyIsAppliedAtStartAndHeldUntilItsTime) {
    effector.AddKey(4, 2, 0.5f);
    effector.AddKey(4, 3, 1);
    effector.Start();
    // Start applies the first key even though its time is 2 s.
    EXPECT_EQ(target.GetAlpha(), 0.5f);
    target.SetAlpha(0.1f);
    Run(3, 0.5f);
    EXPECT_EQ(target.GetAlpha(), 0.1f);  // nothing touches it before 2 s
    Run(2, 0.5f);
    // Five updates make 2.5 s, halfway from 0.5 at 2 s to 1 at 3 s, giving 0.75.
    EXPECT_EQ(target.GetAlpha(), 0.75f);
}

TEST_F(AnimationEffectorTest, KeyAtTheSameTimeReplacesTheEarlierOne) {
    effector.AddKey(1, 0, 0);
    effector.AddKey(1, 1, 10);
    effector.AddKey(1, 1, 20);
    effector.Start();
    Run(10, 0.5f);
    EXPECT_EQ(target.GetX(), 20);
}

TEST_F(AnimationEffectorTest, ClearKeysKeepsTheDuration) {
    effector.AddKey(1, 0, 0);
    effector.AddKey(1, 5, 50);
    effector.ClearKeys();
    effector.AddKey(1, 0, 0);
    effector.AddKey(1, 1, 100);
    effector.Start();
    EXPECT_EQ(Trace(7, 1), (V{100, 100, 100, 100, 100, 100, 100}));
    EXPECT_TRUE(effector.IsPaused());
    // The duration stays at 5 s after ClearKeys, so seven 1 s updates are needed to pass the end
    // and pause the effector.
    EXPECT_EQ(effector.GetDuration(), 5);
    effector.Start();
    EXPECT_EQ(Trace(5, 1), (V{100, 100, 100, 100, 100}));
    EXPECT_FALSE(effector.IsPaused());  // still "playing" the empty rest up to 5 s
}

TEST_F(AnimationEffectorTest, OneKeyPerTrackPerUpdate) {
    effector.AddKey(1, 0, 0);
    effector.AddKey(1, 0.1f, 10);
    effector.AddKey(1, 0.2f, 20);
    effector.AddKey(1, 1.0f, 100);
    effector.Start();
    // At 0.5 s both the 0.1 s and 0.2 s keys are past, but each update advances only one key, so x
    // reads 10 and then 20.
    EXPECT_EQ(Trace(2, 0.5f), (V{10, 20}));
}

TEST_F(AnimationEffectorTest, KeyReachedExactlyIsPassedAtOnce) {
    effector.AddKey(1, 0, 0);
    effector.AddKey(1, 0.5f, 50);
    effector.AddKey(1, 1, 0);
    effector.Start();
    // At exactly 0.5 s the peak key is passed and shown as 50, and 1 s reaches the key value 0.
    EXPECT_EQ(Trace(2, 0.5f), (V{50, 0}));  // the peak is a key: the way down starts from it
}

TEST_F(AnimationEffectorTest, WithoutAParentNothingStarts) {
    CAnimationEffector orphan;
    orphan.AddKey(1, 0, 5);
    orphan.Start();
    // Start does nothing without a parent, so the effector stays paused.
    EXPECT_TRUE(orphan.IsPaused());
    orphan.Update(1);  // harmless
}

// ---- AnimationEffectorEx --------------------------------------------------------------------------

TEST_F(AnimationEffectorTest, RateEffectorKeepsOutsideChangesAndEndsExactly) {
    // The first update after Start adds nothing. Each later update adds 100/s times 0.25. The
    // +1000 made from outside is kept, and the last update sets x to the final key value 100.
    AnimationEffectorEx ex;
    ex.SetParent(&target);
    ex.AddKey(1, 0, 0);
    ex.AddKey(1, 1, 100);
    ex.AddKey(6, 0, 9);  // outside 1..5: ignored
    ex.Update(0.25f);    // not started: nothing
    EXPECT_EQ(target.GetX(), 0);
    ex.Start();
    V xs;
    for (int i = 0; i < 6; ++i) {
        ex.Update(0.25f);
        xs.push_back(target.GetX());
        if (i == 2) {
            target.SetX(target.GetX() + 1000);
        }
    }
    EXPECT_EQ(xs, (V{0, 25, 50, 1075, 1100, 100}));
    EXPECT_TRUE(ex.IsPaused());
    EXPECT_EQ(target.GetScaleX(), 1);
}

TEST_F(AnimationEffectorTest, RateEffectorLoopGoesOnFromWhereItIs) {
    AnimationEffectorEx ex;
    ex.SetParent(&target);
    ex.AddKey(1, 0, 0);
    ex.AddKey(1, 1, 100);
    ex.SetMode(AnimationEffectorEx::kLoop);
    ex.Start();
    V xs;
    for (int i = 0; i < 9; ++i) {
        ex.Update(0.25f);
        xs.push_back(target.GetX());
    }
    // After reaching 100 the loop holds for two updates and then climbs on from 100 instead of
    // going back to 0.
    EXPECT_EQ(xs, (V{0, 25, 50, 75, 100, 100, 100, 125, 150}));
    EXPECT_FALSE(ex.IsPaused());
}

TEST_F(AnimationEffectorTest, RateEffectorScalesFromTheLargerScale) {
    AnimationEffectorEx ex;
    ex.SetParent(&target);
    ex.AddKey(5, 0, 1);
    ex.AddKey(5, 1, 2);
    target.SetScaleY(3);
    ex.Start();
    ex.Update(0.25f);
    ex.Update(0.25f);
    // Track 5 starts both scales from the larger one, 3. The second update adds 1/s times 0.25.
    EXPECT_EQ(target.GetScaleX(), 3.25f);
    EXPECT_EQ(target.GetScaleY(), 3.25f);
}
