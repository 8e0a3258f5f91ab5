/*
 * Parses the font recipe list into FontRecipe entries and records a line-numbered problem for each
 * rejected line. Each line passes through RecipeLines and Words. The first three words are the
 * output, the font file and the pixel size, and the rest are options. A rejected line is skipped
 * whole, so `fonts` holds only fully checked recipes. Find returns the first recipe with the given
 * output name, or null.
 */
#include "fontbake/FontRecipe.h"

#include "common/TextLines.h"

#include <cctype>
#include <set>

const FontRecipe* FontRecipeList::Find(std::string_view output) const {
    for (const auto& f : fonts)
        if (f.output == output)
            return &f;
    return nullptr;
}

FontRecipeList ParseFontRecipes(std::string_view text) {
    FontRecipeList out;
    std::set<std::string> outputs, atlases;
    for (const auto& line : TextLines::RecipeLines(text)) {
        auto where = "line " + std::to_string(line.number) + ": ";
        auto words = TextLines::Words(line.text);
        if (words.size() < 3) {
            out.problems.push_back(where + "expected <output.fnt> <font file> <pixel size> [options]");
            continue;
        }
        FontRecipe r;
        r.output = words[0];
        r.fontFile = words[1];
        auto size = TextLines::Number(words[2]);
        // Fractional sizes pass and are truncated: "12.7" gives 12.
        if (!size || *size < 4 || *size > 256) {
            out.problems.push_back(where + "pixel size must be 4..256");
            continue;
        }
        r.pixelSize = static_cast<int>(*size);
        bool bad = false;
        // Accepts only whole numbers in [lo, hi]. Otherwise it sets `bad` and returns 0:
        // "outline=2.5" fails and "outline=3" gives 3.
        auto integer = [&](const std::string& v, int lo, int hi) {
            auto n = TextLines::Number(v);
            if (!n || *n < lo || *n > hi || *n != static_cast<int>(*n)) {
                bad = true;
                return 0;
            }
            return static_cast<int>(*n);
        };
        for (std::size_t i = 3; i < words.size(); ++i) {
            const auto& w = words[i];
            auto eq = w.find('=');
            // A word without "=" becomes the whole key with an empty value, so a bare "smallcaps"
            // is accepted while a bare "outline" fails to parse.
            std::string key = w.substr(0, eq), value = eq == std::string::npos ? "" : w.substr(eq + 1);
            if (key == "outline")
                r.outline = integer(value, 0, 8);
            else if (key == "shadow" && value.find(',') != std::string::npos) {
                // The value is split at the first comma, so "2,3" gives 2 and 3. "shadow" without
                // a comma falls through to the final branch and is rejected.
                r.shadowX = integer(value.substr(0, value.find(',')), -8, 8);
                r.shadowY = integer(value.substr(value.find(',') + 1), -8, 8);
            } else if (key == "track")
                r.track = integer(value, -64, 64);
            else if (key == "gap")
                r.gap = integer(value, 1, 8);
            else if (key == "atlas" && !value.empty())
                r.atlas = value;
            else if (key == "smallcaps") {
                // A bare "smallcaps" means 0.78. An explicit scale must lie in (0.3, 1.0].
                auto s = value.empty() ? std::optional<double>(0.78) : TextLines::Number(value);
                bad |= !s || *s <= 0.3 || *s > 1.0;
                r.smallCaps = s.value_or(0);
            } else {
                bad = true;
            }
            // The first bad option ends the option loop, and the whole line is dropped.
            if (bad) {
                out.problems.push_back(where + "bad option " + w);
                break;
            }
        }
        if (bad)
            continue;
        // At least one character must precede ".fnt". The match is case-sensitive.
        if (r.output.size() < 5 || r.output.substr(r.output.size() - 4) != ".fnt") {
            out.problems.push_back(where + "output must end in .fnt");
            continue;
        }
        if (r.atlas.empty())
            r.atlas = r.output.substr(0, r.output.size() - 4) + ".png";
        std::string atlasKey = r.atlas;  // atlases must differ even on a case-insensitive disk
        for (char& c : atlasKey)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Outputs are compared exactly and atlases in lower case, so "A.png" and "a.png" collide.
        // If the output repeats, the atlas set is left untouched.
        if (!outputs.insert(r.output).second || !atlases.insert(atlasKey).second) {
            out.problems.push_back(where + "output or atlas named twice: " + r.output);
            continue;
        }
        out.fonts.push_back(std::move(r));
    }
    return out;
}
