#pragma once
// The engine object behind the ORB interface: a process-wide singleton with a reference count. Private
// to the engine (and its own tests): the program reaches the rest of it through engine/EngineControl.h.
// Its operations are spread over several files by group:
//   OrbImpl.cpp      construction, orbCreate/Release, states
//   OrbSystem.cpp    System_Initiate/Start/Shutdown, log and errors, launch, snapshot names, events
//   OrbInput.cpp     Input_* and the per-frame input state
//   OrbResource.cpp  Resource_* (packs and disk), OrbIni.cpp Ini_*, OrbRandom.cpp Random_* and Timer_*
//   OrbSound.cpp     the sound back-end operations (off in this game)
//   OrbGraphics.cpp  Gfx_*, Target_*, Texture_* and the graphics lifecycle (state in GfxState.h)

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/backend/Platform.h"

namespace orb {
struct GfxState;
struct PackEntry;
class FileSearch;
class ImageDecodeAhead;
class ScriptPlayer;
namespace backend {
struct AdapterInfo;
struct Letterbox;
}  // namespace backend
}  // namespace orb

class ORB_Impl final : public ORB {
public:
    // ---- ORB -------------------------------------------------------------------------------------
    void Release() override;

    bool System_Initiate() override;
    void System_Shutdown() override;
    bool System_Start() override;
    const char* System_GetErrorMessage() override;
    void System_Log(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    bool System_Launch(const char* url) override;
    void System_Snapshot(const char* filename = nullptr) override;

    void System_SetStateBool(orbBoolState state, bool value) override;
    void System_SetStateFunc(orbFuncState state, orbCallback value) override;
    void System_SetStateHwnd(orbHwndState state, HWND_ORB value) override;
    void System_SetStateInt(orbIntState state, int value) override;
    void System_SetStateString(orbStringState state, const char* value) override;
    bool System_GetStateBool(orbBoolState state) override;
    orbCallback System_GetStateFunc(orbFuncState state) override;
    HWND_ORB System_GetStateHwnd(orbHwndState state) override;
    int System_GetStateInt(orbIntState state) override;
    const char* System_GetStateString(orbStringState state) override;

    void* Resource_Load(const char* filename, std::uint32_t* size = nullptr) override;
    void Resource_Free(void* res) override;
    bool Resource_AttachPack(const char* filename, const char* password = nullptr) override;
    void Resource_RemovePack(const char* filename) override;
    void Resource_RemoveAllPacks() override;
    char* Resource_MakePath(const char* filename = nullptr) override;
    char* Resource_EnumFiles(const char* wildcard = nullptr) override;
    char* Resource_EnumFolders(const char* wildcard = nullptr) override;

    void Ini_SetInt(const char* section, const char* name, int value) override;
    int Ini_GetInt(const char* section, const char* name, int def_val) override;
    void Ini_SetFloat(const char* section, const char* name, float value) override;
    float Ini_GetFloat(const char* section, const char* name, float def_val) override;
    void Ini_SetString(const char* section, const char* name, const char* value) override;
    char* Ini_GetString(const char* section, const char* name, const char* def_val) override;

    void Random_Seed(int seed = 0) override;
    int Random_Int(int min, int max) override;
    float Random_Float(float min, float max) override;
    float Timer_GetTime() override;
    float Timer_GetDelta() override;
    int Timer_GetFPS() override;

    HEFFECT Effect_Load(const char* filename, std::uint32_t size = 0) override;
    void Effect_Free(HEFFECT eff) override;
    HCHANNEL Effect_Play(HEFFECT eff) override;
    HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f, bool loop = false) override;
    HMUSIC Music_Load(const char* filename, std::uint32_t size = 0) override;
    void Music_Free(HMUSIC mus) override;
    HCHANNEL Music_Play(HMUSIC mus, bool loop, int volume = 100, int order = -1, int row = -1) override;
    void Music_SetAmplification(HMUSIC music, int ampl) override;
    int Music_GetAmplification(HMUSIC music) override;
    int Music_GetLength(HMUSIC music) override;
    void Music_SetPos(HMUSIC music, int order, int row) override;
    bool Music_GetPos(HMUSIC music, int* order, int* row) override;
    void Music_SetInstrVolume(HMUSIC music, int instr, int volume) override;
    int Music_GetInstrVolume(HMUSIC music, int instr) override;
    void Music_SetChannelVolume(HMUSIC music, int channel, int volume) override;
    int Music_GetChannelVolume(HMUSIC music, int channel) override;
    HSTREAM Stream_Load(const char* filename, std::uint32_t size = 0) override;
    void Stream_Free(HSTREAM stream) override;
    HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100) override;
    void Channel_SetPanning(HCHANNEL chn, int pan) override;
    void Channel_SetVolume(HCHANNEL chn, int volume) override;
    void Channel_SetPitch(HCHANNEL chn, float pitch) override;
    void Channel_Pause(HCHANNEL chn) override;
    void Channel_Resume(HCHANNEL chn) override;
    void Channel_Stop(HCHANNEL chn) override;
    void Channel_PauseAll() override;
    void Channel_ResumeAll() override;
    void Channel_StopAll() override;
    bool Channel_IsPlaying(HCHANNEL chn) override;
    float Channel_GetLength(HCHANNEL chn) override;
    float Channel_GetPos(HCHANNEL chn) override;
    void Channel_SetPos(HCHANNEL chn, float seconds) override;
    void Channel_SlideTo(HCHANNEL channel, float time, int volume, int pan = -101, float pitch = -1) override;
    bool Channel_IsSliding(HCHANNEL channel) override;

    void Input_GetMousePos(float* x, float* y) override;
    void Input_SetMousePos(float x, float y) override;
    int Input_GetMouseWheel() override;
    bool Input_IsMouseOver() override;
    bool Input_KeyDown(int key) override;
    bool Input_KeyUp(int key) override;
    bool Input_GetKeyState(int key) override;
    const char* Input_GetKeyName(int key) override;
    int Input_GetKey() override;
    int Input_GetChar() override;
    bool Input_GetEvent(orbInputEvent* event) override;

    bool Gfx_BeginScene(HTARGET target = 0) override;
    void Gfx_EndScene() override;
    void Gfx_Clear(std::uint32_t color) override;
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color = 0xFFFFFFFF,
                        float z = 0.5f) override;
    void Gfx_RenderTriple(const orbTriple* triple) override;
    void Gfx_RenderQuad(const orbQuad* quad) override;
    orbVertex* Gfx_StartBatch(int prim_type, HTEXTURE tex, HTEXTURE tex2, int blend, int* max_prim) override;
    void Gfx_FinishBatch(int nprim) override;
    void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) override;
    void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0, float hscale = 0,
                          float vscale = 0) override;

    HTARGET Target_Create(int width, int height, bool zbuffer) override;
    void Target_Free(HTARGET target) override;
    HTEXTURE Target_GetTexture(HTARGET target) override;

    HTEXTURE Texture_Create(int width, int height) override;
    HTEXTURE Texture_Load(const char* filename, std::uint32_t size = 0, bool mipmap = false) override;
    void Texture_Free(HTEXTURE tex) override;
    int Texture_GetWidth(HTEXTURE tex, bool image = false) override;
    int Texture_GetHeight(HTEXTURE tex, bool image = false) override;
    std::uint32_t* Texture_Lock(HTEXTURE tex, bool readonly = true, int left = 0, int top = 0, int width = 0,
                                int height = 0) override;
    void Texture_Unlock(HTEXTURE tex) override;

    // ---- Engine-internal -------------------------------------------------------------------------
    static ORB_Impl* Instance();  // the singleton if it exists, else null
    orb::backend::IPlatform& Platform() { return *platform_; }

    // Logs the message and keeps it as the last error text.
    void PostError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Scripted input and fixed-step frames (tests, QA, bug reports); see ScriptPlayer.h.
    bool LoadScript(const char* path);
    void SetFixedDelta(float seconds);  // every frame's delta is this value; 0 returns to the clock
    // The program's input driver (EngineControl.h); not owned.
    void SetInputDriver(EngineControl::InputDriver* driver) { driver_ = driver; }
    void InjectEvent(const orb::backend::PlatformEvent& event) { HandleEvent(event); }
    bool SaveFramePng(const std::string& path);
    static bool WriteOpaquePng(const std::string& path, const std::vector<std::uint32_t>& argb, int w, int h);
    // Relative file names resolve under this folder instead of the executable's (a game folder given
    // on the command line); screenshots go there too.
    void SetContentFolder(const std::string& folder);

    // Start-up: decodes these image files on a worker thread while the caller goes on, so that a
    // Texture_Load of one of them later only uploads it. Only files from the disk take part (nothing
    // is decoded ahead once a pack is attached). EndDecodeAhead drops what nobody took; the frame
    // loop's start and shutdown end it too.
    void DecodeImagesAhead(const std::vector<std::string>& filenames);
    void EndDecodeAhead();

    // Graphics read-back (OrbGraphics.cpp): the logical frame as 0xAARRGGBB, top row first (the
    // scripted-input snapshots), and the device for tests that inspect a headless recording.
    bool GfxReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height);
    orb::backend::IGraphicsDevice* GfxDevice();
    // The graphics hardware, for the game log; false before System_Initiate.
    bool GfxAdapter(orb::backend::AdapterInfo& info);

private:
    explicit ORB_Impl(std::unique_ptr<orb::backend::IPlatform> platform);
    ~ORB_Impl();
    friend ORB* orbCreate(int version);

    // Frame loop pieces (OrbSystem.cpp).
    void HandleEvent(const orb::backend::PlatformEvent& ev);
    void ToggleWindowMode();     // Alt+Enter
    void AdjustWindow();         // after a mode change
    bool RunFrame();             // frame + render (+ script); true ends the loop
    void RequestClose();         // close box, Alt+F4, scripted quit: asks ORB_EXITFUNC
    void ApplyCursor();          // hidden over the window while active with ORB_HIDEMOUSE
    bool SceneOpen() const;      // a scene is being rendered (states wait)
    std::string SnapshotName();  // the next free shot%03d.bmp in the executable's folder
    void RunSplash();            // OrbSplash.cpp
    static bool SplashFrame();
    class ScriptSink;  // feeds scripted input into HandleEvent (OrbSystem.cpp)

    // Input (OrbInput.cpp).
    void InputInit();
    void BuildEvent(int type, int key, int flags, int chr, int wheel, float x, float y);
    void UpdateMouseOver();
    void ClearQueue();  // end of every frame
    // The picture's place in the window's real pixels (asked of the platform at each call), and the
    // pointer mapped through it both ways.
    orb::backend::Letterbox WindowLetterbox();
    void WindowToScreen(float& x, float& y);
    void ScreenToWindow(float& x, float& y);

    // Graphics lifecycle (OrbGraphics.cpp).
    bool GfxInit();
    void GfxDone();
    bool GfxRestore();  // after a mode change; calls ORB_GFXRESTOREFUNC
    void GfxApplyFilter();
    void GfxApplyClamp();
    bool GfxSnapshot(const char* path);  // saves the back buffer as BMP

    std::unique_ptr<orb::backend::IPlatform> platform_;
    int refCount_ = 0;

    // States.
    bool windowed_ = false;
    bool zbuffer_ = false;
    bool textureFilter_ = true;
    bool useSound_ = true;
    bool dontSuspend_ = false;
    bool hideMouse_ = true;
    bool showSplash_ = true;
    bool textureClamp_ = false;
    orbCallback frameFunc_ = nullptr;
    orbCallback renderFunc_ = nullptr;
    orbCallback focusLostFunc_ = nullptr;
    orbCallback focusGainFunc_ = nullptr;
    orbCallback gfxRestoreFunc_ = nullptr;
    orbCallback exitFunc_ = nullptr;
    orbCallback afterToggleFunc_ = nullptr;
    orbCallback beforeToggleFunc_ = nullptr;
    HWND_ORB hwndParent_ = nullptr;
    int screenWidth_ = 800;
    int screenHeight_ = 600;
    int screenBpp_ = 32;
    int sampleRate_ = 44100;
    int fxVolume_ = 100;
    int musVolume_ = 100;
    int streamVolume_ = 100;
    int fps_ = 0;
    int powerStatus_ = ORBPWR_UNSUPPORTED;
    std::string icon_;
    std::string title_ = "ORB";
    std::string iniFile_;
    std::string logFile_;

    // System.
    std::string appPath_;  // the executable's folder, with a trailing separator
    std::string error_;
    bool active_ = false;
    bool windowExists_ = false;
    bool child_ = false;           // ORB_HWNDPARENT was set at start-up: one frame per System_Start
    bool closeRequested_ = false;  // the window was closed (or the platform quit): the loop ends
    float splashStart_ = 0;
    HTEXTURE splashTexture_ = 0;

    // Timer.
    float time_ = 0;
    float deltaTime_ = 0;
    std::uint32_t fixedDelta_ = 0;  // ms, from ORB_FPS
    int fpsCount_ = 0;              // frames counted in the last full second (Timer_GetFPS)
    int frameCount_ = 0;            // frames counted in the current second
    std::uint32_t t0_ = 0, t0fps_ = 0;
    float forcedDelta_ = 0;  // fixed-step mode

    // Input.
    unsigned char keyz_[256] = {};
    // Mouse buttons whose press the engine saw and whose release it has not: held even when the press came
    // from a script rather than from the device.
    bool buttonHeld_[8] = {};
    int lastKey_ = 0;
    int lastChar_ = 0;
    int wheel_ = 0;
    float mouseX_ = 0, mouseY_ = 0;
    bool mouseOver_ = false;
    bool captured_ = false;
    std::deque<orbInputEvent> queue_;

    // Files.
    std::vector<orb::PackEntry> packs_;  // newest first
    std::unique_ptr<orb::FileSearch> search_;
    std::vector<char> pathBuffer_;  // Resource_MakePath's result; grows past 260 characters as needed
    std::string iniBuffer_;         // Ini_GetString's result (no 255-character limit)

    // Random.
    std::uint32_t seed_ = 0;

    // Graphics.
    std::unique_ptr<orb::GfxState> gfx_;
    std::unique_ptr<orb::ImageDecodeAhead> decodeAhead_;

    // Scripted input.
    std::unique_ptr<orb::ScriptPlayer> script_;
    EngineControl::InputDriver* driver_ = nullptr;
};
