#pragma once
// Draws the play field's free particle systems (trails of objects on their way somewhere) at depth 500
// under the play field, in the order they were added.
//
// Ownership: the entity manager owns the layer (a child of the play field); the systems stay whoever's
// added them, who removes them before destroying them.

#include <vector>

#include "framework/entities/CEntity.h"

class orbParticleSystem;

class PSLayer : public KorbitFramework::CEntity {
public:
    static constexpr float kDepth = 500.0f;

    PSLayer();

    // ---- CEntity ------------------------------------------------------------------------------
    ~PSLayer() override;
    void Render() override;

    // ---- Its own ------------------------------------------------------------------------------------
    void Add(orbParticleSystem* system);
    void Remove(orbParticleSystem* system);
    const std::vector<orbParticleSystem*>& GetSystems() const { return systems_; }

private:
    std::vector<orbParticleSystem*> systems_;  // not owned
};
