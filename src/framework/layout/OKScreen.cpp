#include "framework/layout/OKScreen.h"

#include "content/ContentNames.h"
#include "framework/core/CEngine.h"

namespace KorbitFramework {

OKScreen::OKScreen(const std::string& name, const std::string& layoutFile, CQuestionListener* listener)
    : Dialog(name, layoutFile, listener) {}

OKScreen::~OKScreen() = default;

void OKScreen::OnCommand(const std::string&) {
    if (answered_) {
        return;
    }
    answered_ = true;
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    if (listener_) {
        listener_->OnMessage(name_, true);
    }
    Close();
}

}  // namespace KorbitFramework
