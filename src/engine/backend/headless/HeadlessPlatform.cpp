/*
 * Stands in for the platform without a window system. Events wait in a deque filled by the Push
 * methods, and PollEvent hands them out first in, first out. The clock reads the steady clock, or
 * a fake counter that moves only by a step on each read, by AdvanceClock, or by SleepMs. Window
 * state, opened URLs, swaps and warps are stored in fields that tests read back. Graphics and
 * audio come from the headless device and the silent audio device.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <thread>

#include "engine/backend/AudioDevice.h"
#include "engine/backend/GraphicsDevice.h"

namespace orb::backend {

std::unique_ptr<IPlatform> MakeHeadlessPlatform() {
    return std::make_unique<HeadlessPlatform>();
}

HeadlessPlatform::HeadlessPlatform() = default;

void HeadlessPlatform::PushKey(int vk, bool down, bool repeat, bool alt) {
    PlatformEvent ev;
    ev.type = down ? EventType::KeyDown : EventType::KeyUp;
    ev.vk = vk;
    ev.repeat = repeat;
    ev.alt = alt;
    events_.push_back(ev);
}

void HeadlessPlatform::PushMouse(EventType type, int button, float x, float y, bool repeat) {
    PlatformEvent ev;
    ev.type = type;
    ev.vk = button;
    ev.x = x;
    ev.y = y;
    ev.repeat = repeat;
    events_.push_back(ev);
}

void HeadlessPlatform::UseFakeClock(std::uint32_t startMs, std::uint32_t stepPerRead) {
    fakeClock_ = true;
    fakeNow_ = startMs;
    stepPerRead_ = stepPerRead;
}

void HeadlessPlatform::SetKeyHeld(int vk, bool held) {
    // Key codes outside 0..255 are ignored, and IsKeyHeld reports false for them.
    if (vk >= 0 && vk < 256)
        held_[vk] = held;
}

bool HeadlessPlatform::OpenWindow(const WindowConfig& config) {
    // While failure is set, the window's state is left untouched.
    if (failOpen_)
        return false;
    open_ = true;
    windowed_ = config.windowed;
    title_ = config.title;
    askedW_ = config.width;
    askedH_ = config.height;
    return true;
}

void HeadlessPlatform::DrawableSize(int& width, int& height) {
    // A given size of 0 means the size asked for. For example, asked 800x600 with given 1600x1200
    // yields 1600x1200.
    width = givenW_ > 0 ? givenW_ : askedW_;
    height = givenH_ > 0 ? givenH_ : askedH_;
}

void HeadlessPlatform::CloseWindow() {
    open_ = false;
}

bool HeadlessPlatform::PollEvent(PlatformEvent& event) {
    // The hook runs only on an empty queue, so events it pushes are returned by this same call.
    if (events_.empty() && onEmptyPoll_)
        onEmptyPoll_();
    if (events_.empty())
        return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

bool HeadlessPlatform::IsKeyHeld(int vk) {
    return vk >= 0 && vk < 256 && held_[vk];
}

std::uint32_t HeadlessPlatform::Milliseconds() {
    ++clockReads_;
    // The hook runs before the value is taken, so an AdvanceClock inside it already shows in this
    // read.
    if (onClockRead_)
        onClockRead_();
    if (fakeClock_) {
        // The step is added before returning: start 1000 with step 16 reads 1016, then 1032. The
        // value wraps at 32 bits.
        fakeNow_ += stepPerRead_;
        return fakeNow_;
    }
    using namespace std::chrono;
    // This start is set on the first real read and shared by every instance, so that read returns
    // about 0.
    static const auto start = steady_clock::now();
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void HeadlessPlatform::SleepMs(std::uint32_t ms) {
    ++sleepCalls_;
    // Under the fake clock, a sleep only moves time forward. The call is counted in both modes.
    if (fakeClock_) {
        fakeNow_ += ms;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool HeadlessPlatform::OpenUrl(const char* url) {
    // A null or empty URL is refused and not recorded.
    if (!url || !*url)
        return false;
    urls_.emplace_back(url);
    return true;
}

std::string HeadlessPlatform::ExecutableFolder() {
    // A folder set by SetExecutableFolder takes precedence over the /proc lookup.
    if (!exeFolder_.empty())
        return exeFolder_;
    char buf[PATH_MAX];
    // readlink writes no terminating nul, so its returned length builds the string.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return "./";
    std::string path(buf, static_cast<std::size_t>(n));
    // Keeps the trailing slash: "/opt/game/bin/run" becomes "/opt/game/bin/". With no slash,
    // npos+1 wraps to 0 and the result is empty.
    return path.substr(0, path.rfind('/') + 1);
}

std::string HeadlessPlatform::DescribeSystem() {
    utsname u{};
    if (uname(&u) != 0)
        return "Linux (headless)";
    // Joins the kernel's sysname and release.
    return std::string(u.sysname) + " " + u.release + " (headless)";
}

std::unique_ptr<IGraphicsDevice> HeadlessPlatform::CreateGraphicsDevice() {
    return MakeHeadlessDevice();
}

std::unique_ptr<IAudioDevice> HeadlessPlatform::CreateAudioDevice() {
    return MakeSilentAudioDevice();
}

}  // namespace orb::backend
