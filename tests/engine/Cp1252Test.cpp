// Windows-1252, the encoding of the game's text, to and from Unicode.
#include "engine/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Cp1252, MapsBytesAndCodePointsBothWays) {
    struct Case {
        unsigned char byte;
        char32_t cp;
    };
    const Case cases[] = {{0x41, U'A'},      {0x80, U'\u20AC'}, {0x85, U'\u2026'}, {0x93, U'\u201C'}, {0x99, U'\u2122'},
                          {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xDF, U'\u00DF'}, {0xFC, U'\u00FC'}};
    for (const Case& c : cases) {
        EXPECT_EQ(orb::Cp1252ToCodePoint(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(orb::CodePointToCp1252(c.cp), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, UnassignedBytesAndForeignCharactersHaveNoMapping) {
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(orb::Cp1252ToCodePoint(b), 0u) << int(b);
    // C1 controls share numbers with the code page's 0x80-0x9F but are not its characters.
    for (char32_t cp : {U'\u0081', U'\u0100', U'\u4E2D', U'\U0001F600'})
        EXPECT_EQ(orb::CodePointToCp1252(cp), 0) << unsigned(cp);
}

TEST(Cp1252, KeepsWhatTheCodePageHoldsAndDropsTheRest) {
    struct Case {
        const char* utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"Hello", "Hello"},
        {"caf\xC3\xA9", "caf\xE9"},  // é
        {"\xE2\x82\xAC"
         "5",
         "\x80"
         "5"},                                       // € is 0x80
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},  // curly quotes
        {"\xC5\xB8", "\x9F"},                        // Ÿ
        {"\xE4\xB8\xAD!", "!"},                      // a CJK character has no place
        {"\xF0\x9F\x98\x80x", "x"},                  // nor an emoji
        {"\xC3", ""},                                // cut-off sequence
        {"\xFF\xFEz", "z"},                          // invalid bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(orb::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(Cp1252, RoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;  // unassigned
        all += static_cast<char>(b);
    }
    EXPECT_EQ(orb::Utf8ToCp1252(orb::Cp1252ToUtf8(all)), all);
}

// Players' names keep their accents: every letter of the code page counts, and upper-cases within it.
TEST(Cp1252, LettersIncludeAccentsAndUpperCaseWithinTheCodePage) {
    struct Case {
        int byte, upper;
    };
    const Case letters[] = {
        {'a', 'A'},   {'Z', 'Z'},   {0xFC, 0xDC},  // ü -> Ü
        {0xDC, 0xDC}, {0xE9, 0xC9},                // é -> É
        {0xDF, 0xDF},                              // ß has no capital here
        {0xFF, 0x9F},                              // ÿ -> Ÿ
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E},  // š œ ž
        {0xF8, 0xD8}, {0xFE, 0xDE},                // ø þ
    };
    for (const Case& c : letters) {
        EXPECT_TRUE(orb::IsCp1252Letter(c.byte)) << std::hex << c.byte;
        EXPECT_EQ(orb::Cp1252ToUpper(c.byte), c.upper) << std::hex << c.byte;
    }
    for (const int other :
         {int{'0'}, int{'9'}, int{' '}, int{'!'}, 0xD7, 0xF7, 0x80, 0x83, 0xAA, 0xB5, 0xBA, 0xA0, 0x81, 0, 27, 8}) {
        EXPECT_FALSE(orb::IsCp1252Letter(other)) << std::hex << other;
        EXPECT_EQ(orb::Cp1252ToUpper(other), other) << std::hex << other;
    }
}

}  // namespace
