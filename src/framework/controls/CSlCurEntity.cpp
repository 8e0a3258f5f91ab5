#include "framework/controls/CSlCurEntity.h"

#include "engine/helpers/orbSprite.h"
#include "framework/core/ResourceLookup.h"

namespace KorbitFramework {

CSlCurEntity::CSlCurEntity(CSlCurListener* owner) : owner_(owner) {}
CSlCurEntity::~CSlCurEntity() = default;

void CSlCurEntity::OnLeftButton(bool down) {
    dragging_ = down && !dragging_;
}

void CSlCurEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (dragging_ && owner_) {
        owner_->OnCursorDrag();
    }
}

void CSlCurEntity::Render() {
    orbSprite* sprite = spriteName_.empty() ? nullptr : LookupSprite(engine_, spriteName_);
    if (!sprite) {
        return;
    }
    const auto alpha = static_cast<std::uint32_t>(255.0f * GetAbsAlpha());
    sprite->SetColor(ARGB(alpha, 255, 255, 255));
    sprite->RenderEx(GetAbsX(), GetAbsY(), 0, GetAbsScaleX(), GetAbsScaleY());
}

}  // namespace KorbitFramework
