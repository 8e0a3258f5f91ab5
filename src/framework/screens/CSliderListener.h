#pragma once
// Hears a slider whose value the player changed.

#include <string>

namespace KorbitFramework {

class CSliderListener {
public:
    virtual ~CSliderListener() = default;
    virtual void OnSliderChanged(const std::string& name, float value) {}  // value 0..1
};

}  // namespace KorbitFramework
