#pragma once
// One piece of a hidden-object scene: a sprite or a looping animation placed at a position and depth in
// scene space (1024 x 768, drawn at 0.78125 on the 800 x 600 screen). It can be clicked, faded out,
// highlighted with a sparkle, and drawn a second time through the magnifying glass.
//
// Ownership: the entity manager owns the object (the play field adds it as its child). A sprite object
// draws the resource manager's shared sprite and owns only its two magnifier copies; an animated object
// owns three copies of the animation (normal drawing, and one for each lens) so that they advance on
// their own. The optional particle system is owned. The highlight and its effector are child entities,
// owned by the entity manager.

#include <memory>
#include <string>

#include "framework/effects/DelayedCalls.h"
#include "framework/entities/CEntity.h"

class orbAnimation;
class orbParticleSystem;
class orbSprite;
class SceneObjectsLayer;
class SpriteExEntity;
namespace KorbitFramework {
class CAnimationEffector;
}

class SceneObject : public KorbitFramework::CEntity {
public:
    static constexpr float kSceneToScreen = 0.78125f;  // 800 / 1024
    // The lens of a magnifier copy: its rectangle in the "MagnifyingGlassMask" texture and the mask texel
    // that sits on the point under the mouse.
    static constexpr float kLensWidth = 141, kLensHeight = 142;
    static constexpr float kLensCentreX = 68, kLensCentreY = 66;

    // The resource manager's sprite or animation of that name; a name it does not know gives an object
    // that draws nothing. A start delay not above 0 means none. withMagnifierCopies false: the object is
    // never drawn through the magnifying glass.
    SceneObject(const std::string& resourceName, bool isAnimation, float delay, float startDelay, bool lastFrameOnDelay,
                const std::string& objectName, SceneObjectsLayer* layer, bool withMagnifierCopies = true);

    // ---- CEntity ------------------------------------------------------------------------------
    ~SceneObject() override;
    void Update(float dt) override;  // animations, particles, highlight, fading, its timer
    void Render() override;

    // ---- Its own ------------------------------------------------------------------------------------
    // Draws magnifier copy 0 (the lens under the mouse) or 1 (the twin lens) so that the point under the
    // lens, (dx, dy) screen pixels from the mouse, stays where it is.
    void RenderMagnified(float dx, float dy, int copy);
    // Fades out at the current opacity / seconds per second; at 0 the object is killed.
    void FadeOut(float seconds);
    // A "Highlight" sparkle that plays every period + 2.0 seconds.
    void AddHighlight(float period);
    // Centres the lens of a magnifier copy on the point (x, y) of the object's picture.
    void SetLensCentre(int copy, float x, float y);
    // Takes a particle system that follows the object and is drawn before it.
    void SetParticleSystem(std::unique_ptr<orbParticleSystem> system);

    const std::string& GetObjectName() const { return objectName_; }
    const std::string& GetResourceName() const { return resourceName_; }
    // What Render draws (null when the resource is unknown): the hit test reads its current frame.
    orbSprite* GetDrawable() const { return drawable_; }
    orbSprite* GetMagnifierCopy(int copy) const;
    float GetFadeSpeed() const { return fadeSpeed_; }
    SpriteExEntity* GetHighlight() const { return highlight_; }

private:
    void ArmAmbientSound(const std::string& sound, float period);
    // Where the highlight's own offset must be for it to be drawn at the object's screen position.
    void PlaceHighlight();

    std::unique_ptr<orbParticleSystem> particles_;
    std::unique_ptr<orbSprite> magnifierA_, magnifierB_;  // sprite objects: copies of the shared sprite
    SpriteExEntity* highlight_ = nullptr;                 // child entity
    KorbitFramework::CAnimationEffector* highlightEffector_ = nullptr;
    orbSprite* drawable_ = nullptr;  // main animation, or the shared sprite
    std::string objectName_;
    std::string resourceName_;
    SceneObjectsLayer* layer_;
    float fadeSpeed_ = 0;
    float wait_ = 0;
    float delay_ = 0;
    bool lastFrameOnDelay_ = false;
    std::unique_ptr<orbAnimation> animation_;  // the main copy of an animated object
    std::unique_ptr<orbAnimation> magnifierAnimA_, magnifierAnimB_;
    KorbitFramework::DelayedCalls timer_;  // restarts of the animation, ambient sounds
    float highlightPeriod_ = 0;
    float highlightCountdown_ = 0;
};
