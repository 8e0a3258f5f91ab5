/*
 * Holds particle systems it does not own and renders them in the order added; Add ignores null and
 * Remove erases every copy of a pointer.
 */
#include "game/play/PSLayer.h"

#include <algorithm>

#include "engine/helpers/orbParticleSystem.h"

PSLayer::PSLayer() {
    depth_ = kDepth;
}

PSLayer::~PSLayer() = default;

void PSLayer::Render() {
    for (orbParticleSystem* system : systems_) {
        system->Render();
    }
}

void PSLayer::Add(orbParticleSystem* system) {
    if (system) {
        systems_.push_back(system);
    }
}

void PSLayer::Remove(orbParticleSystem* system) {
    std::erase(systems_, system);
}
