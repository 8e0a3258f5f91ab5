/*
 * Tests how orbAnimation steps frames over time in each play mode, and how it carries leftover
 * time across updates and stops. They also check how a frame index maps to a rectangle that wraps
 * across image rows, and that a frame keeps its flip. FrameOrigin turns the quad's top-left
 * texture coordinates back into image pixels so frame positions can be compared.
 */
#include "engine/helpers/orbAnimation.h"

#include <vector>

#include "HelperFixture.h"

namespace {

class AnimationTest : public HelperFixture {
protected:
    // The frame rectangle (x, y) in image pixels, from the top-left texture coordinates.
    std::pair<float, float> FrameOrigin(const orbAnimation& a, HTEXTURE t) {
        return {a.GetQuad().v[0].tx * orb->Texture_GetWidth(t), a.GetQuad().v[0].ty * orb->Texture_GetHeight(t)};
    }
};

TEST_F(AnimationTest, StepsFramesInEveryMode) {
    struct Case {
        int mode;
        std::vector<int> frames;  // after Play, then after each Update of one frame time
        bool playingAtEnd;
    } cases[] = {
        {ORBANIM_FWD | ORBANIM_NOLOOP, {0, 1, 2, 3, 4, 4}, false},
        {ORBANIM_REV | ORBANIM_NOLOOP, {4, 3, 2, 1, 0, 0}, false},
        {ORBANIM_PINGPONG, {0, 1, 2, 3, 4, 3, 2, 1, 0, 0}, false},
        {ORBANIM_REV | ORBANIM_PINGPONG, {4, 3, 2, 1, 0, 1, 2, 3, 4, 4}, false},
        {ORBANIM_LOOP, {0, 1, 2, 3, 4, 0, 1}, true},
        {ORBANIM_REV | ORBANIM_LOOP, {4, 3, 2, 1, 0, 4, 3}, true},
        {ORBANIM_PINGPONG | ORBANIM_LOOP, {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2}, true},
        {ORBANIM_REV | ORBANIM_PINGPONG | ORBANIM_LOOP, {4, 3, 2, 1, 0, 1, 2, 3, 4, 3}, true},
    };
    const HTEXTURE tex = orb->Texture_Create(64, 16);
    for (const Case& c : cases) {
        // Five frames at 4 frames per second means each 0.25-second update steps one frame.
        // Without LOOP, ping-pong goes there and back once and then stops.
        orbAnimation a(tex, 5, 4.0f, 0, 0, 8, 8);
        a.SetMode(c.mode);
        a.Play();
        a.Update(0.25f);  // the first update after Play only starts the clock
        std::vector<int> seen = {a.GetFrame()};
        for (std::size_t i = 1; i < c.frames.size(); ++i) {
            a.Update(0.25f);
            seen.push_back(a.GetFrame());
        }
        EXPECT_EQ(seen, c.frames) << "mode " << c.mode;
        EXPECT_EQ(a.IsPlaying(), c.playingAtEnd) << "mode " << c.mode;
    }
}

TEST_F(AnimationTest, LongDeltaStepsSeveralFramesAndStopResume) {
    const HTEXTURE tex = orb->Texture_Create(64, 16);
    orbAnimation a(tex, 5, 4.0f, 0, 0, 8, 8);
    EXPECT_FALSE(a.IsPlaying());
    a.Play();
    a.Update(0);
    // At 0.25 seconds a frame, 0.8 seconds is three frames with 0.05 seconds left over, giving
    // frame 3.
    a.Update(0.8f);  // three frame times and a bit
    EXPECT_EQ(a.GetFrame(), 3);
    a.Stop();
    // While stopped, the animation ignores elapsed time, and the leftover time is kept.
    a.Update(1.0f);
    EXPECT_EQ(a.GetFrame(), 3);
    a.Resume();
    a.Update(0.2f);  // with the 0.05 left over: one more frame
    EXPECT_EQ(a.GetFrame(), 4);
}

TEST_F(AnimationTest, SetFrameWrapsIndexAndRows) {
    // An image 100 pixels wide holds three 30-pixel frames per row.
    const std::string png = Png(100, 64);
    const HTEXTURE tex = orb->Texture_Load(png.data(), static_cast<std::uint32_t>(png.size()));
    ASSERT_NE(tex, 0u);
    struct Case {
        float startX;
        int frame;
        float x, y;
    } cases[] = {
        {0, 0, 0, 0},   {0, 2, 60, 0},  {0, 3, 0, 20},
        {0, 4, 30, 20}, {0, 6, 0, 40},  {0, -1, 30, 40},  // frame 7 of 8
        {40, 1, 70, 0}, {40, 2, 0, 20}, {40, 4, 60, 20},
    };
    // Frames are 30 wide. From x 0 a row holds frames at 0, 30 and 60, since 90 + 30 passes 100.
    // From x 40, frame 1 is at 70 and frame 2 would reach 100, so it wraps to (0, 20); frame 4 is
    // then the third in that row, at 60. Frame -1 becomes 7, the second frame in the third row, at
    // (30, 40).
    for (const Case& c : cases) {
        orbAnimation a(tex, 8, 10.0f, c.startX, 0, 30, 20);
        a.SetFrame(c.frame);
        const auto [x, y] = FrameOrigin(a, tex);
        EXPECT_NEAR(x, c.x, 1e-3) << "start " << c.startX << " frame " << c.frame;
        EXPECT_NEAR(y, c.y, 1e-3) << "start " << c.startX << " frame " << c.frame;
    }
    orbAnimation a(tex, 8, 10.0f, 0, 0, 30, 20);
    a.SetFrame(-1);
    EXPECT_EQ(a.GetFrame(), 7);
    // 17 wraps by the frame count: 17 mod 8 = 1.
    a.SetFrame(17);
    EXPECT_EQ(a.GetFrame(), 1);
}

TEST_F(AnimationTest, FramesKeepTheFlip) {
    const HTEXTURE tex = orb->Texture_Create(64, 16);
    orbAnimation a(tex, 4, 10.0f, 0, 0, 16, 16);
    a.SetFlip(true, false);
    a.SetFrame(2);
    // Frame 2 of 16-pixel frames spans x 32 to 48. Flipped, the left vertex takes 48 and the right
    // vertex takes 32.
    EXPECT_FLOAT_EQ(a.GetQuad().v[0].tx, 48 / 64.0f);
    EXPECT_FLOAT_EQ(a.GetQuad().v[1].tx, 32 / 64.0f);
}

}  // namespace
