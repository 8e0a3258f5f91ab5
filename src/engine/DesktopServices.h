#pragma once
// Desktop services outside the ORB interface that the application needs before an engine exists:
// whether a display is attached, and a blocking message box.

namespace orb {

// True when an X11 or Wayland display is named in the environment and the engine is not headless.
bool IsDisplayAttached();

// Whether a blocking message box may be shown: a display is attached and the environment variable
// WANDERLORN_NO_MESSAGEBOX is not "1" (tests and scripted runs set it: a box would wait forever).
bool MessageBoxAllowed();

// Shows a modal message box with one OK button when MessageBoxAllowed(); true when it was shown.
bool ShowMessageBox(const char* caption, const char* text);

namespace backend {
// The platform's message box (SDL); call only when MessageBoxAllowed().
bool ShowPlatformMessageBox(const char* caption, const char* text);
}  // namespace backend

}  // namespace orb
