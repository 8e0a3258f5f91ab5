// Construction, the reference count and the engine's states.
#include "engine/OrbImpl.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/Cp1252.h"
#include "engine/FileSearch.h"
#include "engine/GfxState.h"
#include "engine/ImageDecodeAhead.h"
#include "engine/IniFile.h"
#include "engine/PackReader.h"
#include "engine/ScriptPlayer.h"

namespace {
// The one engine object shared by every orbCreate caller. orbCreate sets it and the last Release
// clears it, so Instance returns null before the first create and after the final release.
ORB_Impl* g_instance = nullptr;

// "app.log" -> "app.old.log": where the previous run's log is kept.
std::string PreviousLogPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // A dot that comes before the last separator is part of a folder name, so "logs.d/app" gives
    // "logs.d/app.old". A name with no dot at all also just gets ".old" on the end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".old";
    return path.substr(0, dot) + ".old" + path.substr(dot);
}

// The previous run's log moves aside (replacing the one before it) instead of being cut, so that a
// run which cannot write its own, on a full disk for instance, does not lose it. An empty log, from a
// run that wrote nothing, does not push out the one kept.
void KeepPreviousLog(const std::string& path) {
    struct stat info {};
    // A missing path, or a directory at that path, leaves everything as it is. Only a regular file
    // with content gets moved.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        std::rename(path.c_str(), PreviousLogPath(path).c_str());
}
}  // namespace

extern "C" ORB* orbCreate(int version) {
    // A caller built against another interface version gets null, and the reference count is left
    // untouched.
    if (version != ORB_VERSION)
        return nullptr;
    if (!g_instance)
        g_instance = new ORB_Impl(orb::backend::TakeNextPlatform());
    // Every successful orbCreate needs one matching Release. The count starts at 0, so it is 1
    // after the first call.
    ++g_instance->refCount_;
    return g_instance;
}

ORB_Impl* ORB_Impl::Instance() {
    return g_instance;
}

ORB_Impl::ORB_Impl(std::unique_ptr<orb::backend::IPlatform> platform)
    : platform_(std::move(platform)), search_(std::make_unique<orb::FileSearch>()) {
    appPath_ = platform_->ExecutableFolder();
    // appPath_ always ends in '/', so relative names can be appended to it directly; an empty
    // folder becomes "/".
    if (appPath_.empty() || appPath_.back() != '/')
        appPath_ += '/';
}

ORB_Impl::~ORB_Impl() = default;

void ORB_Impl::Release() {
    // Only the Release that brings the count to zero tears the engine down. For example, with a
    // count of 2 the first call just returns.
    if (--refCount_ > 0)
        return;
    if (windowExists_)
        System_Shutdown();
    Resource_RemoveAllPacks();
    // Clearing the singleton before the delete lets a later orbCreate build a fresh engine. The
    // object must not be touched after this call.
    g_instance = nullptr;
    delete this;
}

bool ORB_Impl::SceneOpen() const {
    // States that must not change mid-scene check this. It is false whenever graphics have not
    // been set up.
    return gfx_ && gfx_->SceneOpen();
}

// ---- Setters ---------------------------------------------------------------------------------------

void ORB_Impl::System_SetStateBool(orbBoolState state, bool value) {
    switch (state) {
        case ORB_WINDOWED:
            // Refused while a scene is open or while running inside a parent window. Before
            // graphics exist, the value only records the start-up mode.
            if (SceneOpen() || child_)
                return;
            if (!gfx_) {
                windowed_ = value;
                return;
            }
            if (value == windowed_)
                return;
            windowed_ = value;
            // A real change after start-up resizes the window first and then restores the
            // graphics, which also runs ORB_GFXRESTOREFUNC.
            AdjustWindow();
            GfxRestore();
            return;
        case ORB_ZBUFFER:
            // The z-buffer is taken only while there are no graphics; later sets are silently
            // ignored.
            if (!gfx_)
                zbuffer_ = value;
            return;
        case ORB_TEXTUREFILTER:
            if (value == textureFilter_)
                return;
            textureFilter_ = value;
            // The value is stored either way. With live graphics the change is pushed to the
            // device at once.
            if (gfx_)
                GfxApplyFilter();
            return;
        case ORB_USESOUND:
            useSound_ = value;  // there is no sound back-end behind the sound operations to start
            return;
        case ORB_DONTSUSPEND:
            dontSuspend_ = value;
            return;
        case ORB_HIDEMOUSE:
            hideMouse_ = value;
            // Without a window, the value waits and only the stored flag changes.
            if (windowExists_)
                ApplyCursor();
            return;
        case ORB_SHOWSPLASH:
            showSplash_ = value;
            return;
        case ORB_TEXTURECLAMP:
            if (value == textureClamp_)
                return;
            textureClamp_ = value;
            if (gfx_)
                GfxApplyClamp();
            return;
    }
}

void ORB_Impl::System_SetStateFunc(orbFuncState state, orbCallback value) {
    switch (state) {
        case ORB_FRAMEFUNC:
            frameFunc_ = value;
            return;
        case ORB_RENDERFUNC:
            renderFunc_ = value;
            return;
        case ORB_FOCUSLOSTFUNC:
            focusLostFunc_ = value;
            return;
        case ORB_FOCUSGAINFUNC:
            focusGainFunc_ = value;
            return;
        case ORB_GFXRESTOREFUNC:
            gfxRestoreFunc_ = value;
            return;
        case ORB_EXITFUNC:
            exitFunc_ = value;
            return;
        case ORB_AFTERTOGGLEFUNC:
            afterToggleFunc_ = value;
            return;
        case ORB_BEFORETOGGLEFUNC:
            beforeToggleFunc_ = value;
            return;
    }
}

void ORB_Impl::System_SetStateHwnd(orbHwndState state, HWND_ORB value) {
    // The parent can only be set before the window exists; later calls are ignored.
    if (state == ORB_HWNDPARENT && !windowExists_)
        hwndParent_ = value;
}

void ORB_Impl::System_SetStateInt(orbIntState state, int value) {
    switch (state) {
        case ORB_SCREENWIDTH:
            // Size and depth are frozen once graphics exist, so the getters keep reporting the
            // mode in use.
            if (!gfx_)
                screenWidth_ = value;
            return;
        case ORB_SCREENHEIGHT:
            if (!gfx_)
                screenHeight_ = value;
            return;
        case ORB_SCREENBPP:
            if (!gfx_)
                screenBpp_ = value;
            return;
        case ORB_SAMPLERATE:
            // The sound values are only stored.
            sampleRate_ = value;
            return;
        case ORB_FXVOLUME:
            fxVolume_ = value;
            return;
        case ORB_MUSVOLUME:
            musVolume_ = value;
            return;
        case ORB_STREAMVOLUME:
            streamVolume_ = value;
            return;
        case ORB_FPS: {
            if (SceneOpen())
                return;
            // True only when the value crosses between negative and non-negative. Going from 60 to
            // 30 therefore neither touches vsync nor restores the graphics.
            const bool vsyncChanged = (fps_ < 0) != (value < 0);
            fps_ = value;
            // This uses integer milliseconds: 60 gives 16 ms, not 16.67, and 0 or a negative value
            // gives 0.
            fixedDelta_ = value > 0 ? static_cast<std::uint32_t>(1000 / value) : 0;
            if (gfx_ && vsyncChanged) {
                platform_->SetVSync(value == ORBFPS_VSYNC);
                GfxRestore();
            }
            return;
        }
        case ORB_POWERSTATUS:
            return;  // read only
    }
}

void ORB_Impl::System_SetStateString(orbStringState state, const char* value) {
    switch (state) {
        case ORB_ICON:
            // Kept for the getter; the desktop takes the window icon from the game's .desktop entry.
            icon_ = value ? value : "";
            return;
        case ORB_TITLE:
            // A null value gives an empty title. The title is capped at 255 bytes, and the window
            // receives a UTF-8 conversion of it.
            title_ = std::string(value ? value : "").substr(0, 255);
            if (windowExists_)
                platform_->SetTitle(orb::Cp1252ToUtf8(title_).c_str());
            return;
        case ORB_INIFILE:
            if (value && *value) {
                // Relative names resolve through Resource_MakePath. Stale temporaries next to the
                // file are removed each time it is set.
                iniFile_ = Resource_MakePath(std::string(value).c_str());
                orb::IniFile::RemoveStaleTemporaries(iniFile_);
            } else {
                // With no file, the Ini_ setters do nothing and the getters return their defaults.
                iniFile_.clear();
            }
            return;
        case ORB_LOGFILE: {
            if (!value || !*value) {
                logFile_.clear();
                return;
            }
            logFile_ = Resource_MakePath(std::string(value).c_str());
            // This must run before the fopen below, because opening with "w" empties the file it
            // would otherwise move aside.
            KeepPreviousLog(logFile_);
            // Creates or empties the new log once, up front, which also checks that it can be
            // written.
            if (std::FILE* f = std::fopen(logFile_.c_str(), "w"))
                std::fclose(f);
            else
                logFile_.clear();  // logging is off rather than failing
            return;
        }
    }
}

// ---- Getters ---------------------------------------------------------------------------------------

bool ORB_Impl::System_GetStateBool(orbBoolState state) {
    switch (state) {
        case ORB_WINDOWED:
            return windowed_;
        case ORB_ZBUFFER:
            return zbuffer_;
        case ORB_TEXTUREFILTER:
            return textureFilter_;
        case ORB_USESOUND:
            return useSound_;
        case ORB_DONTSUSPEND:
            return dontSuspend_;
        case ORB_HIDEMOUSE:
            return hideMouse_;
        case ORB_SHOWSPLASH:
            return showSplash_;
        case ORB_TEXTURECLAMP:
            return textureClamp_;
    }
    return false;
}

orbCallback ORB_Impl::System_GetStateFunc(orbFuncState state) {
    switch (state) {
        case ORB_FRAMEFUNC:
            return frameFunc_;
        case ORB_RENDERFUNC:
            return renderFunc_;
        case ORB_FOCUSLOSTFUNC:
            return focusLostFunc_;
        case ORB_FOCUSGAINFUNC:
            return focusGainFunc_;
        case ORB_EXITFUNC:
            return exitFunc_;
        default:
            return nullptr;  // the restore and toggle callbacks are write-only
    }
}

HWND_ORB ORB_Impl::System_GetStateHwnd(orbHwndState state) {
    switch (state) {
        case ORB_HWND:
            // The native handle exists only while there is a window.
            return windowExists_ ? platform_->NativeWindow() : nullptr;
        case ORB_HWNDPARENT:
            return hwndParent_;
    }
    return nullptr;
}

int ORB_Impl::System_GetStateInt(orbIntState state) {
    switch (state) {
        case ORB_SCREENWIDTH:
            return screenWidth_;
        case ORB_SCREENHEIGHT:
            return screenHeight_;
        case ORB_SCREENBPP:
            return screenBpp_;
        case ORB_SAMPLERATE:
            return sampleRate_;
        case ORB_FXVOLUME:
            return fxVolume_;
        case ORB_MUSVOLUME:
            return musVolume_;
        case ORB_STREAMVOLUME:
            return streamVolume_;
        case ORB_FPS:
            return fps_;
        case ORB_POWERSTATUS:
            return powerStatus_;
    }
    return 0;
}

const char* ORB_Impl::System_GetStateString(orbStringState state) {
    switch (state) {
        case ORB_ICON:
            // Empty icon, ini and log names read back as null, while an empty title reads back as
            // "".
            return icon_.empty() ? nullptr : icon_.c_str();
        case ORB_TITLE:
            return title_.c_str();
        case ORB_INIFILE:
            return iniFile_.empty() ? nullptr : iniFile_.c_str();
        case ORB_LOGFILE:
            return logFile_.empty() ? nullptr : logFile_.c_str();
    }
    return nullptr;
}
