#pragma once
// Bakes one font recipe with FreeType into a white-on-transparent atlas and the ".fnt" text that indexes it.
#include "common/PngWriter.h"
#include "fontbake/FontRecipe.h"

#include <string>
#include <vector>

struct BakedGlyph {
    int code = 0;  ///< Windows-1252 byte
    int x = 0, y = 0, w = 0, h = 0;
    int pre = 0, post = 0;
};

struct BakedFont {
    RgbaImage atlas;
    std::vector<BakedGlyph> glyphs;  ///< ascending by code
    std::vector<std::string> warnings;
    std::string error;  ///< non-empty when baking failed
};

/// Renders every Windows-1252 byte the font can show (0x20-0x7E, 0x80-0xFF where the code page defines a
/// character). Every glyph cell is one line tall (top of the tallest glyph to the bottom of the deepest),
/// so glyphs drawn at the same y share a baseline.
BakedFont BakeFont(const FontRecipe& recipe);

/// The ".fnt" text: "[ORBFONT]", the Bitmap line, then one Char line per glyph ("Char = 41, ..." for '"'
/// and for bytes outside printable ASCII).
std::string FntText(const BakedFont& font, const std::string& atlasName);
