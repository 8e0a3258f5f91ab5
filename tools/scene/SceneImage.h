#pragma once
// Picture work of the scene build on straight-alpha RGBA pictures: finding what a piece covers, cutting it
// out, painting contact shadows into what lies below, laying pieces over each other, and shrinking the
// composite to the 800 x 600 screen for the preview.
#include "common/PngWriter.h"
#include "scene/SceneSource.h"

#include <cstdint>
#include <vector>

/// The smallest box holding every pixel whose alpha is not 0 (empty when there is none).
PixelBox VisibleBox(const RgbaImage& image);

/// The smallest box holding both (an empty box counts for nothing).
PixelBox Union(const PixelBox& a, const PixelBox& b);

/// The part of `image` under `box`; pixels outside the image are transparent.
RgbaImage Crop(const RgbaImage& image, const PixelBox& box);

/// A shadow's strength (0..1) over a box of the canvas.
struct ShadowMask {
    PixelBox box;
    std::vector<float> strength;  ///< box.w * box.h values, rows top to bottom
};

/// The soft shadow a piece (its pixels, standing at `at` on the canvas) casts to the lower right, as
/// the light falls from the upper left; none where the piece itself is opaque (it would only show as a
/// dark ghost once the piece is picked). Empty for ShadowStyle::None.
ShadowMask CastShadow(const RgbaImage& piece, const PixelBox& at, ShadowStyle style);

/// Darkens the colour of `target` (standing at `at`) toward ink brown where the shadow falls; its alpha,
/// which decides what is clickable, stays as it is.
void DarkenUnder(RgbaImage& target, const PixelBox& at, const ShadowMask& shadow);

/// Lays `piece` over `canvas` with its top-left corner at (x, y) (straight-alpha "over").
void Composite(RgbaImage& canvas, const RgbaImage& piece, int x, int y);

/// Area-weighted shrink (or stretch) to w x h, with colours weighted by alpha.
RgbaImage Resample(const RgbaImage& image, int w, int h);

/// Draws the outline of a box, `thickness` pixels wide, in an opaque colour (0xRRGGBB).
void FrameBox(RgbaImage& image, const PixelBox& box, std::uint32_t rgb, int thickness);
