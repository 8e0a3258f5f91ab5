#include "content/HitTest.h"

#include <algorithm>
#include <cmath>

#include "engine/helpers/orbSprite.h"

namespace HitTest {

HitPicture PictureOf(const orbSprite& sprite, float x, float y, ORB* orb) {
    HitPicture picture;
    picture.x = x;
    picture.y = y;
    picture.texture = sprite.GetTexture();
    picture.w = sprite.GetWidth();
    picture.h = sprite.GetHeight();
    sprite.GetHotSpot(&picture.hotX, &picture.hotY);
    sprite.GetFlip(&picture.flipX, &picture.flipY);
    // The quad holds the frame being shown (an animation moves its texture coordinates, not its
    // rectangle); flipped or not, its smallest coordinates are the frame's top-left texel.
    const orbQuad& quad = sprite.GetQuad();
    float u = quad.v[0].tx, v = quad.v[0].ty;
    for (const orbVertex& vertex : quad.v) {
        u = std::min(u, vertex.tx);
        v = std::min(v, vertex.ty);
    }
    const int texW = picture.texture && orb ? orb->Texture_GetWidth(picture.texture) : 0;
    const int texH = picture.texture && orb ? orb->Texture_GetHeight(picture.texture) : 0;
    if (texW > 0 && texH > 0) {
        picture.tx = std::round(u * static_cast<float>(texW));
        picture.ty = std::round(v * static_cast<float>(texH));
    } else {
        sprite.GetTextureRect(&picture.tx, &picture.ty, &picture.w, &picture.h);
    }
    return picture;
}

bool IsCandidate(const HitPicture& picture, float cx, float cy) {
    const float dx = cx - picture.x, dy = cy - picture.y;
    return std::sqrt(dx * dx + dy * dy) < std::sqrt(picture.w * picture.w + picture.h * picture.h);
}

bool IsOpaqueAt(const HitPicture& picture, float px, float py, HitMaskCache& masks) {
    const float lx = px + picture.hotX - picture.x;
    const float ly = py + picture.hotY - picture.y;
    if (!(lx >= 0 && lx < picture.w && ly >= 0 && ly < picture.h)) {
        return false;
    }
    // A mirrored picture shows the texel from the other side of its rectangle.
    const int col = static_cast<int>(lx), row = static_cast<int>(ly);
    const int w = static_cast<int>(picture.w), h = static_cast<int>(picture.h);
    const int texelX = static_cast<int>(picture.tx) + (picture.flipX ? w - 1 - col : col);
    const int texelY = static_cast<int>(picture.ty) + (picture.flipY ? h - 1 - row : row);
    return masks.IsOpaque(picture.texture, texelX, texelY);
}

std::vector<std::size_t> HitsAt(float cx, float cy, std::span<const HitPicture> pictures, HitMaskCache& masks) {
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (IsCandidate(pictures[i], cx, cy)) {
            candidates.push_back(i);
        }
    }
    std::vector<std::size_t> hits;
    if (candidates.empty()) {
        return hits;
    }
    for (float r = 0; r <= kRingLimit; r += kRingStep) {
        for (float a = 0; a <= kAngleLimit; a += kAngleStep) {
            const float px = cx + r * std::cos(a);
            const float py = cy + r * std::sin(a);
            for (std::size_t i : candidates) {
                if (IsOpaqueAt(pictures[i], px, py, masks)) {
                    hits.push_back(i);
                }
            }
        }
    }
    return hits;
}

}  // namespace HitTest
