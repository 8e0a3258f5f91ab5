/*
 * Implements every ORB virtual so an engine object can run against plain fields. The test writes
 * the input fields and the Input_* overrides read them back. Lifecycle, seeding and scene calls
 * append a name to calls, and Gfx_RenderQuad also copies its quad into quads, so order and
 * contents can be compared afterwards. Per-frame key state lasts until EndFrame is called; held
 * keys and the mouse persist.
 */
#pragma once
// An engine stand-in for the CEngine tests, which check the exact order of the calls CEngine makes:
// input is whatever the test sets, the frame delta is fixed, and graphics calls are recorded instead
// of drawn. Everything else answers "nothing" (0, false, null).

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Orb.h"

class FakeOrb final : public ORB {
public:
    // ---- Test controls ------------------------------------------------------------------------
    float delta = 1.0f / 100;
    // Read by Input_GetMousePos and overwritten by Input_SetMousePos, so a position the engine
    // sets is what it reads next.
    float mouseX = 0, mouseY = 0;
    bool mouseOver = true;
    // Changed only through System_SetStateBool with ORB_HIDEMOUSE.
    bool hideMouse = true;
    std::set<int> keysDown;  // went down in this frame
    std::set<int> keysUp;    // went up in this frame
    // EndFrame leaves this untouched, so a test must add and remove held keys itself.
    std::set<int> keysHeld;
    int lastKey = 0;  // Input_GetKey of this frame
    // "BeginScene", "Clear", "Quad", "EndScene", "Seed", "Start", "Shutdown", "Release"
    std::vector<std::string> calls;
    // One copy per Gfx_RenderQuad, in the same order as the "Quad" entries in calls.
    std::vector<orbQuad> quads;
    std::vector<std::string> logLines;

    // Without this between frames, a key would read as just pressed or released again on the next
    // frame.
    void EndFrame() {  // what the engine forgets between frames
        keysDown.clear();
        keysUp.clear();
        lastKey = 0;
    }

    // ---- ORB ----------------------------------------------------------------------------------
    void Release() override { calls.push_back("Release"); }
    // Reports success so initiation can proceed.
    bool System_Initiate() override { return true; }
    void System_Shutdown() override { calls.push_back("Shutdown"); }
    bool System_Start() override {
        calls.push_back("Start");
        return true;
    }
    const char* System_GetErrorMessage() override { return ""; }
    void System_Log(const char* format, ...) override;
    bool System_Launch(const char*) override { return false; }
    void System_Snapshot(const char*) override {}
    void System_SetStateBool(orbBoolState state, bool value) override;
    void System_SetStateFunc(orbFuncState, orbCallback) override {}
    void System_SetStateHwnd(orbHwndState, HWND_ORB) override {}
    void System_SetStateInt(orbIntState, int) override {}
    void System_SetStateString(orbStringState, const char*) override {}
    bool System_GetStateBool(orbBoolState state) override { return state == ORB_HIDEMOUSE ? hideMouse : false; }
    orbCallback System_GetStateFunc(orbFuncState) override { return nullptr; }
    HWND_ORB System_GetStateHwnd(orbHwndState) override { return nullptr; }
    int System_GetStateInt(orbIntState) override { return 0; }
    const char* System_GetStateString(orbStringState) override { return ""; }

    void* Resource_Load(const char*, std::uint32_t* size) override;
    void Resource_Free(void*) override {}
    bool Resource_AttachPack(const char*, const char*) override { return false; }
    void Resource_RemovePack(const char*) override {}
    void Resource_RemoveAllPacks() override {}
    char* Resource_MakePath(const char*) override { return nullptr; }
    char* Resource_EnumFiles(const char*) override { return nullptr; }
    char* Resource_EnumFolders(const char*) override { return nullptr; }

    void Ini_SetInt(const char*, const char*, int) override {}
    // Hands back the caller's default, so every setting reads as unconfigured.
    int Ini_GetInt(const char*, const char*, int def_val) override { return def_val; }
    void Ini_SetFloat(const char*, const char*, float) override {}
    float Ini_GetFloat(const char*, const char*, float def_val) override { return def_val; }
    void Ini_SetString(const char*, const char*, const char*) override {}
    char* Ini_GetString(const char*, const char*, const char*) override { return nullptr; }

    void Random_Seed(int) override { calls.push_back("Seed"); }
    // Always returns the lower bound, making random results repeatable.
    int Random_Int(int min, int) override { return min; }
    float Random_Float(float min, float) override { return min; }
    float Timer_GetTime() override { return 0; }
    // Each frame advances by the same step, 0.01 s unless the test changes delta.
    float Timer_GetDelta() override { return delta; }
    int Timer_GetFPS() override { return 0; }

    HEFFECT Effect_Load(const char*, std::uint32_t) override { return 0; }
    void Effect_Free(HEFFECT) override {}
    HCHANNEL Effect_Play(HEFFECT) override { return 0; }
    HCHANNEL Effect_PlayEx(HEFFECT, int, int, float, bool) override { return 0; }
    HMUSIC Music_Load(const char*, std::uint32_t) override { return 0; }
    void Music_Free(HMUSIC) override {}
    HCHANNEL Music_Play(HMUSIC, bool, int, int, int) override { return 0; }
    void Music_SetAmplification(HMUSIC, int) override {}
    int Music_GetAmplification(HMUSIC) override { return -1; }
    int Music_GetLength(HMUSIC) override { return -1; }
    void Music_SetPos(HMUSIC, int, int) override {}
    bool Music_GetPos(HMUSIC, int*, int*) override { return false; }
    void Music_SetInstrVolume(HMUSIC, int, int) override {}
    int Music_GetInstrVolume(HMUSIC, int) override { return -1; }
    void Music_SetChannelVolume(HMUSIC, int, int) override {}
    int Music_GetChannelVolume(HMUSIC, int) override { return -1; }
    HSTREAM Stream_Load(const char*, std::uint32_t) override { return 0; }
    void Stream_Free(HSTREAM) override {}
    HCHANNEL Stream_Play(HSTREAM, bool, int) override { return 0; }
    void Channel_SetPanning(HCHANNEL, int) override {}
    void Channel_SetVolume(HCHANNEL, int) override {}
    void Channel_SetPitch(HCHANNEL, float) override {}
    void Channel_Pause(HCHANNEL) override {}
    void Channel_Resume(HCHANNEL) override {}
    void Channel_Stop(HCHANNEL) override {}
    void Channel_PauseAll() override {}
    void Channel_ResumeAll() override {}
    void Channel_StopAll() override {}
    bool Channel_IsPlaying(HCHANNEL) override { return false; }
    float Channel_GetLength(HCHANNEL) override { return -1; }
    float Channel_GetPos(HCHANNEL) override { return -1; }
    void Channel_SetPos(HCHANNEL, float) override {}
    void Channel_SlideTo(HCHANNEL, float, int, int, float) override {}
    bool Channel_IsSliding(HCHANNEL) override { return false; }

    // Writes through both pointers, so callers pass both.
    void Input_GetMousePos(float* x, float* y) override {
        *x = mouseX;
        *y = mouseY;
    }
    void Input_SetMousePos(float x, float y) override {
        mouseX = x;
        mouseY = y;
    }
    int Input_GetMouseWheel() override { return 0; }
    bool Input_IsMouseOver() override { return mouseOver; }
    // A key counts as down only while it is in keysDown, which EndFrame clears.
    bool Input_KeyDown(int key) override { return keysDown.count(key) != 0; }
    bool Input_KeyUp(int key) override { return keysUp.count(key) != 0; }
    bool Input_GetKeyState(int key) override { return keysHeld.count(key) != 0; }
    const char* Input_GetKeyName(int) override { return nullptr; }
    int Input_GetKey() override { return lastKey; }
    int Input_GetChar() override { return 0; }
    // Returns false, so an event-polling loop finds no events.
    bool Input_GetEvent(orbInputEvent*) override { return false; }

    // Records the call and reports that the scene began.
    bool Gfx_BeginScene(HTARGET) override {
        calls.push_back("BeginScene");
        return true;
    }
    void Gfx_EndScene() override { calls.push_back("EndScene"); }
    void Gfx_Clear(std::uint32_t) override { calls.push_back("Clear"); }
    void Gfx_RenderLine(float, float, float, float, std::uint32_t, float) override {}
    void Gfx_RenderTriple(const orbTriple*) override {}
    // Stores a copy, so the caller may reuse its quad afterwards.
    void Gfx_RenderQuad(const orbQuad* quad) override {
        calls.push_back("Quad");
        quads.push_back(*quad);
    }
    orbVertex* Gfx_StartBatch(int, HTEXTURE, HTEXTURE, int, int* max_prim) override;
    void Gfx_FinishBatch(int) override {}
    void Gfx_SetClipping(int, int, int, int) override {}
    void Gfx_SetTransform(float, float, float, float, float, float, float) override {}

    // Targets and textures are all handle 0 with zero size.
    HTARGET Target_Create(int, int, bool) override { return 0; }
    void Target_Free(HTARGET) override {}
    HTEXTURE Target_GetTexture(HTARGET) override { return 0; }
    HTEXTURE Texture_Create(int, int) override { return 0; }
    HTEXTURE Texture_Load(const char*, std::uint32_t, bool) override { return 0; }
    void Texture_Free(HTEXTURE) override {}
    int Texture_GetWidth(HTEXTURE, bool) override { return 0; }
    int Texture_GetHeight(HTEXTURE, bool) override { return 0; }
    std::uint32_t* Texture_Lock(HTEXTURE, bool, int, int, int, int) override { return nullptr; }
    void Texture_Unlock(HTEXTURE) override {}
};
