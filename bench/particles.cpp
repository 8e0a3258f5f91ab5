// Particles benchmark: 20 particle systems of 500 live particles each (10,000 particles), updated and
// drawn every frame through the engine's helper classes.
//   particles            headless backend: CPU time of update + render per frame, per particle
//   particles --sdl      first the SDL backend in a window (frames per second, unlimited frame rate),
//                        then the headless run
// The last line is always "particles systems=20 ns_per_particle=<x>" (headless, update + render).
// Run the --sdl form under Xvfb: xvfb-run -s "-screen 0 1024x768x24" build/bench/particles --sdl

#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/backend/Platform.h"
#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"

namespace {

// Each system is expected to hold MAX_PARTICLES live particles; Start checks that, and
// NsPerParticle divides by kSystems * MAX_PARTICLES.
constexpr int kSystems = 20;
// Every update steps by this fixed time, whatever the real frame time, so both runs move the
// particles the same way.
constexpr float kDt = 1 / 60.0f;

// Process CPU time on all threads, so time spent waiting, for example on a display, is not counted
// in the figures.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Used only by the SDL run, to bound it to kSdlSeconds and to work out its frames per second.
double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Embers that live long enough for every system to stay at its 500-particle limit.
orbParticleSystemInfo Embers(orbSprite* sprite) {
    // Particles live 2 to 3 seconds. Start then runs 120 steps of 1/60 s, two seconds of emission,
    // and fails if any system is below its limit, so these values must keep every system full.
    orbParticleSystemInfo info;
    info.sprite = sprite;
    info.emission = 1000;
    info.lifetime = -1;
    info.particleLifeMin = 2.0f;
    info.particleLifeMax = 3.0f;
    info.spread = 1.2f;
    info.speedMin = 20;
    info.speedMax = 60;
    info.gravityMin = -10;
    info.gravityMax = 10;
    info.radialAccelMin = -5;
    info.radialAccelMax = 5;
    info.tangentialAccelMin = -5;
    info.tangentialAccelMax = 5;
    info.sizeStart = 0.5f;
    info.sizeEnd = 0.1f;
    info.spinStart = 1;
    info.spinEnd = 3;
    info.colorStart = {1, 0.8f, 0.4f, 1};
    info.colorEnd = {0.6f, 0.2f, 0.2f, 0};
    info.colorVar = 0.3f;
    return info;
}

// Shared by both runs. updateCpu and renderCpu add up CPU seconds over measured frames, and frames
// counts only rendered frames.
struct Scene {
    ORB* orb = nullptr;
    HTEXTURE tex = 0;
    std::unique_ptr<orbSprite> sprite;
    std::vector<std::unique_ptr<orbParticleSystem>> systems;
    float time = 0;
    double updateCpu = 0, renderCpu = 0;
    long frames = 0;

    // Call this only after System_Initiate has succeeded, since it creates a texture through the
    // engine.
    bool Start(ORB* engine) {
        orb = engine;
        tex = orb->Texture_Create(32, 32);
        sprite = std::make_unique<orbSprite>(tex, 0, 0, 32, 32);
        sprite->SetHotSpot(16, 16);
        sprite->SetBlendMode(BLEND_COLORMUL | BLEND_ALPHAADD);
        // A fixed seed gives the same particles on every run, and the same in the SDL and headless
        // runs.
        orb->Random_Seed(2024);
        for (int i = 0; i < kSystems; ++i) {
            systems.push_back(std::make_unique<orbParticleSystem>(Embers(sprite.get())));
            // Emitters are laid out on a 5 by 4 grid. For example, i = 7 lands at x = 80 + 160 * 2
            // = 400 and y = 100 + 130 * 1 = 230.
            systems.back()->FireAt(80.0f + 160.0f * static_cast<float>(i % 5),
                                   100.0f + 130.0f * static_cast<float>(i / 5));
        }
        // Fill every system up to its limit before measuring.
        for (int warm = 0; warm < 120; ++warm) {
            // This warm-up uses the untimed Update, so filling the systems adds nothing to
            // updateCpu.
            Update();
        }
        for (const auto& ps : systems) {
            if (ps->GetParticlesAlive() != MAX_PARTICLES) {
                std::fprintf(stderr, "particles: a system holds %d particles, not %d\n", ps->GetParticlesAlive(),
                             MAX_PARTICLES);
                return false;
            }
        }
        // Start leaves the counters at zero, so every figure covers measured frames only.
        updateCpu = renderCpu = 0;
        frames = 0;
        return true;
    }

    // Each emitter drifts along a sine and cosine path, offset by its index so no two move alike.
    // A step moves it at most 20 * kDt, about 0.33 px, on each axis.
    void Update() {
        time += kDt;
        for (std::size_t i = 0; i < systems.size(); ++i) {
            const float phase = static_cast<float>(i);
            float x, y;
            systems[i]->GetPosition(&x, &y);
            systems[i]->MoveTo(x + 20 * kDt * std::sin(time + phase), y + 20 * kDt * std::cos(time * 0.7f + phase));
            systems[i]->Update(kDt);
        }
    }

    // One measured frame: update, then draw (the scene is opened and closed by the caller).
    void TimedUpdate() {
        const double t0 = CpuSeconds();
        Update();
        updateCpu += CpuSeconds() - t0;
    }
    // frames is counted here and not in TimedUpdate. An SDL frame whose BeginScene fails therefore
    // adds update time but no frame.
    void TimedRender() {
        const double t0 = CpuSeconds();
        for (const auto& ps : systems) {
            ps->Render();
        }
        renderCpu += CpuSeconds() - t0;
        ++frames;
    }

    // The systems and sprite are released before tex is freed, since the sprite was built on it.
    // Stop is safe to call after a failed Start.
    void Stop() {
        systems.clear();
        sprite.reset();
        if (tex) {
            orb->Texture_Free(tex);
        }
    }

    // Seconds are turned into nanoseconds per frame per particle. For example, 0.02 s over 100
    // frames with 10,000 particles gives 0.02e9 / 100 / 10000 = 20 ns.
    double NsPerParticle(double seconds) const {
        return seconds * 1e9 / static_cast<double>(frames) / (kSystems * MAX_PARTICLES);
    }
};

// ---- Headless ----------------------------------------------------------------------------------

double RunHeadless(int frameCount) {
    // The headless platform must be chosen before orbCreate so that the engine starts on it.
    orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
    ORB* orb = orbCreate(ORB_VERSION);
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    orb->System_SetState(ORB_USESOUND, false);
    if (!orb->System_Initiate()) {
        std::fprintf(stderr, "particles: %s\n", orb->System_GetErrorMessage());
        orb->Release();
        return -1;
    }
    // This is null when the device is not a HeadlessDevice; the loop then skips clearing batches.
    auto* device = dynamic_cast<orb::backend::HeadlessDevice*>(EngineControl::GraphicsDevice());
    Scene scene;
    if (!scene.Start(orb)) {
        scene.Stop();
        orb->Release();
        return -1;
    }
    // EndScene's time goes into the render figure, because the final flush of the systems' quads
    // happens there.
    double endSceneCpu = 0;
    for (int f = 0; f < frameCount; ++f) {
        scene.TimedUpdate();
        orb->Gfx_BeginScene();
        scene.TimedRender();
        const double t0 = CpuSeconds();
        orb->Gfx_EndScene();  // the last flush
        endSceneCpu += CpuSeconds() - t0;
        if (device) {
            device->ClearBatches();  // the recording would otherwise grow without end
        }
    }
    scene.renderCpu += endSceneCpu;
    const double update = scene.NsPerParticle(scene.updateCpu);
    const double render = scene.NsPerParticle(scene.renderCpu);
    std::printf("headless: %ld frames, update %.1f ns + render %.1f ns per particle, %.3f ms CPU per frame\n",
                scene.frames, update, render, (scene.updateCpu + scene.renderCpu) * 1e3 / scene.frames);
    scene.Stop();
    orb->Release();
    // Update plus render in nanoseconds per particle. -1 above tells main the run failed.
    return update + render;
}

// ---- SDL ---------------------------------------------------------------------------------------

Scene* g_scene = nullptr;
// The frame and render callbacks take no arguments, so they reach the scene and engine through
// these globals, which RunSdl sets before System_Start.
ORB* g_orb = nullptr;
double g_start = 0;
constexpr double kSdlSeconds = 5.0;

// Returns true once kSdlSeconds of wall time have passed since g_start; RunSdl measures the
// elapsed time as soon as System_Start returns.
bool SdlFrame() {
    g_scene->TimedUpdate();
    return WallSeconds() - g_start >= kSdlSeconds;
}

// The clear and the particles are drawn only when BeginScene succeeds.
bool SdlRender() {
    if (g_orb->Gfx_BeginScene()) {
        g_orb->Gfx_Clear(0xFF1F2A38);
        g_scene->TimedRender();
        g_orb->Gfx_EndScene();
    }
    return false;
}

bool RunSdl() {
    ORB* orb = orbCreate(ORB_VERSION);
    orb->System_SetState(ORB_TITLE, "particles benchmark");
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    orb->System_SetState(ORB_USESOUND, false);
    orb->System_SetState(ORB_HIDEMOUSE, false);
    orb->System_SetState(ORB_DONTSUSPEND, true);
    // With an unlimited frame rate, fps measures the work done rather than a frame cap.
    orb->System_SetState(ORB_FPS, ORBFPS_UNLIMITED);
    orb->System_SetState(ORB_FRAMEFUNC, &SdlFrame);
    orb->System_SetState(ORB_RENDERFUNC, &SdlRender);
    if (!orb->System_Initiate()) {
        std::fprintf(stderr, "particles: %s (the SDL run needs a display)\n", orb->System_GetErrorMessage());
        orb->Release();
        return false;
    }
    Scene scene;
    // The scene is started after System_Initiate, because Start creates the texture.
    const bool ok = scene.Start(orb);
    if (ok) {
        g_scene = &scene;
        g_orb = orb;
        // g_start is taken just before the loop starts, so warm-up is not in the measured seconds.
        g_start = WallSeconds();
        orb->System_Start();
        const double seconds = WallSeconds() - g_start;
        std::printf("sdl: %ld frames in %.2f s, update %.1f ns + render %.1f ns per particle (engine calls only)\n",
                    scene.frames, seconds, scene.NsPerParticle(scene.updateCpu), scene.NsPerParticle(scene.renderCpu));
        std::printf("particles backend=sdl systems=%d fps=%.1f\n", kSystems,
                    static_cast<double>(scene.frames) / seconds);
    }
    // Stop and Shutdown run whether or not Start succeeded.
    scene.Stop();
    orb->System_Shutdown();
    orb->Release();
    return ok;
}

}  // namespace

// "--sdl" is the only argument accepted; any other prints usage and exits with 2.
int main(int argc, char** argv) {
    bool sdl = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sdl") == 0) {
            sdl = true;
        } else {
            std::fprintf(stderr, "usage: particles [--sdl]\n");
            return 2;
        }
    }
    // The SDL run comes first when asked for; the headless run always follows, and its line is
    // printed last.
    if (sdl && !RunSdl()) {
        return 1;
    }
    const double ns = RunHeadless(2000);
    if (ns < 0) {
        return 1;
    }
    std::printf("particles systems=%d ns_per_particle=%.1f\n", kSystems, ns);
    return 0;
}
