#pragma once
// The demo's second layer: the engine's helper classes at work over the harbour water. Text in three
// baked fonts and several alignments, an animated beacon whose frames wrap over two rows of its image,
// a boat lantern that trails embers and a firework that bursts where the player clicks (and now and
// then on its own). Everything it creates it frees in its destructor, before the engine goes.

#include <memory>

#include "engine/Orb.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbFont.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"

namespace demo {

class HelperScene {
public:
    // glow: a soft white disc texture (owned by the caller) for the particles.
    HelperScene(ORB* orb, HTEXTURE glow);
    ~HelperScene();
    HelperScene(const HelperScene&) = delete;
    HelperScene& operator=(const HelperScene&) = delete;

    void Update(float dt, bool clicked, float mouseX, float mouseY);
    void Render();

private:
    void DrawText();

    ORB* orb_;
    float time_ = 0;
    float nextFirework_ = 1.0f;
    std::unique_ptr<CTextFont> title_, mono_;
    std::unique_ptr<orbFont> story_;
    HTEXTURE beaconTex_ = 0;
    std::unique_ptr<orbAnimation> beacon_;
    std::unique_ptr<orbSprite> ember_, star_;
    std::unique_ptr<orbParticleSystem> lantern_, firework_;
};

}  // namespace demo
