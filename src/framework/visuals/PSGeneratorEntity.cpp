/*
 * Runs the generator on its own DelayedCalls. Start shuffles the points and schedules one Spawn
 * per point plus a call to itself. Update advances those calls, then ReclaimBursts prunes the list
 * of bursts. Spawn creates a ParticleSystemEntity child at the point, gives it to the manager and
 * records it so that it can be killed once finished.
 */
#include "framework/visuals/PSGeneratorEntity.h"

#include <algorithm>
#include <cstdlib>

#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/ParticleSystemEntity.h"

PSGeneratorEntity::PSGeneratorEntity(std::vector<Point> points, std::string particleFile, orbSprite* sprite,
                                     float interval, std::string soundName)
    : particleFile_(std::move(particleFile)),
      sprite_(sprite),
      points_(std::move(points)),
      interval_(interval),
      soundName_(std::move(soundName)) {}

PSGeneratorEntity::~PSGeneratorEntity() = default;

void PSGeneratorEntity::Update(float dt) {
    // The timer runs first: a burst spawned this frame has not fired yet, so IsFinished keeps it.
    timer_.Update(dt);
    ReclaimBursts();
}

void PSGeneratorEntity::Render() {}

void PSGeneratorEntity::Start(float interval) {
    // The C library's generator shuffles, as for every shuffle in the game.
    const std::size_t n = points_.size();
    // Swaps each element from the second on with a random one among 0..i; with 0 or 1 points
    // nothing moves.
    for (std::size_t i = 1; i < n; ++i) {
        std::swap(points_[i], points_[static_cast<std::size_t>(std::rand()) % (i + 1)]);
    }
    for (std::size_t k = 0; k < n; ++k) {
        const Point p = points_[k];
        // Point k bursts k * interval after this call; e.g. 4 points at interval 0.5 burst at 0,
        // 0.5, 1.0 and 1.5, and the next walk starts at 2.0. The point is captured by value, so a
        // later reshuffle does not change it.
        timer_.Schedule(static_cast<float>(k) * interval,
                        [this, p] { Spawn(p.first, p.second, particleFile_, sprite_); });
    }
    if (n > 0 && interval > 0) {
        // The restart reuses the interval it was given, not interval_.
        timer_.Schedule(static_cast<float>(n) * interval, [this, interval] { Start(interval); });
    }
}

void PSGeneratorEntity::Spawn(float x, float y, const std::string& particleFile, const orbSprite* sprite) {
    auto* burst = new ParticleSystemEntity;
    burst->Load(particleFile, sprite);
    burst->SetParent(this);
    burst->SetDepth(10.0f);
    burst->SetPosition(x, y);
    if (KorbitFramework::CEntityManager* manager = Manager()) {
        manager->Add(burst);
        // Only bursts the manager owns are tracked, so ReclaimBursts sees only those.
        bursts_.push_back(burst);
    } else {
        delete burst;  // nobody would ever own it
        return;
    }
    if (!soundName_.empty() && engine_) {
        engine_->PlaySound(soundName_);
    }
}

void PSGeneratorEntity::ReclaimBursts() {
    std::erase_if(bursts_, [this](ParticleSystemEntity* burst) {
        // A burst that is no longer a child has been deleted or taken elsewhere: not ours to touch.
        if (std::find(children_.begin(), children_.end(), burst) == children_.end()) {
            return true;
        }
        if (burst->IsDead()) {
            return true;
        }
        if (burst->IsFinished()) {
            // The burst is killed and dropped from the list together, so it is never killed twice.
            burst->Kill();
            return true;
        }
        return false;
    });
}
