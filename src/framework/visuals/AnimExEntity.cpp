#include "framework/visuals/AnimExEntity.h"

#include "engine/helpers/orbAnimation.h"
#include "framework/core/ResourceLookup.h"
#include "framework/visuals/DrawColour.h"

AnimExEntity::~AnimExEntity() {
    if (animation_ == ownCopy_) {
        ReplaceAnimation(nullptr, false);
    }
    delete ownCopy_;
}

void AnimExEntity::Render() {
    if (!animation_) {
        return;
    }
    const std::uint32_t colour = animation_->GetColor();
    animation_->SetColor(KorbitFramework::ColourWithOpacity(colour, GetAbsAlpha()));
    // A vertical scale of 0 tells the sprite to use the horizontal one.
    animation_->RenderEx(GetAbsX(), GetAbsY(), GetAbsAngle(), GetMaxAbsScale(), 0);
    animation_->SetColor(colour);
}

void AnimExEntity::SetAnimationByName(const std::string& name) {
    if (orbAnimation* animation = KorbitFramework::LookupAnimation(engine_, name)) {
        SetAnimation(animation);
    }
}

void AnimExEntity::CopyAnimationByName(const std::string& name) {
    const orbAnimation* source = KorbitFramework::LookupAnimation(engine_, name);
    orbAnimation* copy = source ? new orbAnimation(*source) : nullptr;
    // Shown first, so the base never points at the copy deleted below.
    SetAnimation(copy);
    delete ownCopy_;
    ownCopy_ = copy;
}
