/*
 * Tests the text-to-value helpers with tables of inputs and expected values, each failure labelled
 * with its quoted input. A trailing "d" marks degrees, so "90d" reads as 90 × π / 180 ≈ 1.5707963,
 * while "1d0" stays 1.0 and text with no leading number gives 0.
 */
#include "content/TextConversions.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(TextConversions, ToFloatReadsNumbersAndTrailingDegrees) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"1.5", 1.5f}, {"90d", 1.5707963f}, {"-180d", -3.1415927f}, {"d5", 0.0f},  {"2.5px", 2.5f},
        {"  7", 7.0f}, {"", 0.0f},          {"abc", 0.0f},          {"1d0", 1.0f}, {"-0.25", -0.25f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ToFloat(c.text), c.expected, 1e-5f) << '"' << c.text << '"';
    }
}

TEST(TextConversions, ToIntReadsHexAfter0xAndDecimalOtherwise) {
    const struct {
        const char* text;
        std::uint32_t expected;
    } cases[] = {
        {"0xff000000", 0xFF000000u}, {"0x1f", 31u}, {"0x1F", 31u}, {"12", 12u}, {"-7", static_cast<std::uint32_t>(-7)},
        {"0xFFFFFFFF", 0xFFFFFFFFu}, {"0x", 0u},    {"", 0u},      {"x1", 0u},  {"99999999999", 2147483647u},
        {"0x12zz", 0x12u},
    };
    for (const auto& c : cases) {
        // The cast compares bit patterns, so "-7" matches 0xFFFFFFF9; decimal overflow stops at
        // 2147483647, and hex reading ends at the first non-hex digit, so "0x12zz" gives 18.
        EXPECT_EQ(static_cast<std::uint32_t>(ToInt(c.text)), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextConversions, ToBoolAcceptsWordsAndIntegers) {
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"true", true}, {"1", true}, {"false", false}, {"0", false}, {"True", false}, {"2", true}, {"", false},
    };
    for (const auto& c : cases) {
        // Words are case-sensitive, so "True" is false, and any nonzero integer such as "2" is
        // true.
        EXPECT_EQ(ToBool(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(TextConversions, StringValuesComeBackWholeAndOtherTypesByExtraction) {
    EXPECT_EQ(FromText<std::string>("Tom and Jerry"), "Tom and Jerry");
    EXPECT_EQ(FromText<unsigned>("42 rest"), 42u);
    EXPECT_FLOAT_EQ(FromText<float>("45d"), 0.78539816f);
}
