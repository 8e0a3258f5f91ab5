/*
 * Maps a mouse x inside the span x1_..x2_ to a value from 0 to 1 and keeps the cursor child at
 * that value's spot. Clicks arrive through OnLeftButton and drags arrive through OnCursorDrag;
 * both report to the listener. SetValue moves the cursor silently.
 */
#include "framework/controls/CSliderEntity.h"

#include <algorithm>

#include "framework/controls/CSlCurEntity.h"
#include "framework/entities/CEntityManager.h"

namespace KorbitFramework {

CSliderEntity::CSliderEntity(const std::string& name, CSliderListener* listener) : listener_(listener) {
    name_ = name;
    // Without an entity manager no cursor is made, and the cursor moves below then do nothing.
    if (CEntityManager* manager = Manager()) {
        cursor_ = new CSlCurEntity(this);
        cursor_->SetDepth(2);
        cursor_->SetParent(this);
        manager->Add(cursor_);
    }
}

CSliderEntity::~CSliderEntity() = default;

float CSliderEntity::ValueAt(float x) const {
    if (x2_ <= x1_) {
        return 0;
    }
    // For x1_=100 and x2_=300, x=150 gives (150-100)/200 = 0.25, and x=350 clamps to 1.
    return std::clamp((x - x1_) / (x2_ - x1_), 0.0f, 1.0f);
}

void CSliderEntity::MoveCursorTo(float x) {
    if (cursor_) {
        // The cursor hangs from the slider without a turn of its own: only the offset matters.
        cursor_->SetX(x - GetAbsX());
    }
}

void CSliderEntity::SetValue(float v) {
    value_ = std::clamp(v, 0.0f, 1.0f);
    MoveCursorTo(x1_ + value_ * (x2_ - x1_));
}

void CSliderEntity::OnLeftButton(bool down) {
    if (!down) {
        return;
    }
    value_ = ValueAt(MouseX());
    MoveCursorTo(x1_ + value_ * (x2_ - x1_));
    if (listener_) {
        listener_->OnSliderChanged(name_, value_);
    }
}

void CSliderEntity::OnCursorDrag() {
    const float mx = MouseX();
    // The drag is ignored at or beyond either edge, so dragging alone stops short of exact 0 and
    // 1.
    if (!(x1_ < mx && mx < x2_)) {
        return;
    }
    MoveCursorTo(mx);
    value_ = ValueAt(mx);
    if (listener_) {
        listener_->OnSliderChanged(name_, value_);
    }
}

void CSliderEntity::Render() {
    DrawSprite(background_);
}

}  // namespace KorbitFramework
