#pragma once
// What the hint button shows: a burst of ten petals that opens over the object to find, settles into a
// ring while the flower turns a quarter, and drifts away as it fades (Hint); and the sparkles that dance in
// the water of the full vase (Blick).
//
// Ownership: the entity manager owns both; the petals and the effectors of a burst are children of the
// hint. The hint itself draws nothing.

#include <vector>

#include "framework/entities/CEntity.h"
#include "framework/visuals/SpriteExEntity.h"

class AnimExEntity;
class AnimationEffectorEx;
class SceneObject;
namespace KorbitFramework {
class CAnimationEffector;
}

class Hint : public KorbitFramework::CEntity {
public:
    static constexpr int kPetals = 10;
    static constexpr float kPetalRadius = 40.0f;
    static constexpr float kTwoPi = 6.2831855f;

    // Builds the petals (hidden with the hint) and adds them to the entity manager; the caller adds the hint.
    Hint();
    ~Hint() override;
    void Update(float dt) override;
    void Render() override {}

    // A new burst over the target (scene position, shown at screen scale); the last one stops at once.
    void PointAt(const SceneObject& target);
    // The burst fades within a second (after a pick).
    void FadeAway();

    const std::vector<AnimExEntity*>& GetPetals() const { return petals_; }

private:
    void Track(AnimationEffectorEx* effector);

    std::vector<AnimExEntity*> petals_;  // children
    AnimationEffectorEx* opacity_ = nullptr;
    AnimationEffectorEx* rotation_ = nullptr;
};

// A sparkle in the water of the full vase: it swells and shrinks in a loop, turning, and jumps to a new
// place after each round.
class Blick : public SpriteExEntity {
public:
    // Adds itself and its effector to the entity manager, as a child of the water.
    explicit Blick(KorbitFramework::CEntity* water);
    void Update(float dt) override;

private:
    void Jump();

    float t0_ = 0;
    float elapsed_ = 0;
    float spin_ = 0.1f;  // radians a second
};
