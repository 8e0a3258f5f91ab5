#include "engine/helpers/orbSprite.h"

#include <cmath>
#include <utility>

namespace {

// Actual size of a texture; 1 x 1 without one (or when the engine cannot tell), so that texture
// coordinates stay finite.
void TextureSize(ORB* orb, HTEXTURE tex, float* w, float* h) {
    int tw = tex ? orb->Texture_GetWidth(tex) : 0;
    int th = tex ? orb->Texture_GetHeight(tex) : 0;
    *w = tw > 0 ? static_cast<float>(tw) : 1.0f;
    *h = th > 0 ? static_cast<float>(th) : 1.0f;
}

void SwapTexCoords(orbVertex& a, orbVertex& b) {
    std::swap(a.tx, b.tx);
    std::swap(a.ty, b.ty);
}

}  // namespace

orbSprite::orbSprite(HTEXTURE tex, float x, float y, float w, float h)
    : orb_(orbCreate(ORB_VERSION)), tx_(x), ty_(y), width_(w), height_(h) {
    TextureSize(orb_, tex, &texWidth_, &texHeight_);
    quad_.tex = tex;
    quad_.blend = BLEND_DEFAULT;
    for (orbVertex& v : quad_.v) {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    SetTexCoords(x, y, w, h);
}

orbSprite::orbSprite(const orbSprite& other) : orb_(orbCreate(ORB_VERSION)) {
    *this = other;
}

// Copies everything but the engine reference, which each sprite holds for itself.
orbSprite& orbSprite::operator=(const orbSprite& other) {
    if (this == &other) {
        return *this;
    }
    quad_ = other.quad_;
    tx_ = other.tx_;
    ty_ = other.ty_;
    width_ = other.width_;
    height_ = other.height_;
    texWidth_ = other.texWidth_;
    texHeight_ = other.texHeight_;
    tex2Width_ = other.tex2Width_;
    tex2Height_ = other.tex2Height_;
    hotX_ = other.hotX_;
    hotY_ = other.hotY_;
    flipX_ = other.flipX_;
    flipY_ = other.flipY_;
    flipHot_ = other.flipHot_;
    maskX_ = other.maskX_;
    maskY_ = other.maskY_;
    return *this;
}

orbSprite::~orbSprite() {
    if (orb_) {
        orb_->Release();
    }
}

void orbSprite::Render(float x, float y) {
    const float x1 = x - hotX_;
    const float y1 = y - hotY_;
    const float x2 = x1 + width_;
    const float y2 = y1 + height_;
    quad_.v[0].x = x1;
    quad_.v[0].y = y1;
    quad_.v[1].x = x2;
    quad_.v[1].y = y1;
    quad_.v[2].x = x2;
    quad_.v[2].y = y2;
    quad_.v[3].x = x1;
    quad_.v[3].y = y2;
    if (quad_.tex2) {
        ApplyMaskOffset(maskX_ / quad_.tex2_sx / tex2Width_, maskY_ / quad_.tex2_sy / tex2Height_);
    }
    orb_->Gfx_RenderQuad(&quad_);
}

void orbSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
    if (vscale == 0) {
        vscale = hscale;
    }
    const float u1 = -hotX_ * hscale;
    const float v1 = -hotY_ * vscale;
    const float u2 = (width_ - hotX_) * hscale;
    const float v2 = (height_ - hotY_) * vscale;
    float ox = 0, oy = 0;
    if (quad_.tex2) {
        ox = maskX_ / quad_.tex2_sx / tex2Width_;
        oy = maskY_ / quad_.tex2_sy / tex2Height_;
    }
    if (rot != 0.0f) {
        const float c = std::cos(rot);
        const float s = std::sin(rot);
        quad_.v[0].x = u1 * c - v1 * s + x;
        quad_.v[0].y = u1 * s + v1 * c + y;
        quad_.v[1].x = u2 * c - v1 * s + x;
        quad_.v[1].y = u2 * s + v1 * c + y;
        quad_.v[2].x = u2 * c - v2 * s + x;
        quad_.v[2].y = u2 * s + v2 * c + y;
        quad_.v[3].x = u1 * c - v2 * s + x;
        quad_.v[3].y = u1 * s + v2 * c + y;
        const float rx = ox * c - oy * s;
        oy = ox * s + oy * c;
        ox = rx;
    } else {
        quad_.v[0].x = u1 + x;
        quad_.v[0].y = v1 + y;
        quad_.v[1].x = u2 + x;
        quad_.v[1].y = v1 + y;
        quad_.v[2].x = u2 + x;
        quad_.v[2].y = v2 + y;
        quad_.v[3].x = u1 + x;
        quad_.v[3].y = v2 + y;
    }
    if (quad_.tex2) {
        ApplyMaskOffset(ox, oy);
    }
    orb_->Gfx_RenderQuad(&quad_);
}

void orbSprite::RenderStretch(float x1, float y1, float x2, float y2) {
    quad_.v[0].x = x1;
    quad_.v[0].y = y1;
    quad_.v[1].x = x2;
    quad_.v[1].y = y1;
    quad_.v[2].x = x2;
    quad_.v[2].y = y2;
    quad_.v[3].x = x1;
    quad_.v[3].y = y2;
    if (quad_.tex2) {
        // The mask position is in mask pixels of the unstretched sprite; scale it with the stretch.
        const float kx = texWidth_ * (quad_.v[1].tx - quad_.v[0].tx) / (x2 - x1);
        const float ky = texHeight_ * (quad_.v[2].ty - quad_.v[1].ty) / (y2 - y1);
        ApplyMaskOffset(kx * maskX_ / tex2Width_, ky * maskY_ / tex2Height_);
    }
    orb_->Gfx_RenderQuad(&quad_);
}

void orbSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    quad_.v[0].x = x0;
    quad_.v[0].y = y0;
    quad_.v[1].x = x1;
    quad_.v[1].y = y1;
    quad_.v[2].x = x2;
    quad_.v[2].y = y2;
    quad_.v[3].x = x3;
    quad_.v[3].y = y3;
    if (quad_.tex2) {
        ApplyMaskOffset(maskX_ / tex2Width_, maskY_ / tex2Height_);
    }
    orb_->Gfx_RenderQuad(&quad_);
}

void orbSprite::ApplyMaskOffset(float ox, float oy) {
    quad_.tex2_ox = ox;
    quad_.tex2_oy = oy;
}

void orbSprite::SetTexture(HTEXTURE tex) {
    float tw, th;
    TextureSize(orb_, tex, &tw, &th);
    quad_.tex = tex;
    if (tw != texWidth_ || th != texHeight_) {
        // Keep addressing the same pixels of the new texture.
        const float kx = texWidth_ / tw;
        const float ky = texHeight_ / th;
        for (orbVertex& v : quad_.v) {
            v.tx *= kx;
            v.ty *= ky;
        }
        texWidth_ = tw;
        texHeight_ = th;
    }
}

void orbSprite::SetTextureRect(float x, float y, float w, float h, bool adjustSize) {
    tx_ = x;
    ty_ = y;
    if (adjustSize) {
        width_ = w;
        height_ = h;
    }
    SetTexCoords(x, y, w, h);
}

void orbSprite::SetTexCoords(float x, float y, float w, float h) {
    const float u1 = x / texWidth_;
    const float v1 = y / texHeight_;
    const float u2 = (x + w) / texWidth_;
    const float v2 = (y + h) / texHeight_;
    quad_.v[0].tx = u1;
    quad_.v[0].ty = v1;
    quad_.v[1].tx = u2;
    quad_.v[1].ty = v1;
    quad_.v[2].tx = u2;
    quad_.v[2].ty = v2;
    quad_.v[3].tx = u1;
    quad_.v[3].ty = v2;
    // The coordinates above are unflipped; the hot spot already carries its mirroring.
    if (flipX_) {
        SwapTexCoords(quad_.v[0], quad_.v[1]);
        SwapTexCoords(quad_.v[3], quad_.v[2]);
    }
    if (flipY_) {
        SwapTexCoords(quad_.v[0], quad_.v[3]);
        SwapTexCoords(quad_.v[1], quad_.v[2]);
    }
}

void orbSprite::SetColor(std::uint32_t col, int corner) {
    if (corner < 0) {
        for (orbVertex& v : quad_.v) {
            v.col = col;
        }
    } else {
        quad_.v[corner & 3].col = col;
    }
}

void orbSprite::SetZ(float z, int corner) {
    if (corner < 0) {
        for (orbVertex& v : quad_.v) {
            v.z = z;
        }
    } else {
        quad_.v[corner & 3].z = z;
    }
}

void orbSprite::SetFlip(bool flipX, bool flipY, bool flipHotSpot) {
    // Undo the hot-spot mirroring of the current flips, then mirror for the requested ones.
    if (flipHot_ && flipX_) {
        hotX_ = width_ - hotX_;
    }
    if (flipHot_ && flipY_) {
        hotY_ = height_ - hotY_;
    }
    flipHot_ = flipHotSpot;
    if (flipHot_ && flipX) {
        hotX_ = width_ - hotX_;
    }
    if (flipHot_ && flipY) {
        hotY_ = height_ - hotY_;
    }
    if (flipX != flipX_) {
        SwapTexCoords(quad_.v[0], quad_.v[1]);
        SwapTexCoords(quad_.v[3], quad_.v[2]);
        flipX_ = flipX;
    }
    if (flipY != flipY_) {
        SwapTexCoords(quad_.v[0], quad_.v[3]);
        SwapTexCoords(quad_.v[1], quad_.v[2]);
        flipY_ = flipY;
    }
}

void orbSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
    *x = tx_;
    *y = ty_;
    *w = width_;
    *h = height_;
}

void orbSprite::GetHotSpot(float* x, float* y) const {
    *x = hotX_;
    *y = hotY_;
}

void orbSprite::GetFlip(bool* flipX, bool* flipY) const {
    *flipX = flipX_;
    *flipY = flipY_;
}

orbRect orbSprite::GetBoundingBox(float x, float y) const {
    return orbRect(x - hotX_, y - hotY_, x - hotX_ + width_, y - hotY_ + height_);
}

orbRect orbSprite::GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale) const {
    if (vscale == 0) {
        vscale = hscale;
    }
    const float u1 = -hotX_ * hscale;
    const float v1 = -hotY_ * vscale;
    const float u2 = (width_ - hotX_) * hscale;
    const float v2 = (height_ - hotY_) * vscale;
    const float c = rot != 0.0f ? std::cos(rot) : 1.0f;
    const float s = rot != 0.0f ? std::sin(rot) : 0.0f;
    orbRect rect;
    rect.Encapsulate(u1 * c - v1 * s + x, u1 * s + v1 * c + y);
    rect.Encapsulate(u2 * c - v1 * s + x, u2 * s + v1 * c + y);
    rect.Encapsulate(u2 * c - v2 * s + x, u2 * s + v2 * c + y);
    rect.Encapsulate(u1 * c - v2 * s + x, u1 * s + v2 * c + y);
    return rect;
}

void orbSprite::SetTexture2(HTEXTURE mask, float x, float y, float w, float h) {
    quad_.tex2 = mask;
    TextureSize(orb_, mask, &tex2Width_, &tex2Height_);
    const float u1 = x / tex2Width_;
    const float v1 = y / tex2Height_;
    const float u2 = (x + w) / tex2Width_;
    const float v2 = (y + h) / tex2Height_;
    quad_.v[0].tx2 = u1;
    quad_.v[0].ty2 = v1;
    quad_.v[1].tx2 = u2;
    quad_.v[1].ty2 = v1;
    quad_.v[2].tx2 = u2;
    quad_.v[2].ty2 = v2;
    quad_.v[3].tx2 = u1;
    quad_.v[3].ty2 = v2;
    maskX_ = 0;
    maskY_ = 0;
}

void orbSprite::GetTexture2Pos(float* x, float* y) const {
    *x = maskX_;
    *y = maskY_;
}
