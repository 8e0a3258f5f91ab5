/*
 * Pixel tools for the scene build on RGBA images: finding and joining boxes of visible pixels,
 * cropping, casting a blurred contact shadow, darkening what lies under it toward an ink colour,
 * straight-alpha compositing, area-weighted downscaling and outline frames. CastShadow builds a
 * mask of float strengths in canvas coordinates; DarkenUnder applies it to any image whose place
 * on the canvas is given as a box, so one mask serves the background and every object below the
 * caster.
 */
#include "scene/SceneImage.h"

#include <algorithm>
#include <cmath>

namespace {

struct ShadowShape {
    int dx, dy;      // offset to the lower right
    float sigma;     // blur
    float strength;  // peak opacity
};

// Normal and None share the fallback shape; CastShadow returns before calling this for None.
ShadowShape ShapeOf(ShadowStyle style) {
    switch (style) {
        case ShadowStyle::Flat:
            return {2, 2, 1.5f, 0.35f};
        case ShadowStyle::Deep:
            return {7, 8, 5.0f, 0.40f};
        case ShadowStyle::Normal:
        case ShadowStyle::None:
            break;
    }
    return {4, 5, 3.0f, 0.40f};
}

// Shadows are blended toward this colour rather than toward black.
constexpr float kInk[3] = {0x2B, 0x1E, 0x16};  // the palette's ink brown

// The radius is ceil(3 sigma): 1.5 gives 5 (11 taps), 3 gives 9, 5 gives 15. The weights are
// normalised to sum 1, so inside a large fully opaque area the blur stays at 1.
std::vector<float> Kernel(float sigma) {
    const int radius = static_cast<int>(std::ceil(sigma * 3.0f));
    std::vector<float> k(static_cast<std::size_t>(radius) * 2 + 1);
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        k[static_cast<std::size_t>(i + radius)] = std::exp(-(i * i) / (2.0f * sigma * sigma));
        sum += k[static_cast<std::size_t>(i + radius)];
    }
    for (float& v : k)
        v /= sum;
    return k;
}

// Rounds to the nearest integer, then clamps to 0..255.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

// Any alpha above 0 counts; with no such pixel x1 stays -1 and the default box is returned.
PixelBox VisibleBox(const RgbaImage& image) {
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y)[3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0)
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// An empty box is ignored, so a union that starts from a default box returns the other one, as
// CutOut's loop needs. Example: {10,10,5,5} and {20,0,5,5} give {10,0,15,15}.
PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.Empty())
        return b;
    if (b.Empty())
        return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.Right(), b.Right()) - x, std::max(a.Bottom(), b.Bottom()) - y};
}

// The box may reach past the image; out there the pixels stay as the new image holds them.
RgbaImage Crop(const RgbaImage& image, const PixelBox& box) {
    RgbaImage out(box.w, box.h);
    for (int y = 0; y < box.h; ++y) {
        const int sy = box.y + y;
        if (sy < 0 || sy >= image.height)
            continue;
        for (int x = 0; x < box.w; ++x) {
            const int sx = box.x + x;
            if (sx >= 0 && sx < image.width)
                std::copy_n(image.At(sx, sy), 4, out.At(x, y));
        }
    }
    return out;
}

// Example, Normal style and a box {100,100,50,40}: radius 9, so the shifted and grown box is
// {95,96,68,58}, and its union with the piece's box is that same box.
ShadowMask CastShadow(const RgbaImage& piece, const PixelBox& at, ShadowStyle style) {
    ShadowMask mask;
    if (style == ShadowStyle::None || at.Empty())
        return mask;
    const ShadowShape shape = ShapeOf(style);
    const std::vector<float> kernel = Kernel(shape.sigma);
    const int radius = static_cast<int>(kernel.size() / 2);
    // The shadow box: the piece moved by the offset, grown by the blur; it also covers the piece itself,
    // where the shadow is then taken out again.
    mask.box = Union(at, {at.x + shape.dx - radius, at.y + shape.dy - radius, at.w + 2 * radius, at.h + 2 * radius});
    const int w = mask.box.w, h = mask.box.h;
    std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f), tmp(a.size(), 0.0f);
    auto alphaAt = [&](int cx, int cy) {  // the piece's alpha at canvas (cx, cy)
        const int x = cx - at.x, y = cy - at.y;
        if (x < 0 || y < 0 || x >= piece.width || y >= piece.height)
            return 0.0f;
        return piece.At(x, y)[3] / 255.0f;
    };
    // `a` is the piece's alpha shifted by the offset. The blur is separable, rows first into tmp
    // and then columns; samples beyond the mask count as zero.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[static_cast<std::size_t>(y) * w + x] = alphaAt(mask.box.x + x - shape.dx, mask.box.y + y - shape.dy);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = x + k;
                if (sx >= 0 && sx < w)
                    sum += kernel[static_cast<std::size_t>(k + radius)] * a[static_cast<std::size_t>(y) * w + sx];
            }
            tmp[static_cast<std::size_t>(y) * w + x] = sum;
        }
    }
    mask.strength.assign(a.size(), 0.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sy = y + k;
                if (sy >= 0 && sy < h)
                    sum += kernel[static_cast<std::size_t>(k + radius)] * tmp[static_cast<std::size_t>(sy) * w + x];
            }
            // Multiplying by (1 - own alpha) removes the shadow where the caster is opaque and
            // leaves part of it under its soft edges. The peak stays at most the style's strength.
            const float own = alphaAt(mask.box.x + x, mask.box.y + y);
            mask.strength[static_cast<std::size_t>(y) * w + x] = sum * shape.strength * (1.0f - own);
        }
    }
    return mask;
}

// Only where the target's box and the mask's box overlap; canvas coordinates become target
// coordinates by subtracting at.x and at.y. Alpha is left alone, so a transparent background takes
// the shadow only in its colour channels.
void DarkenUnder(RgbaImage& target, const PixelBox& at, const ShadowMask& shadow) {
    const int x0 = std::max(at.x, shadow.box.x), x1 = std::min(at.Right(), shadow.box.Right());
    const int y0 = std::max(at.y, shadow.box.y), y1 = std::min(at.Bottom(), shadow.box.Bottom());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float s =
                shadow.strength[static_cast<std::size_t>(y - shadow.box.y) * shadow.box.w + (x - shadow.box.x)];
            if (s <= 0.0f)
                continue;
            std::uint8_t* p = target.At(x - at.x, y - at.y);
            for (int c = 0; c < 3; ++c)
                p[c] = Byte(p[c] * (1.0f - s) + kInk[c] * s);
        }
    }
}

// Straight-alpha "over". Fully transparent source pixels and pixels off the canvas are skipped, so
// oa is never zero. Example: a source at alpha 0.5 over an opaque pixel gives oa 1 and the average
// of the two colours.
void Composite(RgbaImage& canvas, const RgbaImage& piece, int x0, int y0) {
    for (int y = 0; y < piece.height; ++y) {
        const int cy = y0 + y;
        if (cy < 0 || cy >= canvas.height)
            continue;
        for (int x = 0; x < piece.width; ++x) {
            const int cx = x0 + x;
            if (cx < 0 || cx >= canvas.width)
                continue;
            const std::uint8_t* s = piece.At(x, y);
            if (s[3] == 0)
                continue;
            std::uint8_t* d = canvas.At(cx, cy);
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = Byte((s[c] * sa + d[c] * da * (1.0f - sa)) / oa);
            d[3] = Byte(oa * 255.0f);
        }
    }
}

// Each output pixel averages the source area it covers, weighted by the covered fraction and by
// alpha, so transparent pixels do not drag colours toward their RGB. Example, 1024 to 800: sx is
// 1.28, and output x 1 covers 1.28 to 2.56, so it takes 0.72 of pixel 1 and 0.56 of pixel 2.
RgbaImage Resample(const RgbaImage& image, int w, int h) {
    RgbaImage out(w, h);
    const double sx = static_cast<double>(image.width) / w, sy = static_cast<double>(image.height) / h;
    for (int y = 0; y < h; ++y) {
        const double fy0 = y * sy, fy1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            const double fx0 = x * sx, fx1 = (x + 1) * sx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int iy = static_cast<int>(fy0); iy < std::min(image.height, static_cast<int>(std::ceil(fy1))); ++iy) {
                const double wy = std::min<double>(iy + 1, fy1) - std::max<double>(iy, fy0);
                for (int ix = static_cast<int>(fx0); ix < std::min(image.width, static_cast<int>(std::ceil(fx1)));
                     ++ix) {
                    const double wgt = wy * (std::min<double>(ix + 1, fx1) - std::max<double>(ix, fx0));
                    const std::uint8_t* p = image.At(ix, iy);
                    const double a = p[3] * wgt;
                    for (int c = 0; c < 3; ++c)
                        acc[c] += p[c] * a;
                    acc[3] += a;
                    area += wgt;
                }
            }
            std::uint8_t* o = out.At(x, y);
            // With no alpha in the area the colour channels are not written, and alpha comes out
            // 0.
            if (acc[3] > 0)
                for (int c = 0; c < 3; ++c)
                    o[c] = Byte(static_cast<float>(acc[c] / acc[3]));
            o[3] = area > 0 ? Byte(static_cast<float>(acc[3] / area)) : 0;
        }
    }
    return out;
}

// Paints a ring `thickness` pixels wide just outside the box, clipped to the image and fully
// opaque; rgb is packed as 0xRRGGBB.
void FrameBox(RgbaImage& image, const PixelBox& box, std::uint32_t rgb, int thickness) {
    for (int y = box.y - thickness; y < box.Bottom() + thickness; ++y) {
        for (int x = box.x - thickness; x < box.Right() + thickness; ++x) {
            const bool inside = x >= box.x && x < box.Right() && y >= box.y && y < box.Bottom();
            if (inside || x < 0 || y < 0 || x >= image.width || y >= image.height)
                continue;
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(rgb >> 16);
            p[1] = static_cast<std::uint8_t>(rgb >> 8);
            p[2] = static_cast<std::uint8_t>(rgb);
            p[3] = 255;
        }
    }
}
