#pragma once
// An entity that runs one particle system at its absolute position: firing can wait a delay (the
// burst then starts wherever the entity is by then), moving the entity moves the emitter (with or
// without the live particles), and scaling it scales the particles.
//
// Ownership: the entity owns its system; the system's sprite is the resource manager's.

#include <string>

#include "framework/entities/CEntity.h"

class orbParticleSystem;

namespace KorbitFramework {

class CParticleEntity : public CEntity {
public:
    CParticleEntity() = default;

    // ---- CEntity ------------------------------------------------------------------------------
    ~CParticleEntity() override;
    void Update(float dt) override;  // advances the system, then fires once the delay has passed
    void Render() override;
    void OnPositionChanged() override;  // the emitter follows the entity
    void OnScaleChanged() override;     // the particles take the larger absolute scale

    // Replaces the system by one read from the ".psi" file, drawn with the resource sprite of that
    // name. A file that cannot be read gives a system that draws nothing.
    void Load(const std::string& particleFile, const std::string& spriteName);
    // Fires after `delay` seconds (at once for 0) at the entity's absolute position. With
    // moveParticles, later moves of the entity carry the live particles along.
    void Fire(float delay, bool moveParticles);

    orbParticleSystem* GetSystem() const { return system_; }

private:
    orbParticleSystem* system_ = nullptr;  // owned
    float elapsed_ = 0;
    float startDelay_ = 0;
    bool moveParticles_ = false;
};

}  // namespace KorbitFramework
