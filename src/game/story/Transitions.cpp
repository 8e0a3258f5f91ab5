/*
 * Builds the carousel moves on the game's shared timer. Each move schedules two calls: one at its
 * start time makes an AnimationEffectorEx on the target from keys computed at that moment, and one
 * at its kill time kills that effector. The two calls share the effector through a heap cell that
 * stays null until the first call has run.
 */
#include "game/story/Transitions.h"

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/CEngine.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/entities/CEntityManager.h"
#include "game/GameManager.h"

using namespace KorbitFramework;

namespace {

struct Key {
    int track;
    float time;
    float value;
};
// The keys are made when the effector starts, so that a fade can begin at the target's alpha of then.
using MakeKeys = std::function<std::vector<Key>(const CEntity&)>;

// The effector is made only when its moment comes, so that clearing the timer leaves nothing behind.
void Schedule(CEntity* target, float start, float killAt, MakeKeys keys) {
    GameManager::Timer& timer = GameManager::Instance().GetTimer();
    // The cell lets the kill call reach an effector that does not exist yet when both calls are
    // scheduled.
    auto effector = std::make_shared<AnimationEffectorEx*>(nullptr);
    timer.Schedule(start, [target, effector, keys = std::move(keys)] {
        auto* e = new AnimationEffectorEx;
        e->SetParent(target);
        for (const Key& key : keys(*target)) {
            e->AddKey(key.track, key.time, key.value);
        }
        e->Start();
        if (CEngine* engine = target->GetEngine(); engine && engine->GetEntityManager()) {
            engine->GetEntityManager()->Add(e);
        }
        *effector = e;
    });
    timer.Schedule(killAt, [effector] {
        if (*effector) {
            (*effector)->Kill();
        }
    });
}

float Slide(CEntity* target, float t, float fromX, float toX, float fromScale, float toScale, float killAfter) {
    Schedule(target, t, t + killAfter, [=](const CEntity&) {
        return std::vector<Key>{{1, 0, fromX}, {2, 0, 320}, {1, 1, toX}, {5, 0, fromScale}, {5, 1, toScale}};
    });
    // Returns halfway to the kill time: SlideFromFar at t = 3 is killed at 7 and returns 5.
    return t + killAfter / 2;
}

constexpr float kFar = 0.3809375f;  // a card's scale off the centre
constexpr float kNear = 0.61f;      // in the centre

}  // namespace

float SlideFromFar(CEntity* target, float t) {
    return Slide(target, t, 1437, 800, kFar, kFar, 4);
}

float SlideToCentre(CEntity* target, float t) {
    return Slide(target, t, 800, 400, kFar, kNear, 2);
}

float SlideFromCentre(CEntity* target, float t) {
    return Slide(target, t, 400, 0, kNear, kFar, 4);
}

float SlideAway(CEntity* target, float t) {
    return Slide(target, t, 0, -400, kFar, kFar, 4);
}

float TimedFadeIn(CEntity* target, float t, float d) {
    // With t = 2 and d = 0.5 the fade runs from 2 to 2.5, the effector is killed at 3, and 2.5 is
    // returned.
    Schedule(target, t, t + 2 * d, [d](const CEntity&) { return std::vector<Key>{{4, 0, 0}, {4, d, 1}}; });
    return t + d;
}

float TimedFadeOut(CEntity* target, float t, float d) {
    // The start alpha is read when the effector is made, not when the fade is scheduled.
    Schedule(target, t, t + 2 * d, [d](const CEntity& e) { return std::vector<Key>{{4, 0, e.GetAlpha()}, {4, d, 0}}; });
    return t + d;
}
