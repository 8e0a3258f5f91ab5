#pragma once
// Particle parameter blocks (".psi": 128 bytes, little-endian) and the text recipes they are written from.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The parameter block in file order; angles in radians, speeds in pixels per second.
struct ParticleInfo {
    std::int32_t emission = 0;
    float lifetime = -1;
    float lifeMin = 1, lifeMax = 1;
    float direction = 0, spread = 0;
    std::uint8_t relative = 0;
    float speedMin = 0, speedMax = 0;
    float gravityMin = 0, gravityMax = 0;
    float radialMin = 0, radialMax = 0;
    float tangentialMin = 0, tangentialMax = 0;
    float sizeStart = 1, sizeEnd = 1, sizeVariation = 0;
    float spinStart = 0, spinEnd = 0, spinVariation = 0;
    std::array<float, 4> colourStart{1, 1, 1, 1};
    std::array<float, 4> colourEnd{1, 1, 1, 1};
    float colourVariation = 0, alphaVariation = 0;
};

inline constexpr std::size_t kParticleFileSize = 128;

/// The 128-byte file image (the sprite field at offset 0 is written as zero).
std::array<std::uint8_t, kParticleFileSize> Serialise(const ParticleInfo& info);

/// Reads a recipe. Lines are "<key> <numbers...>"; "#" starts a comment; angles may end in "d" (degrees);
/// colours are four numbers 0..1 or "#RRGGBB <alpha>"; "colour_start keep <alpha>" keeps the sprite's colour.
/// Every key must be known and have the right count of numbers; "emission" and "life" are required.
struct RecipeResult {
    ParticleInfo info;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};
RecipeResult ParseRecipe(std::string_view text);
