#pragma once
// One piece of an element minigame (ACMinigame): not an entity itself, it drives one sprite entity that
// glides, turns, fades, pulses and blinks through two key-frame effectors, and knows the piece's start
// position, its home area (a polygon), its solution position for swap games and the angle it must have.
//
// Ownership: the sprite, its placed-look visual and both effectors belong to the entity manager; the
// element only points at them. The element games own their elements. The sprite should draw a sprite of its
// own (SpriteExEntity::CopySprite): the looks change the picture's blend mode.

#include <string>

#include "framework/visuals/RegionEntity.h"

class SpriteExEntity;
namespace KorbitFramework {
class CAnimationEffector;
}

class ACMinigameElement {
public:
    static constexpr float kPi = 3.1415927f;

    // Makes the two effectors children of the sprite and adds them to the entity manager. A null sprite
    // gives an element that does nothing.
    explicit ACMinigameElement(SpriteExEntity* sprite);

    // ---- Virtual operations, in their fixed order -----------------------------------------------------
    virtual void Update(float dt);  // the pulse step, then the blink step
    virtual void MoveToStart();     // glides to the start position in move time
    virtual void MoveToPlace();     // depth 1; glides to region point 0 + (hot spot - anchor)
    virtual void SetSolution(float x, float y);
    virtual bool IsAtSolution(float tolerance);  // absolute x and y each within tolerance
    virtual void MoveToSolution();
    virtual void Show();  // when hidden: drawn again at full opacity
    virtual void Hide();  // when shown: fades out in 0.05 s
    virtual void OnFirstHook() {}
    virtual void OnSecondHook() {}
    virtual void LookNormal();  // additive 0xFF222222, depth 2
    virtual void LookPlaced();  // normal blend, white, depth 1
    virtual void RotateStep();  // one step further in rotate time; a full turn counts as 0 again
    virtual void ResetRotation();
    virtual void SetPosition(float x, float y);
    virtual void StartPulseAlpha();
    virtual void StartPulseScale();
    virtual void StopPulse();  // the pulsed track back to 1
    virtual void StartBlink();
    virtual float GetDepth();
    virtual void SetMoveTime(float t) { moveTime = t; }
    virtual void SetRotateTime(float t) { rotateTime = t; }
    virtual void SetAngle(float a) { angle = a; }
    virtual void SetRotateStep(float s) { rotateStep = s; }
    virtual void AddRegionPoint(float x, float y) { region.AddPoint(x, y); }
    virtual void SetAnchor(float x, float y);
    virtual float GetStartX() { return startX; }
    virtual float GetStartY() { return startY; }
    virtual void GetStart(float& x, float& y);
    virtual void SetStart(float x, float y);
    virtual bool IsIdle();  // the move effector has finished
    virtual void SetSpareTime(float t) { spareTime = t; }
    virtual bool IsPlacedCorrectly();  // unturned, and the sprite's position inside the region
    virtual bool RegionContains(float x, float y);
    virtual bool Overlaps(ACMinigameElement& other, float margin);
    virtual bool IsAligned(ACMinigameElement& other, float margin);
    virtual ~ACMinigameElement();

    // ---- Fields --------------------------------------------------------------------------------------
    float anchorX = 0, anchorY = 0;
    float startX = 0, startY = 0;
    float solutionX = 0, solutionY = 0;
    float angle = 0;  // the rotation the piece is meant to have
    RegionEntity region;
    float moveTime = 0.2f, rotateTime = 0.3f;
    float rotateStep = 0.5f;  // in units of pi
    float spareTime = 0.2f;
    bool blink = false;
    ACMinigameElement* prerequisite = nullptr;  // cannot be placed while set
    SpriteExEntity* visual = nullptr;           // the placed look, hidden until placed
    std::string name;
    bool blinkPhase = false;
    SpriteExEntity* sprite;
    KorbitFramework::CAnimationEffector* moveEffector = nullptr;
    KorbitFramework::CAnimationEffector* pulseEffector = nullptr;
    float pulsing = 0;  // used as a flag
    bool dragging = false, pulseOnAlpha = false, done = false, spare = false, hidden = false;
    int group = -1;

private:
    void Glide(float x, float y);

    bool pulsePhase_ = false;
};
