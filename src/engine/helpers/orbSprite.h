#pragma once
// A textured quad with a hot spot, flipping, per-corner colour and depth, and an optional mask texture
// on the second stage. The sprite does not own its textures: whoever loaded them (usually the resource
// manager) keeps them alive for as long as the sprite draws with them.

#include <array>

#include "engine/Orb.h"
#include "engine/helpers/orbRect.h"

class orbSprite {
public:
    // Texture rectangle (x, y, w, h) in texture pixels; tex may be 0 for an untextured quad.
    orbSprite(HTEXTURE tex, float x, float y, float w, float h);
    orbSprite(const orbSprite& other);
    orbSprite& operator=(const orbSprite& other);
    virtual ~orbSprite();

    // (x, y) is where the hot spot lands.
    void Render(float x, float y);
    // vscale 0 means vscale = hscale; the sprite turns about its hot spot.
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    void RenderStretch(float x1, float y1, float x2, float y2);
    // Corners clockwise from the top-left.
    void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

    void SetTexture(HTEXTURE tex);
    void SetTextureRect(float x, float y, float w, float h, bool adjustSize = true);
    void SetColor(std::uint32_t col, int corner = -1);  // corner -1: all four, else 0..3
    void SetZ(float z, int corner = -1);
    void SetBlendMode(int blend) { quad_.blend = blend; }
    void SetHotSpot(float x, float y) {
        hotX_ = x;
        hotY_ = y;
    }
    void SetFlip(bool flipX, bool flipY, bool flipHotSpot = false);

    HTEXTURE GetTexture() const { return quad_.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    std::uint32_t GetColor(int corner = 0) const { return quad_.v[corner & 3].col; }
    float GetZ(int corner = 0) const { return quad_.v[corner & 3].z; }
    int GetBlendMode() const { return quad_.blend; }
    void GetHotSpot(float* x, float* y) const;
    void GetFlip(bool* flipX, bool* flipY) const;
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    orbRect GetBoundingBox(float x, float y) const;
    orbRect GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale) const;

    // Mask texture: multiplies colour and alpha of the main texture. (x, y, w, h) is the mask rectangle in
    // mask pixels that maps onto the sprite; the mask position then slides it (0, 0 after this call).
    void SetTexture2(HTEXTURE mask, float x, float y, float w, float h);
    void SetTexture2Pos(float x, float y) {
        maskX_ = x;
        maskY_ = y;
    }
    void GetTexture2Pos(float* x, float* y) const;

    // The quad as it was last set up for drawing (tests, and the few callers that draw it themselves).
    const orbQuad& GetQuad() const { return quad_; }

protected:
    // Points the main texture coordinates at the rectangle and re-applies the current flips to them.
    void SetTexCoords(float x, float y, float w, float h);
    float TexWidth() const { return texWidth_; }
    float TexHeight() const { return texHeight_; }

    ORB* orb_ = nullptr;  // own engine reference, released in the destructor
    orbQuad quad_;
    float tx_ = 0, ty_ = 0, width_ = 0, height_ = 0;

private:
    struct Point {
        float x, y;
    };
    // The corners of the sprite drawn at (x, y), turned by rot about its hot spot and scaled (vscale 0:
    // hscale), clockwise from the picture's top left.
    std::array<Point, 4> CornersAt(float x, float y, float rot, float hscale, float vscale) const;
    void ApplyMaskOffset(float ox, float oy);

    float texWidth_ = 1, texHeight_ = 1;
    float tex2Width_ = 1, tex2Height_ = 1;
    float hotX_ = 0, hotY_ = 0;
    bool flipX_ = false, flipY_ = false, flipHot_ = false;
    float maskX_ = 0, maskY_ = 0;
};
