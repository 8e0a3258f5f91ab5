// The engine's start-up logo: a brass ring with a lamp-lit centre, faded in and out over 1.25 s on
// black. The game switches it off; tools and the demo may show it.
#include <algorithm>
#include <cmath>

#include "engine/OrbImpl.h"

namespace {
// Used both for the texture size and for the on-screen quad, so the logo is drawn pixel for pixel.
constexpr int kLogoSize = 128;

// Draws the logo procedurally into a locked 128x128 texture (0xAARRGGBB).
void PaintLogo(std::uint32_t* pixels, int pitch) {
    // c is 63.5, midway between pixels 63 and 64, and r is measured in units of c. A corner pixel
    // (x = y = 127) has r = sqrt(2) ≈ 1.41, falls through every branch and stays 0, so the corners
    // are transparent.
    const float c = (kLogoSize - 1) * 0.5f;
    for (int y = 0; y < kLogoSize; ++y) {
        for (int x = 0; x < kLogoSize; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float r = std::sqrt(dx * dx + dy * dy) / c;  // 0 centre .. 1 edge
            std::uint32_t col = 0;
            if (r < 0.55f) {
                // Lamplight core, brighter towards the upper left.
                const float lit = std::clamp(1.0f - 0.5f * r - 0.25f * (dx + dy) / c, 0.0f, 1.0f);
                col = ARGB(255, 242 + static_cast<int>(13 * lit), 179 + static_cast<int>(64 * lit),
                           91 + static_cast<int>(118 * lit));
            } else if (r < 0.92f) {
                // band is 0 at r = 0.735 and 1 at both borders 0.55 and 0.92, so shade runs from
                // 40 in the middle of the ring down to 0 at its edges.
                const float band = std::fabs(r - 0.735f) / 0.185f;  // 0 in the middle of the ring
                const int shade = static_cast<int>(40 * (1.0f - band));
                col = ARGB(255, 161 + shade, 130 + shade, 39 + shade / 2);  // brass
            } else if (r < 1.0f) {
                // At r = 0.92 a = 255, and it falls to 0 as r nears 1, fading the rim into the
                // transparent corners.
                const int a = static_cast<int>(255 * (1.0f - r) / 0.08f);
                col = ARGB(a, 43, 30, 22);  // ink-brown rim, soft edge
            }
            // pitch counts pixels, not bytes; RunSplash passes the texture width.
            pixels[y * pitch + x] = col;
        }
    }
}
}  // namespace

// Reaches the engine through Instance() because it runs as a plain frame callback. Returning true
// after 1.25 s makes RunFrame report a stop, which ends the System_Start loop that RunSplash
// started.
bool ORB_Impl::SplashFrame() {
    ORB_Impl* engine = Instance();
    const float t = engine->time_ - engine->splashStart_;
    if (t >= 1.25f) return true;
    float alpha = 1.0f;
    // Fades in over 0–0.25 s, holds until 1.0 s, then fades out; for example t = 1.1 gives alpha =
    // 0.6.
    if (t < 0.25f) alpha = t / 0.25f;
    else if (t > 1.0f) alpha = (1.25f - t) / 0.25f;

    // If the scene cannot begin, the frame draws nothing, but the timing still advances.
    if (engine->Gfx_BeginScene()) {
        engine->Gfx_Clear(0xFF000000);
        if (engine->splashTexture_) {
            // Centred on the screen: on 800x600 the quad starts at (336, 236).
            const float x0 = (engine->screenWidth_ - kLogoSize) * 0.5f, y0 = (engine->screenHeight_ - kLogoSize) * 0.5f;
            const float w = static_cast<float>(engine->Texture_GetWidth(engine->splashTexture_));
            const float h = static_cast<float>(engine->Texture_GetHeight(engine->splashTexture_));
            // If the texture is wider or taller than 128, u and v pick out only the painted part;
            // a 256-wide texture gives u = 0.5.
            const float u = w > 0 ? kLogoSize / w : 1.0f, v = h > 0 ? kLogoSize / h : 1.0f;
            orbQuad q;
            q.tex = engine->splashTexture_;
            q.blend = BLEND_DEFAULT;
            // The white vertex colour carries the fade as its alpha, leaving the logo's own
            // colours unchanged.
            const std::uint32_t col = ARGB(static_cast<std::uint32_t>(alpha * 255.0f), 255, 255, 255);
            const float xs[4] = {x0, x0 + kLogoSize, x0 + kLogoSize, x0};
            const float ys[4] = {y0, y0, y0 + kLogoSize, y0 + kLogoSize};
            const float us[4] = {0, u, u, 0};
            const float vs[4] = {0, 0, v, v};
            for (int i = 0; i < 4; ++i) {
                q.v[i].x = xs[i];
                q.v[i].y = ys[i];
                q.v[i].z = 0.5f;
                q.v[i].col = col;
                q.v[i].tx = us[i];
                q.v[i].ty = vs[i];
            }
            engine->Gfx_RenderQuad(&q);
        }
        engine->Gfx_EndScene();
    }
    return false;
}

void ORB_Impl::RunSplash() {
    platform_->SleepMs(200);
    splashTexture_ = Texture_Create(kLogoSize, kLogoSize);
    if (splashTexture_) {
        // If the lock fails, the texture is still drawn, just unpainted.
        if (std::uint32_t* pixels = Texture_Lock(splashTexture_, false)) {
            PaintLogo(pixels, Texture_GetWidth(splashTexture_));
            Texture_Unlock(splashTexture_);
        }
    }
    // The game's callbacks and child_ are saved and then restored after the loop. Clearing
    // renderFunc_ keeps the game's drawing out of the splash. Forcing child_ false makes
    // System_Start poll events and loop instead of stopping after one frame.
    const orbCallback frame = frameFunc_, render = renderFunc_;
    const bool child = child_;
    frameFunc_ = &ORB_Impl::SplashFrame;
    renderFunc_ = nullptr;
    child_ = false;
    // Right after System_Initiate has reset the timer, time_ is 0 here.
    splashStart_ = time_;
    // Runs until SplashFrame returns true, or until a quit or an allowed close ends the loop.
    System_Start();
    frameFunc_ = frame;
    renderFunc_ = render;
    child_ = child;
    if (splashTexture_) Texture_Free(splashTexture_);
    splashTexture_ = 0;
}
