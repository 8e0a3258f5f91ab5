// Decoding image files into pixels: what the texture loader is handed, and what it is spared.
#include "engine/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/TestImages.h"

namespace {

// A 24-bit BMP header of the given size, followed by a few bytes of pixels.
std::string BmpHeader(std::int32_t width, std::int32_t height) {
    std::string bmp(54 + 8, '\0');
    auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>(v >> (8 * i));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    return bmp;
}

bool Decodes(const std::string& bytes, int& width, int& height) {
    std::vector<std::uint32_t> argb;
    return orb::ImageCodec::Decode(bytes.data(), bytes.size(), argb, width, height);
}

}  // namespace

TEST(ImageCodec, AHeaderClaimingMoreThanATextureCanHoldIsRefusedAtOnce) {
    int width = 0, height = 0;
    // 62 bytes that claim 6 x 16,777,084 pixels (a top-down BMP): found by fuzzing, they decoded, as
    // hundreds of megabytes of black, before the texture refused them.
    EXPECT_FALSE(Decodes(BmpHeader(6, -16777084), width, height));
    EXPECT_FALSE(Decodes(BmpHeader(orb::ImageCodec::kMaxSide + 1, 1), width, height));

    const auto widest = orbtest::MakePng(orb::ImageCodec::kMaxSide, 1);
    ASSERT_TRUE(Decodes(std::string(widest.begin(), widest.end()), width, height));
    EXPECT_EQ(width, orb::ImageCodec::kMaxSide);
    EXPECT_EQ(height, 1);
    const auto tooWide = orbtest::MakePng(orb::ImageCodec::kMaxSide + 1, 1);
    EXPECT_FALSE(Decodes(std::string(tooWide.begin(), tooWide.end()), width, height));
}
