#pragma once
// A check box: a button that toggles on every click. The down sprite shows exactly while it is
// checked; the trigger listener hears every change of state, the button listener the press.

#include <string>

#include "framework/controls/CButtonEntity.h"
#include "framework/screens/TriggerListener.h"

namespace KorbitFramework {

class TriggerEntity : public CButtonEntity {
public:
    TriggerEntity(const std::string& name, CButtonListener* listener, TriggerListener* triggerListener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~TriggerEntity() override;
    // The button part forgets its pressed state; a checked trigger keeps showing its down sprite.
    void Resume() override;

    // ---- CButtonEntity ----------------------------------------------------------------------------
    void SetPressed(bool pressed) override;  // a press toggles; a release does nothing

    // ---- Its own ----------------------------------------------------------------------------------
    void SetChecked(bool checked);
    bool IsChecked() const { return checked_; }

protected:
    bool checked_ = false;
    TriggerListener* triggerListener_;
};

}  // namespace KorbitFramework
