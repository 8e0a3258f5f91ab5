/*
 * Tests how orbSprite turns its texture rectangle, hot spot, flips, scale, rotation and mask
 * settings into the vertices of one drawn quad. SetUp creates a 64 x 32 texture that most tests
 * cut their sprite from. Each test renders through the fixture's Draw, which records the batches
 * sent to the device, and then checks positions, texture coordinates, colours and the mask
 * transform. ExpectCorners compares the four vertices in the order top-left, top-right,
 * bottom-right, bottom-left, within 1e-3.
 */
#include "engine/helpers/orbSprite.h"

#include <array>
#include <cmath>
#include <numbers>

#include "HelperFixture.h"

namespace {

using Corners = std::array<std::array<float, 2>, 4>;

void ExpectCorners(const orbVertex* v, const Corners& expected) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, expected[i][0], 1e-3) << "corner " << i;
        EXPECT_NEAR(v[i].y, expected[i][1], 1e-3) << "corner " << i;
    }
}

class SpriteTest : public HelperFixture {
protected:
    void SetUp() override {
        HelperFixture::SetUp();
        // The size checks matter because every expected texture coordinate below divides pixels by
        // 64 or 32.
        tex = orb->Texture_Create(64, 32);
        ASSERT_EQ(orb->Texture_GetWidth(tex), 64);
        ASSERT_EQ(orb->Texture_GetHeight(tex), 32);
    }
    // One quad drawn by the call; its vertices.
    std::vector<orbVertex> DrawOne(const std::function<void()>& draw) {
        const auto& batches = Draw(draw);
        EXPECT_EQ(batches.size(), 1u);
        // With no batch this returns four default vertices, so callers that index v[0] to v[3]
        // stay in range after the failed EXPECT.
        return batches.empty() ? std::vector<orbVertex>(4) : batches[0].vertices;
    }
    HTEXTURE tex = 0;
};

TEST_F(SpriteTest, RenderPutsTheHotSpotOnThePoint) {
    orbSprite s(tex, 16, 8, 20, 10);
    s.SetHotSpot(5, 2);
    s.SetColor(0x80FF0000);
    s.SetColor(0xFF00FF00, 2);
    s.SetZ(0.25f);
    const auto& batches = Draw([&] { s.Render(100, 50); });
    ASSERT_EQ(batches.size(), 1u);
    const auto& b = batches[0];
    EXPECT_EQ(b.texture, TexId(tex));
    EXPECT_EQ(b.mask, 0u);
    EXPECT_EQ(b.blendMode, BLEND_DEFAULT);
    // The hot spot (5, 2) lands on (100, 50), so the 20 x 10 quad runs from x 95 to 115 and from y
    // 48 to 58.
    ExpectCorners(b.vertices.data(), {{{95, 48}, {115, 48}, {115, 58}, {95, 58}}});
    // The pixel rectangle (16, 8, 20, 10) divided by the 64 x 32 texture gives u 0.25 to 0.5625
    // and v 0.25 to 0.5625.
    const float u1 = 16 / 64.0f, u2 = 36 / 64.0f, v1 = 8 / 32.0f, v2 = 18 / 32.0f;
    const float tx[4] = {u1, u2, u2, u1}, ty[4] = {v1, v1, v2, v2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(b.vertices[i].tx, tx[i]);
        EXPECT_FLOAT_EQ(b.vertices[i].ty, ty[i]);
        EXPECT_FLOAT_EQ(b.vertices[i].z, 0.25f);
        // SetColor with index 2 tints only that vertex; the call without an index set all four.
        EXPECT_EQ(b.vertices[i].col, i == 2 ? 0xFF00FF00u : 0x80FF0000u);
    }
}

TEST_F(SpriteTest, FlipsSwapTextureCoordinatesAndMayMirrorTheHotSpot) {
    struct Case {
        bool x, y, hot;
        // With hot true an x flip mirrors the hot spot to 20 - 5 = 15, giving left 100 - 15 = 85;
        // a y flip mirrors it to 10 - 2 = 8, giving top 42.
        Corners corners;  // Render(100, 50) with hot spot (5, 2) on a 20 x 10 sprite
        int tlFrom;       // which unflipped corner's texture coordinates the top-left corner shows
    } cases[] = {
        {false, false, false, {{{95, 48}, {115, 48}, {115, 58}, {95, 58}}}, 0},
        {true, false, false, {{{95, 48}, {115, 48}, {115, 58}, {95, 58}}}, 1},
        {false, true, false, {{{95, 48}, {115, 48}, {115, 58}, {95, 58}}}, 3},
        {true, true, false, {{{95, 48}, {115, 48}, {115, 58}, {95, 58}}}, 2},
        {true, false, true, {{{85, 48}, {105, 48}, {105, 58}, {85, 58}}}, 1},
        {true, true, true, {{{85, 42}, {105, 42}, {105, 52}, {85, 52}}}, 2},
    };
    orbSprite plain(tex, 16, 8, 20, 10);
    const orbQuad unflipped = plain.GetQuad();
    for (const Case& c : cases) {
        orbSprite s(tex, 16, 8, 20, 10);
        s.SetHotSpot(5, 2);
        // A mask rectangle at (0, 0) gives tx2 and ty2 of 0 at the top-left, so a flipped mask
        // would show there as a non-zero value.
        s.SetTexture2(tex, 0, 0, 20, 10);
        s.SetFlip(c.x, c.y, c.hot);
        const auto v = DrawOne([&] { s.Render(100, 50); });
        ExpectCorners(v.data(), c.corners);
        EXPECT_FLOAT_EQ(v[0].tx, unflipped.v[c.tlFrom].tx);
        EXPECT_FLOAT_EQ(v[0].ty, unflipped.v[c.tlFrom].ty);
        EXPECT_FLOAT_EQ(v[0].tx2, 0.0f);  // the mask is never flipped
        EXPECT_FLOAT_EQ(v[0].ty2, 0.0f);

        // Flipping back restores coordinates and hot spot.
        s.SetFlip(false, false, c.hot);
        float hx, hy;
        s.GetHotSpot(&hx, &hy);
        EXPECT_EQ(hx, 5.0f);
        EXPECT_EQ(hy, 2.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(s.GetQuad().v[i].tx, unflipped.v[i].tx);
        }
    }
}

TEST_F(SpriteTest, RenderExTurnsAndScalesAboutTheHotSpot) {
    orbSprite s(tex, 0, 0, 20, 10);
    struct Case {
        float rot, hscale, vscale;
        float hx, hy;
        Corners corners;
    } cases[] = {
        {0, 2, 0, 0, 0, {{{100, 50}, {140, 50}, {140, 70}, {100, 70}}}},  // vscale 0 follows hscale
        {0, 2, 3, 5, 2, {{{90, 44}, {130, 44}, {130, 74}, {90, 74}}}},
        {std::numbers::pi_v<float> / 2, 2, 0, 0, 0, {{{100, 50}, {100, 90}, {80, 90}, {80, 50}}}},
        {std::numbers::pi_v<float>, 1, 0, 10, 5, {{{110, 55}, {90, 55}, {90, 45}, {110, 45}}}},
    };
    for (const Case& c : cases) {
        s.SetHotSpot(c.hx, c.hy);
        const auto v = DrawOne([&] { s.RenderEx(100, 50, c.rot, c.hscale, c.vscale); });
        ExpectCorners(v.data(), c.corners);
        // Only x1 and y2 are compared: the smallest x and the largest y over the four turned
        // corners.
        const orbRect box = s.GetBoundingBoxEx(100, 50, c.rot, c.hscale, c.vscale);
        EXPECT_NEAR(box.x1, std::min({c.corners[0][0], c.corners[1][0], c.corners[2][0], c.corners[3][0]}), 1e-3);
        EXPECT_NEAR(box.y2, std::max({c.corners[0][1], c.corners[1][1], c.corners[2][1], c.corners[3][1]}), 1e-3);
    }
}

TEST_F(SpriteTest, StretchAndFourPointsUseTheGivenCorners) {
    orbSprite s(tex, 0, 0, 20, 10);
    s.SetHotSpot(7, 7);  // ignored by both
    ExpectCorners(DrawOne([&] { s.RenderStretch(10, 20, 50, 30); }).data(), {{{10, 20}, {50, 20}, {50, 30}, {10, 30}}});
    ExpectCorners(DrawOne([&] { s.Render4V(1, 2, 3, 4, 5, 6, 7, 8); }).data(), {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}});
    // GetBoundingBox does use the hot spot: (7, 7) placed on (100, 50) gives 93..113 by 43..53.
    const orbRect box = s.GetBoundingBox(100, 50);
    EXPECT_EQ(box.x1, 93.0f);
    EXPECT_EQ(box.y1, 43.0f);
    EXPECT_EQ(box.x2, 113.0f);
    EXPECT_EQ(box.y2, 53.0f);
}

TEST_F(SpriteTest, MaskOffsetFollowsTheDrawCall) {
    const HTEXTURE mask = orb->Texture_Create(32, 32);
    orbSprite s(tex, 0, 0, 20, 10);
    s.SetTexture2(mask, 4, 0, 20, 10);
    s.SetTexture2Pos(8, 4);
    // The mask position (8, 4) in pixels of the 32 x 32 mask becomes the offset (0.25, 0.125) in
    // texture units.
    const float ox = 8 / 32.0f, oy = 4 / 32.0f;
    struct Case {
        std::function<void()> draw;
        float ox, oy;
    } cases[] = {
        {[&] { s.Render(0, 0); }, ox, oy},
        {[&] { s.RenderEx(0, 0, 0, 3); }, ox, oy},
        {[&] { s.RenderEx(0, 0, std::numbers::pi_v<float> / 2); }, -oy, ox},  // turned with the sprite
        {[&] { s.RenderStretch(0, 0, 40, 10); }, 0.5f * ox, oy},              // halved with the doubled width
        {[&] { s.Render4V(0, 0, 40, 0, 40, 10, 0, 10); }, ox, oy},
    };
    for (const Case& c : cases) {
        const auto& batches = Draw(c.draw);
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0].mask, TexId(mask));
        EXPECT_NEAR(batches[0].maskTransform.ox, c.ox, 1e-6);
        EXPECT_NEAR(batches[0].maskTransform.oy, c.oy, 1e-6);
        // The mask rectangle starts at x 4, so tx2 is 4/32, and it is 10 high, so ty2 at the
        // bottom is 10/32.
        EXPECT_FLOAT_EQ(batches[0].vertices[0].tx2, 4 / 32.0f);
        EXPECT_FLOAT_EQ(batches[0].vertices[2].ty2, 10 / 32.0f);
    }
    s.SetTexture2(mask, 0, 0, 20, 10);  // a new mask rectangle puts the position back to 0, 0
    float x, y;
    s.GetTexture2Pos(&x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(SpriteTest, TextureChangesKeepAddressingTheSamePixels) {
    orbSprite s(tex, 16, 8, 20, 10);
    s.SetFlip(true, false);
    // The flip stays on, so the left corner shows the new rectangle's right edge, 48/64, and the
    // right corner shows 32/64.
    s.SetTextureRect(32, 0, 16, 16);  // the flip survives a new rectangle
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].tx, 48 / 64.0f);
    EXPECT_FLOAT_EQ(s.GetQuad().v[1].tx, 32 / 64.0f);
    EXPECT_EQ(s.GetWidth(), 16.0f);

    const HTEXTURE big = orb->Texture_Create(128, 64);
    // The pixel rectangle is kept, and its coordinates are divided again by the new 128 x 64 size.
    s.SetTexture(big);
    EXPECT_EQ(s.GetTexture(), big);
    EXPECT_FLOAT_EQ(s.GetQuad().v[0].tx, 48 / 128.0f);
    EXPECT_FLOAT_EQ(s.GetQuad().v[2].ty, 16 / 64.0f);

    orbSprite untextured(0, 0, 0, 4, 4);  // texture size counts as 1 x 1
    // With texture 0 the 4-pixel width is divided by 1, so tx reaches 4.
    EXPECT_FLOAT_EQ(untextured.GetQuad().v[2].tx, 4.0f);
    orbSprite copy(s);
    EXPECT_EQ(copy.GetTexture(), big);
    EXPECT_FLOAT_EQ(copy.GetQuad().v[0].tx, s.GetQuad().v[0].tx);
}

}  // namespace
