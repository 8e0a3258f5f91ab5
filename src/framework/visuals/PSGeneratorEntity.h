#pragma once
// Sprinkles particle bursts over a set of points, one point every `interval` seconds in a shuffled
// order, and starts over with a new order once every point has had its burst; each burst may play a
// sound. The bursts are ParticleSystemEntity children of the generator, so they move, fade and die
// with it. A burst that has finished (emitter stopped, no particle left) is killed by the generator,
// so a long-running generator holds only the bursts still on screen.
//
// Ownership: the sprite is the caller's (usually the resource manager's) and must outlive the
// generator; each burst draws with its own copy. The bursts belong to the entity manager.

#include <string>
#include <utility>
#include <vector>

#include "framework/effects/DelayedCalls.h"
#include "framework/entities/CEntity.h"

class orbSprite;
class ParticleSystemEntity;

class PSGeneratorEntity : public KorbitFramework::CEntity {
public:
    using Point = std::pair<float, float>;  // x, y relative to the generator

    PSGeneratorEntity(std::vector<Point> points, std::string particleFile, orbSprite* sprite, float interval,
                      std::string soundName);

    // ---- CEntity ------------------------------------------------------------------------------
    ~PSGeneratorEntity() override;
    void Update(float dt) override;  // runs the scheduled bursts, then reclaims finished ones
    void Render() override;          // nothing: the bursts draw themselves

    void Start() { Start(interval_); }
    // Schedules one walk over the points in a new random order, `interval` seconds apart, and the
    // next walk after the last point. A walk without points, or with an interval that is not
    // positive, runs once and does not repeat (it would never let the frame end).
    void Start(float interval);
    // One burst at (x, y) relative to the generator.
    void Spawn(float x, float y, const std::string& particleFile, const orbSprite* sprite);

    const std::vector<Point>& GetPoints() const { return points_; }
    std::size_t GetLiveBursts() const { return bursts_.size(); }

private:
    // Kills the bursts that have finished and forgets those that are no longer children.
    void ReclaimBursts();

    KorbitFramework::DelayedCalls timer_;  // this generator's scheduled calls; updated by it
    std::string particleFile_;
    orbSprite* sprite_;  // not owned
    std::vector<Point> points_;
    float interval_;
    std::string soundName_;
    std::vector<ParticleSystemEntity*> bursts_;  // spawned and not yet killed; children of this
};
