#include <SDL.h>

#include "engine/DesktopServices.h"

namespace orb::backend {

// SDL shows a simple box without SDL_Init, so this works before the engine starts.
bool ShowPlatformMessageBox(const char* caption, const char* text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) == 0;
}

}  // namespace orb::backend
