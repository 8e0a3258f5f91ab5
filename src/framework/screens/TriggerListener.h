#pragma once
// Hears a check box whose state changed. Lives outside the framework namespace, as the game's
// screens have always named it.

#include <string>

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerChanged(const std::string& name, bool checked) {}
};
