/*
 * These tests cover loading, creating, locking and freeing textures on GfxState. Pixels are read
 * back from the headless device to see what actually reached it. Failures are checked both by
 * return value and by the exact messages the fixture collects. The last test runs the whole engine
 * through HelperFixture instead, to check that file names appear in the error message and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GfxFixture.h"
#include "HelperFixture.h"
#include "engine/TestImages.h"

namespace {

using orbtest::MakePng;

// This reads the device's copy directly, bypassing GfxState's lock, by treating the handle as a
// TextureRec to get its device id. The w*h product is computed in size_t.
std::vector<std::uint32_t> DevicePixels(orb::backend::HeadlessDevice* dev, HTEXTURE tex, int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    EXPECT_TRUE(dev->ReadTexture(reinterpret_cast<orb::TextureRec*>(tex)->id, px.data()));
    return px;
}

}  // namespace

using GfxTexture = GfxFixture;

TEST_F(GfxTexture, LoadedImageDecodesToArgbAndRecordsItsSize) {
    const auto png = MakePng(5, 3);
    HTEXTURE tex = gfx->TextureLoad(png.data(), png.size(), false);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(gfx->TextureGetWidth(tex, true), 5);
    EXPECT_EQ(gfx->TextureGetHeight(tex, true), 3);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 5);
    const auto px = DevicePixels(dev, tex, 5, 3);
    // Row 2, column 4 of a 5-wide image is index 2*5+4 = 14.
    EXPECT_EQ(px[2 * 5 + 4], 0xC8281407u);  // a=200 r=40 g=20 b=7

    // A created texture has an actual size but no image size.
    HTEXTURE blank = gfx->TextureCreate(100, 60);
    EXPECT_EQ(gfx->TextureGetWidth(blank, false), 100);
    EXPECT_EQ(gfx->TextureGetHeight(blank, false), 60);
    EXPECT_EQ(gfx->TextureGetWidth(blank, true), 0);
    // The null handle also gives 0 without posting an error, as the empty-errors check below
    // shows.
    EXPECT_EQ(gfx->TextureGetWidth(0, false), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(GfxTexture, BadImagesAndSizesGiveCantCreateTexture) {
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto png = MakePng(4, 4);
    png.resize(png.size() / 2);  // truncated
    EXPECT_EQ(gfx->TextureLoad(junk, sizeof junk, false), 0u);
    EXPECT_EQ(gfx->TextureLoad(png.data(), png.size(), false), 0u);
    EXPECT_EQ(gfx->TextureLoad(nullptr, 0, false), 0u);
    EXPECT_EQ(gfx->TextureCreate(0, 10), 0u);
    EXPECT_EQ(gfx->TextureCreate(-4, 4), 0u);
    // Each of the five failures posts the same message once, so the list has exactly five
    // identical entries.
    EXPECT_EQ(errors, std::vector<std::string>(5, "Can't create texture"));
}

TEST_F(GfxTexture, WritableLockWritesBackOnUnlock) {
    HTEXTURE tex = gfx->TextureCreate(4, 3);
    // An all-zero rectangle locks the whole texture: 4x3 gives the 12 pixels written below.
    std::uint32_t* p = gfx->TextureLock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 12; ++i)
        p[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
    gfx->TextureUnlock(tex);
    const auto px = DevicePixels(dev, tex, 4, 3);
    // Index 11 is the last pixel, written as 0xFF000000 | 11.
    EXPECT_EQ(px[11], 0xFF00000Bu);

    // Read-only: changes to the returned copy never reach the texture.
    p = gfx->TextureLock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[5], 0xFF000005u);
    p[5] = 0x12345678u;
    gfx->TextureUnlock(tex);
    EXPECT_EQ(DevicePixels(dev, tex, 4, 3)[5], 0xFF000005u);
}

TEST_F(GfxTexture, RectangleLockPointsAtItsFirstPixelWithFullWidthRows) {
    HTEXTURE tex = gfx->TextureCreate(8, 6);
    // The pointer addresses pixel (2,3), but rows keep the texture's 8-pixel pitch, so pixel (x,y)
    // is at p[(y-3)*8 + (x-2)].
    std::uint32_t* p = gfx->TextureLock(tex, false, 2, 3, 3, 2);
    ASSERT_NE(p, nullptr);
    p[0] = 0xAAAAAAAAu;      // (2, 3)
    p[2] = 0xBBBBBBBBu;      // (4, 3)
    p[8 + 1] = 0xCCCCCCCCu;  // (3, 4): rows are 8 pixels apart
    gfx->TextureUnlock(tex);
    const auto px = DevicePixels(dev, tex, 8, 6);
    EXPECT_EQ(px[3 * 8 + 2], 0xAAAAAAAAu);
    EXPECT_EQ(px[3 * 8 + 4], 0xBBBBBBBBu);
    EXPECT_EQ(px[4 * 8 + 3], 0xCCCCCCCCu);
    // Pixel (1,3) lies just left of the rectangle and keeps the created texture's zero.
    EXPECT_EQ(px[3 * 8 + 1], 0u);

    // Rectangles reaching outside the texture are refused.
    EXPECT_EQ(gfx->TextureLock(tex, true, 6, 0, 3, 1), nullptr);
    EXPECT_EQ(gfx->TextureLock(tex, true, -1, 0, 2, 1), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>(2, "Can't lock texture"));
}

TEST_F(GfxTexture, LockTwiceFailsAndTheCopyIsReadOnlyOnce) {
    HTEXTURE tex = gfx->TextureCreate(4, 4);
    ASSERT_NE(gfx->TextureLock(tex, true, 0, 0, 1, 1), nullptr);
    // A second lock while the first is still held fails and posts an error.
    EXPECT_EQ(gfx->TextureLock(tex, true, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(errors.back(), "Can't lock texture");
    gfx->TextureUnlock(tex);
    // Pixel hit tests lock again and again: the texture is read back only the first time.
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(gfx->TextureLock(tex, true, i % 4, 0, 1, 1), nullptr);
        gfx->TextureUnlock(tex);
    }
    // Six successful locks happened in all, counting the one before the loop, yet the device was
    // read only once.
    EXPECT_EQ(dev->TextureReads(), 1);
    EXPECT_EQ(gfx->TextureLock(0, true, 0, 0, 0, 0), nullptr);
}

TEST_F(GfxTexture, UnlockAfterWritingFlushesQuadsThatUseTheTexture) {
    HTEXTURE tex = gfx->TextureCreate(4, 4);
    ASSERT_TRUE(gfx->BeginScene(0));
    orbQuad q = Quad(tex);
    gfx->RenderQuad(q);
    std::uint32_t* p = gfx->TextureLock(tex, false, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    // Locking for writing does not flush by itself; the queued quad is still held.
    EXPECT_TRUE(Batches().empty());
    // The writable unlock is the point where the pending batch that uses this texture is sent.
    gfx->TextureUnlock(tex);
    EXPECT_EQ(Batches().size(), 1u);  // drawn with the pixels it was queued with
    gfx->EndScene();
}

TEST_F(GfxTexture, FreeingTheBoundTextureDrawsWhatWasQueuedAndForgetsIt) {
    HTEXTURE tex = gfx->TextureCreate(4, 4);
    const std::size_t live = dev->LiveTextures();
    ASSERT_TRUE(gfx->BeginScene(0));
    gfx->RenderQuad(Quad(tex));
    // Freeing sends the queued quad first, then releases the device texture. The live count drops
    // by one, and the old handle then reports width 0.
    gfx->TextureFree(tex);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_EQ(dev->LiveTextures(), live - 1);
    EXPECT_EQ(gfx->TextureGetWidth(tex, false), 0);
    gfx->EndScene();

    // A target's texture goes only with its target.
    HTARGET t = gfx->TargetCreate(16, 16, false);
    // Freeing a target's texture this way has no effect; the width still reads 16.
    gfx->TextureFree(gfx->TargetGetTexture(t));
    EXPECT_EQ(gfx->TextureGetWidth(gfx->TargetGetTexture(t), false), 16);
}

using TextureFiles = HelperFixture;

TEST_F(TextureFiles, AnImageFileThatCannotBeDecodedIsNamedInTheError) {
    const auto png = MakePng(16, 16);
    std::string jpg;
    const std::vector<unsigned char> rgba(16 * 16 * 4, 128);
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
        &jpg, 16, 16, 4, rgba.data(), 90);
    // Only the first half of the PNG's bytes are written, so decoding fails partway through.
    WriteFile("data/cut.png", std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)));
    // Only the first 120 bytes of the JPEG are written.
    WriteFile("data/cut.jpg", jpg.substr(0, 120));
    for (const std::string name : {"data/cut.png", "data/cut.jpg"}) {
        EXPECT_EQ(orb->Texture_Load(name.c_str()), 0u) << name;
        // For a named file, the name is appended to the message after a colon.
        EXPECT_EQ(orb->System_GetErrorMessage(), "Can't create texture: " + name);
        EXPECT_TRUE(LogHas("Can't create texture: " + name));
    }
    // Bytes handed over in memory have no name to give.
    const char junk[] = "not an image";
    EXPECT_EQ(orb->Texture_Load(junk, sizeof junk), 0u);
    // Without a file name, the message has no suffix.
    EXPECT_STREQ(orb->System_GetErrorMessage(), "Can't create texture");
}
