#include "engine/GfxMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using orb::backend::BlendFactor;
using orb::backend::BlendState;
using orb::backend::ClipRect;

TEST(GfxMath, BlendBitsGiveFactorsColourOpAndDepthWrites) {
    struct Case {
        int mode;
        BlendState want;
    };
    const Case cases[] = {
        {BLEND_DEFAULT, {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, false, false}},
        {BLEND_DEFAULT_Z, {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, false, true}},
        {BLEND_COLORADD | BLEND_ALPHABLEND, {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, true, false}},
        {BLEND_ALPHAADD, {BlendFactor::SrcAlpha, BlendFactor::One, false, false}},
        {BLEND_COLORADD | BLEND_ALPHAADD | BLEND_ZWRITE, {BlendFactor::SrcAlpha, BlendFactor::One, true, true}},
        // Explicit: bits 1, 2 and 4 do not apply; no factor bit keeps the ordinary pair.
        {BLEND_EXPLICIT | 7, {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha, false, false}},
        {BLEND_EXPLICIT | BLEND_SRC_ONE | BLEND_DST_ONE, {BlendFactor::One, BlendFactor::One, false, false}},
        {BLEND_EXPLICIT | BLEND_SRC_ZERO | BLEND_DST_SRCCOLOR, {BlendFactor::Zero, BlendFactor::SrcColor}},
        {BLEND_EXPLICIT | BLEND_SRC_DESTCOLOR | BLEND_DST_ZERO, {BlendFactor::DestColor, BlendFactor::Zero}},
        {BLEND_EXPLICIT | BLEND_SRC_INVSRCALPHA | BLEND_DST_SRCALPHA,
         {BlendFactor::InvSrcAlpha, BlendFactor::SrcAlpha}},
        {BLEND_EXPLICIT | BLEND_SRC_INVDESTCOLOR | BLEND_DST_INVDESTCOLOR,
         {BlendFactor::InvDestColor, BlendFactor::InvDestColor}},
        {BLEND_EXPLICIT | BLEND_SRC_DESTALPHA | BLEND_DST_INVDESTALPHA,
         {BlendFactor::DestAlpha, BlendFactor::InvDestAlpha}},
        // The first set bit wins when several are set.
        {BLEND_EXPLICIT | BLEND_SRC_SRCCOLOR | BLEND_SRC_INVDESTALPHA | BLEND_DST_INVSRCCOLOR | BLEND_DST_DESTALPHA,
         {BlendFactor::SrcColor, BlendFactor::InvSrcColor}},
        // 0x100 and 0x80000 are no factor bits.
        {BLEND_EXPLICIT | 0x100 | 0x80000, {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orb::BlendStateFor(c.mode), c.want) << "mode 0x" << std::hex << c.mode;
    }
}

TEST(GfxMath, ClippingIsCutToTheTarget) {
    struct Case {
        int x, y, w, h;
        ClipRect want;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {0, 0, 800, 600}},        // w = 0: whole target
        {5, 5, 0, 40, {0, 0, 800, 600}},
        {-10, 0, 100, 50, {0, 0, 90, 50}},     // negative x shortens w
        {750, 0, 100, 50, {750, 0, 50, 50}},   // cut at the right edge
        {10, -20, 30, 100, {10, 0, 30, 80}},
        {700, 550, 200, 200, {700, 550, 100, 50}},
        {-50, 0, 40, 10, {0, 0, 0, 10}},       // wholly left of the target: nothing visible
        {900, 0, 40, 10, {800, 0, 0, 10}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orb::ClipToTarget(c.x, c.y, c.w, c.h, 800, 600), c.want) << c.x << "," << c.y << "," << c.w;
    }
}

TEST(GfxMath, MaskTransformScalesByTexelSpansAndSubtractsOffset) {
    // A 64x32 sprite rectangle on a 256x128 texture, masked by a 32x32 rectangle of a 64x64 mask.
    orbQuad q;
    q.v[0].tx = 0.0f, q.v[1].tx = 0.25f, q.v[2].ty = 0.25f, q.v[1].ty = 0.0f;
    q.v[0].tx2 = 0.0f, q.v[1].tx2 = 0.5f, q.v[2].ty2 = 0.5f, q.v[1].ty2 = 0.0f;
    q.tex2_ox = 0.1f;
    q.tex2_oy = -0.2f;
    auto t = orb::MaskTransformFor(q, 256, 128, 64, 64);
    EXPECT_FLOAT_EQ(t.sx, 2.0f);  // 64 main texels over 32 mask texels
    EXPECT_FLOAT_EQ(t.sy, 1.0f);  // 32 over 32
    EXPECT_FLOAT_EQ(t.ox, 0.1f);
    EXPECT_FLOAT_EQ(t.oy, -0.2f);

    q.tex2_sx = 4.0f;  // the extra divisor
    t = orb::MaskTransformFor(q, 256, 128, 64, 64);
    EXPECT_FLOAT_EQ(t.sx, 0.5f);

    // A quad whose mask coordinates do not span anything keeps scale 1 instead of dividing by 0.
    q.v[1].tx2 = 0.0f;
    t = orb::MaskTransformFor(q, 256, 128, 64, 64);
    EXPECT_TRUE(std::isfinite(t.sx));
    EXPECT_FLOAT_EQ(t.sx, 1.0f);
}

TEST(GfxMath, ViewTransformScalesAndRotatesAboutTheCentreThenShifts) {
    EXPECT_EQ(orb::ViewTransformFor(10, 20, 30, 40, 1.0f, 2.0f, 0.0f), orb::backend::Affine2D{});

    auto m = orb::ViewTransformFor(100, 50, 5, -5, 0.0f, 2.0f, 3.0f);
    float x = 0, y = 0;
    orb::Apply(m, 100, 50, x, y);  // the centre only moves by (dx, dy)
    EXPECT_FLOAT_EQ(x, 105.0f);
    EXPECT_FLOAT_EQ(y, 45.0f);
    orb::Apply(m, 110, 60, x, y);
    EXPECT_FLOAT_EQ(x, 125.0f);
    EXPECT_FLOAT_EQ(y, 75.0f);

    // A quarter turn: the rotation is by -rot, so (1, 0) from the centre goes to (0, -1).
    m = orb::ViewTransformFor(0, 0, 0, 0, std::numbers::pi_v<float> / 2, 1.0f, 1.0f);
    orb::Apply(m, 1, 0, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-6);
    EXPECT_NEAR(y, -1.0f, 1e-6);
}

TEST(GfxMath, LetterboxKeepsAspectAndMapsBack) {
    using orb::backend::ComputeLetterbox;
    auto box = ComputeLetterbox(800, 600, 800, 600);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.w, 800);
    box = ComputeLetterbox(1920, 1080, 800, 600);  // bars left and right
    EXPECT_EQ(box.w, 1440);
    EXPECT_EQ(box.h, 1080);
    EXPECT_EQ(box.x, 240);
    EXPECT_EQ(box.y, 0);
    box = ComputeLetterbox(800, 1000, 800, 600);  // bars top and bottom
    EXPECT_EQ(box.h, 600);
    EXPECT_EQ(box.y, 200);

    float lx = 0, ly = 0;
    box = ComputeLetterbox(1920, 1080, 800, 600);
    orb::backend::WindowToLogical(box, 800, 600, 240 + 720, 540, lx, ly);
    EXPECT_FLOAT_EQ(lx, 400.0f);
    EXPECT_FLOAT_EQ(ly, 300.0f);
    orb::backend::WindowToLogical(box, 800, 600, 100, 0, lx, ly);
    EXPECT_LT(lx, 0.0f);  // in the bar: outside the logical screen
}
