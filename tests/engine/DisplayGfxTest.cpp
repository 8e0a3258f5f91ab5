// Under a real X server (Xvfb): one known frame drawn through the SDL platform and the OpenGL device,
// checked pixel by pixel in the engine's read-back and in a System_Snapshot BMP.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Orb.h"
#include "engine/OrbImpl.h"
#include "engine/backend/Platform.h"

namespace {

constexpr std::uint32_t kBackground = 0xFF404040u;

orbQuad Rect(float x0, float y0, float x1, float y1, std::uint32_t col, int blend, HTEXTURE tex = 0) {
    orbQuad q;
    q.tex = tex;
    q.blend = blend;
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        q.v[i] = orbVertex{xs[i], ys[i], 0.5f, col, us[i], vs[i], us[i], vs[i]};
    return q;
}

HTEXTURE Solid(ORB* orb, int w, int h, const std::vector<std::uint32_t>& px) {
    HTEXTURE tex = orb->Texture_Create(w, h);
    std::uint32_t* p = orb->Texture_Lock(tex, false);
    if (p) {
        std::copy(px.begin(), px.end(), p);
        orb->Texture_Unlock(tex);
    }
    return tex;
}

// Channel-wise comparison with a rounding tolerance.
::testing::AssertionResult Near(std::uint32_t got, std::uint32_t want, int tol = 2) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int g = static_cast<int>((got >> shift) & 0xFF), w = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(g - w) > tol)
            return ::testing::AssertionFailure()
                   << std::hex << "got 0x" << (got & 0xFFFFFF) << " want 0x" << (want & 0xFFFFFF);
    }
    return ::testing::AssertionSuccess();
}

class DisplayGfx : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
        orb::backend::SetNextPlatform(orb::backend::MakeSdlPlatform());
        orb_ = orbCreate(ORB_VERSION);
        ASSERT_NE(orb_, nullptr);
        orb_->System_SetState(ORB_WINDOWED, true);
        orb_->System_SetState(ORB_USESOUND, false);
        orb_->System_SetState(ORB_SHOWSPLASH, false);
        orb_->System_SetState(ORB_TEXTUREFILTER, false);
        ASSERT_TRUE(orb_->System_Initiate()) << orb_->System_GetErrorMessage();
    }
    void TearDown() override {
        if (orb_)
            orb_->Release();
    }
    std::uint32_t At(int x, int y) const { return frame_[static_cast<std::size_t>(y) * 800 + x]; }
    void DrawAndCheckKnownFrame();

    ORB* orb_ = nullptr;
    std::vector<std::uint32_t> frame_;
};

void DisplayGfx::DrawAndCheckKnownFrame() {
    ORB* o = orb_;
    const HTEXTURE grey = Solid(o, 2, 2, std::vector<std::uint32_t>(4, 0xFF808080u));
    const HTEXTURE navy = Solid(o, 2, 2, std::vector<std::uint32_t>(4, 0xFF204060u));
    const HTEXTURE white = Solid(o, 2, 2, std::vector<std::uint32_t>(4, 0xFFFFFFFFu));
    const HTEXTURE halfMask = Solid(o, 2, 1, {0xFFFFFFFFu, 0x00FFFFFFu});  // left opaque, right transparent

    // A 16x16 target: blue, with a red top half.
    const HTARGET target = o->Target_Create(16, 16, false);
    ASSERT_NE(target, 0u);
    ASSERT_TRUE(o->Gfx_BeginScene(target));
    o->Gfx_Clear(0xFF0000FFu);
    orbQuad q = Rect(0, 0, 16, 8, 0xFFFF0000u, BLEND_DEFAULT);
    o->Gfx_RenderQuad(&q);
    o->Gfx_EndScene();

    ASSERT_TRUE(o->Gfx_BeginScene(0));
    o->Gfx_Clear(kBackground);
    // Alpha blend, additive, colour add, colour multiply.
    q = Rect(10, 10, 50, 50, 0x80FF0000u, BLEND_DEFAULT);
    o->Gfx_RenderQuad(&q);
    q = Rect(60, 10, 100, 50, 0x80FF0000u, BLEND_COLORMUL | BLEND_ALPHAADD);
    o->Gfx_RenderQuad(&q);
    q = Rect(110, 10, 150, 50, 0xFF101010u, BLEND_COLORADD | BLEND_ALPHABLEND, navy);
    o->Gfx_RenderQuad(&q);
    q = Rect(160, 10, 200, 50, 0xFFFF8000u, BLEND_DEFAULT, grey);
    o->Gfx_RenderQuad(&q);
    // Untextured with colour add: the vertex colour alone.
    q = Rect(210, 10, 250, 50, 0xFF00FF00u, BLEND_COLORADD | BLEND_ALPHABLEND);
    o->Gfx_RenderQuad(&q);

    // Mask: left half of the quad through, right half gone.
    q = Rect(10, 100, 50, 120, 0xFFFF0000u, BLEND_DEFAULT, white);
    q.tex2 = halfMask;
    o->Gfx_RenderQuad(&q);
    o->Gfx_SetClipping();  // flushes: the next offset must not apply to the quad above
    // The same mask shifted by half its width: the opaque texel covers the right half, and the
    // left half reads the clamped edge texel.
    q = Rect(60, 100, 100, 120, 0xFFFF0000u, BLEND_DEFAULT, white);
    q.tex2 = halfMask;
    q.tex2_ox = 0.5f;
    o->Gfx_RenderQuad(&q);

    // Clipping to x 300..320.
    o->Gfx_SetClipping(300, 10, 20, 20);
    q = Rect(290, 0, 340, 50, 0xFF00FF00u, BLEND_DEFAULT);
    o->Gfx_RenderQuad(&q);
    o->Gfx_SetClipping();

    // Alpha test at 1/255 under "source one, destination zero": alpha 0 leaves the background,
    // alpha 1/255 overwrites it.
    const int overwrite = BLEND_EXPLICIT | BLEND_SRC_ONE | BLEND_DST_ZERO;
    q = Rect(10, 200, 50, 240, 0x00FFFFFFu, overwrite);
    o->Gfx_RenderQuad(&q);
    q = Rect(60, 200, 100, 240, 0x01FFFFFFu, overwrite);
    o->Gfx_RenderQuad(&q);

    // The target's texture, the right way up; a line; a view transform shifting a quad.
    q = Rect(400, 400, 416, 416, 0xFFFFFFFFu, BLEND_DEFAULT, o->Target_GetTexture(target));
    o->Gfx_RenderQuad(&q);
    o->Gfx_RenderLine(10, 500.5f, 100, 500.5f, 0xFFFFFF00u);
    o->Gfx_SetTransform(0, 0, 100, 0, 0, 1, 1);
    q = Rect(500, 400, 510, 410, 0xFF00FFFFu, BLEND_DEFAULT);
    o->Gfx_RenderQuad(&q);
    o->Gfx_SetTransform();
    o->Gfx_EndScene();

    int w = 0, h = 0;
    ASSERT_TRUE(static_cast<ORB_Impl*>(o)->GfxReadFrame(frame_, w, h));
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 600);

    EXPECT_TRUE(Near(At(5, 5), kBackground));
    EXPECT_TRUE(Near(At(30, 30), 0xA02020u));   // 0.5 red + 0.5 grey
    EXPECT_TRUE(Near(At(80, 30), 0xC04040u));   // grey + 0.5 red
    EXPECT_TRUE(Near(At(130, 30), 0x305070u));  // texture + vertex colour
    EXPECT_TRUE(Near(At(180, 30), 0x804000u));  // texture x vertex colour
    EXPECT_TRUE(Near(At(230, 30), 0x00FF00u));

    EXPECT_TRUE(Near(At(20, 110), 0xFF0000u));
    EXPECT_TRUE(Near(At(40, 110), kBackground));
    EXPECT_TRUE(Near(At(70, 110), 0xFF0000u));
    EXPECT_TRUE(Near(At(90, 110), 0xFF0000u));

    EXPECT_TRUE(Near(At(305, 15), 0x00FF00u));
    EXPECT_TRUE(Near(At(319, 29), 0x00FF00u));
    EXPECT_TRUE(Near(At(295, 15), kBackground));
    EXPECT_TRUE(Near(At(320, 15), kBackground));
    EXPECT_TRUE(Near(At(305, 35), kBackground));

    EXPECT_TRUE(Near(At(30, 220), kBackground));
    EXPECT_TRUE(Near(At(80, 220), 0xFFFFFFu));

    EXPECT_TRUE(Near(At(405, 402), 0xFF0000u));  // top half of the target is red
    EXPECT_TRUE(Near(At(405, 412), 0x0000FFu));
    EXPECT_TRUE(Near(At(50, 500), 0xFFFF00u));
    EXPECT_TRUE(Near(At(605, 405), 0x00FFFFu));
    EXPECT_TRUE(Near(At(505, 405), kBackground));

    // The snapshot file holds the same frame, top row first after decoding.
    const auto path = std::filesystem::temp_directory_path() / ("gfx-shot-" + std::to_string(::getpid()) + ".bmp");
    o->System_Snapshot(path.string().c_str());
    int bw = 0, bh = 0, n = 0;
    unsigned char* bmp = stbi_load(path.string().c_str(), &bw, &bh, &n, 3);
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(bw, 800);
    EXPECT_EQ(bh, 600);
    auto bmpAt = [&](int x, int y) {
        const unsigned char* p = bmp + (static_cast<std::size_t>(y) * bw + x) * 3;
        return static_cast<std::uint32_t>((p[0] << 16) | (p[1] << 8) | p[2]);
    };
    EXPECT_TRUE(Near(bmpAt(405, 402), 0xFF0000u));
    EXPECT_TRUE(Near(bmpAt(130, 30), 0x305070u));
    stbi_image_free(bmp);
    std::filesystem::remove(path);
    o->Target_Free(target);
}

TEST_F(DisplayGfx, KnownFrameInAWindow) {
    DrawAndCheckKnownFrame();
}

// Desktop full screen: the logical frame is drawn off screen and scaled into the larger drawable;
// read-backs still see the 800x600 frame. The switch also goes through the device restore.
TEST_F(DisplayGfx, KnownFrameInFullScreen) {
    static int restores = 0;
    restores = 0;
    orb_->System_SetState(ORB_GFXRESTOREFUNC, [] { return ++restores > 0; });
    orb_->System_SetState(ORB_WINDOWED, false);
    EXPECT_EQ(restores, 1);
    DrawAndCheckKnownFrame();
}

}  // namespace
