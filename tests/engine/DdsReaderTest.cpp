/*
 * Builds DDS files byte by byte in memory and checks how DdsReader::Read parses them. Uncompressed
 * RGB surfaces come out as 32-bit ARGB pixels straight away, while DXT surfaces stay compressed
 * until DdsReader::Decompress expands them. Helpers write the 128-byte header, then append pixel
 * data or one hand-made DXT1 block, and the rejection test damages a good file in one way at a
 * time. The fixture tests load the same bytes through TextureLoad and check locking, software
 * decoding when the device lacks compression, and the error recorded for a short file.
 */
#include "engine/DdsReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GfxFixture.h"

namespace {

// Writes v little-endian into four existing bytes at offset at; the vector is never grown, so at +
// 4 must not exceed its size.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A DDS header for a w x h surface: either a FourCC or an RGB format with masks.
std::vector<std::uint8_t> Header(int w, int h, const char* fourcc, std::uint32_t bits = 0, std::uint32_t r = 0,
                                 std::uint32_t g = 0, std::uint32_t b = 0, std::uint32_t a = 0) {
    // The 4-byte magic plus the 124-byte header, whose size is written at offset 4.
    std::vector<std::uint8_t> d(128, 0);
    std::memcpy(d.data(), "DDS ", 4);
    Put32(d, 4, 124);
    // The standard DDS header flags for caps, height, width and pixel format (0x1 | 0x2 | 0x4 |
    // 0x1000); height is stored before width.
    Put32(d, 8, 0x1007);
    Put32(d, 12, static_cast<std::uint32_t>(h));
    Put32(d, 16, static_cast<std::uint32_t>(w));
    Put32(d, 76, 32);
    // Pixel-format flag 0x4 means a FourCC at offset 84; otherwise 0x40 means RGB with bit count
    // and masks at 88 to 104, and 0x1 is added only when an alpha mask is given.
    if (fourcc) {
        Put32(d, 80, 0x4);
        std::memcpy(&d[84], fourcc, 4);
    } else {
        Put32(d, 80, 0x40 | (a ? 0x1 : 0));
        Put32(d, 88, bits);
        Put32(d, 92, r);
        Put32(d, 96, g);
        Put32(d, 100, b);
        Put32(d, 104, a);
    }
    return d;
}

std::vector<std::uint8_t> Argb32(int w, int h, bool alpha, const std::vector<std::uint32_t>& px) {
    // Without alpha the alpha mask is 0, which the reader turns into opaque pixels; each pixel is
    // appended little-endian after the header.
    auto d = Header(w, h, nullptr, 32, 0xFF0000, 0xFF00, 0xFF, alpha ? 0xFF000000u : 0u);
    for (std::uint32_t p : px) {
        d.resize(d.size() + 4);
        Put32(d, d.size() - 4, p);
    }
    return d;
}

// One DXT1 block: colour 0 pure red, colour 1 pure blue, texel 0 -> c0, texel 1 -> c1, texel 2 ->
// 2/3 c0 + 1/3 c1, the rest c0.
std::vector<std::uint8_t> Dxt1Block() {
    // 0xF800 (red in 5:6:5) is greater than 0x001F (blue), which selects four-colour mode; the
    // index byte holds two bits per texel from the low end (00, 01, 10, 00), and the zero bytes
    // give index 0.
    return {0x00, 0xF8, 0x1F, 0x00, 0b00'10'01'00, 0, 0, 0};
}

}  // namespace

TEST(DdsReader, Reads32BitSurfacesWithAndWithoutAlpha) {
    orb::DdsImage img;
    const auto argb = Argb32(2, 1, true, {0x80FF0000u, 0x0000FF00u});
    ASSERT_TRUE(orb::DdsReader::Read(argb.data(), argb.size(), img));
    EXPECT_FALSE(img.compressed);
    EXPECT_EQ(img.pixels, (std::vector<std::uint32_t>{0x80FF0000u, 0x0000FF00u}));

    // With a zero alpha mask the stored top byte is ignored: 0x7F000001 comes back as 0xFF000001.
    const auto xrgb = Argb32(2, 1, false, {0x00123456u, 0x7F000001u});
    ASSERT_TRUE(orb::DdsReader::Read(xrgb.data(), xrgb.size(), img));
    EXPECT_EQ(img.pixels, (std::vector<std::uint32_t>{0xFF123456u, 0xFF000001u}));  // X8: opaque
}

TEST(DdsReader, Widens16BitSurfacesByTheirMasks) {
    auto d = Header(1, 1, nullptr, 16, 0xF800, 0x07E0, 0x001F, 0);
    // 0x07E0 little-endian; its 6-bit green of 63 widens to 255, and with no alpha mask alpha
    // becomes 0xFF.
    d.insert(d.end(), {0xE0, 0x07});  // pure green in 5:6:5
    orb::DdsImage img;
    ASSERT_TRUE(orb::DdsReader::Read(d.data(), d.size(), img));
    EXPECT_EQ(img.pixels[0], 0xFF00FF00u);
}

TEST(DdsReader, DecodesDxtBlocks) {
    auto d = Header(4, 4, "DXT1");
    const auto block = Dxt1Block();
    d.insert(d.end(), block.begin(), block.end());
    orb::DdsImage img;
    ASSERT_TRUE(orb::DdsReader::Read(d.data(), d.size(), img));
    ASSERT_TRUE(img.compressed);
    EXPECT_EQ(img.format, orb::backend::CompressedFormat::Dxt1);
    std::vector<std::uint32_t> px;
    orb::DdsReader::Decompress(img, px);
    ASSERT_EQ(px.size(), 16u);
    EXPECT_EQ(px[0], 0xFFFF0000u);
    EXPECT_EQ(px[1], 0xFF0000FFu);
    // Texel 2 is 2/3 red + 1/3 blue: 255 * 2/3 = 170 (0xAA) red and 255 / 3 = 85 (0x55) blue.
    EXPECT_EQ(px[2], 0xFFAA0055u);
    EXPECT_EQ(px[15], 0xFFFF0000u);

    // DXT5: the same colours under an alpha block with a0 = 255, a1 = 0; texel 0 takes index 1.
    auto d5 = Header(4, 4, "DXT5");
    // A DXT5 block is this 8-byte alpha block (two endpoints, then 3-bit indices from the low bit)
    // followed by the 8-byte colour block.
    const std::uint8_t alpha[8] = {255, 0, 0b00'000'001, 0, 0, 0, 0, 0};
    d5.insert(d5.end(), alpha, alpha + 8);
    d5.insert(d5.end(), block.begin(), block.end());
    ASSERT_TRUE(orb::DdsReader::Read(d5.data(), d5.size(), img));
    orb::DdsReader::Decompress(img, px);
    EXPECT_EQ(px[0] >> 24, 0u);    // index 1: a1 = 0
    EXPECT_EQ(px[1] >> 24, 255u);  // index 0: a0 = 255
    EXPECT_EQ(px[0] & 0xFFFFFF, 0xFF0000u);
}

TEST(DdsReader, RejectsWhatItCannotRead) {
    const auto good = Argb32(2, 2, true, {1, 2, 3, 4});
    auto truncated = good;
    truncated.resize(truncated.size() - 1);
    // Each copy breaks one thing: a byte short of pixel data, a header size of 100 instead of 124,
    // a zero width, DXT3 data one byte short of the four 16-byte blocks an 8x8 surface needs, and
    // a FourCC the reader does not take.
    auto badSize = good;
    Put32(badSize, 4, 100);
    auto zero = Argb32(0, 2, true, {});
    auto dxt = Header(8, 8, "DXT3");
    dxt.resize(dxt.size() + 4 * 16 - 1);  // one byte short of four blocks
    auto other = Header(4, 4, "ATI2");
    other.resize(other.size() + 16);
    orb::DdsImage img;
    for (const auto* d : {&truncated, &badSize, &zero, &dxt, &other}) {
        EXPECT_FALSE(orb::DdsReader::Read(d->data(), d->size(), img));
    }
    // A length of 100 is shorter than the 128-byte header itself.
    EXPECT_FALSE(orb::DdsReader::Read(good.data(), 100, img));
}

using DdsTexture = GfxFixture;

TEST_F(DdsTexture, UncompressedDdsLoadsAndLocks) {
    const auto d = Argb32(2, 1, true, {0x80FF0000u, 0x0000FF00u});
    HTEXTURE tex = gfx->TextureLoad(d.data(), d.size(), false);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(gfx->TextureGetWidth(tex, true), 2);
    // Uncompressed pixels lock back exactly as stored, alpha included.
    std::uint32_t* p = gfx->TextureLock(tex, true, 0, 0, 0, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0x80FF0000u);
    gfx->TextureUnlock(tex);
}

TEST_F(DdsTexture, CompressedDdsDrawsButCannotBeLockedWithoutAnError) {
    for (bool deviceCompresses : {false, true}) {
        dev->SetSupportsCompressed(deviceCompresses);
        auto d = Header(4, 4, "DXT1");
        const auto block = Dxt1Block();
        d.insert(d.end(), block.begin(), block.end());
        HTEXTURE tex = gfx->TextureLoad(d.data(), d.size(), false);
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(gfx->TextureGetWidth(tex, true), 4);
        // Whether or not the device takes DXT data, locking a compressed texture gives nullptr
        // without recording an error.
        EXPECT_EQ(gfx->TextureLock(tex, true, 0, 0, 0, 0), nullptr);
        EXPECT_TRUE(errors.empty());
        if (!deviceCompresses) {  // decoded in software: the device holds the colours
            std::vector<std::uint32_t> px(16);
            ASSERT_TRUE(dev->ReadTexture(reinterpret_cast<orb::TextureRec*>(tex)->id, px.data()));
            EXPECT_EQ(px[1], 0xFF0000FFu);
        }
    }
}

TEST_F(DdsTexture, TruncatedDdsCannotCreateTexture) {
    auto d = Argb32(4, 4, true, std::vector<std::uint32_t>(16, 0xFFFFFFFFu));
    // Eight bytes short of the 64 bytes of pixels: loading fails with exactly one recorded error.
    d.resize(d.size() - 8);
    EXPECT_EQ(gfx->TextureLoad(d.data(), d.size(), false), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Can't create texture");
}
