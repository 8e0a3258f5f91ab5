#pragma once
// The pure rules of the graphics operations: what a blend mode means, how a clipping rectangle is
// cut to its target, the mask coordinate transform of a quad and the view transform. Kept free of
// any device so tests and every backend share one answer.

#include "engine/Orb.h"
#include "engine/backend/GraphicsDevice.h"

namespace orb {

// The full state a blend mode asks for. Explicit modes (BLEND_EXPLICIT) take the first set source
// and destination factor bits; the colour operation and depth writes of an explicit mode are
// multiply and off, whatever was drawn before.
backend::BlendState BlendStateFor(int mode);

// Gfx_SetClipping: w = 0 is the whole target; a negative x (y) shortens w (h) and becomes 0; the
// rectangle is cut at the target's right and bottom edges. Nothing is left of a rectangle wholly
// outside: its size becomes 0.
backend::ClipRect ClipToTarget(int x, int y, int w, int h, int targetW, int targetH);

// The stage-1 transform of a masked quad from its corner coordinates and the actual sizes of the
// main and mask textures. A degenerate quad (zero mask span) keeps a scale of 1 on that axis.
backend::MaskTransform MaskTransformFor(const orbQuad& quad, int mainW, int mainH, int maskW, int maskH);

// Gfx_SetTransform: vscale = 0 is the identity; otherwise translate by (-x, -y), scale by
// (hscale, vscale), rotate by -rot, translate by (x + dx, y + dy).
backend::Affine2D ViewTransformFor(float x, float y, float dx, float dy, float rot, float hscale, float vscale);

inline void Apply(const backend::Affine2D& m, float x, float y, float& ox, float& oy) {
    ox = m.a * x + m.c * y + m.tx;
    oy = m.b * x + m.d * y + m.ty;
}

}  // namespace orb
