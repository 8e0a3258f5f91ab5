/*
 * Decides from environment variables whether a display is attached and whether a blocking message
 * box may be shown, and hands the box to the platform only when both checks pass.
 */
#include "engine/DesktopServices.h"

#include <cstdlib>
#include <cstring>

namespace orb {

namespace {
bool EnvIs(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, value) == 0;
}
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    // An empty value counts as unset, so a DISPLAY that is defined but empty does not count as a
    // display.
    return v && *v;
}
}  // namespace

bool IsDisplayAttached() {
    // The headless switch wins over any display variable.
    if (EnvIs("WANDERLORN_HEADLESS", "1")) {
        return false;
    }
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

bool MessageBoxAllowed() {
    return IsDisplayAttached() && !EnvIs("WANDERLORN_NO_MESSAGEBOX", "1");
}

bool ShowMessageBox(const char* caption, const char* text) {
    if (!MessageBoxAllowed()) {
        return false;
    }
    return backend::ShowPlatformMessageBox(caption, text);
}

}  // namespace orb
