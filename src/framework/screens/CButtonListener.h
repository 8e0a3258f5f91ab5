#pragma once
// Hears a button. Names are the local names of the sending controls; everything does nothing by
// default, so a listener overrides only what it needs.

#include <string>

namespace KorbitFramework {

class CButtonListener {
public:
    virtual ~CButtonListener() = default;
    virtual void OnButtonPressed(const std::string& name) {}   // left button down on it, or its shortcut
    virtual void OnButtonReleased(const std::string& name) {}  // left button released after a press
    virtual void OnButtonOver(const std::string& name) {}      // the mouse came over it
    virtual void OnButtonLeave(const std::string& name) {}     // the mouse left it
};

}  // namespace KorbitFramework
