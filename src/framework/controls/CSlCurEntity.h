#pragma once
// The draggable cursor of a slider (CSliderEntity), a child of it drawn above the track. While the
// player drags it, it tells its owner every frame; the owner moves it.

#include <string>

#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CSlCurListener.h"

namespace KorbitFramework {

class CSlCurEntity : public CGUIEntity {
public:
    explicit CSlCurEntity(CSlCurListener* owner);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CSlCurEntity() override;
    void Update(float dt) override;  // the input routine; while dragging, OnCursorDrag on the owner
    void Render() override;

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnLeftButton(bool down) override;  // a press starts a drag, anything else ends it

    // ---- Its own ----------------------------------------------------------------------------------
    void SetSprite(const std::string& name) { spriteName_ = name; }
    bool IsDragging() const { return dragging_; }

protected:
    CSlCurListener* owner_;
    std::string spriteName_;
    bool dragging_ = false;
};

}  // namespace KorbitFramework
