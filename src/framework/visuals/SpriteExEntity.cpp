/*
 * Draws the inherited sprite with the entity's own colour, clipping and placement. Render swaps
 * the sprite's colour for ownColour_ faded by the absolute opacity, sets the clip, draws at
 * GetDrawX and GetDrawY, then restores the colour. SetClip fixes the rectangle in absolute
 * coordinates at the time of the call.
 */
#include "framework/visuals/SpriteExEntity.h"

#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/visuals/DrawColour.h"

using KorbitFramework::ColourWithOpacity;

void SpriteExEntity::Render() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!sprite_ || !orb) {
        return;
    }
    // The sprite may be shared, so its colour is saved here and put back after drawing.
    const std::uint32_t spriteColour = sprite_->GetColor();
    sprite_->SetColor(ColourWithOpacity(ownColour_, GetAbsAlpha()));
    if (clipping_) {
        orb->Gfx_SetClipping(static_cast<int>(clipX_), static_cast<int>(clipY_), static_cast<int>(clipW_),
                             static_cast<int>(clipH_));
    }
    sprite_->RenderEx(GetDrawX(), GetDrawY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
    if (clipping_) {
        // The game's whole logical screen, whatever target is being drawn.
        orb->Gfx_SetClipping(0, 0, 800, 600);
    }
    sprite_->SetColor(spriteColour);
}

void SpriteExEntity::SetClip(float x, float y, float w, float h) {
    clipping_ = true;
    // The parent's position is read now, not at draw time.
    clipX_ = (parent_ ? parent_->GetAbsX() : 0.0f) + x;
    clipY_ = (parent_ ? parent_->GetAbsY() : 0.0f) + y;
    clipW_ = w;
    clipH_ = h;
}

float SpriteExEntity::GetDrawX() const {
    float x = 0;
    // The root adds its offset unscaled; every other node's offset is scaled by its parent's
    // absolute scale. E.g. a root at x = 100 with absolute scale 2 and a child at x = 10 give 100
    // + 10 * 2 = 120.
    for (const CEntity* node = this; node; node = node->GetParent()) {
        const CEntity* parent = node->GetParent();
        x += parent ? node->GetX() * parent->GetAbsScaleX() : node->GetX();
    }
    return x;
}

float SpriteExEntity::GetDrawY() const {
    float y = 0;
    for (const CEntity* node = this; node; node = node->GetParent()) {
        const CEntity* parent = node->GetParent();
        y += parent ? node->GetY() * parent->GetAbsScaleY() : node->GetY();
    }
    return y;
}
