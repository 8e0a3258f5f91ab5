/*
 * A window that follows the mouse while the left button is held and keeps its top-left corner
 * strictly inside the screen.
 */
#include "framework/controls/CWindowEntity.h"

#include "framework/core/CEngine.h"

namespace KorbitFramework {

CWindowEntity::CWindowEntity() = default;
CWindowEntity::~CWindowEntity() = default;

void CWindowEntity::OnLeftButton(bool down) {
    dragging_ = down;
    // The offset is taken on both press and release, so the grab point stays fixed during a drag.
    dragX_ = MouseX() - GetAbsX();
    dragY_ = MouseY() - GetAbsY();
}

void CWindowEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (!dragging_ || !engine_) {
        return;
    }
    const float x = MouseX() - dragX_, y = MouseY() - dragY_;
    // A move that would leave the screen is skipped, so the window stays where it was.
    if (x > 0 && x < engine_->GetScreenWidth() && y > 0 && y < engine_->GetScreenHeight()) {
        SetPosition(x, y);
    }
}

void CWindowEntity::Render() {
    DrawSprite(spriteName_);
}

}  // namespace KorbitFramework
