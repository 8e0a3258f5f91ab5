/*
 * Tests baking a font file into an RGBA atlas and .fnt text. The checks cover which bytes get
 * glyphs, that cells stay inside the atlas without overlapping, that nothing is drawn outside
 * cells, how tracking changes advances and outline changes colour, that baking is repeatable, and
 * that recipe lines parse or are refused. SmallRecipe gives one 12-pixel font, so every test bakes
 * the same input.
 */
#include "content/ContentNames.h"
#include "fontbake/FontBaker.h"

#include <gtest/gtest.h>

namespace {

FontRecipe SmallRecipe() {
    FontRecipe r;
    r.output = "t.fnt";
    r.atlas = "t.png";
    r.fontFile = WANDERLORN_TEST_FONT;
    r.pixelSize = 12;
    return r;
}

}  // namespace

TEST(FontBaker, CoversTheRequiredBytesWithOneLineHighCellsThatDoNotOverlap) {
    BakedFont f = BakeFont(SmallRecipe());
    ASSERT_TRUE(f.error.empty()) << f.error;
    std::set<int> codes;
    for (const auto& g : f.glyphs) {
        codes.insert(g.code);
        // Every cell has the height of the first, a whole text line, so glyphs drawn in one row
        // share a baseline. Each x is at least 1, so column 0 lies outside every cell.
        EXPECT_EQ(g.h, f.glyphs[0].h) << g.code;  // shared baseline
        EXPECT_GE(g.x, 1);
        EXPECT_LE(g.x + g.w, f.atlas.width);
        EXPECT_LE(g.y + g.h, f.atlas.height);
    }
    // Glyph codes are code-page bytes, not Unicode values. So every byte that RequiredGlyph marks
    // needs an entry, and the euro sign appears as 0x80.
    for (int b = 0; b < 256; ++b)
        if (ContentNames::RequiredGlyph(b)) {
            EXPECT_TRUE(codes.count(b)) << "byte " << b;
        }
    EXPECT_TRUE(codes.count(0x80));  // the euro sign, through the code page
    for (std::size_t i = 0; i < f.glyphs.size(); ++i)
        for (std::size_t j = i + 1; j < f.glyphs.size(); ++j) {
            const auto &a = f.glyphs[i], &b = f.glyphs[j];
            // Two cells are apart when one lies wholly left of, right of, above or below the
            // other. Touching edges count as apart.
            bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
            ASSERT_TRUE(apart) << a.code << " overlaps " << b.code;
        }
}

TEST(FontBaker, GlyphsAreWhiteAndNothingLeaksOutsideTheirCells) {
    BakedFont f = BakeFont(SmallRecipe());
    // Marks every atlas pixel that some cell covers. The loop below then requires alpha 0 at each
    // unmarked pixel.
    std::vector<bool> inCell(static_cast<std::size_t>(f.atlas.width) * f.atlas.height, false);
    for (const auto& g : f.glyphs)
        for (int y = g.y; y < g.y + g.h; ++y)
            for (int x = g.x; x < g.x + g.w; ++x)
                inCell[static_cast<std::size_t>(y) * f.atlas.width + x] = true;
    int inked = 0;
    for (int y = 0; y < f.atlas.height; ++y)
        for (int x = 0; x < f.atlas.width; ++x) {
            const std::uint8_t* p = f.atlas.At(x, y);
            if (!inCell[static_cast<std::size_t>(y) * f.atlas.width + x]) {
                ASSERT_EQ(p[3], 0) << x << "," << y;
            }
            if (p[3] > 0) {
                ++inked;
                // The recipe has no outline or shadow, so every pixel with any alpha must be pure
                // white in all three colour channels.
                ASSERT_EQ(p[0] & p[1] & p[2], 255) << "glyph pixels are white (no halo asked for)";
            }
        }
    // Requiring at least 500 inked pixels stops an empty atlas from passing the checks above.
    EXPECT_GT(inked, 500);
}

TEST(FontBaker, TrackAddsToEveryAdvanceAndHaloIsDark) {
    FontRecipe plain = SmallRecipe(), tracked = SmallRecipe();
    tracked.track = 8;
    BakedFont a = BakeFont(plain), b = BakeFont(tracked);
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    // A glyph's advance is pre + w + post. Track 8 adds exactly 8 to each advance, and both bakes
    // list their glyphs in the same order.
    for (std::size_t i = 0; i < a.glyphs.size(); ++i)
        EXPECT_EQ(b.glyphs[i].pre + b.glyphs[i].w + b.glyphs[i].post,
                  a.glyphs[i].pre + a.glyphs[i].w + a.glyphs[i].post + 8);

    FontRecipe outlined = SmallRecipe();
    outlined.outline = 2;
    BakedFont o = BakeFont(outlined);
    bool darkSeen = false;
    // Steps through the atlas one RGBA pixel at a time. A pixel whose alpha is above 64 and whose
    // red is below 64 counts as dark halo, which the all-white plain glyphs never produce.
    for (std::size_t i = 0; i + 3 < o.atlas.pixels.size(); i += 4)
        darkSeen |= o.atlas.pixels[i + 3] > 64 && o.atlas.pixels[i] < 64;
    EXPECT_TRUE(darkSeen);
}

TEST(FontBaker, FntTextUsesHexForTheQuoteAndBytesOutsideAscii) {
    BakedFont f = BakeFont(SmallRecipe());
    std::string text = FntText(f, "t.png");
    // rfind from position 0 is a starts-with test: the header and the Bitmap line must open the
    // file.
    EXPECT_EQ(text.rfind("[ORBFONT]\nBitmap = t.png\n", 0), 0u);
    // The double quote (0x22) and byte 0xE9 are written as bare hex, while an ASCII letter is
    // written quoted. No three quotes appear in a row, so the quote character is never written
    // between quotes.
    EXPECT_NE(text.find("\nChar = 22, "), std::string::npos);
    EXPECT_NE(text.find("\nChar = \"A\", "), std::string::npos);
    EXPECT_NE(text.find("\nChar = E9, "), std::string::npos);
    EXPECT_EQ(text.find("\"\"\""), std::string::npos);
}

TEST(FontBaker, SameRecipeGivesSameBytes) {
    BakedFont a = BakeFont(SmallRecipe()), b = BakeFont(SmallRecipe());
    EXPECT_EQ(a.atlas.pixels, b.atlas.pixels);
    EXPECT_EQ(FntText(a, "t.png"), FntText(b, "t.png"));
}

TEST(FontRecipe, ParsesOptionsAndRejectsMistakes) {
    // Options after the size are key=value or bare flags. shadow=1,-2 gives shadowY -2, a bare
    // smallcaps gives 0.78, and without atlas= the atlas takes the .fnt name with .png.
    auto ok = ParseFontRecipes("# comment\na.fnt /f.ttf 20 outline=2 shadow=1,-2 track=8 smallcaps atlas=x.png\n");
    ASSERT_TRUE(ok.ok()) << ok.problems[0];
    const FontRecipe& r = ok.fonts[0];
    EXPECT_EQ(r.outline, 2);
    EXPECT_EQ(r.shadowY, -2);
    EXPECT_EQ(r.track, 8);
    EXPECT_DOUBLE_EQ(r.smallCaps, 0.78);
    EXPECT_EQ(r.atlas, "x.png");
    EXPECT_EQ(ParseFontRecipes("b.fnt /f.ttf 20\n").fonts[0].atlas, "b.png");

    // Each text must be refused. In the last one, two recipes differ only in letter case, so their
    // default atlas names a.png and A.png would be one file on a disk that ignores case.
    const char* bad[] = {
        "a.fnt /f.ttf\n",                      // no size
        "a.txt /f.ttf 20\n",                   // not a .fnt
        "a.fnt /f.ttf 20 glow=3\n",            // unknown option
        "a.fnt /f.ttf 2\n",                    // size out of range
        "a.fnt /f.ttf 20\nA.fnt /f.ttf 20\n",  // atlases a.png / A.png clash on a case-blind disk
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseFontRecipes(text).ok()) << text;
}
