/*
 * Holds and draws one frame animation, which is either shared or owned. Every change of animation
 * goes through ReplaceAnimation, which deletes an owned one it replaces. Each setter then resets
 * colour_ so that Render can apply the entity's opacity to it.
 */
#include "framework/visuals/CAnimEntity.h"

#include "engine/helpers/orbAnimation.h"
#include "framework/core/ResourceLookup.h"
#include "framework/visuals/DrawColour.h"

namespace KorbitFramework {

CAnimEntity::~CAnimEntity() {
    ReplaceAnimation(nullptr, false);
}

void CAnimEntity::Update(float dt) {
    if (animation_) {
        animation_->Update(dt);
    }
}

void CAnimEntity::Render() {
    if (!animation_) {
        return;
    }
    // The animation's colour is overwritten on each draw with colour_ faded by the absolute
    // opacity, so a colour set directly on the animation does not last.
    animation_->SetColor(ColourWithOpacity(colour_, GetAbsAlpha()));
    animation_->RenderEx(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
}

void CAnimEntity::SetAnimation(orbAnimation* animation) {
    ReplaceAnimation(animation, false);
    if (animation_) {
        colour_ = animation_->GetColor();
    }
}

void CAnimEntity::CopyAnimation(const orbAnimation* animation) {
    ReplaceAnimation(animation ? new orbAnimation(*animation) : nullptr, true);
    if (animation_) {
        colour_ = animation_->GetColor();
    }
}

void CAnimEntity::CreateAnimation(const std::string& textureName, int frames, float fps, float x, float y, float w,
                                  float h) {
    // An empty name skips the lookup and gives texture 0, an untextured animation.
    const HTEXTURE tex = textureName.empty() ? 0 : LookupTexture(engine_, textureName);
    auto* animation = new orbAnimation(tex, frames, fps, x, y, w, h);
    animation->SetHotSpot(w / 2, h / 2);
    ReplaceAnimation(animation, true);
    colour_ = 0xFFFFFFFF;
}

void CAnimEntity::Play() {
    if (animation_) {
        animation_->Play();
    }
}

void CAnimEntity::SetFrame(int n) {
    if (animation_) {
        animation_->SetFrame(n);
    }
}

void CAnimEntity::SetFlip(bool flipX, bool flipY, bool flipHotSpot) {
    if (animation_) {
        animation_->SetFlip(flipX, flipY, flipHotSpot);
    }
}

void CAnimEntity::SetHotSpot(float x, float y) {
    if (animation_) {
        animation_->SetHotSpot(x, y);
    }
}

void CAnimEntity::ReplaceAnimation(orbAnimation* animation, bool owned) {
    // Skipped when the same pointer is handed back, so setting the current owned animation again
    // does not free it.
    if (ownsAnimation_ && animation_ != animation) {
        delete animation_;
    }
    animation_ = animation;
    // A null animation is never owned, so the destructor's ReplaceAnimation(nullptr) frees only a
    // real owned animation.
    ownsAnimation_ = owned && animation;
}

}  // namespace KorbitFramework
