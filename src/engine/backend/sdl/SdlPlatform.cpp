/*
 * Implements the desktop IPlatform on SDL2. OpenWindow starts the video, events and timer
 * subsystems, creates the window and an OpenGL 3.3 core context, and CloseWindow tears them down
 * in reverse. PollEvent feeds SDL events through Translate into the pending_ deque, where one SDL
 * event becomes zero, one or several engine events, and hands them out one at a time. For an X11
 * window the size comes from the X server: AskWindowSize queries it, ConfigureNotify messages
 * update windowW_/windowH_, and DrawableSize reports it. Many calls do nothing or return a default
 * while no window or video subsystem is up.
 */
#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Cp1252.h"
#include "engine/Orb.h"
#include "engine/backend/AudioDevice.h"
#include "engine/backend/GraphicsDevice.h"
#include "engine/backend/sdl/SdlKeyMap.h"
#include "engine/backend/sdl/SdlX11Window.h"

namespace orb::backend {

// The platform starts with no window. OpenWindow must succeed before the window, input and GL
// calls below do anything.
std::unique_ptr<IPlatform> MakeSdlPlatform() {
    return std::make_unique<SdlPlatform>();
}

namespace {

// Keeps the OpenGL driver libraries that the context pulled in mapped until the process ends. The
// driver keeps a few allocations for the whole process; unloaded, they could not be traced back to it
// by the leak checker of sanitizer builds, and its named suppressions could not match them.
void PinGlDriverLibraries() {
    // dl_iterate_phdr visits every loaded object. Each matching name is reopened with RTLD_NOLOAD,
    // which takes a reference to the already-mapped object instead of loading it, and
    // RTLD_NODELETE, which keeps it mapped past any later dlclose. The callback returns 0 so the
    // walk goes on over all objects.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name &&
                (std::strstr(name, "/dri/") || std::strstr(name, "libGLX_mesa") || std::strstr(name, "libgallium") ||
                 std::strstr(name, "libGL.so") || std::strstr(name, "libGLX.so") || std::strstr(name, "libLLVM"))) {
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

}  // namespace

// The hints are set here, before OpenWindow starts the video subsystem, so they are in place when
// the window is created.
SdlPlatform::SdlPlatform() {
    // Closing the last window must ask the game (exit callback) instead of quitting on its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click on an unfocused window is delivered to the game as a click, not only used to focus
    // it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A fullscreen window stays on screen when focus moves elsewhere instead of being minimised.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

// CloseWindow runs first, so the context and window are destroyed while video is still up.
// SDL_Quit then shuts down whatever subsystems remain.
SdlPlatform::~SdlPlatform() {
    CloseWindow();
    SDL_Quit();
}

// A second call while a window exists returns true without applying the new config.
bool SdlPlatform::OpenWindow(const WindowConfig& config) {
    if (window_)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        lastError_ = SDL_GetError();
        return false;
    }
    // From here on videoUp_ stays true even if a later step fails, so CloseWindow or the
    // destructor still quits the subsystems.
    videoUp_ = true;
    // The requested size is kept as the logical size. SetWindowed restores it when leaving
    // fullscreen, and DrawableSize falls back to it.
    logicalW_ = config.width;
    logicalH_ = config.height;

    // GL attributes must be set before SDL_CreateWindow, because the window's pixel format is
    // chosen from them. Depth is 16 bits only when config.zbuffer asks for it, and none otherwise.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.zbuffer ? 16 : 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (!config.windowed)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        lastError_ = SDL_GetError();
        return false;
    }
    glContext_ = SDL_GL_CreateContext(window_);
    // When context creation fails, the window is destroyed so a later OpenWindow starts from
    // nothing. The subsystems stay up.
    if (!glContext_) {
        lastError_ = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    // The driver libraries are only loaded once a context exists, so pinning has to come after
    // creation.
    PinGlDriverLibraries();
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    // Text input must be on for typed characters to arrive as SDL_TEXTINPUT events, which
    // Translate turns into Text events.
    SDL_StartTextInput();
    // The X server's word on the window's size comes as a window-system message.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    AskWindowSize();
    return true;
}

void SdlPlatform::AskWindowSize() {
    // x11_ records whether the query succeeded. For a non-X11 window it is false,
    // windowW_/windowH_ are left as they were, and DrawableSize asks SDL instead.
    x11_ = X11WindowPixels(window_, windowW_, windowH_);
}

// Before any window exists, this answers the logical size (800x600 unless OpenWindow set another).
void SdlPlatform::DrawableSize(int& width, int& height) {
    width = logicalW_;
    height = logicalH_;
    if (!window_)
        return;
    if (x11_) {
        width = windowW_;
        height = windowH_;
    } else {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
}

// Each step is guarded, so a second call, or a call after a failed OpenWindow, skips whatever is
// already gone. The context is deleted before its window. Clearing pending_ together with videoUp_
// = false makes PollEvent return false until the next OpenWindow.
void SdlPlatform::CloseWindow() {
    if (glContext_) {
        SDL_GL_DeleteContext(glContext_);
        glContext_ = nullptr;
    }
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (videoUp_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        videoUp_ = false;
    }
    pending_.clear();
}

void* SdlPlatform::NativeWindow() const {
    return window_;
}

void SdlPlatform::SetTitle(const char* utf8) {
    if (window_)
        SDL_SetWindowTitle(window_, utf8 ? utf8 : "");
}

void SdlPlatform::SetWindowed(bool windowed) {
    if (!window_)
        return;
    // On failure the mode stays as it was and the SDL message is kept for LastError.
    if (SDL_SetWindowFullscreen(window_, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        lastError_ = SDL_GetError();
        return;
    }
    // Leaving fullscreen puts back the logical size and recentres the window; otherwise it would
    // keep the size it had.
    if (windowed) {
        SDL_SetWindowSize(window_, logicalW_, logicalH_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // A window manager answers later (ConfigureNotify); without one this is the size that stays.
    AskWindowSize();
}

void SdlPlatform::SetVSync(bool on) {
    if (glContext_)
        SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void SdlPlatform::SwapBuffers() {
    if (window_)
        SDL_GL_SwapWindow(window_);
}

namespace {
int ButtonCode(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return ORBK_LBUTTON;
        case SDL_BUTTON_RIGHT:
            return ORBK_RBUTTON;
        case SDL_BUTTON_MIDDLE:
            return ORBK_MBUTTON;
        default:
            return 0;
    }
}
}  // namespace

void SdlPlatform::Translate(const SDL_Event& e) {
    PlatformEvent ev;
    switch (e.type) {
        case SDL_QUIT:
            ev.type = EventType::Quit;
            pending_.push_back(ev);
            break;
        case SDL_SYSWMEVENT:
            // X11ConfigureSize only writes the size for a ConfigureNotify addressed to this
            // window, so other system messages leave it unchanged.
            if (x11_ && e.syswm.msg)
                X11ConfigureSize(window_, *e.syswm.msg, windowW_, windowH_);
            break;
        case SDL_WINDOWEVENT:
            // Events for any other window are ignored.
            if (e.window.windowID != SDL_GetWindowID(window_))
                break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    ev.type = EventType::CloseRequest;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    ev.type = EventType::FocusGained;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                // Minimising is reported as FocusLost, so the game gets the same event in both
                // cases.
                case SDL_WINDOWEVENT_MINIMIZED:
                    ev.type = EventType::FocusLost;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    ev.type = EventType::Expose;
                    break;
                // Every other window event returns here without queuing anything.
                default:
                    return;
            }
            pending_.push_back(ev);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Keys without a virtual-key code are dropped on both press and release, so the game
            // never sees half a key.
            ev.vk = SdlKeyToVk(e.key.keysym.sym, e.key.keysym.scancode);
            if (ev.vk == 0)
                break;
            ev.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
            ev.repeat = e.key.repeat != 0;
            ev.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.type == SDL_KEYDOWN)
                ev.chr = ControlCharForVk(ev.vk);
            pending_.push_back(ev);
            break;
        }
        case SDL_TEXTINPUT: {
            // The UTF-8 text is converted to Windows-1252 and each resulting byte becomes its own
            // Text event. Going through unsigned char keeps bytes above 127 as 128 to 255 rather
            // than negative values.
            for (const char c : Utf8ToCp1252(e.text.text)) {
                PlatformEvent t;
                t.type = EventType::Text;
                t.chr = static_cast<unsigned char>(c);
                pending_.push_back(t);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            ev.type = EventType::MouseMove;
            ev.x = static_cast<float>(e.motion.x);
            ev.y = static_cast<float>(e.motion.y);
            pending_.push_back(ev);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ev.vk = ButtonCode(e.button.button);
            if (ev.vk == 0)
                break;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            // Every second click of a run is a double-click, as Windows reports it.
            ev.repeat = e.type == SDL_MOUSEBUTTONDOWN && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
            ev.x = static_cast<float>(e.button.x);
            ev.y = static_cast<float>(e.button.y);
            pending_.push_back(ev);
            break;
        case SDL_MOUSEWHEEL: {
            // Only vertical wheel motion is used. A flipped device has its value negated, so the
            // sign means the same direction for every device. A value of 0 queues nothing.
            int steps = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            if (steps == 0)
                break;
            int mx = 0, my = 0;
            // The wheel event's position is taken from SDL's current mouse state.
            SDL_GetMouseState(&mx, &my);
            ev.type = EventType::MouseWheel;
            ev.wheel = steps;
            ev.x = static_cast<float>(mx);
            ev.y = static_cast<float>(my);
            pending_.push_back(ev);
            break;
        }
        default:
            break;
    }
}

bool SdlPlatform::PollEvent(PlatformEvent& event) {
    SDL_Event e;
    // SDL is polled only while the queue is empty, one event at a time until something is queued,
    // so events keep their order. The several Text events from one text input are handed out over
    // several calls.
    while (pending_.empty() && videoUp_ && SDL_PollEvent(&e))
        Translate(e);
    if (pending_.empty())
        return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

// Mouse buttons are read from SDL's button mask. Keys are found by mapping every pressed scancode
// through SdlKeyToVk, just as Translate does, so a code shared by several keys counts as held when
// any of them is down: either Shift gives 0x10. Scancode 0 is skipped as unknown.
bool SdlPlatform::IsKeyHeld(int vk) {
    if (!videoUp_)
        return false;
    if (vk == ORBK_LBUTTON || vk == ORBK_RBUTTON || vk == ORBK_MBUTTON) {
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        const int sdlButton = vk == ORBK_LBUTTON   ? SDL_BUTTON_LEFT
                              : vk == ORBK_RBUTTON ? SDL_BUTTON_RIGHT
                                                   : SDL_BUTTON_MIDDLE;
        return (buttons & SDL_BUTTON(sdlButton)) != 0;
    }
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int sc = 1; sc < count; ++sc) {
        if (state[sc] && SdlKeyToVk(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)), sc) == vk)
            return true;
    }
    return false;
}

int SdlPlatform::ToggledLocks() {
    const SDL_Keymod mod = SDL_GetModState();
    int flags = 0;
    if (mod & KMOD_CAPS)
        flags |= ORBINP_CAPSLOCK;
    if (mod & KMOD_SCROLL)
        flags |= ORBINP_SCROLLLOCK;
    if (mod & KMOD_NUM)
        flags |= ORBINP_NUMLOCK;
    return flags;
}

bool SdlPlatform::IsMouseInClient() {
    return window_ && SDL_GetMouseFocus() == window_;
}

void SdlPlatform::SetCursorVisible(bool visible) {
    if (videoUp_)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// Coordinates are rounded to the nearest pixel, with halves away from zero: 12.5 warps to 13.
void SdlPlatform::WarpMouse(float x, float y) {
    if (window_)
        SDL_WarpMouseInWindow(window_, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void SdlPlatform::SetMouseCapture(bool captured) {
    if (window_)
        SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

std::uint32_t SdlPlatform::Milliseconds() {
    return SDL_GetTicks();
}

void SdlPlatform::SleepMs(std::uint32_t ms) {
    SDL_Delay(ms);
}

int SdlPlatform::PowerStatus() {
    int percent = -1;
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
        case SDL_POWERSTATE_ON_BATTERY:
            // A percentage outside 0 to 100 (SDL gives -1 when it cannot tell) reports
            // ORBPWR_UNSUPPORTED rather than a battery level.
            return percent >= 0 && percent <= 100 ? percent : ORBPWR_UNSUPPORTED;
        case SDL_POWERSTATE_NO_BATTERY:  // plugged in without a battery: mains power
        case SDL_POWERSTATE_CHARGING:
        case SDL_POWERSTATE_CHARGED:
            return ORBPWR_AC;
        default:
            return ORBPWR_UNSUPPORTED;
    }
}

bool SdlPlatform::OpenUrl(const char* url) {
    if (!url || !*url)
        return false;
    if (SDL_OpenURL(url) != 0) {
        lastError_ = SDL_GetError();
        return false;
    }
    return true;
}

std::string SdlPlatform::ExecutableFolder() {
    // SDL's string must be freed with SDL_free. A trailing '/' is added so callers can append file
    // names directly.
    if (char* base = SDL_GetBasePath()) {
        std::string folder = base;
        SDL_free(base);
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        return folder;
    }
    char buf[PATH_MAX];
    // readlink does not add a terminator, so the string is built from the returned length. Cutting
    // after the last '/' keeps it: /a/b/game gives /a/b/. A failed read falls back to "./".
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return "./";
    std::string path(buf, static_cast<std::size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

std::string SdlPlatform::DescribeSystem() {
    utsname u{};
    if (uname(&u) != 0)
        return "Linux";
    // The kernel name and release, for example "Linux" followed by a space and the release string.
    // When uname fails the answer is the fixed "Linux".
    return std::string(u.sysname) + " " + u.release;
}

std::unique_ptr<IGraphicsDevice> SdlPlatform::CreateGraphicsDevice() {
    return MakeGlDevice();
}

std::unique_ptr<IAudioDevice> SdlPlatform::CreateAudioDevice() {
    return MakeOpenAlAudioDevice();
}

}  // namespace orb::backend
