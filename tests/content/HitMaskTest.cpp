// The opacity masks of the hit test: one bit a texel, made from the texture's image file without the
// engine ever reading the texture back, or from one read-back for a texture that has no file.
#include "content/HitMask.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <memory>

#include "content/orbResourceManager.h"
#include "engine/HelperFixture.h"

namespace {

TEST(HitMask, ABitIsSetExactlyWhereTheAlphaByteIsNotZero) {
    // 70 x 2 crosses a word boundary; rows are 72 pixels apart.
    std::vector<std::uint32_t> pixels(72 * 2, 0x00FFFFFFu);
    pixels[0] = 0x01000000u;        // the faintest alpha counts
    pixels[65] = 0xFF123456u;       // in the second word of row 0
    pixels[72 + 69] = 0x80000000u;  // the last texel of row 1
    pixels[70] = 0xFFFFFFFFu;       // beyond the width: not part of the picture
    const HitMask mask(pixels.data(), 70, 2, 72);
    EXPECT_TRUE(mask.IsOpaque(0, 0));
    EXPECT_TRUE(mask.IsOpaque(65, 0));
    EXPECT_TRUE(mask.IsOpaque(69, 1));
    EXPECT_FALSE(mask.IsOpaque(1, 0));
    EXPECT_FALSE(mask.IsOpaque(64, 0));
    EXPECT_FALSE(mask.IsOpaque(69, 0));
    for (const auto& [x, y] : {std::pair{-1, 0}, std::pair{70, 0}, std::pair{0, 2}, std::pair{0, -1}}) {
        EXPECT_FALSE(mask.IsOpaque(x, y)) << x << "," << y;
    }
    EXPECT_EQ(mask.ByteSize(), 2u * 2 * sizeof(std::uint64_t));
}

class HitMaskCacheTest : public HelperFixture {
protected:
    // A w x h PNG, opaque where opaque(x, y) says.
    void WritePng(const std::string& name, int w, int h, bool (*opaque)(int, int)) {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                rgba.insert(rgba.end(), {10, 20, 30, static_cast<unsigned char>(opaque(x, y) ? 255 : 0)});
            }
        }
        stbi_write_png(Path(name).c_str(), w, h, 4, rgba.data(), w * 4);
    }
};

TEST_F(HitMaskCacheTest, MasksComeFromTheImageFileAndTheTextureIsNeverReadBack) {
    WritePng("diagonal.png", 40, 30, [](int x, int y) { return x == y; });
    WriteFile("main.res", "Texture \"Diagonal\" { filename = \"diagonal.png\" resgroup = 5 }\n");
    orbResourceManager resources("main.res");
    const HTEXTURE tex = resources.GetTexture("Diagonal");
    ASSERT_NE(tex, 0u);
    HitMaskCache cache(orb, &resources);
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(cache.IsOpaque(tex, i, i));
        EXPECT_FALSE(cache.IsOpaque(tex, i + 1, i));
    }
    EXPECT_FALSE(cache.IsOpaque(tex, 40, 0));
    EXPECT_EQ(device->TextureReads(), 0);
    EXPECT_EQ(cache.MaskCount(), 1u);
    EXPECT_EQ(cache.ByteSize(), 30u * sizeof(std::uint64_t));
    // A texture loaded by name without a declaration has its file too.
    WritePng("loose.png", 4, 4, [](int x, int) { return x == 3; });
    const HTEXTURE loose = resources.GetTexture("loose.png", 5);
    EXPECT_TRUE(cache.IsOpaque(loose, 3, 2));
    EXPECT_FALSE(cache.IsOpaque(loose, 2, 2));
    EXPECT_EQ(device->TextureReads(), 0);
}

TEST_F(HitMaskCacheTest, ATextureWithoutAFileIsReadBackOnceAndNothingIsOpaqueWithoutATexture) {
    const HTEXTURE tex = orb->Texture_Create(8, 8);
    std::uint32_t* pixels = orb->Texture_Lock(tex, false);
    ASSERT_NE(pixels, nullptr);
    pixels[3 * 8 + 5] = 0xFF000000u;
    orb->Texture_Unlock(tex);
    const int readsBefore = device->TextureReads();
    HitMaskCache cache(orb, nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(cache.IsOpaque(tex, 5, 3));
        EXPECT_FALSE(cache.IsOpaque(tex, 4, 3));
    }
    EXPECT_LE(device->TextureReads() - readsBefore, 1);
    EXPECT_FALSE(cache.IsOpaque(0, 0, 0));
    HitMaskCache noEngine(nullptr, nullptr);
    EXPECT_FALSE(noEngine.IsOpaque(tex, 5, 3));
    orb->Texture_Free(tex);
}

}  // namespace
