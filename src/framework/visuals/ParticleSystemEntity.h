#pragma once
// A particle burst that starts by itself: its first update fires the system, later updates advance it
// only while the entity is visible (a hidden burst freezes), and each draw moves the emitter to the
// entity's absolute position first. The sparkles of PSGeneratorEntity are made of these.
//
// Ownership: the entity owns its system and its own copy of the sprite the system draws with.

#include <string>

#include "framework/entities/CEntity.h"

class orbParticleSystem;
class orbSprite;

class ParticleSystemEntity : public KorbitFramework::CEntity {
public:
    ParticleSystemEntity() = default;

    // ---- CEntity ------------------------------------------------------------------------------
    ~ParticleSystemEntity() override;
    void Update(float dt) override;
    void Render() override;

    // ---- Its own, after those of CEntity ----------------------------------------------------------
    // Replaces the system by one read from the ".psi" file, drawn with a copy of the sprite (none for
    // null: the system then draws nothing); it fires at the next update. A file that cannot be read
    // gives a system that draws nothing.
    virtual void Load(const std::string& particleFile, const orbSprite* sprite);

    // Fired, its emitter has stopped and no particle is left: nothing more will ever be drawn.
    bool IsFinished() const;
    orbParticleSystem* GetSystem() const { return system_; }

private:
    orbParticleSystem* system_ = nullptr;  // owned
    orbSprite* sprite_ = nullptr;          // owned copy, used by system_
    bool started_ = false;
};
