/*
 * Paints the demo's four textures on the CPU. Paint creates a square texture, locks it, fills each
 * pixel by calling a painter with pixel-centre coordinates in 0..1, then unlocks it. MakeTextures
 * supplies the painters, built from Lerp for per-channel colour blends and Hash for per-cell
 * noise. FreeTextures releases whatever was made and zeroes the handles.
 */
#include "DemoTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace demo {

namespace {

using Painter = std::function<std::uint32_t(float u, float v)>;  // u, v in 0..1 over the image

// Returns 0 if creation fails, and the unpainted texture if the lock fails. Rows are stepped by
// the texture's reported width rather than by size, so a texture wider than requested still fills
// row by row.
HTEXTURE Paint(ORB* orb, int size, const Painter& paint) {
    const HTEXTURE tex = orb->Texture_Create(size, size);
    if (!tex) return 0;
    std::uint32_t* pixels = orb->Texture_Lock(tex, false);
    if (!pixels) return tex;
    const int pitch = orb->Texture_GetWidth(tex);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[y * pitch + x] = paint((x + 0.5f) / static_cast<float>(size), (y + 0.5f) / static_cast<float>(size));
    orb->Texture_Unlock(tex);
    return tex;
}

// Clamps t, then blends each 8-bit channel separately with rounding; t = 0.5 between 0x00 and 0xFF
// gives 127.5 + 0.5, which is 128.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [&](int shift) {
        const float ca = static_cast<float>((a >> shift) & 0xFF), cb = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<std::uint32_t>(ca + (cb - ca) * t + 0.5f) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

// Returns a value in 0..1 taken from the low 16 bits of the mixed value; the same cell always
// gives the same number.
float Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

}  // namespace

Textures MakeTextures(ORB* orb) {
    Textures t;
    t.glow = Paint(orb, 64, [](float u, float v) {
        // d is 0 at the centre and 1 at the edge midpoints; squaring the alpha softens the
        // fall-off, so d = 0.5 gives 0.25 * 255 ≈ 63.
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        return ARGB(static_cast<std::uint32_t>(a * a * 255.0f), 255, 255, 255);
    });
    t.wood = Paint(orb, 64, [](float u, float v) {
        // Four planks: v in 0..0.25 is plank 0, and so on. The plank index shifts the grain's
        // phase so neighbouring planks differ.
        const int plank = static_cast<int>(v * 4.0f);
        const float grain = 0.5f + 0.5f * std::sin(u * 40.0f + std::sin(v * 25.0f + plank) * 2.0f + plank * 3.0f);
        const float noise = Hash(static_cast<int>(u * 64), static_cast<int>(v * 64)) * 0.15f;
        std::uint32_t c = Lerp(0xFF6B4226, 0xFFB07A45, grain * 0.8f + noise);
        // On a 64-pixel texture each plank is 16 rows tall, and only its first row (seam ≈ 0.03)
        // falls under 0.04, giving a one-pixel dark seam.
        const float seam = std::fmod(v * 4.0f, 1.0f);
        if (seam < 0.04f) c = 0xFF2B1E16;
        return c;
    });
    t.mask = Paint(orb, 64, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
        // The factor of 8 makes a hard edge: alpha is 1 inside d = 0.775 and 0 beyond d = 0.9.
        const float a = std::clamp((0.9f - d) * 8.0f, 0.0f, 1.0f);
        return ARGB(static_cast<std::uint32_t>(a * 255.0f), 255, 255, 255);
    });
    t.lantern = Paint(orb, 32, [](float u, float v) {
        // Coordinates are back in pixels 0..32, so each part is a rectangle of whole pixels;
        // anything outside every part is fully transparent.
        const float x = u * 32, y = v * 32;
        if (y >= 3 && y < 6 && x >= 13 && x < 19) return 0xFF2B1E16u;           // handle
        if (y >= 6 && y < 9 && x >= 9 && x < 23) return 0xFFC9A227u;            // brass cap
        if (y >= 9 && y < 25 && x >= 10 && x < 22) {
            // glow is 1 at (16, 17) and reaches 0 ten pixels away; Lerp clamps the negative values
            // at the glass corners.
            const float glow = 1.0f - std::hypot(x - 16, y - 17) / 10.0f;
            return Lerp(0xFFF2B35B, 0xFFFFF3D1, glow);                             // glass with flame
        }
        if (y >= 25 && y < 28 && x >= 9 && x < 23) return 0xFFC9A227u;           // brass base
        return 0x00000000u;
    });
    return t;
}

void FreeTextures(ORB* orb, Textures& t) {
    // Zeroing the handles means a second call frees nothing twice.
    for (HTEXTURE* tex : {&t.glow, &t.wood, &t.mask, &t.lantern}) {
        if (*tex) orb->Texture_Free(*tex);
        *tex = 0;
    }
}

}  // namespace demo
