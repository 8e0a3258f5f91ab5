/*
 * Two helpers for autoplay answers: a test of whether a control can be used now, and a click at
 * the centre of a control's hit rectangle.
 */
#include "framework/screens/AutoplayAnswers.h"

#include "framework/controls/CGUIEntity.h"

namespace KorbitFramework {

bool AutoplayUsable(const CGUIEntity* control) {
    return control && control->IsVisible() && !control->IsPausedInTree() && !control->IsDead();
}

AutoplayAction AutoplayClickOn(const CGUIEntity* control, std::string what) {
    // The control must not be null. A rectangle from 100 to 200 across gives x 150.
    return AutoplayAction::ClickAt((control->GetRectX1() + control->GetRectX2()) / 2,
                                   (control->GetRectY1() + control->GetRectY2()) / 2, std::move(what));
}

}  // namespace KorbitFramework
