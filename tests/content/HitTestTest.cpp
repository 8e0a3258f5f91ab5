// Pixel hit testing on real alpha: the click point and its ring of samples, transparent texels, mirrored
// pictures and the frame an animation shows.
#include "content/HitTest.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/HelperFixture.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbSprite.h"

namespace {

class HitTestTest : public HelperFixture {
protected:
    void SetUp() override {
        HelperFixture::SetUp();
        masks = std::make_unique<HitMaskCache>(orb, nullptr);
    }
    void TearDown() override {
        masks.reset();
        for (HTEXTURE tex : textures_) {
            orb->Texture_Free(tex);
        }
        HelperFixture::TearDown();
    }
    // A w x h texture, opaque where opaque(x, y) says.
    HTEXTURE Texture(int w, int h, bool (*opaque)(int, int)) {
        const HTEXTURE tex = orb->Texture_Create(w, h);
        std::uint32_t* pixels = orb->Texture_Lock(tex, false);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                pixels[y * w + x] = opaque(x, y) ? 0xFF804020u : 0x00804020u;
            }
        }
        orb->Texture_Unlock(tex);
        textures_.push_back(tex);
        return tex;
    }
    std::vector<std::size_t> Hits(float x, float y, const std::vector<HitPicture>& pictures) {
        return HitTest::HitsAt(x, y, pictures, *masks);
    }

    std::unique_ptr<HitMaskCache> masks;

private:
    std::vector<HTEXTURE> textures_;
};

// Screen pixels are 1.28 scene pixels: the ring reaches 2.944 scene pixels (2.3 on screen).
TEST_F(HitTestTest, AClickTwoScreenPixelsBesideTheEdgeHitsAndFourPixelsAwayMisses) {
    // Opaque columns 4..11 of a 16 x 16 picture at (100, 100): its visible left edge is scene x 104.
    const HTEXTURE tex = Texture(16, 16, [](int x, int) { return x >= 4 && x <= 11; });
    const std::vector<HitPicture> pictures = {{100, 100, tex, 0, 0, 16, 16}};
    const struct {
        float screenPixelsLeftOfTheEdge;
        bool hit;
    } cases[] = {{0, true}, {1, true}, {2, true}, {4, false}, {6, false}};
    for (const auto& c : cases) {
        const float x = 104.0f - c.screenPixelsLeftOfTheEdge * 1.28f;
        EXPECT_EQ(!Hits(x, 108, pictures).empty(), c.hit) << c.screenPixelsLeftOfTheEdge;
    }
    // Right of the last opaque column (scene x 112) the same holds.
    EXPECT_FALSE(Hits(111.9f + 2 * 1.28f, 108, pictures).empty());
    EXPECT_TRUE(Hits(111.9f + 4 * 1.28f, 108, pictures).empty());
}

TEST_F(HitTestTest, ATransparentTexelIsNoHitAndTheClickReachesThePictureBelow) {
    const HTEXTURE holed = Texture(16, 16, [](int x, int y) { return x < 4 || x > 11 || y < 4 || y > 11; });
    const HTEXTURE solid = Texture(16, 16, [](int, int) { return true; });
    // The holed picture first in the list, the solid one under the same place.
    const std::vector<HitPicture> pictures = {{50, 50, holed, 0, 0, 16, 16}, {50, 50, solid, 0, 0, 16, 16}};
    const auto middle = Hits(58, 58, pictures);
    ASSERT_FALSE(middle.empty());
    EXPECT_TRUE(std::all_of(middle.begin(), middle.end(), [](std::size_t i) { return i == 1; }));
    // On the frame both are hit, sample point by sample point in list order.
    const auto frame = Hits(51, 51, pictures);
    ASSERT_GE(frame.size(), 2u);
    EXPECT_EQ(frame[0], 0u);
    EXPECT_EQ(frame[1], 1u);
    // The hot spot moves the picture: with it at the centre the hole is around the position.
    const std::vector<HitPicture> centred = {{58, 58, holed, 0, 0, 16, 16, 8, 8}};
    EXPECT_TRUE(Hits(58, 58, centred).empty());
    EXPECT_FALSE(Hits(51, 51, centred).empty());
}

TEST_F(HitTestTest, OnlyPicturesWhoseCircleHoldsTheClickAreCandidates) {
    const HitPicture picture{0, 0, 0, 0, 0, 30, 40};  // diagonal 50
    EXPECT_TRUE(HitTest::IsCandidate(picture, 29, 39));
    EXPECT_FALSE(HitTest::IsCandidate(picture, 30, 40));
    EXPECT_FALSE(HitTest::IsCandidate(picture, -50, 0));
}

// A mirrored sprite shows its texels from the other side: the click is tested against what is shown.
TEST_F(HitTestTest, AFlippedSpriteIsTestedAgainstThePictureItShows) {
    const HTEXTURE leftHalf = Texture(16, 16, [](int x, int) { return x < 8; });
    orbSprite sprite(leftHalf, 0, 0, 16, 16);
    auto hits = [&](float x, float y) { return !Hits(x, y, {HitTest::PictureOf(sprite, 200, 200, orb)}).empty(); };
    EXPECT_TRUE(hits(202, 208));
    EXPECT_FALSE(hits(214, 208));
    sprite.SetFlip(true, false);
    EXPECT_FALSE(hits(202, 208));
    EXPECT_TRUE(hits(214, 208));

    const HTEXTURE topHalf = Texture(16, 16, [](int, int y) { return y < 8; });
    orbSprite upsideDown(topHalf, 0, 0, 16, 16);
    upsideDown.SetFlip(false, true);
    const HitPicture picture = HitTest::PictureOf(upsideDown, 0, 0, orb);
    EXPECT_FALSE(HitTest::IsOpaqueAt(picture, 8, 2, *masks));
    EXPECT_TRUE(HitTest::IsOpaqueAt(picture, 8, 14, *masks));
}

// An animation is tested against the frame it shows; a frame rectangle inside a bigger texture is read
// from its own place.
TEST_F(HitTestTest, AnAnimationIsTestedAgainstTheFrameItShows) {
    // Three 10 x 10 frames side by side: only the middle one is opaque.
    const HTEXTURE strip = Texture(30, 10, [](int x, int) { return x >= 10 && x < 20; });
    orbAnimation animation(strip, 3, 10, 0, 0, 10, 10);
    auto hits = [&] { return !Hits(5, 5, {HitTest::PictureOf(animation, 0, 0, orb)}).empty(); };
    EXPECT_FALSE(hits());
    animation.SetFrame(1);
    EXPECT_TRUE(hits());
    animation.SetFrame(2);
    EXPECT_FALSE(hits());
    const HitPicture middle = HitTest::PictureOf(animation, 0, 0, orb);
    EXPECT_FLOAT_EQ(middle.tx, 20.0f);
    EXPECT_FLOAT_EQ(middle.w, 10.0f);
}

}  // namespace
