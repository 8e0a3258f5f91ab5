// libFuzzer target: the ".psi" particle block, then a particle system run from it for a few frames
// through the headless engine (corrupt numbers must not hang, overflow or crash the update and draw).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/backend/Platform.h"
#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"

namespace {

ORB* Engine() {
    static ORB* orb = [] {
        orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
        ORB* e = orbCreate(ORB_VERSION);
        e->System_SetState(ORB_WINDOWED, true);
        e->System_SetState(ORB_SHOWSPLASH, false);
        e->System_SetState(ORB_USESOUND, false);
        e->System_Initiate();
        return e;
    }();
    return orb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orbParticleSystemInfo info;
    if (!ParseParticleInfo(data, size, info)) {
        return 0;
    }
    ORB* orb = Engine();
    static orbSprite sprite(orb->Texture_Create(16, 16), 0, 0, 16, 16);
    info.sprite = &sprite;
    orb->Random_Seed(7);
    orbParticleSystem ps(info);
    ps.TrackBoundingBox(true);
    ps.FireAt(400, 300);
    for (int frame = 0; frame < 8; ++frame) {
        ps.Update(frame == 4 ? 0.5f : 1 / 60.0f);
        ps.MoveTo(400.0f + frame * 40.0f, 300, frame % 2 == 1);
        if (ps.GetParticlesAlive() > MAX_PARTICLES) {
            __builtin_trap();
        }
    }
    if (orb->Gfx_BeginScene()) {
        ps.Render();
        orb->Gfx_EndScene();
    }
    // The headless device keeps every batch it is given; drop them between inputs.
    if (auto* device = dynamic_cast<orb::backend::HeadlessDevice*>(EngineControl::GraphicsDevice())) {
        device->ClearBatches();
    }
    return 0;
}
