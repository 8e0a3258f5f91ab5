#pragma once
// The graphics device behind the engine's graphics operations: batches of vertices with their
// textures, blend mode and mask transform go in; pixels come out on screen (OpenGL 3.3 core) or into
// a recording kept in memory (headless). The engine's own code does the batching (GfxState); the
// device only applies state and draws.
//
// Conventions every device follows:
// - Positions are logical pixels of the current target, origin top-left, y down; pixel (i, j) covers
//   [i, i+1) x [j, j+1), so texel centres meet pixel centres without any half-pixel shift.
// - Pixels are 0xAARRGGBB words, rows top first, as wide as the texture.
// - Every target (the logical back buffer included) stores its top row first, so a target's texture
//   reads the right way up with ty = 0 at the top, like a loaded image.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Orb.h"

namespace orb::backend {

using TextureId = std::uint32_t;  // 0 = none
using TargetId = std::uint32_t;   // 0 = the logical back buffer

enum class BlendFactor : std::uint8_t {
    Zero,
    One,
    SrcColor,
    InvSrcColor,
    SrcAlpha,
    InvSrcAlpha,
    DestAlpha,
    InvDestAlpha,
    DestColor,
    InvDestColor,
};

// Everything a blend mode decides, resolved from its bits (see BlendStateFor in GfxMath.h).
struct BlendState {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::InvSrcAlpha;
    bool colorAdd = false;    // stage 0 colour: texture + vertex colour (else texture x vertex colour)
    bool depthWrite = false;  // writes depth when the target has a depth buffer
    bool operator==(const BlendState&) const = default;
};

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Affine2D&) const = default;
};

// Mask coordinate transform of stage 1: u' = u*sx - ox, v' = v*sy - oy.
struct MaskTransform {
    float sx = 1, sy = 1, ox = 0, oy = 0;
    bool operator==(const MaskTransform&) const = default;
};

struct ClipRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ClipRect&) const = default;
};

enum class CompressedFormat : std::uint8_t { Dxt1, Dxt3, Dxt5 };

// One flushed batch. The vertices stay valid only during the Draw call.
struct DrawCall {
    int primitive = ORBPRIM_QUADS;  // ORBPRIM_LINES, ORBPRIM_TRIPLES or ORBPRIM_QUADS
    int count = 0;                  // primitives; vertices = count * primitive
    TextureId texture = 0;          // 0: untextured (the vertex colour alone)
    TextureId mask = 0;             // 0: stage 1 passes stage 0 through
    int blendMode = BLEND_DEFAULT;  // the engine's bits, kept for recordings
    BlendState blend;
    ClipRect clip;  // scissor in target pixels (already cut to the target)
    Affine2D view;
    MaskTransform maskTransform;  // used only with a mask
    const orbVertex* vertices = nullptr;
};

// What the game log reports about the graphics hardware.
struct AdapterInfo {
    std::string renderer;  // GL_RENDERER
    std::string vendor;    // GL_VENDOR
    std::string version;   // GL_VERSION
    int textureUnits = 0;  // textures one draw can sample at once
};

struct DeviceConfig {
    int width = 800;  // the logical back buffer
    int height = 600;
    bool depth = false;  // a 16-bit-or-better depth buffer for the back buffer (ORB_ZBUFFER)
};

struct CreatedTarget {
    TargetId target = 0;
    TextureId texture = 0;
    bool depthFailed = false;  // the colour part worked but the depth buffer did not
};

class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    // Lifecycle. Init/Restore fill `error` with one line on failure.
    virtual bool Init(const DeviceConfig& config, std::string& error) = 0;
    virtual void Shutdown() = 0;
    // Lines for the engine log naming the renderer (after Init).
    virtual std::vector<std::string> Describe() const = 0;
    virtual AdapterInfo Adapter() const = 0;  // after Init
    // After a window-mode or frame-rate change: forget every cached state so the next batch applies
    // its state in full. Textures and targets survive.
    virtual bool Restore(std::string& error) = 0;

    // Stage-0 sampling (ORB_TEXTUREFILTER, ORB_TEXTURECLAMP). Stage 1 always clamps, nearest.
    virtual void SetFilter(bool linear) = 0;
    virtual void SetClamp(bool clamp) = 0;

    // Textures. `argb` may be null for a blank (all zero) texture.
    virtual TextureId CreateTexture(int width, int height, const std::uint32_t* argb, bool mipmap) = 0;
    virtual bool SupportsCompressed() const = 0;
    // 0 when the format is not supported (the caller then decodes in software).
    virtual TextureId CreateCompressedTexture(int width, int height, CompressedFormat format, const void* blocks,
                                              std::size_t size) = 0;
    // Writes a w x h rectangle; `pitch` is the source row length in pixels.
    virtual bool UpdateTexture(TextureId tex, int x, int y, int w, int h, const std::uint32_t* argb, int pitch) = 0;
    // Reads the whole level 0 (width * height words) of an uncompressed texture.
    virtual bool ReadTexture(TextureId tex, std::uint32_t* argb) = 0;
    virtual void DestroyTexture(TextureId tex) = 0;

    // Render targets: a colour texture plus an optional depth buffer.
    virtual CreatedTarget CreateTarget(int width, int height, bool depth) = 0;
    virtual void DestroyTarget(TargetId target) = 0;

    // Frame. BeginTarget is called at every scene start (the device may have rebound things since).
    virtual bool BeginTarget(TargetId target) = 0;
    virtual void Clear(std::uint32_t argb, const ClipRect& clip) = 0;  // colour, and depth to 1 if any
    virtual void Draw(const DrawCall& call) = 0;
    virtual void Present() = 0;  // shows the logical back buffer in the window (letterboxed)
    // The window's real pixels (IPlatform::DrawableSize), told before every scene on the back buffer;
    // until then the device takes the logical size.
    virtual void SetDrawableSize(int width, int height) = 0;

    // The logical back buffer as 0xAARRGGBB, top row first.
    virtual bool ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) = 0;
};

std::unique_ptr<IGraphicsDevice> MakeGlDevice();        // needs the platform's current GL context
std::unique_ptr<IGraphicsDevice> MakeHeadlessDevice();  // records every flushed batch

// Where the logical back buffer lands in a window drawable: as large as fits, aspect kept, centred;
// the rest is black. The platform maps mouse positions back through WindowToLogical.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // in drawable pixels, origin top-left
};

inline Letterbox ComputeLetterbox(int drawableW, int drawableH, int logicalW, int logicalH) {
    Letterbox box;
    if (drawableW <= 0 || drawableH <= 0 || logicalW <= 0 || logicalH <= 0)
        return box;
    // Compare the aspect ratios in integers so that an exact fit never loses a pixel to rounding.
    if (static_cast<long long>(drawableW) * logicalH <= static_cast<long long>(drawableH) * logicalW) {
        box.w = drawableW;
        box.h = static_cast<int>(static_cast<long long>(drawableW) * logicalH / logicalW);
    } else {
        box.h = drawableH;
        box.w = static_cast<int>(static_cast<long long>(drawableH) * logicalW / logicalH);
    }
    box.x = (drawableW - box.w) / 2;
    box.y = (drawableH - box.h) / 2;
    return box;
}

// Window (drawable) pixel -> logical pixel. Points in the black bars land outside 0..logical size.
inline void WindowToLogical(const Letterbox& box, int logicalW, int logicalH, float wx, float wy, float& lx,
                            float& ly) {
    if (box.w <= 0 || box.h <= 0) {
        lx = wx;
        ly = wy;
        return;
    }
    lx = (wx - static_cast<float>(box.x)) * static_cast<float>(logicalW) / static_cast<float>(box.w);
    ly = (wy - static_cast<float>(box.y)) * static_cast<float>(logicalH) / static_cast<float>(box.h);
}

// Logical pixel -> window (drawable) pixel, the inverse of WindowToLogical.
inline void LogicalToWindow(const Letterbox& box, int logicalW, int logicalH, float lx, float ly, float& wx,
                            float& wy) {
    if (box.w <= 0 || box.h <= 0 || logicalW <= 0 || logicalH <= 0) {
        wx = lx;
        wy = ly;
        return;
    }
    wx = static_cast<float>(box.x) + lx * static_cast<float>(box.w) / static_cast<float>(logicalW);
    wy = static_cast<float>(box.y) + ly * static_cast<float>(box.h) / static_cast<float>(logicalH);
}

}  // namespace orb::backend
