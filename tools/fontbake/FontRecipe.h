#pragma once
// Font recipes: one line per baked font in assets/fonts/fonts.txt.
//   <output.fnt> <font file> <pixel size> [option...]
// Options: outline=R (soft dark halo of R px), shadow=DX,DY (soft dark drop shadow), track=N (N px added to
// every advance, to offset a negative tracking the code sets), smallcaps[=S] (lower case drawn as capitals
// at S times the size, default 0.78), atlas=<name.png> (atlas file name; default: the .fnt name with .png),
// gap=N (px between glyphs in the atlas, default 2).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FontRecipe {
    std::string output;  ///< .fnt file name, relative to the font folder
    std::string fontFile;
    int pixelSize = 0;
    int outline = 0;
    int shadowX = 0, shadowY = 0;
    int track = 0;
    double smallCaps = 0;  ///< 0 = off, else the scale of the small capitals
    std::string atlas;
    int gap = 2;
};

struct FontRecipeList {
    std::vector<FontRecipe> fonts;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
    const FontRecipe* Find(std::string_view output) const;
};

FontRecipeList ParseFontRecipes(std::string_view text);
