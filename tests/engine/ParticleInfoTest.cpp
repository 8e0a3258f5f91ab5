/*
 * Checks the 128-byte particle block reader and writer against hand-built little-endian bytes.
 * SampleBlock sets each float field to its offset divided by 4, so a field read from the wrong
 * place shows a wrong value. The tests cover every field's offset, the round trip through
 * WriteParticleInfo, signed emission, the length rules, and AllFinite on infinite or not-a-number
 * values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/helpers/orbParticleSystemInfo.h"

namespace {

// The value is written least significant byte first, matching the file's little-endian layout.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}
// std::bit_cast writes the float's exact bit pattern, including infinity and not-a-number values.
void PutF32(std::vector<std::uint8_t>& bytes, std::size_t offset, float v) {
    PutU32(bytes, offset, std::bit_cast<std::uint32_t>(v));
}

// A block as the file holds it: little-endian, every float field set to a value derived from its offset.
std::vector<std::uint8_t> SampleBlock(std::size_t size = 128) {
    // At least 128 bytes are always built and then trimmed by resize, so a 127-byte block is the
    // first 127 bytes of a full one.
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(size, 128), 0);
    PutU32(bytes, 0, 0xDEADBEEF);  // the sprite word is ignored
    PutU32(bytes, 4, 250);
    // Byte 28 holds the relative flag. Its three padding bytes are nonzero so the writer test can
    // show that they come back as zeros.
    bytes[28] = 1;
    bytes[29] = bytes[30] = bytes[31] = 0xAB;  // padding
    // Offset 28 is skipped because it is the flag byte; for example, offset 124 holds 31.0.
    for (std::size_t offset = 8; offset < 128; offset += 4) {
        if (offset != 28) {
            PutF32(bytes, offset, static_cast<float>(offset) / 4.0f);
        }
    }
    bytes.resize(size);
    return bytes;
}

TEST(ParticleInfo, ReadsEveryFieldAtItsOffset) {
    const std::vector<std::uint8_t> bytes = SampleBlock();
    orbParticleSystemInfo info;
    ASSERT_TRUE(ParseParticleInfo(bytes.data(), bytes.size(), info));
    // The sprite pointer comes back null whatever the first word holds.
    EXPECT_EQ(info.sprite, nullptr);
    EXPECT_EQ(info.emission, 250);
    EXPECT_TRUE(info.relative);
    const std::pair<std::size_t, float> fields[] = {
        {8, info.lifetime},
        {12, info.particleLifeMin},
        {16, info.particleLifeMax},
        {20, info.direction},
        {24, info.spread},
        {32, info.speedMin},
        {36, info.speedMax},
        {40, info.gravityMin},
        {44, info.gravityMax},
        {48, info.radialAccelMin},
        {52, info.radialAccelMax},
        {56, info.tangentialAccelMin},
        {60, info.tangentialAccelMax},
        {64, info.sizeStart},
        {68, info.sizeEnd},
        {72, info.sizeVar},
        {76, info.spinStart},
        {80, info.spinEnd},
        {84, info.spinVar},
        {88, info.colorStart.r},
        {92, info.colorStart.g},
        {96, info.colorStart.b},
        {100, info.colorStart.a},
        {104, info.colorEnd.r},
        {108, info.colorEnd.g},
        {112, info.colorEnd.b},
        {116, info.colorEnd.a},
        {120, info.colorVar},
        {124, info.alphaVar},
    };
    for (const auto& [offset, value] : fields) {
        // Exact equality holds because offset/4 for these offsets is exactly representable as a
        // float.
        EXPECT_EQ(value, static_cast<float>(offset) / 4.0f) << "offset " << offset;
    }
}

TEST(ParticleInfo, WriterProducesTheFileLayout) {
    std::vector<std::uint8_t> bytes = SampleBlock();
    orbParticleSystemInfo info;
    ASSERT_TRUE(ParseParticleInfo(bytes.data(), bytes.size(), info));
    std::uint8_t written[kParticleInfoFileSize];
    WriteParticleInfo(info, written);
    // Sprite word and padding are written as zeros.
    PutU32(bytes, 0, 0);
    bytes[29] = bytes[30] = bytes[31] = 0;
    EXPECT_EQ(std::vector<std::uint8_t>(written, written + kParticleInfoFileSize), bytes);
}

TEST(ParticleInfo, NegativeEmissionAndEndlessLifetime) {
    std::vector<std::uint8_t> bytes(128, 0);
    // All-ones bits read back as a signed emission of -1.
    PutU32(bytes, 4, 0xFFFFFFFF);
    PutF32(bytes, 8, -1.0f);
    orbParticleSystemInfo info;
    ASSERT_TRUE(ParseParticleInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.emission, -1);
    EXPECT_EQ(info.lifetime, -1.0f);
    // A zero flag byte reads as not relative.
    EXPECT_FALSE(info.relative);
}

TEST(ParticleInfo, SizeRules) {
    orbParticleSystemInfo info;
    // A longer buffer is accepted and only its first 128 bytes are read: alphaVar at offset 124 is
    // 31.
    const std::vector<std::uint8_t> longer = SampleBlock(200);  // the block is the first 128 bytes
    EXPECT_TRUE(ParseParticleInfo(longer.data(), longer.size(), info));
    EXPECT_EQ(info.alphaVar, 31.0f);

    const std::vector<std::uint8_t> shorter = SampleBlock(127);
    info.emission = 7;
    // A buffer one byte short fails and leaves info unchanged; a null buffer also fails even with
    // a size of 128.
    EXPECT_FALSE(ParseParticleInfo(shorter.data(), shorter.size(), info));
    EXPECT_EQ(info.emission, 7);  // untouched
    EXPECT_FALSE(ParseParticleInfo(nullptr, 128, info));
}

TEST(ParticleInfo, AllFiniteFindsANotANumberInAnyField) {
    orbParticleSystemInfo info;
    const std::vector<std::uint8_t> sample = SampleBlock();
    ASSERT_TRUE(ParseParticleInfo(sample.data(), sample.size(), info));
    EXPECT_TRUE(AllFinite(info));
    // Each copy corrupts one field, putting infinity at offset 100 and not-a-number at the other
    // offsets.
    for (std::size_t offset : {8, 24, 100, 124}) {
        std::vector<std::uint8_t> bytes = sample;
        PutF32(bytes, offset, offset == 100 ? std::numeric_limits<float>::infinity() : std::nanf(""));
        ASSERT_TRUE(ParseParticleInfo(bytes.data(), bytes.size(), info));
        EXPECT_FALSE(AllFinite(info)) << "offset " << offset;
    }
}

}  // namespace
