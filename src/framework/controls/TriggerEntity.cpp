/*
 * Turns button presses into check-box toggles and reflects the checked state through the base
 * button's pressed look.
 */
#include "framework/controls/TriggerEntity.h"

namespace KorbitFramework {

TriggerEntity::TriggerEntity(const std::string& name, CButtonListener* listener, TriggerListener* triggerListener)
    : CButtonEntity(name, listener), triggerListener_(triggerListener) {}

TriggerEntity::~TriggerEntity() = default;

void TriggerEntity::Resume() {
    CButtonEntity::Resume();
    // Runs after the base Resume so a checked trigger keeps its down look.
    pressed_ = checked_;
}

void TriggerEntity::SetPressed(bool pressed) {
    if (pressed) {
        // A release is ignored, so the base pressed look stays as SetChecked last set it.
        SetChecked(!checked_);
    }
}

void TriggerEntity::SetChecked(bool checked) {
    if (!checked_ && checked) {
        CButtonEntity::SetPressed(true);
    } else if (checked_ && !checked) {
        CButtonEntity::SetPressed(false);
    }
    // Setting the same state again is a no-op and tells no one.
    if (checked != checked_) {
        checked_ = checked;
        if (triggerListener_) {
            triggerListener_->OnTriggerChanged(name_, checked_);
        }
    }
}

}  // namespace KorbitFramework
