#pragma once
// TEMPORARY: stand-ins for the graphics group until the graphics device and GfxState land on this
// branch. Everything here is replaced by GraphicsDevice.h, GfxState.h and OrbGraphics.cpp at merge time;
// nothing draws.

#include "engine/backend/GraphicsDevice.h"

namespace orb::backend {

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
};

inline Letterbox ComputeLetterbox(int drawableW, int drawableH, int logicalW, int logicalH) {
    Letterbox box;
    if (drawableW <= 0 || drawableH <= 0 || logicalW <= 0 || logicalH <= 0) return box;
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

}  // namespace orb::backend

namespace orb {
struct GfxState {
    bool SceneOpen() const { return false; }
};
}  // namespace orb
