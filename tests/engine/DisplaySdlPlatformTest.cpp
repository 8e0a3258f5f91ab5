// Under a real X server (Xvfb) without a window manager, where full screen is asked for but the window
// keeps its 800 x 600, and where the test then gives the window another size as a window manager
// would: the picture fills the window it really has, letterboxed, and the pointer maps through the same
// box. The window's pixels are read back from the X server, as the player would see them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/Orb.h"
#include "engine/backend/GraphicsDevice.h"
#include "engine/backend/Platform.h"

// Last: the X11 headers define names (None, Bool, Status) that the ones above use for their own.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr std::uint32_t kBackground = 0x404040u, kRed = 0xFF0000u, kGreen = 0x00FF00u;

ORB* g_orb = nullptr;
int g_frames = 0, g_stopAt = 0;

void FillRect(float x0, float y0, float x1, float y1, std::uint32_t rgb) {
    orbQuad q;
    q.tex = 0;
    q.blend = BLEND_DEFAULT;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i)
        q.v[i] = orbVertex{xs[i], ys[i], 0.5f, 0xFF000000u | rgb, 0, 0, 0, 0};
    g_orb->Gfx_RenderQuad(&q);
}

bool Frame() {
    return ++g_frames >= g_stopAt;
}

// Grey, with a red square in the top-left corner of the screen and a green one in the bottom-right.
bool Render() {
    if (!g_orb->Gfx_BeginScene())
        return false;
    g_orb->Gfx_Clear(0xFF000000u | kBackground);
    FillRect(0, 0, 40, 40, kRed);
    FillRect(760, 560, 800, 600, kGreen);
    g_orb->Gfx_EndScene();
    return false;
}

::testing::AssertionResult Near(std::uint32_t got, std::uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8) {
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 8) {
            char text[64];
            std::snprintf(text, sizeof text, "got %06X, want %06X", got, want);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

class DisplaySdlPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
        orb::backend::SetNextPlatform(orb::backend::MakeSdlPlatform());
        g_orb = orbCreate(ORB_VERSION);
        ASSERT_NE(g_orb, nullptr);
        g_orb->System_SetState(ORB_WINDOWED, false);  // the desktop's mode, which nothing grants here
        g_orb->System_SetState(ORB_USESOUND, false);
        g_orb->System_SetState(ORB_SHOWSPLASH, false);
        g_orb->System_SetState(ORB_HIDEMOUSE, false);
        g_orb->System_SetState(ORB_FRAMEFUNC, &Frame);
        g_orb->System_SetState(ORB_RENDERFUNC, &Render);
        ASSERT_TRUE(g_orb->System_Initiate()) << g_orb->System_GetErrorMessage();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        auto* window = static_cast<SDL_Window*>(g_orb->System_GetStateHwnd(ORB_HWND));
        ASSERT_TRUE(window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
        display_ = info.info.x11.display;
        window_ = info.info.x11.window;
    }
    void TearDown() override {
        if (g_orb)
            g_orb->Release();
        g_orb = nullptr;
    }

    void RunFrames(int frames) {
        XSync(display_, False);
        g_frames = 0;
        g_stopAt = frames;
        g_orb->System_Start();
        XSync(display_, False);
    }
    void WindowSize(int& w, int& h) const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, window_, &attributes);
        w = attributes.width;
        h = attributes.height;
    }
    std::uint32_t Pixel(int x, int y) const {
        XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0xDEADBEEFu;
        const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
        XDestroyImage(image);
        return pixel;
    }
    // The whole screen is seen in the box: both corners, and black bars around it.
    void ExpectPictureIn(const orb::backend::Letterbox& box) const {
        const int right = box.x + box.w - 1, bottom = box.y + box.h - 1;
        EXPECT_TRUE(Near(Pixel(box.x + 2, box.y + 2), kRed)) << "top-left corner";
        EXPECT_TRUE(Near(Pixel(right - 2, bottom - 2), kGreen)) << "bottom-right corner";
        EXPECT_TRUE(Near(Pixel(box.x + box.w / 2, box.y + box.h / 2), kBackground)) << "centre";
        if (box.x > 0) {
            EXPECT_TRUE(Near(Pixel(box.x / 2, box.y + box.h / 2), 0)) << "left bar";
            EXPECT_TRUE(Near(Pixel(right + 1 + box.x / 2, box.y + box.h / 2), 0)) << "right bar";
        }
    }

    Display* display_ = nullptr;
    Window window_ = 0;
};

TEST_F(DisplaySdlPlatform, FullScreenFillsTheWindowItReallyHasAndThePointerFollows) {
    RunFrames(3);
    int w = 0, h = 0;
    WindowSize(w, h);
    SCOPED_TRACE("window " + std::to_string(w) + " x " + std::to_string(h));
    ExpectPictureIn(orb::backend::ComputeLetterbox(w, h, 800, 600));

    // A window manager's choice: wider than 4:3, so the picture stands between two bars.
    XResizeWindow(display_, window_, 1000, 600);
    RunFrames(3);
    WindowSize(w, h);
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 600);
    ExpectPictureIn({100, 0, 800, 600});

    struct Case {
        int wx, wy;
        float x, y;
    };
    for (const Case& c : {Case{500, 300, 400, 300}, Case{120, 50, 20, 50}, Case{899, 599, 799, 599}}) {
        XWarpPointer(display_, None, window_, 0, 0, 0, 0, c.wx, c.wy);
        RunFrames(2);
        float x = -1, y = -1;
        g_orb->Input_GetMousePos(&x, &y);
        EXPECT_NEAR(x, c.x, 1.0f) << c.wx << "," << c.wy;
        EXPECT_NEAR(y, c.y, 1.0f) << c.wx << "," << c.wy;
    }
}

}  // namespace
