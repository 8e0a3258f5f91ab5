#pragma once
// The text recipes of particle files: read into the engine's parameter block, which WriteParticleInfo lays
// out as the ".psi" file the game reads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/helpers/orbParticleSystemInfo.h"

/// Reads a recipe. Lines are "<key> <numbers...>"; "#" starts a comment; angles may end in "d" (degrees);
/// colours are four numbers 0..1 or "#RRGGBB <alpha>"; "colour_start keep <alpha>" keeps the sprite's colour.
/// Every key must be known and have the right count of numbers; "emission" and "life" are required.
struct RecipeResult {
    orbParticleSystemInfo info;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};
RecipeResult ParseRecipe(std::string_view text);
