#pragma once
// The bitmap font description (".fnt"): plain text, first line "[ORBFONT]", then
//   Bitmap = <texture file, relative to the .fnt folder>
//   Char = "A", x, y, w, h, pre, post      or      Char = 41, x, y, w, h, pre, post   (hex code)
// Parsed here into plain data so that loading can be tested without an engine.

#include <array>
#include <cstddef>
#include <string>

struct FontGlyphDef {
    bool defined = false;
    int x = 0, y = 0, w = 0, h = 0;  // rectangle in the texture
    int pre = 0, post = 0;           // pixels before and after the glyph
};

struct FontFileData {
    std::string bitmap;                      // first "Bitmap" line's file name, empty when none
    std::array<FontGlyphDef, 256> glyphs{};  // by byte code (Windows-1252)
    float height = 0;                        // the largest glyph height
    int firstSkippedLine = 0;                // the first "Char" line skipped (counted from 1), 0 when none
};

// False when the first non-empty line is not "[ORBFONT]" (out is then empty). Lines that do not parse
// are skipped; characters named before the "Bitmap" line have no texture and are skipped too; a character
// defined twice keeps its last definition.
bool ParseFontFile(const char* data, std::size_t size, FontFileData& out);

// The folder part of a file name (up to and including its last '\' or '/'), empty when it has none.
std::string FolderOf(const std::string& path);
