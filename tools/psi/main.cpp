// wl_psi: writes a particle file (".psi", 128 bytes) from a text recipe.
// Usage: wl_psi <recipe.txt> <output.psi>
#include "common/TextLines.h"
#include "psi/ParticleRecipe.h"

#include <cstdio>

// Exits with 2 on wrong usage, 1 when reading, parsing or writing fails, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wl_psi <recipe.txt> <output.psi>\n");
        return 2;
    }
    auto text = TextLines::ReadFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    auto recipe = ParseRecipe(*text);
    // Every problem is printed with the recipe's path in front, and nothing is written, so an
    // earlier output file stays as it was.
    if (!recipe.ok()) {
        for (const auto& p : recipe.problems)
            std::fprintf(stderr, "%s: %s\n", argv[1], p.c_str());
        return 1;
    }
    // WriteParticleInfo fills this buffer of fixed size, which is then written out byte for byte.
    std::uint8_t bytes[kParticleInfoFileSize];
    WriteParticleInfo(recipe.info, bytes);
    if (!TextLines::WriteFile(argv[2], {reinterpret_cast<const char*>(bytes), sizeof bytes})) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
