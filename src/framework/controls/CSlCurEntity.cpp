/*
 * A draggable cursor that calls its owner's OnCursorDrag every frame while a drag lasts.
 */
#include "framework/controls/CSlCurEntity.h"

namespace KorbitFramework {

CSlCurEntity::CSlCurEntity(CSlCurListener* owner) : owner_(owner) {}
CSlCurEntity::~CSlCurEntity() = default;

void CSlCurEntity::OnLeftButton(bool down) {
    // A press starts a drag. A second press, or any release, ends it.
    dragging_ = down && !dragging_;
}

void CSlCurEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (dragging_ && owner_) {
        owner_->OnCursorDrag();
    }
}

void CSlCurEntity::Render() {
    DrawSprite(spriteName_);
}

}  // namespace KorbitFramework
