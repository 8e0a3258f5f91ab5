#pragma once
// The engine interface: one process-wide object that owns the window, the frame loop, graphics,
// input, files and packs, ini settings, random numbers and the frame timer.
// Get it with orbCreate(ORB_VERSION) and give every reference back with Release().

#include <cstdint>

// ---- Handles -------------------------------------------------------------------------------------
// Handles are opaque, pointer-sized and 0 means "none".
using HTEXTURE = std::uintptr_t;
using HTARGET = std::uintptr_t;
using HEFFECT = std::uintptr_t;
using HMUSIC = std::uintptr_t;
using HSTREAM = std::uintptr_t;
using HCHANNEL = std::uintptr_t;
using HWND_ORB = void*;  // the native window (an SDL_Window* on this platform); null when there is none

constexpr int ORB_VERSION = 0x180;

// ---- Colours: 0xAARRGGBB -------------------------------------------------------------------------
constexpr std::uint32_t ARGB(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
// clang-format off
constexpr std::uint32_t GETA(std::uint32_t col) { return col >> 24; }
constexpr std::uint32_t GETR(std::uint32_t col) { return (col >> 16) & 0xFF; }
constexpr std::uint32_t GETG(std::uint32_t col) { return (col >> 8) & 0xFF; }
constexpr std::uint32_t GETB(std::uint32_t col) { return col & 0xFF; }
constexpr std::uint32_t SETA(std::uint32_t col, std::uint32_t a) { return (col & 0x00FFFFFF) | ((a & 0xFF) << 24); }
constexpr std::uint32_t SETR(std::uint32_t col, std::uint32_t r) { return (col & 0xFF00FFFF) | ((r & 0xFF) << 16); }
constexpr std::uint32_t SETG(std::uint32_t col, std::uint32_t g) { return (col & 0xFFFF00FF) | ((g & 0xFF) << 8); }
constexpr std::uint32_t SETB(std::uint32_t col, std::uint32_t b) { return (col & 0xFFFFFF00) | (b & 0xFF); }
// clang-format on

// ---- Blend mode bits -----------------------------------------------------------------------------
constexpr int BLEND_COLORADD = 1;    // vertex colour added to the texture colour
constexpr int BLEND_COLORMUL = 0;    // ... or multiplied
constexpr int BLEND_ALPHABLEND = 2;  // destination factor one minus source alpha
constexpr int BLEND_ALPHAADD = 0;    // ... or one (additive)
constexpr int BLEND_ZWRITE = 4;
constexpr int BLEND_NOZWRITE = 0;
constexpr int BLEND_EXPLICIT = 8;  // the factor bits below apply; bits 1, 2 and 4 do not
constexpr int BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE;
constexpr int BLEND_DEFAULT_Z = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE;

// Explicit source factors (first set bit wins, in this order; none set means source alpha).
constexpr int BLEND_SRC_ZERO = 0x10;
constexpr int BLEND_SRC_ONE = 0x20;
constexpr int BLEND_SRC_SRCCOLOR = 0x40;
constexpr int BLEND_SRC_INVSRCCOLOR = 0x80;
constexpr int BLEND_SRC_INVSRCALPHA = 0x200;
constexpr int BLEND_SRC_DESTALPHA = 0x400;
constexpr int BLEND_SRC_INVDESTALPHA = 0x800;
constexpr int BLEND_SRC_DESTCOLOR = 0x1000;
constexpr int BLEND_SRC_INVDESTCOLOR = 0x2000;
// Explicit destination factors (first set bit wins; none set means one minus source alpha).
constexpr int BLEND_DST_ZERO = 0x4000;
constexpr int BLEND_DST_ONE = 0x8000;
constexpr int BLEND_DST_SRCCOLOR = 0x10000;
constexpr int BLEND_DST_INVSRCCOLOR = 0x20000;
constexpr int BLEND_DST_SRCALPHA = 0x40000;
constexpr int BLEND_DST_DESTALPHA = 0x100000;
constexpr int BLEND_DST_INVDESTALPHA = 0x200000;
constexpr int BLEND_DST_DESTCOLOR = 0x400000;
constexpr int BLEND_DST_INVDESTCOLOR = 0x800000;

// ---- Primitive types -----------------------------------------------------------------------------
constexpr int ORBPRIM_LINES = 2;
constexpr int ORBPRIM_TRIPLES = 3;
constexpr int ORBPRIM_QUADS = 4;

// ---- States --------------------------------------------------------------------------------------
// The numbers are part of the interface; ORB_TEXTURECLAMP and ORB_FRAMEFUNC share 8 in different kinds.
enum orbBoolState {
    ORB_WINDOWED = 1,
    ORB_ZBUFFER = 2,
    ORB_TEXTUREFILTER = 3,
    ORB_USESOUND = 4,
    ORB_DONTSUSPEND = 5,
    ORB_HIDEMOUSE = 6,
    ORB_SHOWSPLASH = 7,
    ORB_TEXTURECLAMP = 8,
};

enum orbFuncState {
    ORB_FRAMEFUNC = 8,
    ORB_RENDERFUNC = 9,
    ORB_FOCUSLOSTFUNC = 10,
    ORB_FOCUSGAINFUNC = 11,
    ORB_GFXRESTOREFUNC = 12,
    ORB_EXITFUNC = 13,
    ORB_AFTERTOGGLEFUNC = 14,
    ORB_BEFORETOGGLEFUNC = 53,
};

enum orbHwndState {
    ORB_HWND = 15,
    ORB_HWNDPARENT = 16,
};

enum orbIntState {
    ORB_SCREENWIDTH = 17,
    ORB_SCREENHEIGHT = 18,
    ORB_SCREENBPP = 19,
    ORB_SAMPLERATE = 20,
    ORB_FXVOLUME = 21,
    ORB_MUSVOLUME = 22,
    ORB_STREAMVOLUME = 23,
    ORB_FPS = 24,
    ORB_POWERSTATUS = 25,
};

enum orbStringState {
    ORB_ICON = 26,
    ORB_TITLE = 27,
    ORB_INIFILE = 28,
    ORB_LOGFILE = 29,
};

constexpr int ORBFPS_UNLIMITED = 0;
constexpr int ORBFPS_VSYNC = -1;

constexpr int ORBPWR_AC = -1;
constexpr int ORBPWR_UNSUPPORTED = -2;

using orbCallback = bool (*)();

// ---- Vertices and primitives ---------------------------------------------------------------------
// 32 bytes: position, colour, main and mask texture coordinates.
struct orbVertex {
    float x = 0, y = 0;      // screen pixels, origin top-left, y down
    float z = 0;             // depth 0..1
    std::uint32_t col = 0;   // 0xAARRGGBB
    float tx = 0, ty = 0;    // main texture, 0..1 over the whole texture
    float tx2 = 0, ty2 = 0;  // mask texture
};
static_assert(sizeof(orbVertex) == 32, "orbVertex is the 32-byte vertex format");

struct orbTriple {
    orbVertex v[3];
    HTEXTURE tex = 0;
    int blend = 0;
};

// Corners clockwise from the top-left: top-left, top-right, bottom-right, bottom-left.
struct orbQuad {
    orbVertex v[4];
    HTEXTURE tex = 0;
    int blend = 0;
    HTEXTURE tex2 = 0;               // mask texture, multiplies colour and alpha of the main one
    float tex2_ox = 0, tex2_oy = 0;  // subtracted from the mask coordinates
    float tex2_sx = 1, tex2_sy = 1;  // extra divisor of the mask coordinate scale
};

// ---- Input ---------------------------------------------------------------------------------------
constexpr int ORBINP_KEYDOWN = 1;
constexpr int ORBINP_KEYUP = 2;
constexpr int ORBINP_MBUTTONDOWN = 3;
constexpr int ORBINP_MBUTTONUP = 4;
constexpr int ORBINP_MOUSEMOVE = 5;
constexpr int ORBINP_MOUSEWHEEL = 6;

constexpr int ORBINP_SHIFT = 1;
constexpr int ORBINP_CTRL = 2;
constexpr int ORBINP_ALT = 4;
constexpr int ORBINP_CAPSLOCK = 8;
constexpr int ORBINP_SCROLLLOCK = 16;
constexpr int ORBINP_NUMLOCK = 32;
constexpr int ORBINP_REPEAT = 64;

struct orbInputEvent {
    int type = 0;        // ORBINP_KEYDOWN ... ORBINP_MOUSEWHEEL
    int key = 0;         // key or button code; 0 for wheel events
    int flags = 0;       // ORBINP_SHIFT ... ORBINP_REPEAT
    int chr = 0;         // Windows-1252 character of a key event, else 0
    int wheel = 0;       // wheel steps, positive away from the user
    float x = 0, y = 0;  // mouse position in client pixels
};

// Key codes are the Windows virtual-key codes.
enum orbKey {
    ORBK_LBUTTON = 0x01,
    ORBK_RBUTTON = 0x02,
    ORBK_MBUTTON = 0x04,
    ORBK_BACKSPACE = 0x08,
    ORBK_TAB = 0x09,
    ORBK_ENTER = 0x0D,
    ORBK_SHIFT = 0x10,
    ORBK_CTRL = 0x11,
    ORBK_ALT = 0x12,
    ORBK_PAUSE = 0x13,
    ORBK_CAPSLOCK = 0x14,
    ORBK_ESCAPE = 0x1B,
    ORBK_SPACE = 0x20,
    ORBK_PGUP = 0x21,
    ORBK_PGDN = 0x22,
    ORBK_END = 0x23,
    ORBK_HOME = 0x24,
    ORBK_LEFT = 0x25,
    ORBK_UP = 0x26,
    ORBK_RIGHT = 0x27,
    ORBK_DOWN = 0x28,
    ORBK_INSERT = 0x2D,
    ORBK_DELETE = 0x2E,
    // clang-format off
    ORBK_0 = 0x30, ORBK_1, ORBK_2, ORBK_3, ORBK_4, ORBK_5, ORBK_6, ORBK_7, ORBK_8, ORBK_9,
    ORBK_A = 0x41, ORBK_B, ORBK_C, ORBK_D, ORBK_E, ORBK_F, ORBK_G, ORBK_H, ORBK_I, ORBK_J, ORBK_K, ORBK_L, ORBK_M,
    ORBK_N, ORBK_O, ORBK_P, ORBK_Q, ORBK_R, ORBK_S, ORBK_T, ORBK_U, ORBK_V, ORBK_W, ORBK_X, ORBK_Y, ORBK_Z,
    ORBK_LWIN = 0x5B,
    ORBK_RWIN = 0x5C,
    ORBK_APPS = 0x5D,
    ORBK_NUMPAD0 = 0x60, ORBK_NUMPAD1, ORBK_NUMPAD2, ORBK_NUMPAD3, ORBK_NUMPAD4, ORBK_NUMPAD5, ORBK_NUMPAD6,
    ORBK_NUMPAD7, ORBK_NUMPAD8, ORBK_NUMPAD9,
    ORBK_MULTIPLY = 0x6A,
    ORBK_ADD = 0x6B,
    ORBK_SUBTRACT = 0x6D,
    ORBK_DECIMAL = 0x6E,
    ORBK_DIVIDE = 0x6F,
    ORBK_F1 = 0x70, ORBK_F2, ORBK_F3, ORBK_F4, ORBK_F5, ORBK_F6, ORBK_F7, ORBK_F8, ORBK_F9, ORBK_F10, ORBK_F11, ORBK_F12,
    ORBK_NUMLOCK = 0x90,
    ORBK_SCROLLLOCK = 0x91,
    ORBK_SEMICOLON = 0xBA,
    ORBK_EQUALS = 0xBB,
    ORBK_COMMA = 0xBC,
    ORBK_MINUS = 0xBD,
    ORBK_PERIOD = 0xBE,
    ORBK_SLASH = 0xBF,
    ORBK_GRAVE = 0xC0,
    ORBK_LBRACKET = 0xDB,
    ORBK_BACKSLASH = 0xDC,
    ORBK_RBRACKET = 0xDD,
    ORBK_APOSTROPHE = 0xDE,
    // clang-format on
};

// ---- The interface -------------------------------------------------------------------------------
// 103 operations, in their fixed order. Everything runs on the thread that created the engine.
class ORB {
public:
    virtual void Release() = 0;

    // System (frame loop, log, errors)
    virtual bool System_Initiate() = 0;
    virtual void System_Shutdown() = 0;
    virtual bool System_Start() = 0;
    virtual const char* System_GetErrorMessage() = 0;
    virtual void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
    virtual bool System_Launch(const char* url) = 0;
    virtual void System_Snapshot(const char* filename = nullptr) = 0;

    virtual void System_SetStateBool(orbBoolState state, bool value) = 0;
    virtual void System_SetStateFunc(orbFuncState state, orbCallback value) = 0;
    virtual void System_SetStateHwnd(orbHwndState state, HWND_ORB value) = 0;
    virtual void System_SetStateInt(orbIntState state, int value) = 0;
    virtual void System_SetStateString(orbStringState state, const char* value) = 0;
    virtual bool System_GetStateBool(orbBoolState state) = 0;
    virtual orbCallback System_GetStateFunc(orbFuncState state) = 0;
    virtual HWND_ORB System_GetStateHwnd(orbHwndState state) = 0;
    virtual int System_GetStateInt(orbIntState state) = 0;
    virtual const char* System_GetStateString(orbStringState state) = 0;

    void System_SetState(orbBoolState state, bool value) { System_SetStateBool(state, value); }
    void System_SetState(orbFuncState state, orbCallback value) { System_SetStateFunc(state, value); }
    void System_SetState(orbHwndState state, HWND_ORB value) { System_SetStateHwnd(state, value); }
    void System_SetState(orbIntState state, int value) { System_SetStateInt(state, value); }
    void System_SetState(orbStringState state, const char* value) { System_SetStateString(state, value); }
    bool System_GetState(orbBoolState state) { return System_GetStateBool(state); }
    orbCallback System_GetState(orbFuncState state) { return System_GetStateFunc(state); }
    HWND_ORB System_GetState(orbHwndState state) { return System_GetStateHwnd(state); }
    int System_GetState(orbIntState state) { return System_GetStateInt(state); }
    const char* System_GetState(orbStringState state) { return System_GetStateString(state); }

    // Files and resource packs. Returned paths and names live in engine buffers until the next call.
    virtual void* Resource_Load(const char* filename, std::uint32_t* size = nullptr) = 0;
    virtual void Resource_Free(void* res) = 0;
    virtual bool Resource_AttachPack(const char* filename, const char* password = nullptr) = 0;
    virtual void Resource_RemovePack(const char* filename) = 0;
    virtual void Resource_RemoveAllPacks() = 0;
    virtual char* Resource_MakePath(const char* filename = nullptr) = 0;
    virtual char* Resource_EnumFiles(const char* wildcard = nullptr) = 0;
    virtual char* Resource_EnumFolders(const char* wildcard = nullptr) = 0;

    // Ini file named by ORB_INIFILE
    virtual void Ini_SetInt(const char* section, const char* name, int value) = 0;
    virtual int Ini_GetInt(const char* section, const char* name, int def_val) = 0;
    virtual void Ini_SetFloat(const char* section, const char* name, float value) = 0;
    virtual float Ini_GetFloat(const char* section, const char* name, float def_val) = 0;
    virtual void Ini_SetString(const char* section, const char* name, const char* value) = 0;
    virtual char* Ini_GetString(const char* section, const char* name, const char* def_val) = 0;

    // Random numbers and the frame timer
    virtual void Random_Seed(int seed = 0) = 0;
    virtual int Random_Int(int min, int max) = 0;
    virtual float Random_Float(float min, float max) = 0;
    virtual float Timer_GetTime() = 0;
    virtual float Timer_GetDelta() = 0;
    virtual int Timer_GetFPS() = 0;

    // Sound back-end. The game plays its sound through its own audio manager and keeps this off;
    // with it off loads and plays give 0, queries give -1 / -1.0 / false and the rest do nothing.
    virtual HEFFECT Effect_Load(const char* filename, std::uint32_t size = 0) = 0;
    virtual void Effect_Free(HEFFECT eff) = 0;
    virtual HCHANNEL Effect_Play(HEFFECT eff) = 0;
    virtual HCHANNEL Effect_PlayEx(HEFFECT eff, int volume = 100, int pan = 0, float pitch = 1.0f,
                                   bool loop = false) = 0;
    virtual HMUSIC Music_Load(const char* filename, std::uint32_t size = 0) = 0;
    virtual void Music_Free(HMUSIC mus) = 0;
    virtual HCHANNEL Music_Play(HMUSIC mus, bool loop, int volume = 100, int order = -1, int row = -1) = 0;
    virtual void Music_SetAmplification(HMUSIC music, int ampl) = 0;
    virtual int Music_GetAmplification(HMUSIC music) = 0;
    virtual int Music_GetLength(HMUSIC music) = 0;
    virtual void Music_SetPos(HMUSIC music, int order, int row) = 0;
    virtual bool Music_GetPos(HMUSIC music, int* order, int* row) = 0;
    virtual void Music_SetInstrVolume(HMUSIC music, int instr, int volume) = 0;
    virtual int Music_GetInstrVolume(HMUSIC music, int instr) = 0;
    virtual void Music_SetChannelVolume(HMUSIC music, int channel, int volume) = 0;
    virtual int Music_GetChannelVolume(HMUSIC music, int channel) = 0;
    virtual HSTREAM Stream_Load(const char* filename, std::uint32_t size = 0) = 0;
    virtual void Stream_Free(HSTREAM stream) = 0;
    virtual HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100) = 0;
    virtual void Channel_SetPanning(HCHANNEL chn, int pan) = 0;
    virtual void Channel_SetVolume(HCHANNEL chn, int volume) = 0;
    virtual void Channel_SetPitch(HCHANNEL chn, float pitch) = 0;
    virtual void Channel_Pause(HCHANNEL chn) = 0;
    virtual void Channel_Resume(HCHANNEL chn) = 0;
    virtual void Channel_Stop(HCHANNEL chn) = 0;
    virtual void Channel_PauseAll() = 0;
    virtual void Channel_ResumeAll() = 0;
    virtual void Channel_StopAll() = 0;
    virtual bool Channel_IsPlaying(HCHANNEL chn) = 0;
    virtual float Channel_GetLength(HCHANNEL chn) = 0;
    virtual float Channel_GetPos(HCHANNEL chn) = 0;
    virtual void Channel_SetPos(HCHANNEL chn, float seconds) = 0;
    virtual void Channel_SlideTo(HCHANNEL channel, float time, int volume, int pan = -101, float pitch = -1) = 0;
    virtual bool Channel_IsSliding(HCHANNEL channel) = 0;

    // Input, polled once per frame
    virtual void Input_GetMousePos(float* x, float* y) = 0;
    virtual void Input_SetMousePos(float x, float y) = 0;
    virtual int Input_GetMouseWheel() = 0;
    virtual bool Input_IsMouseOver() = 0;
    virtual bool Input_KeyDown(int key) = 0;
    virtual bool Input_KeyUp(int key) = 0;
    virtual bool Input_GetKeyState(int key) = 0;
    virtual const char* Input_GetKeyName(int key) = 0;
    virtual int Input_GetKey() = 0;
    virtual int Input_GetChar() = 0;
    virtual bool Input_GetEvent(orbInputEvent* event) = 0;

    // Graphics
    virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
    virtual void Gfx_EndScene() = 0;
    virtual void Gfx_Clear(std::uint32_t color) = 0;
    virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, std::uint32_t color = 0xFFFFFFFF,
                                float z = 0.5f) = 0;
    virtual void Gfx_RenderTriple(const orbTriple* triple) = 0;
    virtual void Gfx_RenderQuad(const orbQuad* quad) = 0;
    virtual orbVertex* Gfx_StartBatch(int prim_type, HTEXTURE tex, HTEXTURE tex2, int blend, int* max_prim) = 0;
    virtual void Gfx_FinishBatch(int nprim) = 0;
    virtual void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0) = 0;
    virtual void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0, float hscale = 0,
                                  float vscale = 0) = 0;

    virtual HTARGET Target_Create(int width, int height, bool zbuffer) = 0;
    virtual void Target_Free(HTARGET target) = 0;
    virtual HTEXTURE Target_GetTexture(HTARGET target) = 0;

    // With size non-zero, filename is the address of an image of that many bytes in memory.
    virtual HTEXTURE Texture_Create(int width, int height) = 0;
    virtual HTEXTURE Texture_Load(const char* filename, std::uint32_t size = 0, bool mipmap = false) = 0;
    virtual void Texture_Free(HTEXTURE tex) = 0;
    virtual int Texture_GetWidth(HTEXTURE tex, bool image = false) = 0;
    virtual int Texture_GetHeight(HTEXTURE tex, bool image = false) = 0;
    // Pixels are 0xAARRGGBB words; the pointer addresses the rectangle's first pixel and rows are as
    // wide as the whole texture (Texture_GetWidth), whatever rectangle was locked.
    virtual std::uint32_t* Texture_Lock(HTEXTURE tex, bool readonly = true, int left = 0, int top = 0, int width = 0,
                                        int height = 0) = 0;
    virtual void Texture_Unlock(HTEXTURE tex) = 0;

protected:
    ~ORB() = default;  // released through Release(), never deleted
};

// Returns the engine (adding a reference) when version is ORB_VERSION, else null.
extern "C" ORB* orbCreate(int version);
