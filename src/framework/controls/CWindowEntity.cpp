#include "framework/controls/CWindowEntity.h"

#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"

namespace KorbitFramework {

CWindowEntity::CWindowEntity() = default;
CWindowEntity::~CWindowEntity() = default;

void CWindowEntity::OnLeftButton(bool down) {
    dragging_ = down;
    dragX_ = MouseX() - GetAbsX();
    dragY_ = MouseY() - GetAbsY();
}

void CWindowEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (!dragging_ || !engine_) {
        return;
    }
    const float x = MouseX() - dragX_, y = MouseY() - dragY_;
    if (x > 0 && x < engine_->GetScreenWidth() && y > 0 && y < engine_->GetScreenHeight()) {
        SetPosition(x, y);
    }
}

void CWindowEntity::Render() {
    if (spriteName_.empty()) {
        return;
    }
    orbSprite* sprite = LookupSprite(engine_, spriteName_);
    if (!sprite) {
        return;
    }
    const auto alpha = static_cast<std::uint32_t>(255.0f * GetAbsAlpha());
    sprite->SetColor(ARGB(alpha, 255, 255, 255));
    sprite->RenderEx(GetAbsX(), GetAbsY(), 0, GetAbsScaleX(), GetAbsScaleY());
}

}  // namespace KorbitFramework
