#pragma once
// A notice with one button (usually "data/Screens/DialogOK.xml"): any command closes it and tells
// the listener OnMessage(name, true). Built, shown and closed like a Dialog.

#include <string>

#include "framework/layout/Dialog.h"

namespace KorbitFramework {

class OKScreen : public Dialog {
public:
    OKScreen(const std::string& name, const std::string& layoutFile, CQuestionListener* listener);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~OKScreen() override;

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;
};

}  // namespace KorbitFramework
