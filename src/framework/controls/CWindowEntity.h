#pragma once
// A window frame drawn from a named resource sprite. Pressing it anywhere that no control above it
// covers and moving the mouse drags it around the screen; it stays with its position inside the
// screen. It is assumed to hang from an entity at the origin (a dialog screen), so its position is
// its place on the screen.

#include <string>

#include "framework/controls/CGUIEntity.h"

namespace KorbitFramework {

class CWindowEntity : public CGUIEntity {
public:
    CWindowEntity();

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CWindowEntity() override;
    void Update(float dt) override;  // the input routine, then the drag
    void Render() override;

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnLeftButton(bool down) override;  // starts or ends a drag

    // ---- Its own ----------------------------------------------------------------------------------
    void SetSprite(const std::string& name) { spriteName_ = name; }  // empty draws nothing
    const std::string& GetSprite() const { return spriteName_; }
    bool IsDragging() const { return dragging_; }

protected:
    float dragX_ = 0, dragY_ = 0;  // mouse minus absolute position when the drag began
    std::string spriteName_;
    bool dragging_ = false;
};

}  // namespace KorbitFramework
