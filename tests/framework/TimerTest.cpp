/*
 * Checks CTimer and DelayedCalls. A CTimer reports each event to its listener as OnTimer(timer id,
 * event id), and Recorder stores these as id * 100 + event, so event 2 of timer 7 is 702. The
 * fixture's timer has id 7, must have a parent to run, starts paused, and plays its events at
 * 0.25, 0.5 and 1 s when it is resumed and updated by hand. The DelayedCalls tests cover calls
 * that run once their delay is used up, calls scheduled from inside a call, and Clear inside a
 * pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/effects/CTimer.h"
#include "framework/effects/DelayedCalls.h"
#include "framework/screens/CTimerListener.h"

using namespace KorbitFramework;

namespace {

class Recorder : public CTimerListener {
public:
    // Multiplying by 100 keeps the timer id and the event id apart as long as events stay below
    // 100.
    void OnTimer(int timerId, int eventId) override { fired.push_back(timerId * 100 + eventId); }
    std::vector<int> fired;
};

class TimerTest : public FrameworkFixture {
protected:
    // A timer under an owner, with events 1 at 0.25 s, 2 at 0.5 s and 3 at 1 s.
    CTimer& MakeTimer(int mode) {
        timer.SetParent(&owner);
        // The mode is a public field and is set directly.
        timer.mode = mode;
        timer.AddEvent(1, 0.25f);
        timer.AddEvent(2, 0.5f);
        timer.AddEvent(3, 1.0f);
        return timer;
    }
    // Updates the timer directly (it is not in the entity manager) while it runs.
    void Run(int updates, float dt) {
        // Updating stops once the timer pauses, so the number of updates caps the run and a
        // stopped timer is not updated again.
        for (int i = 0; i < updates && !timer.IsPaused(); ++i) {
            timer.Update(dt);
        }
    }

    Recorder listener;
    CEntity owner;
    // Declared after listener and owner, so it is built after them and destroyed before them.
    CTimer timer{7, &listener};
};

}  // namespace

TEST_F(TimerTest, EventsFireInOrderForEveryMode) {
    struct Case {
        int mode;
        int updates;
        std::vector<int> fired;
        bool pausedAtEnd;
    };
    const std::vector<Case> cases = {
        {2, 20, {701, 702, 703}, true},
        {CTimer::kReverse, 20, {703, 702, 701}, true},
        {CTimer::kLoop, 8, {701, 702, 703, 701, 702}, false},
        {CTimer::kPingPong, 11, {701, 702, 703, 703, 702, 701, 701}, false},
    };
    for (const Case& c : cases) {
        Recorder fresh;
        CTimer t(7, &fresh);
        t.SetParent(&owner);
        t.mode = c.mode;
        t.AddEvent(1, 0.25f);
        t.AddEvent(2, 0.5f);
        t.AddEvent(3, 1.0f);
        // A new timer is paused until Resume.
        EXPECT_TRUE(t.IsPaused());
        t.Resume();
        for (int i = 0; i < c.updates && !t.IsPaused(); ++i) {
            t.Update(0.25f);
        }
        EXPECT_EQ(fresh.fired, c.fired) << "mode " << c.mode;
        EXPECT_EQ(t.IsPaused(), c.pausedAtEnd) << "mode " << c.mode;
    }
}

TEST_F(TimerTest, AtMostOneEventPerUpdate) {
    MakeTimer(2);
    // Event 4 sits just after the 1 s event.
    timer.AddEvent(4, 1.0f + 1e-4f);
    timer.Resume();
    // One 0.6 s step passes events 1 and 2, yet only 701 fires.
    Run(1, 0.6f);
    EXPECT_EQ(listener.fired, std::vector<int>{701});
    Run(1, 0.6f);  // past every event and the end: one more fires, and the timer stops
    EXPECT_EQ(listener.fired, (std::vector<int>{701, 702}));
    EXPECT_TRUE(timer.IsPaused());
}

// Two 0.25 s steps fire 701 and 702; Resume sets the time back to zero, so the same two fire
// again.
TEST_F(TimerTest, ResumeRestartsFromTheBeginning) {
    MakeTimer(2);
    timer.Resume();
    Run(2, 0.25f);
    timer.Resume();
    Run(2, 0.25f);
    EXPECT_EQ(listener.fired, (std::vector<int>{701, 702, 701, 702}));
}

TEST_F(TimerTest, AnEventAtTheSameTimeReplacesTheEarlierOne) {
    MakeTimer(2);
    // Event 9 at 0.5 s takes the place of event 2, so 709 fires where 702 would have.
    timer.AddEvent(9, 0.5f);
    timer.Resume();
    Run(10, 0.25f);
    EXPECT_EQ(listener.fired, (std::vector<int>{701, 709, 703}));
}

TEST_F(TimerTest, SetTimeJumpsToTheNextEvent) {
    MakeTimer(2);
    timer.Resume();
    timer.SetTime(0.4f);
    // From 0.4 s one 0.1 s step reaches the 0.5 s event, so 702 fires and 701 is skipped.
    Run(1, 0.1f);
    EXPECT_EQ(listener.fired, std::vector<int>{702});
    timer.SetTime(5);  // clamped to the duration; every event is earlier: the last one is next
    EXPECT_EQ(timer.GetTime(), 1.0f);

    timer.mode = CTimer::kReverse;
    listener.fired.clear();
    timer.SetTime(0.6f);  // reversed: the last event at or before 0.6 s
    // Running backwards from 0.6 s, a 0.125 s step to 0.475 s passes the 0.5 s event and fires
    // 702.
    timer.Update(0.125f);
    EXPECT_EQ(listener.fired, std::vector<int>{702});
}

// Without a parent, Resume leaves the timer paused and Update fires nothing, even for an event at
// 0 s.
TEST_F(TimerTest, WithoutAParentNothingRuns) {
    CTimer orphan(1, &listener);
    orphan.AddEvent(1, 0);
    orphan.Resume();
    EXPECT_TRUE(orphan.IsPaused());
    orphan.Update(1);
    EXPECT_TRUE(listener.fired.empty());
}

// ---- DelayedCalls ---------------------------------------------------------------------------

TEST(GameTimer, RunsCallsWhenTheirDelayIsUsedUp) {
    DelayedCalls timer;
    std::vector<std::string> ran;
    timer.Schedule(0.5f, [&] { ran.push_back("late"); });
    timer.Schedule(0.25f, [&] { ran.push_back("early"); });
    timer.Schedule(0.25f, [&] { ran.push_back("early too"); });
    // After 0.125 s no delay is used up; the second 0.125 s finishes both 0.25 s calls, which run
    // in the order they were scheduled.
    timer.Update(0.125f);
    EXPECT_TRUE(ran.empty());
    timer.Update(0.125f);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "early too"}));
    timer.Update(0.25f);
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "early too", "late"}));
    EXPECT_TRUE(timer.IsEmpty());
}

TEST(GameTimer, CallsScheduledByACallJoinTheSamePass) {
    DelayedCalls timer;
    std::vector<std::string> ran;
    timer.Schedule(0, [&] {
        ran.push_back("first");
        timer.Schedule(0, [&] { ran.push_back("at once"); });
        timer.Schedule(0.25f, [&] { ran.push_back("later"); });
    });
    timer.Schedule(1, [&] { ran.push_back("last"); });
    timer.Update(0.125f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "at once"}));
    timer.Update(0.125f);  // "later" lost 0.125 s in the pass that scheduled it
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "at once", "later"}));
    EXPECT_EQ(timer.GetPendingCount(), 1u);
}

// Clear drops "dropped" and ends the pass; the call scheduled after Clear waits for the next
// update.
TEST(GameTimer, ClearInsideACallEndsThePass) {
    DelayedCalls timer;
    std::vector<std::string> ran;
    timer.Schedule(0, [&] {
        ran.push_back("clearing");
        timer.Clear();
        timer.Schedule(0, [&] { ran.push_back("after clear"); });
    });
    timer.Schedule(0, [&] { ran.push_back("dropped"); });
    timer.Update(0.1f);
    EXPECT_EQ(ran, std::vector<std::string>{"clearing"});
    // What the call scheduled after clearing survives and runs in the next update.
    timer.Update(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"clearing", "after clear"}));
    EXPECT_TRUE(timer.IsEmpty());
}
