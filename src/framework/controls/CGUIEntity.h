#pragma once
// The base of every control the player clicks. It decides whether the mouse is over the control and
// whether the control is the topmost one there, and turns mouse-button changes into calls of its
// virtual operations; derived controls report those to their listeners.
//
// Every control enters one process-wide list when constructed and leaves it when destroyed. Only the
// topmost visible, not paused control under the mouse takes it: higher effective layer, or the same
// layer and a greater absolute depth (the drawing order). Paused controls take no input at all, so a
// screen that pauses its controls when it loses focus leaves the screen on top modal.

#include <string>
#include <vector>

#include "framework/entities/CEntity.h"

class orbSprite;

namespace KorbitFramework {

class CGUIEntity : public CEntity {
public:
    CGUIEntity();

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CGUIEntity() override;          // leaves the control list
    void Update(float dt) override;  // the input routine
    // After the children: the hit rectangle keeps its size and is centred on the absolute position.
    void OnPositionChanged() override;

    // ---- Its own, after those of CEntity ----------------------------------------------------------
    virtual void OnMouseOver(bool over);
    virtual void OnLeftButton(bool down);
    virtual void OnRightButton(bool down);
    virtual bool HitTest(float x, float y);  // inside the hit rectangle

    // The hit rectangle in screen pixels; a point is inside when x1 <= x < x2 and y1 <= y < y2.
    void SetRect(float x, float y, float w, float h);
    void SetRectRelative(float dx, float dy, float w, float h);  // from the absolute position
    void SetSize(float w, float h);                              // centred on the absolute position
    float GetRectX1() const { return x1_; }
    float GetRectY1() const { return y1_; }
    float GetRectX2() const { return x2_; }
    float GetRectY2() const { return y2_; }

    bool IsMouseOver() const { return mouseOver_; }
    bool IsLeftHeld() const { return leftHeld_; }
    bool IsRightHeld() const { return rightHeld_; }

    // Every live control, in order of construction.
    static const std::vector<CGUIEntity*>& Controls();

protected:
    // The mouse position that the frame function stored for this frame.
    float MouseX() const;
    float MouseY() const;
    // Another visible, not paused control under (x, y) is drawn above this one.
    bool IsCovered(float x, float y);
    // Draws the sprite (nothing for null), or the declared sprite of that name (nothing for an empty or
    // unknown one), at the control's absolute position and scale, in white at its absolute opacity.
    void DrawSprite(orbSprite* sprite, float angle = 0) const;
    void DrawSprite(const std::string& name) const;

    float x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    bool mouseOver_ = false;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
};

}  // namespace KorbitFramework
