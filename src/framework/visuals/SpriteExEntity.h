#pragma once
// A sprite entity with its own colour, an optional clipping rectangle and its own placement rule:
// the position is the sum, over the entity and its ancestors, of each node's offset scaled by its
// parent's absolute scale; the ancestors' angles do not turn it (the entity's own absolute angle
// still turns the picture). The game's panels, backgrounds and picture compositions use it.

#include <cstdint>

#include "framework/visuals/CSpriteEntity.h"

class SpriteExEntity : public KorbitFramework::CSpriteEntity {
public:
    SpriteExEntity() = default;

    // ---- CEntity ------------------------------------------------------------------------------
    void Render() override;  // leaves the sprite's colour as it found it

    // Replaces the base colour for drawing; the alpha byte is scaled by the absolute opacity.
    void SetColour(std::uint32_t argb) { ownColour_ = argb; }
    std::uint32_t GetColour() const { return ownColour_; }

    // Clips the drawing to (x, y, w, h), with x and y relative to the parent's absolute position at
    // the time of this call (later moves of the parent do not move the rectangle).
    void SetClip(float x, float y, float w, float h);
    void ClearClip() { clipping_ = false; }

    // Where Render puts the sprite's hot spot.
    float GetDrawX() const;
    float GetDrawY() const;

private:
    std::uint32_t ownColour_ = 0xFFFFFFFF;
    bool clipping_ = false;
    float clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
};
