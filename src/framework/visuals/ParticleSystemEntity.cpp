/*
 * Wraps an owned particle system. Load builds the system and clears started_, the first Update
 * fires it, and later Updates advance it while the entity is visible. Render moves the emitter
 * before drawing. IsFinished combines started_ with the system's stopped age and its count of live
 * particles.
 */
#include "framework/visuals/ParticleSystemEntity.h"

#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"

namespace {
constexpr float kStoppedAge = -2.0f;  // the age a particle system reports once its emitter has stopped
}

ParticleSystemEntity::~ParticleSystemEntity() {
    delete system_;
    delete sprite_;
}

void ParticleSystemEntity::Update(float dt) {
    if (!system_) {
        return;
    }
    if (!started_) {
        started_ = true;
        // The first update fires the system instead of advancing it; that frame's dt is not
        // applied.
        system_->Stop(false);
        system_->Fire();
        return;
    }
    if (IsVisible()) {
        system_->Update(dt);
    }
}

void ParticleSystemEntity::Render() {
    if (!system_) {
        return;
    }
    const float s = GetMaxAbsScale();
    // The absolute position is multiplied by the largest absolute scale; e.g. (100, 50) at scale 2
    // becomes (200, 100).
    system_->MoveTo(GetAbsX() * s, GetAbsY() * s, false);
    if (system_->GetParticlesAlive() > 0) {
        system_->Render();
    }
}

void ParticleSystemEntity::Load(const std::string& particleFile, const orbSprite* sprite) {
    delete system_;
    delete sprite_;
    // The copy is made before the system is built, because the system draws with it.
    sprite_ = sprite ? new orbSprite(*sprite) : nullptr;
    system_ = new orbParticleSystem(particleFile.c_str(), sprite_);
    started_ = false;  // the new system fires at the next update
}

bool ParticleSystemEntity::IsFinished() const {
    // started_ is required, so a system loaded but not yet fired never counts as finished.
    return started_ && system_ && system_->GetAge() == kStoppedAge && system_->GetParticlesAlive() == 0;
}
