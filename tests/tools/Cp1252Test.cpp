/*
 * Tests the single-byte code page converter: mapping one character in both directions, bytes and
 * code points with no mapping, and converting whole UTF-8 texts, including which line a failure is
 * on. ToUnicode answers 0 for an undefined byte, while FromUnicode answers an empty optional, so
 * the two directions signal "no mapping" differently.
 */
#include "common/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, MapsBytesBothWays) {
    struct Case {
        std::uint8_t byte;
        char32_t cp;
    };
    // Each pair is checked in both directions, so an entry that maps a byte to a code point but
    // not back fails. The 0x80 and 0x85 to 0x9F entries map to code points far from the byte's own
    // number, while 0xA0 and above map to the same number.
    const Case cases[] = {{0x41, U'A'},      {0x80, U'\u20AC'}, {0x85, U'\u2026'}, {0x93, U'\u201C'}, {0x99, U'\u2122'},
                          {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xDF, U'\u00DF'}, {0xFC, U'\u00FC'}};
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252::ToUnicode(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(Cp1252::FromUnicode(c.cp), c.byte) << int(c.byte);
    }
}

TEST(Cp1252, UndefinedBytesAndForeignCharactersHaveNoMapping) {
    // These five bytes have no character in the code page, and ToUnicode reports each of them as
    // 0.
    for (std::uint8_t b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(Cp1252::ToUnicode(b), 0u) << int(b);
    // C1 controls share numbers with the code page's 0x80-0x9F but are not its characters.
    for (char32_t cp : {U'\u0081', U'\u0100', U'\u4E2D', U'\U0001F600'})
        EXPECT_FALSE(Cp1252::FromUnicode(cp).has_value()) << unsigned(cp);
}

TEST(Cp1252, ConvertsUtf8AndDropsALeadingByteOrderMark) {
    // The first three bytes are the UTF-8 byte order mark, and they must not reach the output. In
    // the expected bytes, each multi-byte UTF-8 sequence has become one code-page byte.
    auto r = Cp1252::FromUtf8(
        "\xEF\xBB\xBF"
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE2\x82\xAC"
        "5 \xE2\x80\x94");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.bytes,
              "Gr\xFC\xDF"
              "e \x80"
              "5 \x97");
}

TEST(Cp1252, RejectsTextItCannotHoldAndSaysWhere) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"ok\nstill ok\n\xE4\xB8\xAD", 3},  // a CJK character
        {"\xC0\x80", 1},                    // overlong encoding of NUL
        {"a\n\xC3", 2},                     // truncated sequence
        {"\xFF", 1},                        // not UTF-8 at all
    };
    for (const auto& c : cases) {
        auto r = Cp1252::FromUtf8(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.badLine, c.line) << c.text;
    }
}
