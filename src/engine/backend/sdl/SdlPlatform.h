#pragma once
// The desktop platform: one SDL2 window with an OpenGL 3.3 core context, SDL events turned into
// engine events (virtual-key codes, Windows-1252 characters, window pixels), the SDL millisecond clock
// and the desktop services. On X11 the window's size is the X server's (asked at the start and after
// a mode change, then followed through its ConfigureNotify messages), not the one SDL asked for.

#include <deque>
#include <memory>

#include "engine/backend/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace orb::backend {

class SdlPlatform final : public IPlatform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool OpenWindow(const WindowConfig& config) override;
    void CloseWindow() override;
    void* NativeWindow() const override;
    void SetTitle(const char* utf8) override;
    void SetWindowed(bool windowed) override;
    void DrawableSize(int& width, int& height) override;
    void SetVSync(bool on) override;
    void SwapBuffers() override;

    bool PollEvent(PlatformEvent& event) override;
    bool IsKeyHeld(int vk) override;
    int ToggledLocks() override;
    bool IsMouseInClient() override;
    void SetCursorVisible(bool visible) override;
    void WarpMouse(float x, float y) override;
    void SetMouseCapture(bool captured) override;

    std::uint32_t Milliseconds() override;
    void SleepMs(std::uint32_t ms) override;

    int PowerStatus() override;
    bool OpenUrl(const char* url) override;
    std::string ExecutableFolder() override;
    std::string DescribeSystem() override;
    std::string LastError() override { return lastError_; }

    std::unique_ptr<IGraphicsDevice> CreateGraphicsDevice() override;
    std::unique_ptr<IAudioDevice> CreateAudioDevice() override;

private:
    void Translate(const SDL_Event& e);  // queues the engine events one SDL event stands for
    void AskWindowSize();                // of the X server, when the window is an X11 one

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;  // SDL_GLContext
    bool videoUp_ = false;
    int logicalW_ = 800, logicalH_ = 600;
    bool x11_ = false;  // the window is an X11 one: its size below is the X server's
    int windowW_ = 0, windowH_ = 0;
    std::deque<PlatformEvent> pending_;
    std::string lastError_;
};

}  // namespace orb::backend
