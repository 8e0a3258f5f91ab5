/*
 * Reads an SDL window's real size from the X server. X11Info fetches the window's X display and
 * window handle and fails for non-X11 windows. X11WindowPixels asks the server directly, and
 * X11ConfigureSize takes the new size from a ConfigureNotify message addressed to that window.
 */
#include "engine/backend/sdl/SdlX11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace orb::backend {

namespace {
bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL_GetWindowWMInfo requires info.version to hold the compiled SDL version before the call.
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}
}  // namespace

bool X11WindowPixels(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) {
        return false;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool X11ConfigureSize(SDL_Window* window, const SDL_SysWMmsg& message, int& width, int& height) {
    if (message.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& event = message.msg.x11.event;
    SDL_SysWMinfo info;
    if (event.type != ConfigureNotify || !X11Info(window, info) || event.xconfigure.window != info.info.x11.window) {
        return false;
    }
    width = event.xconfigure.width;
    height = event.xconfigure.height;
    return true;
}

}  // namespace orb::backend
