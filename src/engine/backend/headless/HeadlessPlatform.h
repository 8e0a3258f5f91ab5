#pragma once
// The platform without a window: events come from a queue that tests and scripts fill, the clock is
// either the real monotonic clock or a fake one that only moves when told to, and desktop services are
// recorded instead of performed. Tests keep a raw pointer to it after handing it to SetNextPlatform;
// the engine owns it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Platform.h"

namespace orb::backend {

class HeadlessPlatform final : public IPlatform {
public:
    HeadlessPlatform();

    // ---- Test controls ----
    void Push(const PlatformEvent& event) { events_.push_back(event); }
    void PushKey(int vk, bool down, bool repeat = false, bool alt = false);
    void PushMouse(EventType type, int button, float x, float y, bool repeat = false);

    // The fake clock starts at startMs; every Milliseconds() call then moves it by stepPerRead
    // (0 keeps it still until AdvanceClock or SleepMs moves it).
    void UseFakeClock(std::uint32_t startMs = 1000, std::uint32_t stepPerRead = 0);
    void AdvanceClock(std::uint32_t ms) { fakeNow_ += ms; }
    void SetClockStep(std::uint32_t stepPerRead) { stepPerRead_ = stepPerRead; }
    int SleepCalls() const { return sleepCalls_; }
    int ClockReads() const { return clockReads_; }

    // Hooks that give tests a time axis inside System_Start: called on every clock read (before the
    // value is taken) and whenever the event queue is found empty.
    void OnClockRead(std::function<void()> hook) { onClockRead_ = std::move(hook); }
    void OnEmptyPoll(std::function<void()> hook) { onEmptyPoll_ = std::move(hook); }

    void SetKeyHeld(int vk, bool held);
    void SetLocks(int flags) { locks_ = flags; }
    void SetMouseInClient(bool inside) { mouseInClient_ = inside; }
    void SetPowerStatus(int status) { power_ = status; }
    void SetExecutableFolder(std::string folder) { exeFolder_ = std::move(folder); }
    void FailOpenWindow(bool fail) { failOpen_ = fail; }
    // The pixels the "window system" gives the window, whatever size was asked for (0: as asked).
    // Mouse events pushed afterwards are in these pixels.
    void SetDrawableSize(int width, int height) {
        givenW_ = width;
        givenH_ = height;
    }

    bool WindowOpen() const { return open_; }
    bool Windowed() const { return windowed_; }
    const std::string& Title() const { return title_; }
    bool CursorVisible() const { return cursorVisible_; }
    bool Captured() const { return captured_; }
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    int SwapCount() const { return swaps_; }
    // The last WarpMouse, in window pixels.
    float WarpX() const { return warpX_; }
    float WarpY() const { return warpY_; }

    // ---- IPlatform ----
    bool OpenWindow(const WindowConfig& config) override;
    void CloseWindow() override;
    void* NativeWindow() const override { return nullptr; }
    void SetTitle(const char* utf8) override { title_ = utf8 ? utf8 : ""; }
    void SetWindowed(bool windowed) override { windowed_ = windowed; }
    void DrawableSize(int& width, int& height) override;
    void SetVSync(bool) override {}
    void SwapBuffers() override { ++swaps_; }

    bool PollEvent(PlatformEvent& event) override;
    bool IsKeyHeld(int vk) override;
    int ToggledLocks() override { return locks_; }
    bool IsMouseInClient() override { return mouseInClient_; }
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
    void WarpMouse(float x, float y) override {
        warpX_ = x;
        warpY_ = y;
    }
    void SetMouseCapture(bool captured) override { captured_ = captured; }

    std::uint32_t Milliseconds() override;
    void SleepMs(std::uint32_t ms) override;

    int PowerStatus() override { return power_; }
    bool OpenUrl(const char* url) override;
    std::string ExecutableFolder() override;
    std::string DescribeSystem() override;

    std::unique_ptr<IGraphicsDevice> CreateGraphicsDevice() override;
    std::unique_ptr<IAudioDevice> CreateAudioDevice() override;

private:
    std::deque<PlatformEvent> events_;
    bool fakeClock_ = false;
    std::uint32_t fakeNow_ = 0;
    std::uint32_t stepPerRead_ = 0;
    int sleepCalls_ = 0;
    int clockReads_ = 0;
    std::function<void()> onClockRead_;
    std::function<void()> onEmptyPoll_;
    bool held_[256] = {};
    int locks_ = 0;
    bool mouseInClient_ = true;
    int power_ = -2;
    std::string exeFolder_;
    bool failOpen_ = false;
    bool open_ = false;
    bool windowed_ = false;
    int askedW_ = 800, askedH_ = 600;
    int givenW_ = 0, givenH_ = 0;
    float warpX_ = -1, warpY_ = -1;
    std::string title_;
    bool cursorVisible_ = true;
    bool captured_ = false;
    std::vector<std::string> urls_;
    int swaps_ = 0;
};

}  // namespace orb::backend
