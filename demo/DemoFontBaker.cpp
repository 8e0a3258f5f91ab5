/*
 * Bakes a TrueType font into a bitmap font: a white RGBA atlas plus a text description. BakeFont
 * reads the whole font file and maps each byte 0x20..0xFF through Windows-1252 to a code point. It
 * skips bytes the font cannot draw and packs each remaining glyph's coverage, left to right, into
 * rows of line-height cells in a 512-wide buffer, adding one "Char" line per glyph. The buffer is
 * then cut to the rows used and written out. FirstExisting picks a font file from candidate paths.
 */
#include "DemoFontBaker.h"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Cp1252.h"

namespace demo {

namespace {

// Goes by way of UTF-8 from the single byte; BakeFont treats a result of 0xFFFD as a byte to skip.
char32_t CodePointOf(unsigned char byte) {
    char32_t cp = 0;
    orb::DecodeUtf8(orb::Cp1252ToUtf8(std::string(1, static_cast<char>(byte))), cp);
    return cp;
}

}  // namespace

std::string FirstExisting(std::initializer_list<const char*> candidates) {
    for (const char* path : candidates) {
        std::error_code ec;
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        if (std::filesystem::is_regular_file(path, ec)) {
            return path;
        }
    }
    return {};
}

bool BakeFont(const std::string& fontFile, float pixelHeight, const std::string& folder, const std::string& name) {
    std::ifstream in(fontFile, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo font;
    if (data.empty() || !stbtt_InitFont(&font, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    // For example, ascent 800 and descent -200 at scale 0.02 give baseline 16 and lineHeight 21,
    // so one extra pixel lies below the lowest descender.
    const int baseline = static_cast<int>(std::lround(ascent * scale));
    const int lineHeight = static_cast<int>(std::ceil((ascent - descent) * scale)) + 1;

    const int atlasW = 512;
    int atlasH = 512;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(atlasW) * atlasH, 0);
    std::string fnt = "[ORBFONT]\nBitmap = " + name + ".png\n";
    // Starting at 1 and stepping by w + 1 keeps a one-pixel gap around every cell.
    int penX = 1, penY = 1;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char32_t cp = CodePointOf(static_cast<unsigned char>(byte));
        // The space is kept even without a glyph index; any other code point needs a nonzero
        // index, since 0 is the font's missing glyph.
        if (cp == 0xFFFD || (cp != U' ' && stbtt_FindGlyphIndex(&font, static_cast<int>(cp)) == 0)) {
            continue;
        }
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&font, static_cast<int>(cp), &advance, &bearing);
        stbtt_GetCodepointBitmapBox(&font, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
        const int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
        // A glyph that would not fit with its gap starts a new row, one cell height plus one pixel
        // lower.
        if (penX + w + 1 > atlasW) {
            penX = 1;
            penY += lineHeight + 1;
        }
        if (penY + lineHeight + 1 > atlasH) {
            break;  // the atlas is full; the remaining bytes fall back to "?"
        }
        if (w > 0 && h > 0) {
            std::vector<unsigned char> glyph(static_cast<std::size_t>(w) * h);
            stbtt_MakeCodepointBitmap(&font, glyph.data(), w, h, w, scale, scale, static_cast<int>(cp));
            for (int y = 0; y < h; ++y) {
                // y0 is negative above the baseline, so baseline + y0 + y places the bitmap in the
                // cell, and rows outside the cell are dropped.
                const int row = baseline + y0 + y;  // glyph rows within the cell, cut to the cell
                if (row < 0 || row >= lineHeight) {
                    continue;
                }
                std::copy_n(&glyph[static_cast<std::size_t>(y) * w], w,
                            &coverage[static_cast<std::size_t>(penY + row) * atlasW + penX]);
            }
        }
        // Chosen so that x0 + w + post equals the rounded advance.
        const int post = static_cast<int>(std::lround(advance * scale)) - x0 - w;
        char line[96];
        // Printable ASCII other than the double quote is written as a quoted character; every
        // other byte is written as two hex digits.
        if (byte >= 0x21 && byte <= 0x7E && byte != '"') {
            std::snprintf(line, sizeof(line), "Char = \"%c\", %d, %d, %d, %d, %d, %d\n", byte, penX, penY, w,
                          lineHeight, x0, post);
        } else {
            std::snprintf(line, sizeof(line), "Char = %02X, %d, %d, %d, %d, %d, %d\n", byte, penX, penY, w, lineHeight,
                          x0, post);
        }
        fnt += line;
        penX += w + 1;
    }
    // Shrinks the atlas to the last row used plus its gap.
    atlasH = penY + lineHeight + 1;

    // All channels start at 255 so glyphs are white and only alpha carries coverage.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(atlasW) * atlasH * 4, 255);
    for (std::size_t i = 0; i < static_cast<std::size_t>(atlasW) * atlasH; ++i) {
        rgba[i * 4 + 3] = coverage[i];
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string base = folder + "/" + name;
    if (!stbi_write_png((base + ".png").c_str(), atlasW, atlasH, 4, rgba.data(), atlasW * 4)) {
        return false;
    }
    std::ofstream(base + ".fnt", std::ios::binary) << fnt;
    return true;
}

}  // namespace demo
