/*
 * Tests the particle recipe. ParseRecipe turns "key numbers" lines into a ParticleInfo and
 * collects problems, and WriteParticleInfo lays that out as a fixed-size byte record. The tests
 * check every field's offset, the "keep" colour marker, and recipes that must be refused.
 */
#include "psi/ParticleRecipe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

float FloatAt(const std::uint8_t (&b)[kParticleInfoFileSize], std::size_t at) {
    // Assembles the bytes little-endian, then copies the bits into a float with memcpy rather than
    // by a pointer cast.
    std::uint32_t bits = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

TEST(ParticleRecipe, WritesEveryFieldAtItsOffset) {
    auto r = ParseRecipe(
        "emission 250\nlifetime 0.5\nlife 0.2 0.9\ndirection 90d\nspread 1.5\nrelative 1\n"
        "speed 10 20\ngravity 30 40\nradial 50 60\ntangential 70 80\nsize 1 2 0.25\n"
        "spin 3 4 0.5\ncolour_start #FF8000 0.5\ncolour_end 0.1 0.2 0.3 0.4\n"
        "colour_variation 0.6\nalpha_variation 0.7\n");
    ASSERT_TRUE(r.ok()) << r.problems[0];
    std::uint8_t b[kParticleInfoFileSize];
    WriteParticleInfo(r.info, b);
    // The first four bytes stay zero. Emission is a 16-bit little-endian value at bytes 4 and 5,
    // and the relative flag is byte 28.
    EXPECT_EQ(b[0] | b[1] | b[2] | b[3], 0);  // the sprite slot is filled in by the game
    EXPECT_EQ(b[4] | b[5] << 8, 250);
    EXPECT_EQ(b[28], 1);
    // "direction 90d" is read in degrees and stored as π/2 radians. "#FF8000 0.5" gives red 1,
    // green 128/255, blue 0 and alpha 0.5. The other values land in the order the recipe lists
    // them.
    const std::pair<std::size_t, float> fields[] = {
        {8, 0.5f},         {12, 0.2f},  {16, 0.9f},  {20, static_cast<float>(M_PI / 2)},
        {24, 1.5f},        {32, 10},    {36, 20},    {40, 30},
        {44, 40},          {48, 50},    {52, 60},    {56, 70},
        {60, 80},          {64, 1},     {68, 2},     {72, 0.25f},
        {76, 3},           {80, 4},     {84, 0.5f},  {88, 1},
        {92, 128 / 255.f}, {96, 0},     {100, 0.5f}, {104, 0.1f},
        {108, 0.2f},       {112, 0.3f}, {116, 0.4f}, {120, 0.6f},
        {124, 0.7f}};
    // The tolerance of 1e-6 lets 128/255 and the degree conversion differ in their last bits.
    for (auto [at, value] : fields)
        EXPECT_NEAR(FloatAt(b, at), value, 1e-6) << "offset " << at;
}

TEST(ParticleRecipe, KeepColourSetsTheNegativeRedMarker) {
    auto r = ParseRecipe("emission 1\nlife 1 1\ncolour_start keep 0.8\n");
    ASSERT_TRUE(r.ok());
    // "keep" is stored as a negative red value, while the alpha after it is kept as given.
    EXPECT_LT(r.info.colorStart.r, 0.f);
    EXPECT_FLOAT_EQ(r.info.colorStart.a, 0.8f);
}

TEST(ParticleRecipe, RejectsMistakes) {
    // Each recipe must be refused: emission and life are both required, keys must be known, each
    // key needs all its numbers, hex colours must be valid, and a minimum may not exceed its
    // maximum.
    const char* bad[] = {
        "life 1 1\n",                                    // no emission
        "emission 5\n",                                  // no life
        "emission 5\nlife 1 1\nspeeed 1 2\n",            // unknown key
        "emission 5\nlife 1 1\nspeed 1\n",               // too few numbers
        "emission 5\nlife 1 1\ncolour_end #GG0000 1\n",  // bad hex
        "emission 5\nlife 2 1\n",                        // min above max
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseRecipe(text).ok()) << text;
}
