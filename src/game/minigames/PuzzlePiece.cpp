/*
 * Draws one puzzle piece from its own copy of a named sprite or animation, and keeps the target
 * position and angle the piece belongs at. Update brings the angle into 0..2π. Render draws an
 * optional offset shadow under the picture, and HitTest maps a point into the picture's texels and
 * asks the hit-mask cache whether that texel is opaque. TopmostPieceAt runs HitTest over a list
 * and picks the deepest hit. A name that finds no sprite leaves the piece without a picture; it
 * then draws nothing, is never hit, and its getters give defaults.
 */
#include "game/minigames/PuzzlePiece.h"

#include <algorithm>
#include <cmath>

#include "content/HitMask.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/DelayedCalls.h"

using namespace KorbitFramework;

namespace {
// For example, at full alpha the shadow gets alpha 76.
constexpr float kShadowOpacity = 0.3f;  // of ink brown under the picture
constexpr std::uint32_t kShadowColour = 0x002B1E16;
}  // namespace

PuzzlePiece::PuzzlePiece(const std::string& resource, bool isAnimation, float targetX, float targetY, float targetAngle)
    : targetX_(targetX), targetY_(targetY), targetAngle_(targetAngle) {
    name_ = resource;
    if (isAnimation) {
        // The shared resource is copied, so colour and blend changes on this piece touch only the
        // copy; animation_ points into the copy that sprite_ owns.
        if (const orbAnimation* shared = LookupAnimation(engine_, resource)) {
            auto copy = std::make_unique<orbAnimation>(*shared);
            animation_ = copy.get();
            sprite_ = std::move(copy);
            // Only kRunningAnimation plays at once; other animations show their last frame.
            if (resource == kRunningAnimation) {
                animation_->Play();
            } else {
                animation_->SetFrame(animation_->GetFrames() - 1);
            }
        }
    } else if (const orbSprite* shared = LookupSprite(engine_, resource)) {
        sprite_ = std::make_unique<orbSprite>(*shared);
    }
}

PuzzlePiece::~PuzzlePiece() = default;

void PuzzlePiece::Update(float dt) {
    // A non-finite angle restarts at 0, and a huge one is first reduced by fmod so the loops below
    // take few steps; e.g. -π/2 ends as 3π/2.
    if (!std::isfinite(angle_)) {
        angle_ = 0;
    } else if (std::fabs(angle_) > 100 * kTwoPi) {
        angle_ = std::fmod(angle_, kTwoPi);  // too far out for the turns below to reach
    }
    while (angle_ < 0) {
        angle_ += kTwoPi;
    }
    while (angle_ >= kTwoPi) {
        angle_ -= kTwoPi;
    }
    if (animation_) {
        animation_->Update(dt);
    }
}

void PuzzlePiece::Render() {
    if (!sprite_) {
        return;
    }
    const float alpha = GetAbsAlpha();
    const float x = GetAbsX(), y = GetAbsY(), angle = GetAbsAngle();
    const float sx = GetAbsScaleX(), sy = GetAbsScaleY();
    const std::uint32_t colour = sprite_->GetColor();
    // The shadow is drawn first, offset by shadow_ on both axes, with default blending; the
    // sprite's blend mode is restored afterwards.
    if (shadow_ > 0) {
        const int blend = sprite_->GetBlendMode();
        sprite_->SetBlendMode(BLEND_DEFAULT);
        sprite_->SetColor(SETA(kShadowColour, static_cast<std::uint32_t>(alpha * kShadowOpacity * 255.0f)));
        sprite_->RenderEx(x + shadow_, y + shadow_, angle, sx, sy);
        sprite_->SetBlendMode(blend);
    }
    // The colour saved above comes back with the entity's alpha, replacing the shadow colour.
    sprite_->SetColor(SETA(colour, static_cast<std::uint32_t>(alpha * 255.0f)));
    sprite_->RenderEx(x, y, angle, sx, sy);
}

bool PuzzlePiece::HitTest(float dx, float dy, HitMaskCache& masks) const {
    if (!sprite_) {
        return false;
    }
    const float angle = GetAbsAngle();
    // (dx, dy) is the point relative to the piece, and turning it by the negative angle undoes the
    // drawn rotation.
    const float c = std::cos(-angle), s = std::sin(-angle);
    // The picture is drawn scaled, so the point is taken back to its texels.
    const float sx = GetAbsScaleX(), sy = GetAbsScaleY();
    // A zero scale would divide by zero below, so such a piece is never hit.
    if (sx == 0 || sy == 0) {
        return false;
    }
    float hotX = 0, hotY = 0, tx = 0, ty = 0, w = 0, h = 0;
    sprite_->GetHotSpot(&hotX, &hotY);
    sprite_->GetTextureRect(&tx, &ty, &w, &h);
    // For example, angle 0, scale 0.5, offset (10, 4) and hot spot (0, 0) give texel (20, 8).
    const float u = (dx * c - dy * s) / sx + hotX;
    const float v = (dx * s + dy * c) / sy + hotY;
    // Points outside the frame miss before the mask is read; the texture rect's origin then places
    // the texel within the texture.
    if (!(u >= 0 && u < w && v >= 0 && v < h)) {
        return false;
    }
    return masks.IsOpaque(sprite_->GetTexture(), static_cast<int>(tx + u), static_cast<int>(ty + v));
}

// Restarts the animation from frame 0 in full colour, then after frames divided by speed seconds
// (12 frames at speed 24 give 0.5 s) stops it and makes it fully transparent.
void PuzzlePiece::PlayOnce(DelayedCalls& timer) {
    if (!animation_) {
        return;
    }
    animation_->SetFrame(0);
    animation_->Play();
    animation_->SetColor(0xFFFFFFFF);
    animation_->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHABLEND);
    const float length = static_cast<float>(animation_->GetFrames()) / animation_->GetSpeed();
    timer.Schedule(length, [this] { animation_->Stop(); });
    timer.Schedule(length, [this] { animation_->SetColor(0x00FFFFFF); });
}

void PuzzlePiece::SetColour(std::uint32_t argb) {
    if (sprite_) {
        sprite_->SetColor(argb);
    }
}

std::uint32_t PuzzlePiece::GetColour() const {
    return sprite_ ? sprite_->GetColor() : 0;
}

void PuzzlePiece::SetBlendMode(int blend) {
    if (sprite_) {
        sprite_->SetBlendMode(blend);
    }
}

int PuzzlePiece::GetBlendMode() const {
    return sprite_ ? sprite_->GetBlendMode() : BLEND_DEFAULT;
}

bool PuzzlePiece::IsPlaying() const {
    return animation_ && animation_->IsPlaying();
}

// A piece without a picture reports 0, so it becomes the screen's widest piece only when it is the
// first piece.
float PuzzlePiece::GetWidth() const {
    return sprite_ ? sprite_->GetWidth() : 0.0f;
}

// Offsets are taken from each piece's absolute position; the stable sort by depth keeps list order
// among equal depths, so the deepest hit wins, and among equal depths the last in the list wins.
PuzzlePiece* TopmostPieceAt(const std::vector<PuzzlePiece*>& pieces, float x, float y, HitMaskCache& masks) {
    std::vector<PuzzlePiece*> hits;
    for (PuzzlePiece* piece : pieces) {
        if (piece->HitTest(x - piece->GetAbsX(), y - piece->GetAbsY(), masks)) {
            hits.push_back(piece);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const PuzzlePiece* a, const PuzzlePiece* b) { return a->GetDepth() < b->GetDepth(); });
    return hits.empty() ? nullptr : hits.back();
}
