/*
 * Turns the engine's graphics parameters into backend state without touching a device. Blend mode
 * bits become source and destination factors, a clipping rectangle is cut to its target, a masked
 * quad's texture coordinates become a mask scale and offset, and the Gfx_SetTransform parameters
 * become a 2D affine matrix. Each function depends only on its arguments, so state can be computed
 * before any draw.
 */
#include "engine/GfxMath.h"

#include <algorithm>
#include <cmath>

namespace orb {

using backend::BlendFactor;

namespace {

struct FactorBit {
    int bit;
    BlendFactor factor;
};

// First set bit wins, in this order.
constexpr FactorBit kSrcBits[] = {
    {BLEND_SRC_ZERO, BlendFactor::Zero},
    {BLEND_SRC_ONE, BlendFactor::One},
    {BLEND_SRC_SRCCOLOR, BlendFactor::SrcColor},
    {BLEND_SRC_INVSRCCOLOR, BlendFactor::InvSrcColor},
    {BLEND_SRC_INVSRCALPHA, BlendFactor::InvSrcAlpha},
    {BLEND_SRC_DESTALPHA, BlendFactor::DestAlpha},
    {BLEND_SRC_INVDESTALPHA, BlendFactor::InvDestAlpha},
    {BLEND_SRC_DESTCOLOR, BlendFactor::DestColor},
    {BLEND_SRC_INVDESTCOLOR, BlendFactor::InvDestColor},
};

// The destination table lists SrcAlpha where the source table lists InvSrcAlpha. Neither table
// lists its side's fallback factor, which FirstFactor returns when none of the bits is set.
constexpr FactorBit kDstBits[] = {
    {BLEND_DST_ZERO, BlendFactor::Zero},
    {BLEND_DST_ONE, BlendFactor::One},
    {BLEND_DST_SRCCOLOR, BlendFactor::SrcColor},
    {BLEND_DST_INVSRCCOLOR, BlendFactor::InvSrcColor},
    {BLEND_DST_SRCALPHA, BlendFactor::SrcAlpha},
    {BLEND_DST_DESTALPHA, BlendFactor::DestAlpha},
    {BLEND_DST_INVDESTALPHA, BlendFactor::InvDestAlpha},
    {BLEND_DST_DESTCOLOR, BlendFactor::DestColor},
    {BLEND_DST_INVDESTCOLOR, BlendFactor::InvDestColor},
};

// The parameter has a fixed size of nine, so both tables must keep exactly nine entries to
// compile.
BlendFactor FirstFactor(int mode, const FactorBit (&table)[9], BlendFactor fallback) {
    for (const FactorBit& f : table) {
        if (mode & f.bit) return f.factor;
    }
    return fallback;
}

}  // namespace

backend::BlendState BlendStateFor(int mode) {
    backend::BlendState s;
    // An explicit mode ignores the color-add and z-write bits, which keep their
    // default-constructed values.
    if (mode & BLEND_EXPLICIT) {
        s.src = FirstFactor(mode, kSrcBits, BlendFactor::SrcAlpha);
        s.dst = FirstFactor(mode, kDstBits, BlendFactor::InvSrcAlpha);
        return s;
    }
    s.src = BlendFactor::SrcAlpha;
    // Without BLEND_ALPHABLEND the blend is additive; for example, BLEND_COLORADD alone gives
    // SrcAlpha and One with colorAdd set.
    s.dst = (mode & BLEND_ALPHABLEND) ? BlendFactor::InvSrcAlpha : BlendFactor::One;
    s.colorAdd = (mode & BLEND_COLORADD) != 0;
    s.depthWrite = (mode & BLEND_ZWRITE) != 0;
    return s;
}

backend::ClipRect ClipToTarget(int x, int y, int w, int h, int targetW, int targetH) {
    // Only w selects the whole target, whatever h is.
    if (w == 0) return {0, 0, targetW, targetH};
    // For example, on a 100-wide target x = -10, w = 50 gives x = 0, w = 40; x = 90, w = 50 is cut
    // to w = 10; x = 120 becomes x = 100, w = 0.
    if (x < 0) {
        w += x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        y = 0;
    }
    x = std::min(x, targetW);
    y = std::min(y, targetH);
    w = std::clamp(w, 0, targetW - x);
    h = std::clamp(h, 0, targetH - y);
    return {x, y, w, h};
}

backend::MaskTransform MaskTransformFor(const orbQuad& q, int mainW, int mainH, int maskW, int maskH) {
    backend::MaskTransform t;
    // These are the mask spans of the quad's edges in mask pixels; the main span divided by them
    // gives the scale. For example, main u from 0 to 0.5 on a 256-wide texture is 128 px, and mask
    // u from 0 to 1 on 64 px with tex2_sx = 1 is 64 px, so sx = 2.
    const float spanU = (q.v[1].tx2 - q.v[0].tx2) * static_cast<float>(maskW) * q.tex2_sx;
    const float spanV = (q.v[2].ty2 - q.v[1].ty2) * static_cast<float>(maskH) * q.tex2_sy;
    if (spanU != 0) t.sx = (q.v[1].tx - q.v[0].tx) * static_cast<float>(mainW) / spanU;
    if (spanV != 0) t.sy = (q.v[2].ty - q.v[1].ty) * static_cast<float>(mainH) / spanV;
    t.ox = q.tex2_ox;
    t.oy = q.tex2_oy;
    return t;
}

backend::Affine2D ViewTransformFor(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
    backend::Affine2D m;
    // Only vscale is tested; hscale = 0 still builds a matrix, and that matrix collapses x.
    if (vscale == 0.0f) return m;
    // Row-vector rotation by -rot: (u, v) -> (u cos + v sin, -u sin + v cos).
    const float c = std::cos(rot), s = std::sin(rot);
    m.a = hscale * c;
    m.b = -hscale * s;
    m.c = vscale * s;
    m.d = vscale * c;
    // p' = R(S(p - o)) + o + d
    m.tx = -(m.a * x + m.c * y) + x + dx;
    m.ty = -(m.b * x + m.d * y) + y + dy;
    return m;
}

}  // namespace orb
