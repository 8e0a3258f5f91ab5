#include "fontbake/FontBaker.h"

#include "content/ContentNames.h"
#include "engine/Cp1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Dark halo colour (ink brown, a touch deeper than the palette's so it reads as shadow).
constexpr std::uint8_t kHalo[3] = {0x1A, 0x12, 0x0D};

// Owns the FreeType handles and destroys the face before the library it came from.
struct Library {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face)
            FT_Done_Face(face);
        if (lib)
            FT_Done_FreeType(lib);
    }
};

/// A glyph as FreeType renders it: coverage bitmap plus metrics in whole pixels.
struct Raster {
    // `code` is the Windows-1252 byte. `left` and `top` offset the bitmap from the pen and
    // baseline, and `advance` is in whole pixels.
    int code = 0;
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
    std::vector<float> coverage;
};

// Returns the capital to draw for a lower-case letter, or 0 when there is none. In the Latin-1
// range 0xE0-0xFE, excluding the division sign 0xF7, the capital lies 0x20 lower: 0xE9 (é) gives
// 0xC9 (É). Letters whose capitals lie outside Latin-1 are listed one by one.
char32_t SmallCapOf(char32_t cp) {
    if (cp >= 'a' && cp <= 'z')
        return cp - 'a' + 'A';
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
        return cp - 0x20;
    switch (cp) {
        case 0xFF:
            return 0x178;
        case 0x161:
            return 0x160;
        case 0x17E:
            return 0x17D;
        case 0x153:
            return 0x152;
        default:
            return 0;
    }
}

bool RenderCodePoint(FT_Face face, char32_t cp, Raster& r) {
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 means the face has no glyph for the code point; only the space goes on to load it
    // anyway.
    if (index == 0 && cp != ' ')
        return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    const FT_GlyphSlot g = face->glyph;
    r.width = static_cast<int>(g->bitmap.width);
    r.rows = static_cast<int>(g->bitmap.rows);
    r.left = g->bitmap_left;
    r.top = g->bitmap_top;
    // The advance is 26.6 fixed point, and +32 rounds it to the nearest pixel: 640 gives 10 and
    // 672 (10.5 px) gives 11.
    r.advance = static_cast<int>((g->advance.x + 32) >> 6);
    r.coverage.assign(static_cast<std::size_t>(r.width) * r.rows, 0.f);
    for (int y = 0; y < r.rows; ++y)
        for (int x = 0; x < r.width; ++x)
            r.coverage[static_cast<std::size_t>(y) * r.width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.f;
    return true;
}

/// Max over a disc of radius `radius`, then one 3x3 box blur: a soft halo around the coverage.
std::vector<float> Halo(const std::vector<float>& a, int w, int h, int radius) {
    // `dil` holds the disc maximum and `out` holds its 3x3 average.
    std::vector<float> dil(a.size(), 0.f), out(a.size(), 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float m = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    // The `r*r + r` bound rounds the disc outward: for r=2, offsets with dx²+dy² ≤
                    // 6 count, so (2,1) is in and (2,2) is out. For r=0 only the centre counts, so
                    // the result is a plain blur.
                    if (dx * dx + dy * dy > radius * radius + radius)
                        continue;
                    int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h)
                        m = std::max(m, a[static_cast<std::size_t>(sy) * w + sx]);
                }
            dil[static_cast<std::size_t>(y) * w + x] = m;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int sx = x + dx, sy = y + dy;
                    if (sx >= 0 && sy >= 0 && sx < w && sy < h) {
                        s += dil[static_cast<std::size_t>(sy) * w + sx];
                        ++n;
                    }
                }
            // `n` counts only the neighbours inside the cell, so a corner averages 4 samples and
            // an edge averages 6.
            out[static_cast<std::size_t>(y) * w + x] = s / static_cast<float>(n);
        }
    return out;
}

}  // namespace

// On failure only `error` is filled and the atlas stays empty; the caller must check it first.
BakedFont BakeFont(const FontRecipe& recipe) {
    BakedFont out;
    Library ft;
    if (FT_Init_FreeType(&ft.lib) != 0) {
        out.error = "FreeType initialisation failed";
        return out;
    }
    if (FT_New_Face(ft.lib, recipe.fontFile.c_str(), 0, &ft.face) != 0) {
        out.error = "cannot open font " + recipe.fontFile;
        return out;
    }
    // For example, 32 px at 0.78 gives lround(24.96) = 25 px capitals.
    const int capsSize = static_cast<int>(std::lround(recipe.pixelSize * recipe.smallCaps));

    std::vector<Raster> rasters;
    for (int code = 0x20; code <= 0xFF; ++code) {
        if (code == 0x7F)
            continue;
        char32_t cp = orb::Cp1252ToCodePoint(static_cast<unsigned char>(code));
        // Bytes whose conversion yields no code point are left out entirely.
        if (cp == 0)
            continue;
        Raster r;
        r.code = code;
        bool done = false;
        if (recipe.smallCaps > 0) {
            if (char32_t cap = SmallCapOf(cp)) {
                FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(capsSize));
                done = RenderCodePoint(ft.face, cap, r);
            }
        }
        // The full size is restored after a small capital, because the fallbacks and the next byte
        // render at full size.
        FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(recipe.pixelSize));
        if (!done)
            done = RenderCodePoint(ft.face, cp, r);
        if (!done) {
            // A byte the typeface lacks: the no-break space draws as a space, the soft hyphen as a hyphen.
            char32_t stand = cp == 0xA0 ? U' ' : cp == 0xAD ? U'-' : 0;
            if (stand != 0)
                done = RenderCodePoint(ft.face, stand, r);
        }
        // Bytes that fail the required-glyph test are dropped silently.
        if (!done && !ContentNames::RequiredGlyph(code))
            continue;  // optional punctuation of 0x80-0x9F the typeface lacks: drawn as "?" by the game
        // A required byte with no glyph only adds a warning. The glyph is missing from the atlas,
        // but baking still succeeds.
        if (!done) {
            char note[64];
            std::snprintf(note, sizeof note, "no glyph for byte 0x%02X (U+%04X)", code, static_cast<unsigned>(cp));
            out.warnings.emplace_back(note);
            continue;
        }
        rasters.push_back(std::move(r));
    }

    FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(recipe.pixelSize));
    // Metrics are 26.6 values, and +63 rounds up; an ascender of 1500 units (23.44 px) gives 24.
    // The descender is negative, hence the negation.
    int ascent = static_cast<int>((ft.face->size->metrics.ascender + 63) >> 6);
    int descent = static_cast<int>((-ft.face->size->metrics.descender + 63) >> 6);
    // The line grows until the tallest glyph top and the deepest glyph bottom fit, so every cell
    // shares one baseline row.
    for (const auto& r : rasters) {
        ascent = std::max(ascent, r.top);
        descent = std::max(descent, r.rows - r.top);
    }
    // The halo dilates by the radius, and the 3x3 blur spreads it one pixel further, hence R+1.
    const int halo = recipe.outline > 0 ? recipe.outline + 1 : 0;
    // A shadow pads only the side it moves toward, plus 1 for its blur. With outline=2 and
    // shadow=2,3, the padding is left 3, right 3, top 3 and bottom 4.
    const int padLeft = std::max(halo, std::max(0, -recipe.shadowX) + (recipe.shadowX != 0 ? 1 : 0));
    const int padRight = std::max(halo, std::max(0, recipe.shadowX) + (recipe.shadowX != 0 ? 1 : 0));
    const int padTop = std::max(halo, std::max(0, -recipe.shadowY) + (recipe.shadowY != 0 ? 1 : 0));
    const int padBottom = std::max(halo, std::max(0, recipe.shadowY) + (recipe.shadowY != 0 ? 1 : 0));
    const int cellH = padTop + ascent + descent + padBottom;

    // Pack the cells in rows of a width close to the square root of their total area.
    long area = 0;
    int widest = 0;
    for (const auto& r : rasters) {
        // The 1-pixel minimum keeps empty glyphs such as the space from having a zero-width cell.
        int w = std::max(1, r.width + padLeft + padRight);
        area += static_cast<long>(w + recipe.gap) * (cellH + recipe.gap);
        widest = std::max(widest, w);
    }
    // The atlas is at least wide enough for the widest cell and both gaps, then rounded up to a
    // multiple of 4: an area of 10201 gives 101, then 104.
    int atlasW = std::max(widest + 2 * recipe.gap, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))));
    atlasW = (atlasW + 3) / 4 * 4;
    int penX = recipe.gap, penY = recipe.gap;
    for (const auto& r : rasters) {
        int w = std::max(1, r.width + padLeft + padRight);
        // A cell that would pass the right edge, trailing gap included, starts a new row.
        if (penX + w + recipe.gap > atlasW) {
            penX = recipe.gap;
            penY += cellH + recipe.gap;
        }
        BakedGlyph g;
        g.code = r.code;
        g.x = penX;
        g.y = penY;
        g.w = w;
        g.h = cellH;
        // `pre` moves the pen from its origin to the cell's left edge. `post` is what remains of
        // the advance after the cell, plus tracking. With left 1, padLeft 3, cell width 16,
        // advance 12 and track -1, pre is -2 and post is 12-14-1 = -3.
        g.pre = r.left - padLeft;
        g.post = r.advance - (g.pre + g.w) + recipe.track;
        out.glyphs.push_back(g);
        penX += w + recipe.gap;
    }
    // The height is the last row's top, plus one cell and the bottom gap.
    out.atlas = RgbaImage(atlasW, penY + cellH + recipe.gap);

    // `rasters` and `glyphs` were filled in the same order, so index `i` matches in both.
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        const Raster& r = rasters[i];
        const BakedGlyph& g = out.glyphs[i];
        std::vector<float> body(static_cast<std::size_t>(g.w) * g.h, 0.f);
        // `oy` puts every baseline at padTop + ascent within its cell.
        const int ox = padLeft, oy = padTop + ascent - r.top;
        for (int y = 0; y < r.rows; ++y)
            for (int x = 0; x < r.width; ++x)
                body[static_cast<std::size_t>(oy + y) * g.w + ox + x] =
                    r.coverage[static_cast<std::size_t>(y) * r.width + x];
        // `dark` holds the strongest darkness at each pixel: the outline halo at 0.85 or the
        // blurred shadow at 0.6.
        std::vector<float> dark(body.size(), 0.f);
        if (recipe.outline > 0) {
            auto h = Halo(body, g.w, g.h, recipe.outline);
            for (std::size_t k = 0; k < dark.size(); ++k)
                dark[k] = std::max(dark[k], 0.85f * h[k]);
        }
        if (recipe.shadowX != 0 || recipe.shadowY != 0) {
            std::vector<float> shifted(body.size(), 0.f);
            for (int y = 0; y < g.h; ++y)
                for (int x = 0; x < g.w; ++x) {
                    // The shifted copy moves the glyph by the shadow offset; pixels that come from
                    // outside the cell stay empty.
                    int sx = x - recipe.shadowX, sy = y - recipe.shadowY;
                    if (sx >= 0 && sy >= 0 && sx < g.w && sy < g.h)
                        shifted[static_cast<std::size_t>(y) * g.w + x] = body[static_cast<std::size_t>(sy) * g.w + sx];
                }
            auto s = Halo(shifted, g.w, g.h, 0);
            for (std::size_t k = 0; k < dark.size(); ++k)
                dark[k] = std::max(dark[k], 0.6f * s[k]);
        }
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                float a = body[static_cast<std::size_t>(y) * g.w + x];
                // The dark layer shows only where the body is not opaque, so alpha is a + d(1-a).
                float d = dark[static_cast<std::size_t>(y) * g.w + x] * (1.f - a);
                float alpha = a + d;
                std::uint8_t* px = out.atlas.At(g.x + x, g.y + y);
                // Pixels with no cover keep the atlas's initial zero.
                if (alpha <= 0.f)
                    continue;
                for (int c = 0; c < 3; ++c)
                    px[c] = static_cast<std::uint8_t>(std::lround((255.f * a + kHalo[c] * d) / alpha));
                px[3] = static_cast<std::uint8_t>(std::lround(std::min(1.f, alpha) * 255.f));
                // When rounding gives zero alpha, the colour is cleared as well, matching
                // ClearHiddenColour.
                if (px[3] == 0)
                    px[0] = px[1] = px[2] = 0;
            }
    }
    return out;
}

std::string FntText(const BakedFont& font, const std::string& atlasName) {
    std::string text = "[ORBFONT]\nBitmap = " + atlasName + "\n";
    char line[96];
    for (const auto& g : font.glyphs) {
        // Printable ASCII other than the space and the double quote is written as the quoted
        // character, e.g. `Char = "A", ...`. The rest is written as two hex digits, e.g. `Char =
        // 20, ...` for the space.
        bool plain = g.code > 0x20 && g.code < 0x7F && g.code != '"';
        if (plain)
            std::snprintf(line, sizeof line, "Char = \"%c\", %d, %d, %d, %d, %d, %d\n", g.code, g.x, g.y, g.w, g.h,
                          g.pre, g.post);
        else
            std::snprintf(line, sizeof line, "Char = %02X, %d, %d, %d, %d, %d, %d\n", g.code, g.x, g.y, g.w, g.h, g.pre,
                          g.post);
        text += line;
    }
    return text;
}
