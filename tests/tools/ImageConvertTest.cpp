/*
 * Tests writing and reading pictures. DDS output is a 128-byte header followed by uncompressed
 * 32-bit pixels. A PNG round trip keeps alpha exactly and clears the colour of fully transparent
 * pixels. JPEG output loses alpha, and an unknown extension is refused with a message. Output goes
 * under the gtest temporary folder.
 */
#include "img/ImageConvert.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

RgbaImage TwoPixels() {
    RgbaImage img(2, 1);
    const std::uint8_t px[8] = {10, 20, 30, 255, 200, 100, 50, 0};  // opaque, then transparent with colour
    std::copy(px, px + 8, img.pixels.begin());
    return img;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Reads four bytes as a little-endian 32-bit word. The top byte is cast before the shift by
    // 24, so the value never passes through a signed int's sign bit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::string TempPath(const std::string& name) {
    return (std::filesystem::path(testing::TempDir()) / "img" / name).string();
}

}  // namespace

TEST(ImageConvert, DdsIsUncompressedA8R8G8B8) {
    auto b = DdsBytes(TwoPixels());
    // The output is the 4-byte "DDS " magic plus a 124-byte header, then 2 pixels of 4 bytes each:
    // 128 + 8 bytes.
    ASSERT_EQ(b.size(), 128u + 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "DDS ");
    // Each pair is a header offset and the little-endian word expected there. The masks at offsets
    // 92 to 104 place red, green, blue and alpha within a 32-bit pixel.
    const std::pair<std::size_t, std::uint32_t> fields[] = {
        {4, 124}, {12, 1},        {16, 2},      {20, 8},     {76, 32},          {80, 0x41},
        {88, 32}, {92, 0xFF0000}, {96, 0xFF00}, {100, 0xFF}, {104, 0xFF000000u}};
    for (auto [at, value] : fields)
        EXPECT_EQ(U32(b, at), value) << "offset " << at;
    // The first pixel (10, 20, 30, 255) is stored as the bytes 30, 20, 10, 255, which read back as
    // 0xFF0A141E.
    EXPECT_EQ(U32(b, 128), 0xFF0A141Eu);  // B, G, R, A in memory = 0xAARRGGBB little-endian
}

TEST(ImageConvert, PngKeepsExactAlphaAndClearsHiddenColour) {
    std::string error;
    const std::string path = TempPath("a/b/two.png");  // folders are created
    ASSERT_TRUE(WriteImage(path, TwoPixels(), error)) << error;
    RgbaImage back;
    ASSERT_TRUE(LoadImage(path, back, error)) << error;
    // The second pixel had alpha 0 with colour 200, 100, 50 and comes back as all zeros, while the
    // opaque first pixel is unchanged.
    EXPECT_EQ(back.pixels, (std::vector<std::uint8_t>{10, 20, 30, 255, 0, 0, 0, 0}));
}

TEST(ImageConvert, JpegHasNoAlphaAndUnknownFormatsAreRefused) {
    std::string error;
    RgbaImage big(16, 16);
    for (std::size_t i = 0; i < big.pixels.size(); i += 4) {
        big.pixels[i] = 255;
        // The first half of the bytes covers rows 0 to 7. So row 2 is opaque red, and row 13 is
        // transparent before the JPEG flattens it to opaque black.
        big.pixels[i + 3] = i < big.pixels.size() / 2 ? 255 : 0;  // lower half see-through
    }
    const std::string path = TempPath("half.jpg");
    ASSERT_TRUE(WriteImage(path, big, error)) << error;
    RgbaImage back;
    ASSERT_TRUE(LoadImage(path, back, error));
    EXPECT_GT(back.At(8, 2)[0], 200);  // red stays red
    EXPECT_LT(back.At(8, 13)[0], 40);  // see-through became black
    EXPECT_EQ(back.At(8, 13)[3], 255);
    EXPECT_FALSE(WriteImage(TempPath("x.gif"), big, error));
    EXPECT_NE(error.find("unknown picture format"), std::string::npos);
}
