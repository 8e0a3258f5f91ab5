#pragma once
// The drawing colour of the visual entities: the colour's alpha byte scaled by an opacity, its red,
// green and blue bytes unchanged.

#include <cstdint>

namespace KorbitFramework {

// opacity is 0..1 (entity opacities are clamped); the scaled alpha is cut toward zero.
inline std::uint32_t ColourWithOpacity(std::uint32_t argb, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(opacity * static_cast<float>(argb >> 24));
    return (alpha << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace KorbitFramework
