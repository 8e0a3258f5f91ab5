#pragma once
// One picture the player moves in a puzzle minigame: a copy of a resource sprite or animation with its home
// (target) position, drawn at its absolute place, angle and scale, and hit only where its picture has a
// visible texel. Loose pieces cast a drop shadow that grows while the piece is lifted.
//
// Ownership: the entity manager owns the piece (its screen adds it as a child). The piece owns its copy of
// the sprite or animation; the texture stays the resource manager's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/entities/CEntity.h"

class HitMaskCache;
class orbAnimation;
class orbSprite;
namespace KorbitFramework {
class DelayedCalls;
}

class PuzzlePiece : public KorbitFramework::CEntity {
public:
    static constexpr float kTwoPi = 6.2831855f;
    // The animation that runs on its own from the start instead of resting on its last frame.
    static constexpr const char* kRunningAnimation = "eyes_14";

    // The entity name is the resource name. A name the resource manager does not know gives a piece that
    // draws nothing and is never hit.
    PuzzlePiece(const std::string& resource, bool isAnimation, float targetX, float targetY, float targetAngle = 0);

    // ---- CEntity ------------------------------------------------------------------------------
    ~PuzzlePiece() override;
    void Update(float dt) override;  // the angle into [0, 2 pi), then the animation
    void Render() override;          // the shadow, then the picture, at the absolute opacity

    // ---- Its own ------------------------------------------------------------------------------------
    // Whether the point (dx, dy), screen pixels from the piece's position, lies on a visible texel of the
    // picture as drawn (turned and scaled).
    bool HitTest(float dx, float dy, HitMaskCache& masks) const;
    // Animation pieces: from frame 0, once, in white; after frames x seconds per frame the timer stops it
    // and the colour becomes 0x00FFFFFF. The calls die with the timer's owner.
    void PlayOnce(KorbitFramework::DelayedCalls& timer);

    // The colour's red, green and blue (its alpha follows the piece's opacity) and the blend mode.
    void SetColour(std::uint32_t argb);
    std::uint32_t GetColour() const;
    void SetBlendMode(int blend);
    int GetBlendMode() const;
    // The drop shadow's offset down and right, screen pixels; 0: none.
    void SetShadow(float offset) { shadow_ = offset; }
    float GetShadow() const { return shadow_; }

    orbSprite* GetSprite() const { return sprite_.get(); }
    orbAnimation* GetAnimation() const { return animation_; }
    bool IsAnimation() const { return animation_ != nullptr; }
    bool IsPlaying() const;
    float GetWidth() const;  // of the picture, unscaled; 0 without one

    float GetTargetX() const { return targetX_; }
    float GetTargetY() const { return targetY_; }
    float GetTargetAngle() const { return targetAngle_; }
    const std::string& GetLabel() const { return label_; }
    void SetLabel(const std::string& label) { label_ = label; }

private:
    std::unique_ptr<orbSprite> sprite_;  // the copy drawn; an orbAnimation for an animation piece
    orbAnimation* animation_ = nullptr;  // sprite_ seen as an animation, or null
    float targetX_, targetY_, targetAngle_;
    std::string label_;
    float shadow_ = 0;
};

// Of the pieces whose picture is under the point (screen pixels), the one of the greatest depth (drawn in
// front); null when none.
PuzzlePiece* TopmostPieceAt(const std::vector<PuzzlePiece*>& pieces, float x, float y, HitMaskCache& masks);
