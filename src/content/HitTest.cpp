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

namespace {

// The texel of the picture under the scene point; false off the picture.
bool TexelAt(const HitPicture& picture, float px, float py, int& texelX, int& texelY) {
    const float lx = px + picture.hotX - picture.x;
    const float ly = py + picture.hotY - picture.y;
    if (!(lx >= 0 && lx < picture.w && ly >= 0 && ly < picture.h)) {
        return false;
    }
    // A mirrored picture shows the texel from the other side of its rectangle.
    const int col = static_cast<int>(lx), row = static_cast<int>(ly);
    const int w = static_cast<int>(picture.w), h = static_cast<int>(picture.h);
    texelX = static_cast<int>(picture.tx) + (picture.flipX ? w - 1 - col : col);
    texelY = static_cast<int>(picture.ty) + (picture.flipY ? h - 1 - row : row);
    return true;
}

}  // namespace

bool IsOpaqueAt(const HitPicture& picture, float px, float py, HitMaskCache& masks) {
    int x = 0, y = 0;
    return TexelAt(picture, px, py, x, y) && masks.IsOpaque(picture.texture, x, y);
}

std::vector<std::size_t> HitsAt(float cx, float cy, std::span<const HitPicture> pictures, HitMaskCache& masks) {
    // The ring's directions, worked out once; the angle walks in float steps as the algorithm states it.
    static const std::vector<std::pair<float, float>> directions = [] {
        std::vector<std::pair<float, float>> out;
        for (float a = 0; a <= kAngleLimit; a += kAngleStep) {
            out.emplace_back(std::cos(a), std::sin(a));
        }
        return out;
    }();
    struct Candidate {
        std::size_t index;
        const HitMask* mask;  // null: its texels are read one at a time
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (IsCandidate(pictures[i], cx, cy)) {
            candidates.push_back({i, masks.Find(pictures[i].texture)});
        }
    }
    std::vector<std::size_t> hits;
    if (candidates.empty()) {
        return hits;
    }
    for (float r = 0; r <= kRingLimit; r += kRingStep) {
        for (const auto& [cos, sin] : directions) {
            const float px = cx + r * cos;
            const float py = cy + r * sin;
            for (const Candidate& c : candidates) {
                int x = 0, y = 0;
                if (TexelAt(pictures[c.index], px, py, x, y) &&
                    (c.mask ? c.mask->IsOpaque(x, y) : masks.IsOpaque(pictures[c.index].texture, x, y))) {
                    hits.push_back(c.index);
                }
            }
        }
    }
    return hits;
}

}  // namespace HitTest
