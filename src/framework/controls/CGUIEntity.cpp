/*
 * Registers each control in a process-wide list and, in Update, compares this control against that
 * list to find whether it is the topmost one under the mouse. Over and leave are sent only on a
 * change, tracked in mouseOver_. Presses are taken only when the control is hit and not covered,
 * while releases go to whichever control recorded the press in leftHeld_ or rightHeld_. The hit
 * rectangle is kept in absolute screen pixels and is recentred when the position changes.
 */
#include "framework/controls/CGUIEntity.h"

#include <algorithm>

#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"

namespace KorbitFramework {

namespace {
// Changed only by control constructors and destructors, on the main thread.
std::vector<CGUIEntity*>& ControlList() {
    // A function-local static, so it exists before the first control is built.
    static std::vector<CGUIEntity*> controls;
    return controls;
}
}  // namespace

const std::vector<CGUIEntity*>& CGUIEntity::Controls() {
    return ControlList();
}

void CGUIEntity::DrawSprite(orbSprite* sprite, float angle) const {
    if (!sprite) {
        return;
    }
    const auto alpha = static_cast<std::uint32_t>(255.0f * GetAbsAlpha());
    sprite->SetColor(ARGB(alpha, 255, 255, 255));
    sprite->RenderEx(GetAbsX(), GetAbsY(), angle, GetAbsScaleX(), GetAbsScaleY());
}

void CGUIEntity::DrawSprite(const std::string& name) const {
    DrawSprite(name.empty() ? nullptr : LookupSprite(engine_, name));
}

CGUIEntity::CGUIEntity() {
    ControlList().push_back(this);
}

CGUIEntity::~CGUIEntity() {
    auto& controls = ControlList();
    // Each control was pushed once, so erasing the first match removes it.
    auto it = std::find(controls.begin(), controls.end(), this);
    if (it != controls.end()) {
        controls.erase(it);
    }
}

float CGUIEntity::MouseX() const {
    return engine_ ? engine_->GetMouseX() : 0.0f;
}
float CGUIEntity::MouseY() const {
    return engine_ ? engine_->GetMouseY() : 0.0f;
}

bool CGUIEntity::IsCovered(float x, float y) {
    const float layer = GetEffectiveLayer();
    const float depth = GetAbsDepth();
    for (CGUIEntity* other : ControlList()) {
        if (other == this || other->IsPausedInTree() || !other->IsRenderable() || !other->IsAlive() ||
            other->IsHiddenInTree()) {
            continue;
        }
        const float otherLayer = other->GetEffectiveLayer();
        // Example: on the same layer, a control at absolute depth 3 covers one at depth 2. A
        // higher layer wins whatever the depths.
        const bool above = otherLayer > layer || (otherLayer == layer && other->GetAbsDepth() > depth);
        // The hit test last: a picture button's test reads a texel.
        if (above && other->HitTest(x, y)) {
            return true;
        }
    }
    return false;
}

void CGUIEntity::Update(float) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return;
    }
    const float mx = MouseX(), my = MouseY();
    // Only a control that is drawn takes the mouse: a hidden one is not under the pointer.
    if (IsRenderable() && !IsHiddenInTree() && HitTest(mx, my)) {
        // Hit but covered counts as not over, so a control that becomes covered sends a leave.
        if (IsCovered(mx, my)) {
            if (mouseOver_) {
                mouseOver_ = false;
                OnMouseOver(false);
            }
        } else {
            if (!mouseOver_) {
                mouseOver_ = true;
                OnMouseOver(true);
            }
            // The held flag is set before the call, so a handler already sees IsLeftHeld as true.
            if (orb->Input_KeyDown(ORBK_LBUTTON)) {
                leftHeld_ = true;
                OnLeftButton(true);
            }
            if (orb->Input_KeyDown(ORBK_RBUTTON)) {
                rightHeld_ = true;
                OnRightButton(true);
            }
        }
    } else if (mouseOver_) {
        mouseOver_ = false;
        OnMouseOver(false);
    }

    // The release goes to the control that took the press, wherever the mouse is now and whatever
    // covers it: a press whose release were lost would leave the control held down.
    if (leftHeld_ && orb->Input_KeyUp(ORBK_LBUTTON)) {
        leftHeld_ = false;
        OnLeftButton(false);
    }
    if (rightHeld_ && orb->Input_KeyUp(ORBK_RBUTTON)) {
        rightHeld_ = false;
        OnRightButton(false);
    }
}

void CGUIEntity::OnPositionChanged() {
    CEntity::OnPositionChanged();
    // Keeps the size and recentres the rectangle. Example: a 40 x 20 rectangle on position (100,
    // 50) becomes (80, 40) to (120, 60).
    SetSize(x2_ - x1_, y2_ - y1_);
}

void CGUIEntity::OnMouseOver(bool) {}
void CGUIEntity::OnLeftButton(bool) {}
void CGUIEntity::OnRightButton(bool) {}

bool CGUIEntity::HitTest(float x, float y) {
    // The test is half-open: with x1 at 10 and x2 at 20, x = 20 misses, so controls that touch
    // never share a pixel.
    return x1_ <= x && x < x2_ && y1_ <= y && y < y2_;
}

void CGUIEntity::SetRect(float x, float y, float w, float h) {
    x1_ = x;
    y1_ = y;
    x2_ = x + w;
    y2_ = y + h;
}

void CGUIEntity::SetRectRelative(float dx, float dy, float w, float h) {
    // The offsets are measured from the absolute position, not from the rectangle's centre.
    SetRect(GetAbsX() + dx, GetAbsY() + dy, w, h);
}

void CGUIEntity::SetSize(float w, float h) {
    SetRect(GetAbsX() - w / 2, GetAbsY() - h / 2, w, h);
}

}  // namespace KorbitFramework
