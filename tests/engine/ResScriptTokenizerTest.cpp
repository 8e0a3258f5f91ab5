/*
 * Tests ResScriptTokenizer on its own: the token kinds and texts it yields, its line counter,
 * PutBack, and the conversions of the current token to int, float, bool and color. ReadAll calls
 * Get until TTEND and pairs each kind with Text(). When any split or kind differs, a table case
 * fails showing the whole token list.
 */
#include "engine/helpers/ResScriptTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<int, std::string>>;

Tokens ReadAll(std::string_view text) {
    ResScriptTokenizer tokens(text);
    Tokens out;
    // TTEND stops the loop and is never recorded, so expected lists leave it out.
    for (int t = tokens.Get(); t != TTEND; t = tokens.Get()) {
        out.emplace_back(t, tokens.Text());
    }
    return out;
}

// Covers prefix keyword matching, case sensitivity, ALPHABLEND and ALPHAADD winning over ALPHA,
// numbers versus hexadecimal words, structure characters, comments, unterminated and empty
// strings, and an embedded NUL. For example, truecolor yields true followed by color.
TEST(ResScriptTokenizer, SplitsScriptsIntoTokens) {
    struct Case {
        std::string text;
        Tokens expected;
    } cases[] = {
        {"Sprite \"Cursor\" { texture = \"data\\Cursor.png\" }",
         {{TTRES_SPRITE, "Sprite"},
          {TTSTRING, "Cursor"},
          {TTOPENBLOCK, "{"},
          {TTPAR_TEXTURE, "texture"},
          {TTEQUALS, "="},
          {TTSTRING, "data\\Cursor.png"},
          {TTCLOSEBLOCK, "}"}}},
        // Keywords match as prefixes: unquoted names that begin with one split.
        {"SpriteArrow sizeX truecolor",
         {{TTRES_SPRITE, "Sprite"},
          {TTSTRING, "Arrow"},
          {TTPAR_SIZE, "size"},
          {TTSTRING, "X"},
          {TTBOOL_TRUE, "true"},
          {TTPAR_COLOR, "color"}}},
        // ... and matching is case-sensitive.
        {"sprite Sprite SPRITE", {{TTPAR_SPRITE, "sprite"}, {TTRES_SPRITE, "Sprite"}, {TTSTRING, "SPRITE"}}},
        {"ALPHABLEND ALPHAADD ALPHA",
         {{TTCON_ALPHABLEND, "ALPHABLEND"}, {TTCON_ALPHAADD, "ALPHAADD"}, {TTCON_ALPHA, "ALPHA"}}},
        // Numbers; hexadecimal colours stay one word whether they start with a digit or a letter.
        {"12 -3.5 .25 80FFFFFF FF808080 8A0B0C0D",
         {{TTNUMBER, "12"},
          {TTNUMBER, "-3.5"},
          {TTNUMBER, ".25"},
          {TTSTRING, "80FFFFFF"},
          {TTSTRING, "FF808080"},
          {TTSTRING, "8A0B0C0D"}}},
        // Words stop at blanks and structure characters.
        {"a,b:c=d{e}f",
         {{TTSTRING, "a"},
          {TTCOMMA, ","},
          {TTSTRING, "b"},
          {TTSEPARATOR, ":"},
          {TTSTRING, "c"},
          {TTEQUALS, "="},
          {TTSTRING, "d"},
          {TTOPENBLOCK, "{"},
          {TTSTRING, "e"},
          {TTCLOSEBLOCK, "}"},
          {TTSTRING, "f"}}},
        // Comments run to the end of the line; strings end at a line break when unterminated.
        {"; Sprite\n\"open\nx ;y", {{TTSTRING, "open"}, {TTSTRING, "x"}}},
        {"\"Sprite A\"\"\"", {{TTSTRING, "Sprite A"}, {TTSTRING, ""}}},
        // A NUL byte ends the text.
        {std::string("Font\0Sprite", 11), {{TTRES_FONT, "Font"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAll(c.text), c.expected) << c.text;
    }
}

TEST(ResScriptTokenizer, CountsLinesAndEndsWithEmptyToken) {
    ResScriptTokenizer tokens("Texture\r\n; comment\n\n  \"name\"\n");
    EXPECT_EQ(tokens.Get(), TTRES_TEXTURE);
    EXPECT_EQ(tokens.Line(), 1);
    EXPECT_EQ(tokens.Get(), TTSTRING);
    EXPECT_EQ(tokens.Line(), 4);
    EXPECT_EQ(tokens.Get(), TTEND);
    EXPECT_EQ(tokens.Text(), "");
    EXPECT_EQ(tokens.Get(), TTEND);
}

// rect is read only to move past it. After PutBack, the next Get gives the same kind and text
// again instead of reading ahead.
TEST(ResScriptTokenizer, PutBackReturnsTheSameTokenAgain) {
    ResScriptTokenizer tokens("rect \"quoted\" }");
    tokens.Get();
    EXPECT_EQ(tokens.Get(), TTSTRING);
    tokens.PutBack();
    EXPECT_EQ(tokens.Get(), TTSTRING);
    EXPECT_EQ(tokens.Text(), "quoted");
    EXPECT_EQ(tokens.Get(), TTCLOSEBLOCK);
}

// Every conversion reads the same token in its own way. Int and Float take a leading decimal
// number, so 80ffffff gives 80. Color reads hexadecimal, so 12.75 gives 0x12.
TEST(ResScriptTokenizer, ConvertsValues) {
    struct Case {
        const char* text;
        int i;
        float f;
        bool b;
        std::uint32_t color;
    } cases[] = {
        {"FF808080", 0, 0.0f, false, 0xFF808080},
        {"80ffffff", 80, 80.0f, false, 0x80FFFFFF},
        {"12.75", 12, 12.75f, false, 0x12},
        {"-4", -4, -4.0f, false, 0},
        {"true", 0, 0.0f, true, 0},
        {"\"Tx\"", 0, 0.0f, true, 0},
        {"99999999999", 2147483647, 99999999999.0f, false, 0x99999999},  // clamped; the last 32 bits
    };
    // Bool is true for the keyword true and for the quoted Tx, and false for the numeric and
    // hexadecimal words.
    for (const Case& c : cases) {
        ResScriptTokenizer tokens(c.text);
        tokens.Get();
        EXPECT_EQ(tokens.Int(), c.i) << c.text;
        EXPECT_FLOAT_EQ(tokens.Float(), c.f) << c.text;
        EXPECT_EQ(tokens.Bool(), c.b) << c.text;
        EXPECT_EQ(tokens.Color(), c.color) << c.text;
    }
}

}  // namespace
