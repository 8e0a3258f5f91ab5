/*
 * A one-button Dialog whose OnCommand ignores the command text: the first command sends OnMessage
 * and closes it, and TakeAnswer drops the rest.
 */
#include "framework/layout/OKScreen.h"

namespace KorbitFramework {

OKScreen::OKScreen(const std::string& name, const std::string& layoutFile, CQuestionListener* listener)
    : Dialog(name, layoutFile, listener) {}

OKScreen::~OKScreen() = default;

void OKScreen::OnCommand(const std::string&) {
    if (!TakeAnswer()) {
        return;
    }
    if (listener_) {
        listener_->OnMessage(name_, true);
    }
    Close();
}

}  // namespace KorbitFramework
