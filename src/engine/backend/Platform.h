#pragma once
// The one seam between the engine and the platform: window, events, clock, cursor, desktop services,
// and the graphics and audio devices. Two implementations: SDL2 (a real window with an OpenGL 3.3 core
// context, OpenAL sound) and headless (no window; events injected by tests and scripts; an optional fake
// clock; a silent audio device).

#include <cstdint>
#include <memory>
#include <string>

namespace orb::backend {

class IAudioDevice;
class IGraphicsDevice;

enum class EventType {
    Quit,          // the platform is going away (no question asked)
    CloseRequest,  // the window's close box or the system's close command
    FocusGained,
    FocusLost,
    Expose,      // the window needs repainting (while the loop may be suspended)
    KeyDown,     // vk, repeat, alt (the key came with Alt held: Alt+F4, Alt+Enter)
    KeyUp,       // vk
    Text,        // chr: one Windows-1252 character typed
    MouseDown,   // vk = 1 left, 2 right, 4 middle; repeat = double-click; x, y
    MouseUp,     // vk; x, y
    MouseMove,   // x, y
    MouseWheel,  // wheel steps (positive away from the user); x, y
};

struct PlatformEvent {
    EventType type = EventType::Quit;
    int vk = 0;           // Windows virtual-key code, or mouse button code
    bool repeat = false;  // key auto-repeat or double-click
    bool alt = false;
    int chr = 0;  // Windows-1252 character (Text events)
    int wheel = 0;
    float x = 0, y = 0;  // window pixels (of DrawableSize); the engine maps them to the logical screen
};

struct WindowConfig {
    std::string title;  // UTF-8
    int width = 800;
    int height = 600;
    bool windowed = false;
    bool zbuffer = false;
    bool vsync = false;
    void* parent = nullptr;  // child mode: the window lives inside this one
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // Window. OpenWindow creates the window and, for real backends, its current GL context.
    virtual bool OpenWindow(const WindowConfig& config) = 0;
    virtual void CloseWindow() = 0;
    virtual void* NativeWindow() const = 0;  // null without a window
    virtual void SetTitle(const char* utf8) = 0;
    virtual void SetWindowed(bool windowed) = 0;  // switch between a window and desktop full screen
    // The pixels the window really has, as the window system last reported them: not the size asked
    // for (without a window manager a "full screen" window may keep its old size). The picture is
    // letterboxed into them and mouse positions are pixels of them.
    virtual void DrawableSize(int& width, int& height) = 0;
    virtual void SetVSync(bool on) = 0;
    virtual void SwapBuffers() = 0;

    // Input state asked at the moment of the call.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    virtual bool IsKeyHeld(int vk) = 0;
    virtual int ToggledLocks() = 0;  // ORBINP_CAPSLOCK | ORBINP_SCROLLLOCK | ORBINP_NUMLOCK that are on
    virtual bool IsMouseInClient() = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual void WarpMouse(float x, float y) = 0;  // window pixels
    virtual void SetMouseCapture(bool captured) = 0;

    // Time. Only the frame loop reads the clock.
    virtual std::uint32_t Milliseconds() = 0;
    virtual void SleepMs(std::uint32_t ms) = 0;

    // Desktop services.
    virtual int PowerStatus() = 0;  // -1 mains, 0..100 battery percent, -2 unknown
    virtual bool OpenUrl(const char* url) = 0;
    virtual std::string ExecutableFolder() = 0;     // with a trailing '/'
    virtual std::string DescribeSystem() = 0;       // OS name and version for the engine log
    virtual std::string LastError() { return {}; }  // why the last failing call failed, for the log

    // The graphics device that draws into this platform's window (or into memory when headless).
    virtual std::unique_ptr<IGraphicsDevice> CreateGraphicsDevice() = 0;
    // A new device for the game's audio manager, which owns it; it needs no window.
    virtual std::unique_ptr<IAudioDevice> CreateAudioDevice() = 0;
};

std::unique_ptr<IPlatform> MakeSdlPlatform();
std::unique_ptr<IPlatform> MakeHeadlessPlatform();

// Installs the platform that the next orbCreate constructs the engine with (tests, tools, benches).
// Without one: SDL, unless the environment variable WANDERLORN_HEADLESS is 1.
void SetNextPlatform(std::unique_ptr<IPlatform> platform);

// The installed platform, or the default one; used once by orbCreate.
std::unique_ptr<IPlatform> TakeNextPlatform();

}  // namespace orb::backend
