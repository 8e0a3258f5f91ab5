#pragma once
// The size an X11 window really has. SDL answers with the size it asked for, which the X server need
// not grant: without a window manager a "full screen" window keeps its old size. Kept apart from the
// rest of the SDL platform because the X11 headers define names (None, Bool, Status) that clash.

struct SDL_Window;
struct SDL_SysWMmsg;

namespace orb::backend {

// Asks the X server; false when the window is not an X11 window.
bool X11WindowPixels(SDL_Window* window, int& width, int& height);

// True when the message is the X server telling that window's new geometry; fills its size.
bool X11ConfigureSize(SDL_Window* window, const SDL_SysWMmsg& message, int& width, int& height);

}  // namespace orb::backend
