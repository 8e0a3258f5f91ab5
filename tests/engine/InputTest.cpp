// Per-frame input state built from platform events: the key table, last key and character, the mouse,
// the wheel, modifier flags and the event queue.
#include <vector>

#include "engine/EngineFixture.h"

namespace orbtest {
namespace {

using orb::backend::EventType;
using orb::backend::PlatformEvent;

// The fake clock is installed after the base setup and before Initiate, so the engine starts on a
// predictable clock.
class Input : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform_->UseFakeClock(1000, 1);
        Initiate();
    }
    // Runs one frame per batch; batch i is delivered just before frame i; check(i) runs inside it.
    void RunBatches(const std::vector<std::vector<PlatformEvent>>& batches, const std::function<void(int)>& check) {
        // Batch 0 is pushed before the frames begin, so frame 0 already sees it.
        for (const PlatformEvent& ev : batches[0])
            platform_->Push(ev);
        // Within frame i, the check runs first and batch i+1 is pushed afterwards, so every frame
        // observes exactly the events queued before it.
        RunFrames(static_cast<int>(batches.size()), [&](int i) {
            check(i);
            // The last frame pushes nothing; with 4 batches, frames 0 to 2 push batches 1 to 3 and
            // frame 3 only checks.
            if (i + 1 < static_cast<int>(batches.size()))
                for (const PlatformEvent& ev : batches[i + 1])
                    platform_->Push(ev);
            return false;
        });
    }
    // Builds a keyboard event; the fields not set here keep their default values.
    static PlatformEvent Key(EventType type, int vk, bool repeat = false) {
        PlatformEvent ev;
        ev.type = type;
        ev.vk = vk;
        ev.repeat = repeat;
        return ev;
    }
    // The mouse button goes into the same vk field as a key code, which is why the tests query
    // buttons through the key functions (Input_KeyDown(ORBK_LBUTTON)).
    static PlatformEvent Mouse(EventType type, int button, float x, float y, bool repeat = false) {
        PlatformEvent ev;
        ev.type = type;
        ev.vk = button;
        ev.x = x;
        ev.y = y;
        ev.repeat = repeat;
        return ev;
    }
    // A text event carries only the character; the engine attaches it to the preceding key press.
    static PlatformEvent Text(int chr) {
        PlatformEvent ev;
        ev.type = EventType::Text;
        ev.chr = chr;
        return ev;
    }
};

// Frame 0 sees the press (down, last key A), and frame 1 sees the repeat (not down, last key still
// A). Frame 2 has no events, so the last key reads 0. Frame 3 sees the release (up, not down).
TEST_F(Input, HeldKeyIsDownForOneFrameAndRepeatsOnlySetTheLastKey) {
    struct Seen {
        bool down, up;
        int key;
    };
    std::vector<Seen> seen;
    RunBatches({{Key(EventType::KeyDown, ORBK_A)},
                {Key(EventType::KeyDown, ORBK_A, true)},
                {},
                {Key(EventType::KeyUp, ORBK_A)}},
               [&](int) {
                   // All three values are sampled inside the frame, before the per-frame state is
                   // cleared.
                   seen.push_back({orb_->Input_KeyDown(ORBK_A), orb_->Input_KeyUp(ORBK_A), orb_->Input_GetKey()});
               });
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].down);
    EXPECT_EQ(seen[0].key, ORBK_A);
    EXPECT_FALSE(seen[1].down) << "auto-repeat does not press again";
    EXPECT_EQ(seen[1].key, ORBK_A) << "but it is the last key";
    EXPECT_FALSE(seen[2].down);
    EXPECT_EQ(seen[2].key, 0) << "cleared after each frame";
    EXPECT_TRUE(seen[3].up);
    EXPECT_FALSE(seen[3].down);
}

// A press that reached the engine as an event (a script's "down left") holds the button until its release,
// whatever the device says.
TEST_F(Input, AMouseButtonIsHeldFromItsPressToItsRelease) {
    std::vector<bool> held;
    // A mouse move between the press and the release does not end the hold, so the state reads
    // true, true, false, false across the four frames.
    RunBatches({{Mouse(EventType::MouseDown, ORBK_LBUTTON, 10, 10)},
                {Mouse(EventType::MouseMove, 0, 20, 20)},
                {Mouse(EventType::MouseUp, ORBK_LBUTTON, 20, 20)},
                {}},
               [&](int) { held.push_back(orb_->Input_GetKeyState(ORBK_LBUTTON)); });
    EXPECT_EQ(held, (std::vector<bool>{true, true, false, false}));
}

TEST_F(Input, PressAndReleaseBetweenFramesReportBoth) {
    bool down = false, up = false;
    // The press and the release arrive in one batch before a single frame, and both edge flags
    // must survive into that frame.
    RunBatches({{Key(EventType::KeyDown, ORBK_SPACE), Key(EventType::KeyUp, ORBK_SPACE)}}, [&](int) {
        down = orb_->Input_KeyDown(ORBK_SPACE);
        up = orb_->Input_KeyUp(ORBK_SPACE);
    });
    EXPECT_TRUE(down);
    EXPECT_TRUE(up);
}

TEST_F(Input, TextBecomesTheCharacterOfItsKey) {
    int chr = -1;
    orbInputEvent ev;
    bool gotEvent = false;
    // The Text event follows the A press and is merged into that press's event; Enter is queued
    // last and becomes the last key.
    RunBatches({{Key(EventType::KeyDown, ORBK_A), Text('a'), Key(EventType::KeyDown, ORBK_ENTER)}}, [&](int) {
        // Only the first queued event is read, so ev describes the A press.
        gotEvent = orb_->Input_GetEvent(&ev);
        chr = orb_->Input_GetChar();
    });
    ASSERT_TRUE(gotEvent);
    EXPECT_EQ(ev.key, ORBK_A);
    EXPECT_EQ(ev.chr, 'a');
    EXPECT_EQ(chr, 0) << "Enter came last and the platform gave it no character here";
}

// The second press carries the repeat flag. Unlike keyboard auto-repeat, it still counts as a
// fresh press.
TEST_F(Input, DoubleClickPressesAgainWithTheRepeatFlag) {
    std::vector<orbInputEvent> events;
    bool down = false;
    RunBatches({{Mouse(EventType::MouseDown, ORBK_LBUTTON, 10, 10), Mouse(EventType::MouseUp, ORBK_LBUTTON, 10, 10)},
                {Mouse(EventType::MouseDown, ORBK_LBUTTON, 10, 10, true)}},
               [&](int i) {
                   // Only frame 1 drains the queue. Exactly one event is expected, so frame 0's
                   // press and release must not remain queued into frame 1.
                   if (i == 1) {
                       down = orb_->Input_KeyDown(ORBK_LBUTTON);
                       orbInputEvent ev;
                       while (orb_->Input_GetEvent(&ev))
                           events.push_back(ev);
                   }
               });
    EXPECT_TRUE(down);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, ORBINP_MBUTTONDOWN);
    EXPECT_EQ(events[0].flags & ORBINP_REPEAT, ORBINP_REPEAT);
    // This is read after the run has ended; a mouse press leaves the last key at 0 here.
    EXPECT_EQ(orb_->Input_GetKey(), 0);
}

TEST_F(Input, MousePositionIsClampedToTheScreenAndKept) {
    struct Case {
        float x, y, ex, ey;
    };
    // The clamps imply a 799 by 599 limit: 900 becomes 799 and 650 becomes 599. Negative values
    // become 0, and fractional positions inside the screen are kept as they are.
    const Case cases[] = {{900, 300, 799, 300}, {-5, -1.5f, 0, 0}, {400, 650, 400, 599}, {12.5f, 7.25f, 12.5f, 7.25f}};
    for (const Case& c : cases) {
        // The variables start at -1, so a frame in which GetMousePos writes nothing would show up.
        float x = -1, y = -1;
        // The second, empty batch checks that the position is kept when no further move arrives.
        RunBatches({{Mouse(EventType::MouseMove, 0, c.x, c.y)}, {}}, [&](int) { orb_->Input_GetMousePos(&x, &y); });
        EXPECT_FLOAT_EQ(x, c.ex) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(y, c.ey) << c.x << "," << c.y;
    }
}

// The platform reports the pointer outside the client area, yet the mouse counts as over while the
// button is held. It stops counting once the release in frame 2 ends the capture.
TEST_F(Input, ButtonReleaseTakesTheStoredPositionAndMouseOverFollowsCapture) {
    platform_->SetMouseInClient(false);
    std::vector<bool> over;
    orbInputEvent up{};
    RunBatches({{Mouse(EventType::MouseMove, 0, 100, 100), Mouse(EventType::MouseDown, ORBK_LBUTTON, 100, 100)},
                {},
                {Mouse(EventType::MouseUp, ORBK_LBUTTON, 500, 500)},
                {}},
               [&](int i) {
                   over.push_back(orb_->Input_IsMouseOver());
                   if (i == 2) {
                       // Draining the queue leaves the last event in up, which is the button
                       // release.
                       while (orb_->Input_GetEvent(&up)) {
                       }
                   }
               });
    EXPECT_EQ(over, (std::vector<bool>{true, true, false, false})) << "captured while the button is held";
    EXPECT_FALSE(platform_->Captured());
    EXPECT_EQ(up.type, ORBINP_MBUTTONUP);
    // The release event reports the stored 100,100 and not the 500,500 carried by the MouseUp
    // event.
    EXPECT_FLOAT_EQ(up.x, 100);
    EXPECT_FLOAT_EQ(up.y, 100);
}

TEST_F(Input, WheelStepsAddUpWithinAFrame) {
    PlatformEvent w1, w2;
    w1.type = w2.type = EventType::MouseWheel;
    w1.wheel = 1;
    w2.wheel = 2;
    std::vector<int> sums;
    // Steps within one frame add up (1 + 2 = 3), and the sum reads 0 in the next frame, which has
    // no wheel events.
    RunBatches({{w1, w2}, {}}, [&](int) { sums.push_back(orb_->Input_GetMouseWheel()); });
    EXPECT_EQ(sums, (std::vector<int>{3, 0}));
}

TEST_F(Input, EventsCarryModifierAndLockFlags) {
    // Modifiers and locks are set as device state rather than sent as events, yet they still
    // appear in the event flags.
    platform_->SetKeyHeld(ORBK_SHIFT, true);
    platform_->SetKeyHeld(ORBK_CTRL, true);
    platform_->SetLocks(ORBINP_CAPSLOCK | ORBINP_NUMLOCK);
    orbInputEvent ev{};
    bool got = false, held = false;
    RunBatches({{Key(EventType::KeyDown, ORBK_B, true)}}, [&](int) {
        got = orb_->Input_GetEvent(&ev);
        held = orb_->Input_GetKeyState(ORBK_SHIFT);
    });
    ASSERT_TRUE(got);
    // The flags combine the held Shift and Ctrl, the two locks, and the repeat bit from the event
    // itself.
    EXPECT_EQ(ev.flags, ORBINP_SHIFT | ORBINP_CTRL | ORBINP_CAPSLOCK | ORBINP_NUMLOCK | ORBINP_REPEAT);
    EXPECT_FLOAT_EQ(ev.x, 0) << "keyboard events carry the stored mouse position";
    EXPECT_TRUE(held);
}

TEST_F(Input, KeyNamesFollowTheTable) {
    struct Case {
        int key;
        const char* name;
    };
    const Case cases[] = {
        {0, "?"},
        {1, "Left Mouse Button"},
        {3, "?"},
        {13, "Enter"},
        {20, "Caps Lock"},
        {33, "Page Up"},
        {40, "Down Arrow"},
        {48, "0"},
        {57, "9"},
        {65, "A"},
        {90, "Z"},
        {93, "Application"},
        {96, "NumPad 0"},
        {105, "NumPad 9"},
        {108, "?"},
        {111, "Divide"},
        {112, "F1"},
        {123, "F12"},
        {124, "?"},
        {145, "Scroll Lock"},
        {186, "Semicolon"},
        {192, "Grave"},
        {219, "Left bracket"},
        {222, "Apostrophe"},
        {255, "?"},
        {-1, "?"},
        {256, "?"},
    };
    // Unnamed codes inside the table (0, 3, 108, 124, 255) and codes outside it (-1, 256) all give
    // "?".
    for (const Case& c : cases)
        EXPECT_STREQ(orb_->Input_GetKeyName(c.key), c.name) << c.key;
}

}  // namespace
}  // namespace orbtest
