#pragma once
// An animation entity that draws with the animation's own colour (its alpha scaled by the absolute
// opacity) and one uniform scale, the larger of the absolute scales. It can fetch its animation by
// resource name, either shared or as a private copy that it can tint or flip on its own.
//
// Ownership: the copy made by CopyAnimationByName belongs to this entity (not to the CAnimEntity
// part, which only shows it); it is deleted by the next CopyAnimationByName or with the entity.

#include <string>

#include "framework/visuals/CAnimEntity.h"

class AnimExEntity : public KorbitFramework::CAnimEntity {
public:
    AnimExEntity() = default;

    // ---- CEntity ------------------------------------------------------------------------------
    ~AnimExEntity() override;
    void Render() override;  // leaves the animation's colour as it found it

    // Shows the resource manager's animation of that name (nothing for an unknown name).
    void SetAnimationByName(const std::string& name);
    // Replaces the entity's own copy with a copy of the named animation and shows it; an unknown name
    // leaves the entity without an animation.
    void CopyAnimationByName(const std::string& name);

private:
    orbAnimation* ownCopy_ = nullptr;  // owned
};
