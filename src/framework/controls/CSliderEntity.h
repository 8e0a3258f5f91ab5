#pragma once
// A horizontal slider: a track (its hit rectangle, drawn with a background sprite) and a draggable
// cursor child. The value runs from 0 at the left edge of the track to 1 at its right edge. Clicking
// the track jumps the cursor there; dragging the cursor moves it while the mouse stays over the
// track. The listener hears every change the player makes, not those made with SetValue.
//
// The track's extent is the hit rectangle: give it one (SetSize or SetRect) before SetValue. The
// cursor needs a hit rectangle of its own to be grabbed (GetCursor()->SetSize).

#include <string>

#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CSlCurListener.h"
#include "framework/screens/CSliderListener.h"

namespace KorbitFramework {

class CSlCurEntity;

class CSliderEntity : public CGUIEntity, public CSlCurListener {
public:
    // Creates the cursor as a child at depth 2 and adds it to the entity manager.
    CSliderEntity(const std::string& name, CSliderListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CSliderEntity() override;
    void Render() override;  // the background sprite

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnLeftButton(bool down) override;  // a press on the track sets the value there

    // ---- CSlCurListener ---------------------------------------------------------------------------
    void OnCursorDrag() override;

    // ---- Its own ----------------------------------------------------------------------------------
    void SetValue(float v);  // clamped to 0..1; moves the cursor; the listener is not told
    float GetValue() const { return value_; }
    void SetBackground(const std::string& spriteName) { background_ = spriteName; }
    CSlCurEntity* GetCursor() const { return cursor_; }

protected:
    // The value at screen x, clamped; 0 on a track without width.
    float ValueAt(float x) const;
    // Puts the cursor's absolute x at screen x.
    void MoveCursorTo(float x);

    CSliderListener* listener_;
    std::string background_;
    CSlCurEntity* cursor_ = nullptr;  // a child, owned by the entity manager
    float value_ = 0;
};

}  // namespace KorbitFramework
