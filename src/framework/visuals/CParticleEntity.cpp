/*
 * Wraps one owned particle system. Load replaces it, and Fire either starts a burst at once or
 * arms a delay that Update counts down. Position and scale changes are passed to the system before
 * the base entity receives them.
 */
#include "framework/visuals/CParticleEntity.h"

#include "engine/helpers/orbParticleSystem.h"
#include "framework/core/ResourceLookup.h"

namespace KorbitFramework {

CParticleEntity::~CParticleEntity() {
    delete system_;
}

void CParticleEntity::Update(float dt) {
    if (!system_) {
        return;
    }
    system_->Update(dt);
    // A nonzero startDelay_ marks a burst waiting to fire. Fire(0.5) with dt 0.2 fires on the
    // third update, at elapsed 0.6.
    if (startDelay_ != 0) {
        elapsed_ += dt;
        if (elapsed_ >= startDelay_) {
            system_->FireAt(GetAbsX(), GetAbsY());
            startDelay_ = 0;
            elapsed_ = 0;
        }
    }
}

void CParticleEntity::Render() {
    if (system_) {
        system_->Render();
    }
}

void CParticleEntity::OnPositionChanged() {
    if (system_) {
        system_->MoveTo(GetAbsX(), GetAbsY(), moveParticles_);
    }
    CEntity::OnPositionChanged();
}

void CParticleEntity::OnScaleChanged() {
    if (system_) {
        system_->SetScale(GetMaxAbsScale());
    }
    CEntity::OnScaleChanged();
}

void CParticleEntity::Load(const std::string& particleFile, const std::string& spriteName) {
    delete system_;
    system_ = new orbParticleSystem(particleFile.c_str(), LookupSprite(engine_, spriteName));
}

void CParticleEntity::Fire(float delay, bool moveParticles) {
    startDelay_ = delay;
    moveParticles_ = moveParticles;
    elapsed_ = 0;
    // With no system loaded, a zero-delay fire is lost, and a later Load does not fire it.
    if (delay == 0 && system_) {
        system_->FireAt(GetAbsX(), GetAbsY());
    }
}

}  // namespace KorbitFramework
