#pragma once
// An entity that plays a frame animation and draws it at its absolute position, angle, scale and
// opacity. Without an animation it neither advances nor draws.
//
// Ownership: an animation handed to SetAnimation is shared (usually the resource manager's) and must
// outlive the entity; CopyAnimation and CreateAnimation make one the entity owns and deletes when it
// is replaced or the entity is destroyed.

#include <cstdint>
#include <string>

#include "framework/entities/CEntity.h"

class orbAnimation;

namespace KorbitFramework {

class CAnimEntity : public CEntity {
public:
    CAnimEntity() = default;

    // ---- CEntity ------------------------------------------------------------------------------
    ~CAnimEntity() override;
    void Update(float dt) override;  // advances the animation
    void Render() override;

    // ---- The animation ------------------------------------------------------------------------------
    // Shares the animation (null clears it); the colour becomes the animation's current colour.
    void SetAnimation(orbAnimation* animation);
    // Plays an owned copy; the colour becomes the copy's colour.
    void CopyAnimation(const orbAnimation* animation);
    // An owned animation of `frames` frames of w x h starting at (x, y) in the texture of that name
    // (untextured for an empty or unknown name), hot spot at the frame's centre, colour white.
    void CreateAnimation(const std::string& textureName, int frames, float fps, float x, float y, float w, float h);
    orbAnimation* GetAnimation() const { return animation_; }

    // Forwarded to the animation; nothing without one.
    void Play();
    void SetFrame(int n);
    void SetFlip(bool flipX, bool flipY, bool flipHotSpot = false);
    void SetHotSpot(float x, float y);

    // The base colour; its alpha byte is scaled by the absolute opacity when drawing.
    void SetColour(std::uint32_t argb) { colour_ = argb; }
    std::uint32_t GetColour() const { return colour_; }

protected:
    // Deletes the current animation if owned and takes the new one.
    void ReplaceAnimation(orbAnimation* animation, bool owned);

    orbAnimation* animation_ = nullptr;  // owned when ownsAnimation_
    bool ownsAnimation_ = false;
    std::uint32_t colour_ = 0xFFFFFFFF;
};

}  // namespace KorbitFramework
