#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "HelperFixture.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbFont.h"

namespace {

// Glyph widths: A 10 (pre 1, post 2), B 8, ? 6, space 4; all 12 high. "AB" is 21 wide.
constexpr const char* kFont =
    "[ORBFONT]\n"
    "Bitmap = glyphs.png\n"
    "Char = \"A\", 0, 0, 10, 12, 1, 2\n"
    "Char = 42, 10, 0, 8, 12, 0, 0\n"
    "Char = \"?\", 20, 0, 6, 12, 0, 0\n"
    "Char = \" \", 30, 0, 4, 12, 0, 0\n";

class FontTest : public HelperFixture {
protected:
    void SetUp() override {
        HelperFixture::SetUp();
        Png(64, 16, "data/Font/glyphs.png");
        WriteFile("data/Font/test.fnt", kFont);
    }
    void TearDown() override {
        DestroyFonts();
        HelperFixture::TearDown();
    }
    // Left x and top y of every glyph quad drawn (across batches).
    static std::vector<std::pair<float, float>> Glyphs(const std::vector<Batch>& batches) {
        std::vector<std::pair<float, float>> out;
        for (const Batch& b : batches) {
            for (std::size_t i = 0; i < b.vertices.size(); i += 4) {
                out.emplace_back(b.vertices[i].x, b.vertices[i].y);
            }
        }
        return out;
    }
    using Positions = std::vector<std::pair<float, float>>;
};

TEST_F(FontTest, LoadsGlyphsRelativeToTheFontFolder) {
    orbFont font("data\\Font\\test.fnt");
    ASSERT_NE(font.GetTexture(), 0u);
    EXPECT_EQ(font.GetHeight(), 12.0f);
    ASSERT_NE(font.GetSprite('B'), nullptr);
    EXPECT_EQ(font.GetSprite('B')->GetWidth(), 8.0f);
    EXPECT_EQ(font.GetPreWidth('A'), 1.0f);
    EXPECT_EQ(font.GetPostWidth('A'), 2.0f);
    EXPECT_EQ(font.GetSprite('C'), nullptr);
    EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 21.0f);
    EXPECT_FLOAT_EQ(font.GetStringWidth("A\nBBB"), 24.0f);
    EXPECT_FLOAT_EQ(font.GetStringWidth("A\r\nBBB", false), 13.0f);
    font.SetScale(2);
    font.SetProportion(0.5f);
    font.SetTracking(1);
    EXPECT_FLOAT_EQ(font.GetStringWidth("AB"), 23.0f);
}

TEST_F(FontTest, BrokenFontsAreEmptyAndDrawNothing) {
    WriteFile("bad.fnt", "[ORBFONTS]\nBitmap = glyphs.png\n");
    WriteFile("notex.fnt", "[ORBFONT]\nBitmap = none.png\nChar = \"A\", 0, 0, 10, 12, 0, 0\n");
    WriteFile("nobitmap.fnt", "[ORBFONT]\nChar = \"A\", 0, 0, 10, 12, 0, 0\n");
    for (const char* file : {"missing.fnt", "bad.fnt", "notex.fnt", "nobitmap.fnt"}) {
        CTextFont font(file);
        EXPECT_EQ(font.GetSprite('A'), nullptr) << file;
        EXPECT_TRUE(Draw([&] { font.Render(0, 0, ORBTEXT_LEFT, "AB?"); }).empty()) << file;
    }
    EXPECT_TRUE(LogHas("Can't load resource: missing.fnt"));
    EXPECT_TRUE(LogHas("Font bad.fnt has incorrect format."));
    EXPECT_TRUE(LogHas("Can't load resource: none.png"));
    EXPECT_TRUE(LogHas("Font nobitmap.fnt has no Bitmap line."));
}

TEST_F(FontTest, LinesThatCannotBeReadAreSkippedAndTheFirstIsLogged) {
    WriteFile("data/Font/junk.fnt",
              "[ORBFONT]\r\nBitmap = glyphs.png\r\nChar = \"A\", 0, 0, 10, 12, 0, 0\r\n"
              "Char = \x01\xFE garbage\r\nChar = \"B\", 1\r\n");
    const orbFont font("data/Font/junk.fnt");
    EXPECT_NE(font.GetSprite('A'), nullptr);
    EXPECT_EQ(font.GetSprite('B'), nullptr);
    EXPECT_TRUE(LogHas("Font data/Font/junk.fnt has incorrect format: line 4 (and any like it) is skipped."));

    const orbFont good("data/Font/test.fnt");
    for (const std::string& line : LogLines()) {
        EXPECT_FALSE(line.starts_with("Font data/Font/test.fnt")) << line;
    }
}

TEST_F(FontTest, OrbFontPlacesGlyphsAlongTheLine) {
    orbFont font("data/Font/test.fnt");
    font.SetColor(0x80112233);
    const auto& batches = Draw([&] { font.Render(100, 50, ORBTEXT_LEFT, "AB"); });
    ASSERT_EQ(batches.size(), 1u);  // one texture and blend mode: one batch for the line
    EXPECT_EQ(batches[0].count, 2);
    EXPECT_EQ(batches[0].vertices[5].col, 0x80112233u);
    EXPECT_EQ(Glyphs(batches), (Positions{{101, 50}, {113, 50}}));
    EXPECT_FLOAT_EQ(batches[0].vertices[2].y, 62.0f);

    font.SetScale(2);
    EXPECT_EQ(Glyphs(Draw([&] { font.Render(100, 50, ORBTEXT_LEFT, "AB"); })), (Positions{{102, 50}, {126, 50}}));
}

TEST_F(FontTest, MissingGlyphsDrawTheQuestionMark) {
    orbFont font("data/Font/test.fnt");
    const auto& batches = Draw([&] { font.Render(0, 0, ORBTEXT_LEFT, "A\xE9"); });
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].count, 2);
    EXPECT_FLOAT_EQ(batches[0].vertices[4].tx, font.GetSprite('?')->GetQuad().v[0].tx);
    EXPECT_FLOAT_EQ(batches[0].vertices[4].x, 13.0f);

    WriteFile("data/Font/noq.fnt", "[ORBFONT]\nBitmap = glyphs.png\nChar = \"A\", 0, 0, 10, 12, 0, 0\n");
    orbFont noQuestion("data/Font/noq.fnt");
    EXPECT_EQ(Glyphs(Draw([&] { noQuestion.Render(0, 0, ORBTEXT_LEFT, "xAx"); })), (Positions{{0, 0}}));
}

TEST_F(FontTest, OrbFontAlignsEveryLine) {
    orbFont font("data/Font/test.fnt");
    struct Case {
        int align;
        Positions glyphs;
    } cases[] = {
        {ORBTEXT_LEFT, {{101, 50}, {100, 62}, {108, 62}}},
        {ORBTEXT_RIGHT, {{88, 50}, {84, 62}, {92, 62}}},    // line widths 13 and 16
        {ORBTEXT_CENTER, {{94, 50}, {92, 62}, {100, 62}}},  // x - round(6.5), x - 8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Glyphs(Draw([&] { font.Render(100, 50, c.align, "A\nBB"); })), c.glyphs) << c.align;
    }
}

TEST_F(FontTest, TextFontPutsGlyphsOnWholePixels) {
    CTextFont font("data/Font/test.fnt");
    font.SetScale(0.5f);
    EXPECT_EQ(Glyphs(Draw([&] { font.Render(100.7f, 50.9f, ORBTEXT_LEFT, "AB"); })), (Positions{{101, 50}, {107, 50}}));
    font.SetScale(1);
    EXPECT_EQ(Glyphs(Draw([&] { font.Render(100, 50, ORBTEXT_CENTER, "A\nBB"); })),
              (Positions{{95, 50}, {92, 62}, {100, 62}}));  // -trunc(6.5) = -6
}

TEST_F(FontTest, TextFontTurnsWholeLines) {
    CTextFont font("data/Font/test.fnt");
    font.SetRotation(std::numbers::pi_v<float> / 2);
    const auto& batches = Draw([&] { font.Render(100, 50, ORBTEXT_LEFT, "AB"); });
    ASSERT_EQ(batches.size(), 1u);
    const auto& v = batches[0].vertices;
    // The line runs downwards from (100, 50): glyph origins at pen 1 and 13.
    EXPECT_EQ(Glyphs(batches), (Positions{{100, 51}, {100, 63}}));
    // Each glyph is turned too: its top edge points down.
    EXPECT_NEAR(v[1].x, 100.0f, 1e-3);
    EXPECT_NEAR(v[1].y, 61.0f, 1e-3);
    EXPECT_NEAR(v[3].x, 88.0f, 1e-3);

    orbFont plain("data/Font/test.fnt");  // orbFont turns the glyphs but not the line
    plain.SetRotation(std::numbers::pi_v<float> / 2);
    const auto glyphs = Glyphs(Draw([&] { plain.Render(100, 50, ORBTEXT_LEFT, "AB"); }));
    EXPECT_EQ(glyphs, (Positions{{101, 50}, {113, 50}}));
}

TEST_F(FontTest, TextFontPrintfHonoursVerticalAlignment) {
    CTextFont font("data/Font/test.fnt");
    font.SetSpacing(1.5f);  // line height trunc(18) = 18
    struct Case {
        int align;
        float y;
    } cases[] = {{ORBTEXT_TOP, 50}, {ORBTEXT_BOTTOM, 32}, {ORBTEXT_MIDDLE, 41}};
    for (const Case& c : cases) {
        const auto glyphs = Glyphs(Draw([&] { font.printf(100, 50, c.align, "%c%d", 'A', 42); }));
        ASSERT_EQ(glyphs.size(), 3u);  // "A", then "?" for each digit (the font has none)
        EXPECT_EQ(glyphs[0].second, c.y) << c.align;
    }
}

TEST_F(FontTest, PrintfbWrapsIntoTheBox) {
    CTextFont font("data/Font/test.fnt");
    // "AB" is 21 wide, a space 4: a box 30 wide holds one "AB" per line.
    const auto glyphs =
        Glyphs(Draw([&] { font.printfb(0, 0, 30, 100, ORBTEXT_LEFT | ORBTEXT_MIDDLE, "%s", "AB AB AB"); }));
    ASSERT_EQ(glyphs.size(), 6u);
    // Three lines of 12 in a box of 100: the block starts at trunc(64 / 2) = 32.
    EXPECT_EQ(glyphs[0], (std::pair<float, float>{1, 32}));
    EXPECT_EQ(glyphs[2], (std::pair<float, float>{1, 44}));
    EXPECT_EQ(glyphs[4], (std::pair<float, float>{1, 56}));

    // A word wider than the box keeps a line of its own; right alignment to the box's right edge.
    const auto narrow = Glyphs(Draw([&] { font.printfb(0, 0, 5, 24, ORBTEXT_RIGHT | ORBTEXT_BOTTOM, "AB AB"); }));
    ASSERT_EQ(narrow.size(), 4u);
    EXPECT_EQ(narrow[0], (std::pair<float, float>{5 - 21 + 1, 0}));
    EXPECT_EQ(narrow[2], (std::pair<float, float>{5 - 21 + 1, 12}));

    orbFont plain("data/Font/test.fnt");  // orbFont rounds instead of cutting
    const auto centred = Glyphs(Draw([&] { plain.printfb(0, 0, 45, 25, ORBTEXT_CENTER | ORBTEXT_MIDDLE, "AB"); }));
    ASSERT_EQ(centred.size(), 2u);
    // x: round(45 / 2) - round(21 / 2) + pre 1; y: round((25 - 12) / 2).
    EXPECT_EQ(centred[0], (std::pair<float, float>{23 - 11 + 1, 7}));
}

TEST_F(FontTest, LabelsShrinkToTheirRoomDownToTheFloorThenWrap) {
    CTextFont font("data/Font/test.fnt");
    font.SetScale(2);  // the wanted scale: "AB" is 42 wide and 24 high
    struct Case {
        const char* text;
        float w, h;
        float scale;
        int lines;
        bool wrapped, fits;
    };
    const Case cases[] = {
        {"AB", 42, 0, 2, 1, false, true},                               // exactly as wide as its room
        {"AB", 36, 0, 2 * 36.0f / 42, 1, false, true},                  // narrower room: smaller
        {"AB", 100, 20, 2 * 20.0f / 24, 1, false, true},                // lower room: smaller
        {"AB AB", 40, 0, 2 * BitmapFont::kFitFloor, 2, true, false},    // 92 wide: at the floor it wraps
        {"ABABAB", 40, 0, 2 * BitmapFont::kFitFloor, 1, false, false},  // one word: too wide even so
        {"", 1, 0, 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.w));
        const TextFit fit = font.FitLabel(c.text, c.w, c.h);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.lines, c.lines);
        EXPECT_EQ(fit.wrapped, c.wrapped);
        EXPECT_EQ(fit.fits, c.fits);
    }
    EXPECT_EQ(font.GetScale(), 2.0f);  // measuring leaves the font as it was
}

TEST_F(FontTest, BoxedTextKeepsItsLinesWhenShrinkingIsEnoughElseWraps) {
    CTextFont font("data/Font/test.fnt");
    struct Case {
        const char* text;
        float w, h;
        float scale;
        int lines;
        bool fits;
    };
    const Case cases[] = {
        {"AB AB", 40, 30, 40.0f / 46, 1, true},                    // 46 wide: a little smaller rather than torn
        {"AB\nAB", 30, 30, 1, 2, true},                            // the writer's lines fit as they are
        {"AB AB AB AB", 30, 100, 1, 4, true},                      // far too wide for one line: wrapped, full size
        {"AB AB AB AB", 30, 40, 0.8f, 4, true},                    // four lines fit the height only at 80 %
        {"AB AB AB AB", 30, 20, BitmapFont::kFitFloor, 4, false},  // not even at the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const TextFit fit = font.FitBox(c.text, c.w, c.h);
        EXPECT_NEAR(fit.scale, c.scale, 1e-5f);
        EXPECT_EQ(fit.lines, c.lines);
        EXPECT_EQ(fit.fits, c.fits);
    }
}

TEST_F(FontTest, FittedTextIsDrawnInsideItsRoomAndTheFontKeepsItsScale) {
    CTextFont font("data/Font/test.fnt");
    const auto right = [](const std::vector<Batch>& batches) {
        float edge = 0;
        for (const Batch& b : batches) {
            for (const auto& v : b.vertices) {
                edge = std::max(edge, v.x);
            }
        }
        return edge;
    };
    // "AB" (21 wide) in a room of 18 from x = 100: no glyph reaches past 118.
    EXPECT_LE(right(Draw([&] { font.PrintFitted(100, 0, 18, 0, ORBTEXT_LEFT, "AB"); })), 118.0f);
    EXPECT_GT(right(Draw([&] { font.printf(100, 0, ORBTEXT_LEFT, "%s", "AB"); })), 118.0f);
    // Below the floor a label wraps: two lines, the second 12 * 0.7 lower, trunc'd.
    const auto lines = Glyphs(Draw([&] { font.PrintFitted(0, 0, 20, 0, ORBTEXT_LEFT, "AB AB"); }));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].second, 8.0f);
    // A boxed text that needs 80 % is drawn inside its box.
    const auto boxed = Draw([&] { font.PrintBoxFitted(0, 0, 30, 40, ORBTEXT_LEFT, "AB AB AB AB"); });
    float bottom = 0;
    for (const Batch& b : boxed) {
        for (const auto& v : b.vertices) {
            bottom = std::max(bottom, v.y);
        }
    }
    EXPECT_LE(bottom, 40.0f);
    EXPECT_EQ(font.GetScale(), 1.0f);
}

TEST_F(FontTest, PrintfKeepsAtMost1023Characters) {
    orbFont font("data/Font/test.fnt");
    const std::string text(3000, 'B');
    const auto& batches = Draw([&] { font.printf(0, 0, ORBTEXT_LEFT, "%s", text.c_str()); });
    int quads = 0;
    for (const Batch& b : batches) {
        quads += b.count;
    }
    EXPECT_EQ(quads, 1023);
}

TEST_F(FontTest, RegistryReplacesAndDestroysFonts) {
    const std::size_t before = device->LiveTextures();
    CTextFont* first = AddFont("Main", "data/Font/test.fnt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FindFont("Main"), first);
    EXPECT_EQ(device->LiveTextures(), before + 1);
    CTextFont* second = AddFont("Main", "data\\Font\\test.fnt");
    EXPECT_EQ(FindFont("Main"), second);
    EXPECT_EQ(device->LiveTextures(), before + 1);  // the replaced font freed its texture
    AddFont("Other", "data/Font/test.fnt");
    EXPECT_EQ(FindFont("main"), nullptr);
    EXPECT_EQ(FindFont(nullptr), nullptr);
    DestroyFonts();
    EXPECT_EQ(FindFont("Main"), nullptr);
    EXPECT_EQ(device->LiveTextures(), before);
}

}  // namespace
