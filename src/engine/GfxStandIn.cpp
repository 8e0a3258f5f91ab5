// TEMPORARY: see GfxStandIn.h.
#include "engine/GfxStandIn.h"

#include "engine/OrbImpl.h"

namespace orb::backend {
// Both device factories return null, so no device is created on either path.
std::unique_ptr<IGraphicsDevice> MakeGlDevice() { return nullptr; }
std::unique_ptr<IGraphicsDevice> MakeHeadlessDevice() { return nullptr; }
}  // namespace orb::backend

bool ORB_Impl::GfxInit() {
    // Init always succeeds after making an empty GfxState, and GfxDone just destroys it.
    gfx_ = std::make_unique<orb::GfxState>();
    return true;
}
void ORB_Impl::GfxDone() { gfx_.reset(); }
// Restore succeeds unless a restore callback is installed, in which case the callback's answer is
// returned.
bool ORB_Impl::GfxRestore() { return gfxRestoreFunc_ ? gfxRestoreFunc_() : true; }
void ORB_Impl::GfxApplyFilter() {}
void ORB_Impl::GfxApplyClamp() {}
// Snapshots, frame reads and the device query fail or return null, so the matching EngineControl
// calls answer false or null.
bool ORB_Impl::GfxSnapshot(const char*) { return false; }
bool ORB_Impl::GfxReadFrame(std::vector<std::uint32_t>&, int&, int&) { return false; }
orb::backend::IGraphicsDevice* ORB_Impl::GfxDevice() { return nullptr; }

// Gfx_BeginScene always returns false and every drawing call does nothing.
bool ORB_Impl::Gfx_BeginScene(HTARGET) { return false; }
void ORB_Impl::Gfx_EndScene() {}
void ORB_Impl::Gfx_Clear(std::uint32_t) {}
void ORB_Impl::Gfx_RenderLine(float, float, float, float, std::uint32_t, float) {}
void ORB_Impl::Gfx_RenderTriple(const orbTriple*) {}
void ORB_Impl::Gfx_RenderQuad(const orbQuad*) {}
orbVertex* ORB_Impl::Gfx_StartBatch(int, HTEXTURE, HTEXTURE, int, int* max_prim) {
    // max_prim is set to 0 when given, so a caller's batch loop writes no vertices.
    if (max_prim) *max_prim = 0;
    return nullptr;
}
void ORB_Impl::Gfx_FinishBatch(int) {}
void ORB_Impl::Gfx_SetClipping(int, int, int, int) {}
void ORB_Impl::Gfx_SetTransform(float, float, float, float, float, float, float) {}
// Creation and load calls return handle 0, and size queries return 0.
HTARGET ORB_Impl::Target_Create(int, int, bool) { return 0; }
void ORB_Impl::Target_Free(HTARGET) {}
HTEXTURE ORB_Impl::Target_GetTexture(HTARGET) { return 0; }
HTEXTURE ORB_Impl::Texture_Create(int, int) { return 0; }
HTEXTURE ORB_Impl::Texture_Load(const char*, std::uint32_t, bool) { return 0; }
void ORB_Impl::Texture_Free(HTEXTURE) {}
int ORB_Impl::Texture_GetWidth(HTEXTURE, bool) { return 0; }
int ORB_Impl::Texture_GetHeight(HTEXTURE, bool) { return 0; }
std::uint32_t* ORB_Impl::Texture_Lock(HTEXTURE, bool, int, int, int, int) { return nullptr; }
void ORB_Impl::Texture_Unlock(HTEXTURE) {}
