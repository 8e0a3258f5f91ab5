// Window events: closing with the exit question, the Alt+Enter toggle, focus and suspension, repaint,
// and a window that the window system gives another size than the one asked for.
#include "engine/EngineFixture.h"
#include "engine/backend/headless/HeadlessDevice.h"

namespace orbtest {
namespace {

using orb::backend::EventType;
using orb::backend::PlatformEvent;

class WindowEvents : public EngineTest {
protected:
    // The fake clock is installed before Initiate, so the engine starts with it in place, and
    // every test begins with a running device.
    void SetUp() override {
        EngineTest::SetUp();
        platform_->UseFakeClock(1000, 1);
        Initiate();
    }
    // Queues one platform event; vk and alt matter only for key events.
    void Push(EventType type, int vk = 0, bool alt = false) {
        PlatformEvent ev;
        ev.type = type;
        ev.vk = vk;
        ev.alt = alt;
        platform_->Push(ev);
    }
};

// Each way of closing asks the exit function exactly once. If the function allows it, the loop
// ends before any frame runs; if it vetoes, all three frames run. Alt+F4 is consumed by the engine
// and never shows as a held key.
TEST_F(WindowEvents, CloseBoxAndAltF4AskTheExitFunction) {
    struct Case {
        const char* name;
        EventType type;
        int vk;
        bool alt;
        bool allow;
    };
    const Case cases[] = {
        {"close box, vetoed", EventType::CloseRequest, 0, false, false},
        {"close box, allowed", EventType::CloseRequest, 0, false, true},
        {"Alt+F4, vetoed", EventType::KeyDown, ORBK_F4, true, false},
        {"Alt+F4, allowed", EventType::KeyDown, ORBK_F4, true, true},
    };
    for (const Case& c : cases) {
        int asked = 0;
        // The hook is replaced for each case and captures that case's allow flag and its own
        // counter.
        hooks_.exit = [&] {
            ++asked;
            return c.allow;
        };
        Push(c.type, c.vk, c.alt);
        int frames = 0;
        bool sawF4 = false;
        RunFrames(3, [&](int) {
            ++frames;
            sawF4 = sawF4 || orb_->Input_KeyDown(ORBK_F4);
            return false;
        });
        EXPECT_EQ(asked, 1) << c.name;
        EXPECT_EQ(frames, c.allow ? 0 : 3) << c.name;
        EXPECT_FALSE(sawF4) << c.name << ": Alt+F4 is not a key press for the game";
    }
}

TEST_F(WindowEvents, AltEnterTogglesUnlessTheBeforeFunctionSaysNo) {
    int before = 0, after = 0;
    bool allow = false;
    hooks_.beforeToggle = [&] {
        ++before;
        return allow;
    };
    hooks_.afterToggle = [&] {
        ++after;
        return true;
    };
    // The fixture starts windowed, so the first allowed toggle goes to full screen.
    ASSERT_TRUE(orb_->System_GetState(ORB_WINDOWED));

    Push(EventType::KeyDown, ORBK_ENTER, true);
    // The before function vetoes here, so the after function is not called and the mode stays as
    // it was.
    RunFrames(1, [](int) { return false; });
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(orb_->System_GetState(ORB_WINDOWED));

    allow = true;
    Push(EventType::KeyDown, ORBK_ENTER, true);
    // This starts true so the check below proves the frame ran and saw Enter released. The
    // toggle's key press is not passed on to the game.
    bool enterSeen = true;
    RunFrames(1, [&](int) {
        enterSeen = orb_->Input_KeyDown(ORBK_ENTER);
        return false;
    });
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(orb_->System_GetState(ORB_WINDOWED));
    EXPECT_FALSE(platform_->Windowed()) << "the window went to desktop full screen";
    EXPECT_FALSE(enterSeen);

    // allow is still true, so toggling back goes ahead and the after function runs a second time.
    Push(EventType::KeyDown, ORBK_ENTER, true);
    RunFrames(1, [](int) { return false; });
    EXPECT_TRUE(platform_->Windowed());
    EXPECT_EQ(after, 2);
}

TEST_F(WindowEvents, ModeChangeRunsTheRestoreCallback) {
    int restores = 0;
    hooks_.restore = [&] {
        ++restores;
        return true;
    };
    // The first call really changes the mode, so the restore function runs once.
    orb_->System_SetState(ORB_WINDOWED, false);
    orb_->System_SetState(ORB_WINDOWED, false);  // no change, no restore
    EXPECT_EQ(restores, 1);
    orb_->System_SetState(ORB_FPS, 300);  // neither side of it is vertical sync: nothing to restore
    EXPECT_EQ(restores, 1);
    // Moving to vertical sync changes the mode, so the restore function runs a second time.
    orb_->System_SetState(ORB_FPS, ORBFPS_VSYNC);
    EXPECT_EQ(restores, 2);
}

TEST_F(WindowEvents, LosingFocusSuspendsFramesUnlessToldNotTo) {
    // The test runs once with suspending and once without. Hooks and the poll callback are set
    // again in each pass so the counters start fresh.
    for (const bool dontSuspend : {false, true}) {
        orb_->System_SetState(ORB_DONTSUSPEND, dontSuspend);
        int lost = 0, gained = 0, polls = 0, framesWhileInactive = 0;
        bool inactive = false;
        hooks_.focusLost = [&] {
            ++lost;
            inactive = true;
            return false;
        };
        hooks_.focusGain = [&] {
            ++gained;
            inactive = false;
            return false;
        };
        // On the 50th empty poll the focus is given back, and the frame function's return value
        // then ends the run.
        platform_->OnEmptyPoll([&] {
            if (++polls == 50)
                Push(EventType::FocusGained);
        });
        Push(EventType::FocusLost);
        const int sleepsBefore = platform_->SleepCalls();
        RunFrames(1000, [&](int) {
            if (inactive)
                ++framesWhileInactive;
            return gained > 0;  // run until focus is back
        });
        // The callback is removed so it cannot fire in the next pass.
        platform_->OnEmptyPoll(nullptr);
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(gained, 1);
        if (dontSuspend) {
            EXPECT_GT(framesWhileInactive, 0);
        } else {
            EXPECT_EQ(framesWhileInactive, 0);
            // While suspended, the loop keeps polling and sleeps between polls, so 50 polls should
            // give at least 40 sleeps.
            EXPECT_GE(platform_->SleepCalls() - sleepsBefore, 40) << "an idle loop sleeps";
        }
    }
}

// The cursor is hidden while the window is active, since ORB_HIDEMOUSE defaults to true, and shown
// while focus is lost. The fifth empty poll samples the cursor and gives the focus back.
TEST_F(WindowEvents, HiddenCursorFollowsActivity) {
    Push(EventType::FocusLost);
    bool visibleWhileActive = true, visibleWhileInactive = false;
    int polls = 0;
    platform_->OnEmptyPoll([&] {
        if (++polls == 5) {
            visibleWhileInactive = platform_->CursorVisible();
            Push(EventType::FocusGained);
        }
    });
    RunFrames(1, [&](int) {
        visibleWhileActive = platform_->CursorVisible();
        return false;
    });
    EXPECT_FALSE(visibleWhileActive);
    EXPECT_TRUE(visibleWhileInactive);
}

TEST_F(WindowEvents, ExposeRepaintsThroughTheRenderFunction) {
    int renders = 0;
    hooks_.render = [&] {
        ++renders;
        return false;
    };
    // Losing focus first suspends the frames, but the expose still calls the render function once.
    // The close request at the third empty poll ends the loop before any frame runs.
    Push(EventType::FocusLost);
    Push(EventType::Expose);
    int polls = 0;
    platform_->OnEmptyPoll([&] {
        if (++polls == 3)
            Push(EventType::CloseRequest);
    });
    RunFrames(5, [](int) { return false; });
    EXPECT_EQ(renders, 1) << "one repaint while suspended, no frames";
}

// The window system may give the window another size than asked: a full screen without a window
// manager stays 800 x 600, a desktop gives its own mode. Every frame the picture is letterboxed into
// what the window really has, and the pointer maps back through the same box.
TEST_F(WindowEvents, ThePictureAndThePointerFollowTheSizeTheWindowReallyHas) {
    struct Case {
        int w, h;
        int boxX, boxY, boxW, boxH;
        float wx, wy, lx, ly;
    };
    // Worked case 1920 x 1080: the scale is the smaller of 1920 / 800 = 2.4 and 1080 / 600 = 1.8.
    // That makes the box 1440 x 1080 at x = (1920 - 1440) / 2 = 240. The pointer at (960, 540)
    // then maps to ((960 - 240) / 1.8, 540 / 1.8) = (400, 300). A pointer in a black bar clamps to
    // the screen's edge, so x = 50 at 1000 wide gives 0.
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600, 799, 599, 799, 599},       {1000, 600, 100, 0, 800, 600, 500, 300, 400, 300},
        {1000, 600, 100, 0, 800, 600, 50, 300, 0, 300},  // in the black bar: the screen's edge
        {1600, 1200, 0, 0, 1600, 1200, 1598, 1198, 799, 599}, {1920, 1080, 240, 0, 1440, 1080, 960, 540, 400, 300},
        {800, 800, 0, 100, 800, 600, 400, 100, 400, 0},
    };
    // The presented box can only be read from the headless device, so the cast must succeed.
    auto* device = dynamic_cast<orb::backend::HeadlessDevice*>(impl_->GfxDevice());
    ASSERT_NE(device, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        platform_->SetDrawableSize(c.w, c.h);
        PlatformEvent move;
        move.type = EventType::MouseMove;
        move.x = c.wx;
        move.y = c.wy;
        platform_->Push(move);
        float x = -1, y = -1;
        // Each frame begins and ends a scene so the device presents, and records, the box for the
        // current size.
        RunFrames(1, [&](int) {
            orb_->Gfx_BeginScene();
            orb_->Gfx_EndScene();
            orb_->Input_GetMousePos(&x, &y);
            return false;
        });
        const orb::backend::Letterbox box = device->PresentedBox();
        EXPECT_EQ(box.x, c.boxX);
        EXPECT_EQ(box.y, c.boxY);
        EXPECT_EQ(box.w, c.boxW);
        EXPECT_EQ(box.h, c.boxH);
        EXPECT_FLOAT_EQ(x, c.lx);
        EXPECT_FLOAT_EQ(y, c.ly);
    }
    // The other way: the engine puts the system cursor on a screen point in the window's pixels.
    platform_->SetDrawableSize(1000, 600);
    // A 1000 x 600 window has the box offset by 100 at scale 1, so the screen point (400, 300)
    // warps to (500, 300).
    orb_->Input_SetMousePos(400, 300);
    EXPECT_FLOAT_EQ(platform_->WarpX(), 500);
    EXPECT_FLOAT_EQ(platform_->WarpY(), 300);
}

// A platform quit ends the loop at once: no frame runs and the exit function is never asked.
TEST_F(WindowEvents, PlatformQuitEndsTheLoopWithoutAsking) {
    int asked = 0;
    hooks_.exit = [&] {
        ++asked;
        return false;
    };
    Push(EventType::Quit);
    int frames = 0;
    RunFrames(3, [&](int) {
        ++frames;
        return false;
    });
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace orbtest
