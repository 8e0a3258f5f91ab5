// wl_fontbake: bakes one entry of the font recipe list into <outdir>/<name>.fnt and its PNG atlas.
// Usage: wl_fontbake <fonts.txt> <output.fnt name> <outdir>
#include "common/TextLines.h"
#include "fontbake/FontBaker.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage; 1 means any other failure.
    if (argc != 4) {
        std::fprintf(stderr, "usage: wl_fontbake <fonts.txt> <output.fnt> <outdir>\n");
        return 2;
    }
    auto text = TextLines::ReadFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    auto list = ParseFontRecipes(*text);
    // Every problem in the file is printed, and any one of them fails the run, even when the
    // requested recipe itself parsed.
    for (const auto& p : list.problems)
        std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
    const FontRecipe* recipe = list.Find(argv[2]);
    if (!list.ok() || !recipe) {
        // "no recipe" is printed only when there were no problems, since a rejected line may be
        // the requested one.
        if (list.ok())
            std::fprintf(stderr, "%s: no recipe for %s\n", argv[1], argv[2]);
        return 1;
    }
    BakedFont font = BakeFont(*recipe);
    if (!font.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", recipe->output.c_str(), font.error.c_str());
        return 1;
    }
    for (const auto& w : font.warnings)
        std::fprintf(stderr, "%s: warning: %s\n", recipe->output.c_str(), w.c_str());
    const std::string dir = argv[3];
    std::string error;
    // The .fnt text is written first; if that fails, WritePng never runs and `error` stays empty,
    // so the generic message is printed. Both writers create missing subfolders below the output
    // folder.
    if (!TextLines::WriteFile(dir + "/" + recipe->output, FntText(font, recipe->atlas)) ||
        !WritePng(dir + "/" + recipe->atlas, font.atlas, error)) {
        std::fprintf(stderr, "%s: %s\n", recipe->output.c_str(), error.empty() ? "cannot write" : error.c_str());
        return 1;
    }
    return 0;
}
