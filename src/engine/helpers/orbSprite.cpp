/*
 * Holds one textured quad and fills in its vertices for each kind of draw. Texture coordinates are
 * fractions of the texture size, which is cached when a texture is set. A flip is made by swapping
 * texture coordinates between corners. Every draw first writes the corner positions, then the mask
 * offset when a mask is set, and only then submits the quad. Each sprite creates and releases its
 * own engine reference.
 */
#include "engine/helpers/orbSprite.h"

#include <cmath>
#include <utility>

namespace {

// Actual size of a texture; 1 x 1 without one (or when the engine cannot tell), so that texture
// coordinates stay finite.
void TextureSize(ORB* orb, HTEXTURE tex, float* w, float* h) {
    // With no texture the size is 1 x 1, so the texture coordinates equal the pixel values, for
    // example 32 instead of 32/256.
    int tw = tex ? orb->Texture_GetWidth(tex) : 0;
    int th = tex ? orb->Texture_GetHeight(tex) : 0;
    *w = tw > 0 ? static_cast<float>(tw) : 1.0f;
    *h = th > 0 ? static_cast<float>(th) : 1.0f;
}

void SwapTexCoords(orbVertex& a, orbVertex& b) {
    std::swap(a.tx, b.tx);
    std::swap(a.ty, b.ty);
}

// One pair of the corners' coordinates (the position, the texture's or the mask's) as the upright
// rectangle from (x1, y1) to (x2, y2), corners clockwise from the top left.
void SetCorners(orbQuad& quad, float orbVertex::*x, float orbVertex::*y, float x1, float y1, float x2, float y2) {
    // The pointer-to-member pair lets this one routine fill the position, the main texture or the
    // mask coordinates.
    quad.v[0].*x = x1;
    quad.v[0].*y = y1;
    quad.v[1].*x = x2;
    quad.v[1].*y = y1;
    quad.v[2].*x = x2;
    quad.v[2].*y = y2;
    quad.v[3].*x = x1;
    quad.v[3].*y = y2;
}

}  // namespace

orbSprite::orbSprite(HTEXTURE tex, float x, float y, float w, float h)
    : orb_(orbCreate(ORB_VERSION)), tx_(x), ty_(y), width_(w), height_(h) {
    // The texture size has to be known before SetTexCoords, which divides by it.
    TextureSize(orb_, tex, &texWidth_, &texHeight_);
    quad_.tex = tex;
    quad_.blend = BLEND_DEFAULT;
    for (orbVertex& v : quad_.v) {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    SetTexCoords(x, y, w, h);
}

// The engine reference is made here, then assignment copies everything else over the default
// member values.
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
    // The hot spot is subtracted from the target point: with the hot spot at (8, 8) and a 16 x 16
    // sprite, Render(100, 100) covers 92..108 on both axes.
    const float x1 = x - hotX_;
    const float y1 = y - hotY_;
    SetCorners(quad_, &orbVertex::x, &orbVertex::y, x1, y1, x1 + width_, y1 + height_);
    if (quad_.tex2) {
        ApplyMaskOffset(maskX_ / quad_.tex2_sx / tex2Width_, maskY_ / quad_.tex2_sy / tex2Height_);
    }
    orb_->Gfx_RenderQuad(&quad_);
}

std::array<orbSprite::Point, 4> orbSprite::CornersAt(float x, float y, float rot, float hscale, float vscale) const {
    if (vscale == 0) {
        vscale = hscale;
    }
    // The corners are taken relative to the hot spot and scaled first, then turned by the usual
    // rotation matrix, then moved to (x, y). For example, hot spot (0, 0), a 10 x 20 sprite,
    // hscale 2 and vscale 0 give u2 = 20 and v2 = 40.
    const float u1 = -hotX_ * hscale;
    const float v1 = -hotY_ * vscale;
    const float u2 = (width_ - hotX_) * hscale;
    const float v2 = (height_ - hotY_) * vscale;
    // When there is no rotation, cos and sin are skipped and the corners are only moved.
    if (rot == 0.0f) {
        return {{{u1 + x, v1 + y}, {u2 + x, v1 + y}, {u2 + x, v2 + y}, {u1 + x, v2 + y}}};
    }
    const float c = std::cos(rot);
    const float s = std::sin(rot);
    return {{{u1 * c - v1 * s + x, u1 * s + v1 * c + y},
             {u2 * c - v1 * s + x, u2 * s + v1 * c + y},
             {u2 * c - v2 * s + x, u2 * s + v2 * c + y},
             {u1 * c - v2 * s + x, u1 * s + v2 * c + y}}};
}

void orbSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
    const std::array<Point, 4> corners = CornersAt(x, y, rot, hscale, vscale);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        quad_.v[i].x = corners[i].x;
        quad_.v[i].y = corners[i].y;
    }
    if (quad_.tex2) {
        // The mask offset turns with the sprite.
        float ox = maskX_ / quad_.tex2_sx / tex2Width_;
        float oy = maskY_ / quad_.tex2_sy / tex2Height_;
        if (rot != 0.0f) {
            const float c = std::cos(rot);
            const float s = std::sin(rot);
            const float rx = ox * c - oy * s;
            oy = ox * s + oy * c;
            ox = rx;
        }
        ApplyMaskOffset(ox, oy);
    }
    orb_->Gfx_RenderQuad(&quad_);
}

void orbSprite::RenderStretch(float x1, float y1, float x2, float y2) {
    SetCorners(quad_, &orbVertex::x, &orbVertex::y, x1, y1, x2, y2);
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
    // Texture coordinates are fractions, so when the size changes they are rescaled. For example,
    // going from 256 to 512 wide gives kx 0.5, and 0.5 (pixel 128) becomes 0.25, which is still
    // pixel 128.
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
    // With adjustSize false the drawn size stays as it was, so the new rectangle is stretched or
    // squeezed to fit it.
    if (adjustSize) {
        width_ = w;
        height_ = h;
    }
    SetTexCoords(x, y, w, h);
}

void orbSprite::SetTexCoords(float x, float y, float w, float h) {
    // For example, x 32 and w 32 on a 128-pixel texture give u from 0.25 to 0.5.
    SetCorners(quad_, &orbVertex::tx, &orbVertex::ty, x / texWidth_, y / texHeight_, (x + w) / texWidth_,
               (y + h) / texHeight_);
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
        // The & 3 folds any index into 0..3, so corner 5 changes corner 1.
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
    // For example, hotX 4 on a 16-wide sprite becomes 12. Calling again with the same flags first
    // undoes that and then redoes it, so it stays 12.
    if (flipHot_ && flipX) {
        hotX_ = width_ - hotX_;
    }
    if (flipHot_ && flipY) {
        hotY_ = height_ - hotY_;
    }
    // Coordinates are swapped only when a flip actually changes, so repeating a call leaves the
    // quad as it is.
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
    // Rotation and scale are ignored here; the constructor used marks the rectangle as holding
    // points.
    return orbRect(x - hotX_, y - hotY_, x - hotX_ + width_, y - hotY_ + height_);
}

orbRect orbSprite::GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale) const {
    // The rectangle starts clean, so the first corner becomes the box and the other three widen
    // it.
    orbRect rect;
    for (const Point& corner : CornersAt(x, y, rot, hscale, vscale)) {
        rect.Encapsulate(corner.x, corner.y);
    }
    return rect;
}

void orbSprite::SetTexture2(HTEXTURE mask, float x, float y, float w, float h) {
    quad_.tex2 = mask;
    TextureSize(orb_, mask, &tex2Width_, &tex2Height_);
    SetCorners(quad_, &orbVertex::tx2, &orbVertex::ty2, x / tex2Width_, y / tex2Height_, (x + w) / tex2Width_,
               (y + h) / tex2Height_);
    // A new mask starts unshifted, and the next draw applies the zero offset.
    maskX_ = 0;
    maskY_ = 0;
}

void orbSprite::GetTexture2Pos(float* x, float* y) const {
    *x = maskX_;
    *y = maskY_;
}
