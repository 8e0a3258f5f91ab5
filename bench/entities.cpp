// Update and render cost of a tree of 2,000 entities on the headless engine: a few screens, each
// holding groups of entities animated by looping key-frame effectors. Prints, last:
//   entities n=<count> update_ns_per_entity=<x> render_ns_per_entity=<y>
// Goal: update + render of the whole tree well under 0.5 ms a frame. The entities here draw nothing
// themselves: this measures the framework's walk (updates, effectors, sorting, the render loop).

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/Orb.h"
#include "engine/backend/Platform.h"
#include "framework/CAnimationEffector.h"
#include "framework/CEngine.h"
#include "framework/CEntityManager.h"
#include "framework/CScreenEntity.h"

using namespace KorbitFramework;

namespace {

class BenchEngine : public CEngine {
public:
    explicit BenchEngine(ORB* orb) {
        SetOrb(orb);
        SetEntityManager(std::make_unique<CEntityManager>());
    }
};

constexpr int kScreens = 4;
constexpr int kGroupsPerScreen = 40;
constexpr int kTarget = 2000;
constexpr int kFrames = 2000;
constexpr float kDt = 1.0f / 300;

// One screen's groups: a parent with children, half of them animated by a looping effector.
int BuildScreen(CEntityManager& manager, int index, int budget) {
    auto* screen = new CScreenEntity("Screen" + std::to_string(index));
    screen->SetLayer(static_cast<float>(index + 1));
    manager.Add(screen);
    manager.PushScreen(screen);
    int made = 1;
    for (int g = 0; g < kGroupsPerScreen && made < budget; ++g) {
        auto* group = new CEntity;
        group->SetParent(screen);
        group->SetDepth(static_cast<float>(g));
        manager.Add(group);
        ++made;
        for (int i = 0; made < budget && i < 9; ++i) {
            auto* item = new CEntity;
            item->SetParent(group);
            item->SetPosition(static_cast<float>(i * 10), static_cast<float>(g * 10));
            item->SetDepth(static_cast<float>(i) * 0.1f);
            manager.Add(item);
            ++made;
            if (i % 2 == 0 && made < budget) {
                auto* effector = new CAnimationEffector;
                effector->SetParent(item);
                effector->mode = CAnimationEffector::kLoop;
                effector->AddKey(1, 0, static_cast<float>(i * 10));
                effector->AddKey(1, 0.5f, static_cast<float>(i * 10 + 30));
                effector->AddKey(4, 0, 1);
                effector->AddKey(4, 0.5f, 0.5f);
                effector->AddKey(5, 0.25f, 1.2f);
                effector->Start();
                manager.Add(effector);
                ++made;
            }
        }
    }
    return made;
}

}  // namespace

int main() {
    orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
    ORB* orb = orbCreate(ORB_VERSION);
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_USESOUND, false);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    if (!orb->System_Initiate()) {
        std::fprintf(stderr, "engine: %s\n", orb->System_GetErrorMessage());
        return 1;
    }
    BenchEngine engine(orb);
    CEntityManager& manager = *engine.GetEntityManager();

    int count = 0;
    for (int s = 0; s < kScreens; ++s) {
        count += BuildScreen(manager, s, (kTarget - count) / (kScreens - s));
    }
    manager.Update(kDt);  // admission
    orb->Gfx_BeginScene(0);
    manager.Render();  // first sort
    orb->Gfx_EndScene();

    using Clock = std::chrono::steady_clock;
    Clock::duration update{}, render{};
    for (int f = 0; f < kFrames; ++f) {
        // Only the framework's share is timed: the engine's own begin, clear and end stay outside.
        const auto t0 = Clock::now();
        manager.Update(kDt);
        const auto t1 = Clock::now();
        orb->Gfx_BeginScene(0);
        orb->Gfx_Clear(0xFF000000);
        const auto t2 = Clock::now();
        manager.Render();
        const auto t3 = Clock::now();
        orb->Gfx_EndScene();
        update += t1 - t0;
        render += t3 - t2;
    }
    const auto perEntity = [&](Clock::duration d) {
        return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count()) / kFrames / count;
    };
    std::printf(
        "frame_us=%.1f\n",
        static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(update + render).count()) / kFrames);
    std::printf("entities n=%d update_ns_per_entity=%.1f render_ns_per_entity=%.1f\n", count, perEntity(update),
                perEntity(render));
    return 0;
}
