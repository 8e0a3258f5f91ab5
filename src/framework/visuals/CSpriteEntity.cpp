/*
 * Keeps one sprite, shared or owned, and draws it with colour_ faded by the absolute opacity.
 * CreateSprite and CopySprite make owned sprites, and ReplaceSprite deletes an owned one whenever
 * a different sprite takes its place.
 */
#include "framework/visuals/CSpriteEntity.h"

#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/visuals/DrawColour.h"

namespace KorbitFramework {

CSpriteEntity::CSpriteEntity() {
    // A sprite has nothing to advance, and Update below is empty.
    updatable_ = false;
}

CSpriteEntity::~CSpriteEntity() {
    ReplaceSprite(nullptr, false);
}

void CSpriteEntity::Update(float) {}

void CSpriteEntity::Render() {
    if (!sprite_) {
        return;
    }
    sprite_->SetColor(ColourWithOpacity(colour_, GetAbsAlpha()));
    sprite_->RenderEx(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
}

void CSpriteEntity::SetSprite(orbSprite* sprite) {
    ReplaceSprite(sprite, false);
    if (sprite_) {
        colour_ = sprite_->GetColor();
    }
}

void CSpriteEntity::CopySprite(const orbSprite* sprite) {
    ReplaceSprite(sprite ? new orbSprite(*sprite) : nullptr, true);
    if (sprite_) {
        colour_ = sprite_->GetColor();
    }
}

void CSpriteEntity::CreateSprite(const std::string& textureName) {
    orbSprite* sprite = nullptr;
    if (textureName.empty()) {
        // An empty name gives a one-pixel untextured sprite, with no texture lookup and no hot
        // spot set here.
        sprite = new orbSprite(0, 0, 0, 1, 1);
    } else {
        const HTEXTURE tex = LookupTexture(engine_, textureName);
        ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
        // Uses the size of the whole texture: a texture of 256 by 128 gives a hot spot of (128,
        // 64). An unknown texture or a missing engine gives a 0 by 0 sprite.
        const float w = tex && orb ? static_cast<float>(orb->Texture_GetWidth(tex, true)) : 0.0f;
        const float h = tex && orb ? static_cast<float>(orb->Texture_GetHeight(tex, true)) : 0.0f;
        sprite = new orbSprite(tex, 0, 0, w, h);
        sprite->SetHotSpot(w / 2, h / 2);
    }
    ReplaceSprite(sprite, true);
    colour_ = 0xFFFFFFFF;
}

void CSpriteEntity::CreateSprite(const std::string& textureName, float x, float y, float w, float h) {
    const HTEXTURE tex = textureName.empty() ? 0 : LookupTexture(engine_, textureName);
    auto* sprite = new orbSprite(tex, x, y, w, h);
    sprite->SetHotSpot(w / 2, h / 2);
    ReplaceSprite(sprite, true);
    colour_ = 0xFFFFFFFF;
}

void CSpriteEntity::ReplaceSprite(orbSprite* sprite, bool owned) {
    // As in the animation entity, the same pointer is never freed, and a null sprite is never
    // owned.
    if (ownsSprite_ && sprite_ != sprite) {
        delete sprite_;
    }
    sprite_ = sprite;
    ownsSprite_ = owned && sprite;
}

}  // namespace KorbitFramework
