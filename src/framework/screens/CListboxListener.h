#pragma once
// Hears a list box pressed with the mouse.

#include <string>

namespace KorbitFramework {

class CListboxListener {
public:
    virtual ~CListboxListener() = default;
    virtual void OnListboxSelect(const std::string& name, const std::string& value) {}
};

}  // namespace KorbitFramework
