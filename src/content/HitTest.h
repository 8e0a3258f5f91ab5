#pragma once
// Pixel hit testing of the pictures of a scene: which pictures a click lands on. A click counts where a
// picture has a visible texel, with a ring of sample points around the click so that a click on a thin
// outline still lands. Only pictures whose bounding circle holds the click are looked at. Choosing among
// the pictures hit (depth, task objects first) is the play field's.

#include <cstddef>
#include <span>
#include <vector>

#include "content/HitMask.h"
#include "engine/Orb.h"

class orbSprite;

// One picture as the test sees it: unscaled and unturned, at its position.
struct HitPicture {
    float x = 0, y = 0;  // absolute position in scene space, where the hot spot lands
    HTEXTURE texture = 0;
    float tx = 0, ty = 0, w = 0, h = 0;  // texture rectangle of the frame shown, texels
    float hotX = 0, hotY = 0;
    bool flipX = false, flipY = false;  // the picture is shown mirrored
};

namespace HitTest {

constexpr float kRingStep = 2.944f;       // scene pixels between rings (2.3 screen pixels)
constexpr float kRingLimit = 3.84f;       // largest ring radius probed (3 screen pixels)
constexpr float kAngleStep = 0.3926991f;  // pi / 8
constexpr float kAngleLimit = 6.2831855f;

// The sprite (or the animation's current frame) drawn with its hot spot at (x, y); the engine tells the
// texture's size.
HitPicture PictureOf(const orbSprite& sprite, float x, float y, ORB* orb);

// The click's distance to the picture's position is below the diagonal of its rectangle.
bool IsCandidate(const HitPicture& picture, float cx, float cy);

// Whether the scene point (px, py) falls on a visible texel of the picture.
bool IsOpaqueAt(const HitPicture& picture, float px, float py, HitMaskCache& masks);

// The indices of the pictures hit by a click at (cx, cy), in the order their hits are found: sample
// point by sample point (the click itself, then the ring), and for each point the candidates in list
// order. A picture appears once for every sample point that hits it.
std::vector<std::size_t> HitsAt(float cx, float cy, std::span<const HitPicture> pictures, HitMaskCache& masks);

}  // namespace HitTest
