/*
 * Checks ParseFontFile and FolderOf, the text-level reader of font description files, without an
 * engine. Each test parses an in-memory string and inspects the glyph table, indexed by byte
 * value, together with the bitmap name and the font height. In these cases the height matches the
 * tallest glyph that ends up defined. Malformed lines are dropped one by one, but a missing header
 * rejects the whole text.
 */
#include "engine/helpers/FontFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Streams the input text on a mismatch so the failing case shows in the log. The data is returned
// even on failure, so callers can check that it stayed empty.
FontFileData Parse(const std::string& text, bool expectOk = true) {
    FontFileData data;
    EXPECT_EQ(ParseFontFile(text.data(), text.size(), data), expectOk) << text;
    return data;
}

TEST(FontFile, QuotedAndHexCharactersDefineTheSameGlyph) {
    const FontFileData quoted = Parse("[ORBFONT]\nBitmap = a.png\nChar = \"A\", 1, 2, 3, 4, -1, 5\n");
    // CRLF endings, no spaces around '=', a blank line and the hex code 41 ('A') must give the
    // same glyph as the quoted form.
    const FontFileData hex = Parse("[ORBFONT]\r\nBitmap=a.png\r\n\r\nChar=41,1,2,3,4,-1,5\r\n");
    for (const FontFileData* d : {&quoted, &hex}) {
        EXPECT_EQ(d->bitmap, "a.png");
        const FontGlyphDef& g = d->glyphs['A'];
        ASSERT_TRUE(g.defined);
        EXPECT_EQ(g.x, 1);
        EXPECT_EQ(g.y, 2);
        EXPECT_EQ(g.w, 3);
        EXPECT_EQ(g.h, 4);
        EXPECT_EQ(g.pre, -1);
        EXPECT_EQ(g.post, 5);
    }
}

TEST(FontFile, ReadsHighBytesQuoteCharacterAndHeight) {
    const FontFileData d = Parse(
        "[ORBFONT]\n"
        "Bitmap = fonts/f.png   trailing\n"
        "Char = \"\"\", 0, 0, 4, 9, 0, 0\n"
        "Char = E9 , 10 , 0 , 6 , 12 , 1 , 1\n"    // Windows-1252 e acute
        "Char = \"\xE0\", 20, 0, 6, 11, 0, 0\n");  // a grave given as the raw byte
    // Text after the bitmap name, separated by spaces, is dropped.
    EXPECT_EQ(d.bitmap, "fonts/f.png");
    // Three quotes in a row define the quote character itself.
    EXPECT_TRUE(d.glyphs['"'].defined);
    EXPECT_TRUE(d.glyphs[0xE9].defined);
    EXPECT_EQ(d.glyphs[0xE9].h, 12);
    EXPECT_TRUE(d.glyphs[0xE0].defined);
    // 12 is the tallest of the three glyphs (9, 12 and 11).
    EXPECT_EQ(d.height, 12.0f);
}

TEST(FontFile, SkipsLinesThatDoNotParse) {
    const FontFileData d = Parse(
        "[ORBFONT]\n"
        "Char = \"B\", 0, 0, 5, 5, 0, 0\n"  // before the bitmap: no texture for it
        "Bitmap = f.png\n"
        "Bitmap = other.png\n"                        // one texture per font
        "Char = 100, 0, 0, 5, 5, 0, 0\n"              // code 256 is not a byte
        "Char = \"C\", 0, 0, 5\n"                     // too few numbers
        "Char = \"D\" 0, 0, 5, 5, 0, 0\n"             // comma missing
        "Char = , 0, 0, 5, 5, 0, 0\n"                 // no character
        "Char = \"E\", 0, 0, 99999999999, 5, 0, 0\n"  // out of int range
        "Comment = anything\n"
        "Char = \"A\", 0, 0, 5, 5, 0, 0\n"
        "Char = \"A\", 7, 0, 6, 8, 0, 0\n");  // redefined: the last one counts
    // A second Bitmap line is ignored; the first one stays.
    EXPECT_EQ(d.bitmap, "f.png");
    for (unsigned char c : {'B', 'C', 'D', 'E'}) {
        EXPECT_FALSE(d.glyphs[c].defined) << c;
    }
    // The out-of-range code 100 (256) must not wrap around to glyph 0.
    EXPECT_FALSE(d.glyphs[0].defined);
    EXPECT_EQ(d.glyphs['A'].x, 7);
    // Only the surviving definitions count: the A redefined with height 8 is taller than the first
    // A's 5.
    EXPECT_EQ(d.height, 8.0f);
}

TEST(FontFile, RejectsFilesWithoutTheHeader) {
    // None of these has an exact "[ORBFONT]" first line: empty, blank lines only, a trailing
    // space, lower case, or the header after another line.
    for (const std::string text :
         {"", "\n\n", "[ORBFONT] \nBitmap = a.png\n", "orbfont\n", "Bitmap = a.png\n[ORBFONT]\n"}) {
        const FontFileData d = Parse(text, false);
        EXPECT_TRUE(d.bitmap.empty());
    }
    FontFileData d;
    // A null buffer is rejected even with a nonzero size.
    EXPECT_FALSE(ParseFontFile(nullptr, 10, d));
}

TEST(FontFile, FolderOfKeepsTheSeparator) {
    // The folder keeps its last separator, whether backslash or slash; a bare file name gives an
    // empty folder.
    EXPECT_EQ(FolderOf("data\\Font\\main.fnt"), "data\\Font\\");
    EXPECT_EQ(FolderOf("data/Font/main.fnt"), "data/Font/");
    EXPECT_EQ(FolderOf("main.fnt"), "");
}

}  // namespace
