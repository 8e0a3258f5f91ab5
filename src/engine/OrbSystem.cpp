// Start-up, the frame loop, the window's events, shutdown, the log and errors.
#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/Cp1252.h"
#include "engine/DiskPath.h"
#include "engine/FileSearch.h"
#include "engine/GfxState.h"
#include "engine/ImageDecodeAhead.h"
#include "engine/OrbImpl.h"
#include "engine/ScriptPlayer.h"

using orb::backend::EventType;
using orb::backend::PlatformEvent;

// Scripted input goes through the same event handling as the platform's own events.
class ORB_Impl::ScriptSink final : public orb::ScriptPlayer::Sink {
public:
    // Report writes to stderr as well, so script messages are seen even when no log file is set
    // and System_Log writes nothing.
    explicit ScriptSink(ORB_Impl& engine) : engine_(engine) {}
    void Inject(const PlatformEvent& event) override { engine_.HandleEvent(event); }
    bool SaveSnapshot(const std::string& path) override { return engine_.SaveFramePng(path); }
    void Report(const std::string& message) override {
        engine_.System_Log("%s", message.c_str());
        std::fprintf(stderr, "%s\n", message.c_str());
    }

private:
    ORB_Impl& engine_;
};

bool ORB_Impl::SaveFramePng(const std::string& path) {
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    // Fails if the frame cannot be read back or has no area.
    if (!GfxReadFrame(argb, w, h) || w <= 0 || h <= 0)
        return false;
    return WriteOpaquePng(path, argb, w, h);
}

bool ORB_Impl::WriteOpaquePng(const std::string& path, const std::vector<std::uint32_t>& argb, int w, int h) {
    // The size check comes before any indexing; pixels beyond w*h in argb are ignored.
    if (w <= 0 || h <= 0 || argb.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return false;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < rgba.size() / 4; ++i) {
        // The bytes are reordered from 0xAARRGGBB to R, G, B, A: 0x80FF8000 becomes 255, 128, 0,
        // 255.
        rgba[i * 4 + 0] = static_cast<unsigned char>(argb[i] >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(argb[i] >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(argb[i]);
        rgba[i * 4 + 3] = 0xFF;  // the player sees the frame opaque, whatever alpha the buffer holds
    }
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

// ---- Log and errors --------------------------------------------------------------------------------

void ORB_Impl::System_Log(const char* format, ...) {
    // Logging is off while logFile_ is empty.
    if (logFile_.empty() || !format)
        return;
    va_list ap;
    va_start(ap, format);
    // The first vsnprintf only measures the text and consumes its argument list, so it works on a
    // copy and ap stays usable for the real write.
    va_list measure;
    va_copy(measure, ap);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(line.data(), line.size() + 1, format, ap);
    va_end(ap);
    // The game's text is Windows-1252; the log file is UTF-8 like every other text file here.
    line = orb::AnyTextToUtf8(line);
    line += '\n';
    // The file is opened and closed for each line, so no handle stays open between calls, and
    // O_APPEND puts every line at the current end of the file.
    const int fd = ::open(logFile_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // A line that does not fit (a full disk) is taken back whole: the log always ends on a whole line.
    struct stat before {};
    // The size before the write is the point to cut back to if only part of the line gets written.
    const bool sized = ::fstat(fd, &before) == 0;
    if (!orb::WriteAll(fd, line) && sized)
        static_cast<void>(::ftruncate(fd, before.st_size));
    ::close(fd);
}

// The message is cut at 1023 characters. It is kept for System_GetErrorMessage even when logging
// is off.
void ORB_Impl::PostError(const char* format, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(buf, sizeof(buf), format, ap);
    va_end(ap);
    error_ = buf;
    System_Log("%s", buf);
}

// The pointer stays valid until the next PostError replaces error_.
const char* ORB_Impl::System_GetErrorMessage() {
    return error_.c_str();
}

bool ORB_Impl::System_Launch(const char* url) {
    return platform_->OpenUrl(url);
}

// ---- Snapshots -------------------------------------------------------------------------------------

std::string ORB_Impl::SnapshotName() {
    // Numbered by how many shots exist already; a number that is taken (after shots were deleted) is
    // skipped instead of overwriting that picture.
    int count = 0;
    orb::FileSearch search;
    // If shot000, shot001 and shot003 exist, count is 3; shot003 is taken, so the name returned is
    // shot004.
    if (search.Start(appPath_ + "shot???.bmp")) {
        while (search.Next(false))
            ++count;
    }
    char name[32];
    for (int n = count;; ++n) {
        std::snprintf(name, sizeof(name), "shot%03d.bmp", n);
        const std::string path = Resource_MakePath(name);
        if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
            std::fclose(f);
            continue;
        }
        return path;
    }
}

void ORB_Impl::System_Snapshot(const char* filename) {
    // The name is computed even when there is no graphics state, but then nothing is written.
    const std::string path = filename ? std::string(Resource_MakePath(filename)) : SnapshotName();
    if (gfx_)
        GfxSnapshot(path.c_str());
}

// ---- Start-up and shutdown -------------------------------------------------------------------------

bool ORB_Impl::System_Initiate() {
    // A second call returns true without reopening the window or logging again.
    if (windowExists_)
        return true;

    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    System_Log("ORB Started..\n");
    // The version is printed as two hex parts, so a value of 0x181 would print as "1.81".
    System_Log("ORB version: %X.%X", ORB_VERSION >> 8, ORB_VERSION & 0xFF);
    System_Log("Date: %02d.%02d.%d, %02d:%02d:%02d\n", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour,
               tm.tm_min, tm.tm_sec);
    System_Log("Application: %s", title_.c_str());
    System_Log("OS: %s", platform_->DescribeSystem().c_str());
    struct sysinfo si {};
    if (sysinfo(&si) == 0) {
        // A mem_unit of 0 is treated as 1 byte.
        const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
        System_Log("Memory: %lluK total, %lluK free\n", si.totalram * unit / 1024, si.freeram * unit / 1024);
    }

    // A parent handle makes the engine a child window, and a child window is always windowed.
    child_ = hwndParent_ != nullptr;
    if (child_)
        windowed_ = true;

    orb::backend::WindowConfig config;
    config.title = orb::Cp1252ToUtf8(title_);
    config.width = screenWidth_;
    config.height = screenHeight_;
    config.windowed = windowed_;
    config.zbuffer = zbuffer_;
    config.vsync = fps_ == ORBFPS_VSYNC;
    config.parent = hwndParent_;
    if (!platform_->OpenWindow(config)) {
        PostError("Can't create window");
        const std::string why = platform_->LastError();
        if (!why.empty())
            System_Log("%s", why.c_str());
        return false;
    }
    windowExists_ = true;

    // With SetFixedDelta called before this, seed 0 picks the fixed seed, so a fixed-step run
    // repeats its random numbers; otherwise the seed comes from the clock.
    Random_Seed(0);
    powerStatus_ = platform_->PowerStatus();
    InputInit();
    // A failed graphics start shuts down again, which closes the window just opened.
    if (!GfxInit()) {
        System_Shutdown();
        return false;
    }
    // No sound back-end stands behind the sound operations (they answer as with sound off).

    System_Log("Init done.\n");
    // The timer starts from 0 here. A splash shown next uses up its own 1.25 s of time_ before the
    // game's first frame.
    time_ = 0;
    deltaTime_ = 0;
    frameCount_ = 0;
    fpsCount_ = 0;
    t0_ = t0fps_ = platform_->Milliseconds();

    // RunSplash runs a whole System_Start loop of its own before this call returns.
    if (showSplash_)
        RunSplash();
    return true;
}

void ORB_Impl::System_Shutdown() {
    // Decoding ahead ends before the window and graphics are torn down.
    EndDecodeAhead();
    System_Log("\nFinishing..");
    search_->Close();
    ClearQueue();
    GfxDone();
    if (windowExists_)
        platform_->CloseWindow();
    windowExists_ = false;
    active_ = false;
    System_Log("The End.");
}

// ---- The frame loop --------------------------------------------------------------------------------

bool ORB_Impl::System_Start() {
    // System_Initiate must have succeeded and a frame function must be set before the loop can
    // run.
    if (!windowExists_) {
        PostError("System_Start: System_Initiate wasn't called");
        return false;
    }
    if (!frameFunc_) {
        PostError("System_Start: No frame function defined");
        return false;
    }

    EndDecodeAhead();  // what start-up did not load by now was listed for nothing
    active_ = true;
    closeRequested_ = false;
    ApplyCursor();
    // A top-level window handles one pending event per pass and continues, so a frame runs only
    // once the event queue is empty. A child window polls nothing and runs a single frame per
    // call.
    for (;;) {
        if (!child_) {
            PlatformEvent ev;
            if (platform_->PollEvent(ev)) {
                // A platform Quit leaves at once, without asking the exit function. A close
                // request goes through RequestClose, which can be vetoed.
                if (ev.type == EventType::Quit)
                    break;
                WindowToScreen(ev.x, ev.y);
                HandleEvent(ev);
                if (closeRequested_)
                    break;
                continue;
            }
        }
        UpdateMouseOver();

        // While suspended, t0_ stays put, so the first frame after resuming sees a large dt, which
        // the 0.2 s rule below replaces.
        if (!active_ && !dontSuspend_) {
            if (driver_)
                driver_->WhileSuspended();
            platform_->SleepMs(1);
            continue;
        }

        std::uint32_t now = platform_->Milliseconds();
        if (forcedDelta_ <= 0) {
            // This busy-wait guarantees dt is at least 1 ms.
            while (now == t0_)
                now = platform_->Milliseconds();  // never two frames in one millisecond
        }
        const std::uint32_t dt = now - t0_;
        // The limiter holds frames at fixedDelta_ ms apart. It sleeps only when more than 3 ms
        // remain and spins otherwise: with fixedDelta_ = 16, dt = 10 sleeps 1 ms, dt = 14 spins.
        if (forcedDelta_ <= 0 && dt < fixedDelta_) {
            if (dt + 3 < fixedDelta_)
                platform_->SleepMs(1);
            continue;
        }

        // A forced delta ignores the clock entirely: time_ grows by exactly forcedDelta_ per
        // frame, however fast frames really run.
        if (forcedDelta_ > 0) {
            deltaTime_ = forcedDelta_;
        } else {
            deltaTime_ = static_cast<float>(dt) / 1000.0f;
            // A stall over 200 ms counts as one normal step: a 2 s pause with fixedDelta_ = 16
            // gives 0.016 s, and with no limit set it gives 0.01 s.
            if (deltaTime_ > 0.2f)
                deltaTime_ = fixedDelta_ ? static_cast<float>(fixedDelta_) / 1000.0f : 0.01f;
        }
        time_ += deltaTime_;
        t0_ = now;
        // Once more than a second has passed, fpsCount_ takes the frames counted in that second,
        // and the power status is refreshed at the same rate.
        if (now - t0fps_ > 1000) {
            fpsCount_ = frameCount_;
            frameCount_ = 0;
            t0fps_ = now;
            powerStatus_ = platform_->PowerStatus();
        } else {
            ++frameCount_;
        }

        // True means the frame function asked to stop.
        if (RunFrame())
            break;
        if (child_)
            break;
        // Input built from events before this frame was visible to its frame function and is
        // dropped now.
        ClearQueue();
        if (closeRequested_)
            break;  // a scripted quit that the exit function allowed
    }
    // The window stays open; System_Shutdown closes it.
    ClearQueue();
    active_ = false;
    return true;
}

bool ORB_Impl::RunFrame() {
    ScriptSink sink(*this);
    // The script injects its input before the frame function runs, so the frame sees it.
    // AfterFrame comes after rendering, so a script snapshot captures the drawn frame. If the
    // frame function stops, render and both AfterFrame calls are skipped.
    if (script_)
        script_->BeforeFrame(sink);
    if (driver_)
        driver_->BeforeFrame();
    if (frameFunc_())
        return true;
    if (renderFunc_)
        renderFunc_();
    if (script_)
        script_->AfterFrame(sink);
    if (driver_)
        driver_->AfterFrame();
    return false;
}

// ---- Window events ---------------------------------------------------------------------------------

void ORB_Impl::RequestClose() {
    // An exit function that returns false keeps the window open.
    if (exitFunc_ && !exitFunc_())
        return;  // vetoed: the window stays
    active_ = false;
    closeRequested_ = true;
}

void ORB_Impl::ApplyCursor() {
    platform_->SetCursorVisible(!(active_ && hideMouse_));
}

void ORB_Impl::HandleEvent(const PlatformEvent& ev) {
    switch (ev.type) {
        case EventType::Quit:
            closeRequested_ = true;
            return;
        case EventType::CloseRequest:
            RequestClose();
            return;
        case EventType::FocusGained:
        case EventType::FocusLost: {
            const bool active = ev.type == EventType::FocusGained;
            // Focus changes are ignored until graphics exist, and repeats of the current state are
            // ignored too, so the callbacks fire only on a real change.
            if (!gfx_ || active == active_)
                return;
            active_ = active;
            ApplyCursor();
            const orbCallback callback = active ? focusGainFunc_ : focusLostFunc_;
            if (callback)
                callback();
            return;
        }
        case EventType::Expose:
            // Only a windowed game redraws on expose.
            if (gfx_ && renderFunc_ && windowed_)
                renderFunc_();
            return;
        case EventType::KeyDown:
            // Alt+F4 and Alt+Enter are consumed here and never reach the game's input queue; a
            // held Alt+Enter toggles only once.
            if (ev.alt && ev.vk == ORBK_F4) {
                RequestClose();
                return;
            }
            if (ev.alt && ev.vk == ORBK_ENTER) {
                if (!ev.repeat)
                    ToggleWindowMode();
                return;
            }
            BuildEvent(ORBINP_KEYDOWN, ev.vk, ev.repeat ? ORBINP_REPEAT : 0, ev.chr, 0, -1, -1);
            return;
        case EventType::KeyUp:
            BuildEvent(ORBINP_KEYUP, ev.vk, 0, 0, 0, -1, -1);
            return;
        case EventType::Text:
            // Text arrives after its key: it becomes that key's character, as one keyboard message
            // carries both on Windows.
            if (!queue_.empty() && queue_.back().type == ORBINP_KEYDOWN && queue_.back().chr == 0)
                queue_.back().chr = ev.chr;
            // lastChar_ is updated even when no key-down is waiting for the character.
            lastChar_ = ev.chr;
            return;
        case EventType::MouseDown:
            BuildEvent(ORBINP_MBUTTONDOWN, ev.vk, ev.repeat ? ORBINP_REPEAT : 0, 0, 0, ev.x, ev.y);
            return;
        case EventType::MouseUp:
            BuildEvent(ORBINP_MBUTTONUP, ev.vk, 0, 0, 0, ev.x, ev.y);
            return;
        case EventType::MouseMove:
            BuildEvent(ORBINP_MOUSEMOVE, 0, 0, 0, 0, ev.x, ev.y);
            return;
        case EventType::MouseWheel:
            BuildEvent(ORBINP_MOUSEWHEEL, 0, 0, 0, ev.wheel, ev.x, ev.y);
            return;
    }
}

void ORB_Impl::ToggleWindowMode() {
    // A before-toggle function that returns false cancels the switch, and then the after-toggle
    // function is not called either.
    if (beforeToggleFunc_ && !beforeToggleFunc_())
        return;
    System_SetStateBool(ORB_WINDOWED, !windowed_);
    if (afterToggleFunc_)
        afterToggleFunc_();
}

void ORB_Impl::AdjustWindow() {
    platform_->SetWindowed(windowed_);
}

// ---- Scripted input --------------------------------------------------------------------------------

bool ORB_Impl::LoadScript(const char* path) {
    // The old script is dropped first, so a failed load leaves no script running.
    script_.reset();
    // A null path opens "", which fails and is reported as "(null)".
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in) {
        PostError("Script: can't open %s", path ? path : "(null)");
        std::fprintf(stderr, "%s\n", error_.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    script_ = orb::ScriptPlayer::Parse(text.str(), path, error);
    if (!script_) {
        PostError("Script: %s", error.c_str());
        std::fprintf(stderr, "%s\n", error_.c_str());
        return false;
    }
    return true;
}

void ORB_Impl::SetContentFolder(const std::string& folder) {
    // A trailing '/' is guaranteed, so Resource_MakePath can append names directly. An empty
    // folder becomes "/".
    appPath_ = orb::ToSlashes(folder);
    if (appPath_.empty() || appPath_.back() != '/')
        appPath_ += '/';
}

void ORB_Impl::SetFixedDelta(float seconds) {
    // Zero or a negative value turns the fixed step off, which brings back clock timing and clock
    // seeding.
    forcedDelta_ = seconds > 0 ? seconds : 0;
}
