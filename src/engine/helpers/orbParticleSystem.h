#pragma once
// Emits, moves and draws up to 500 sprite particles from a parameter block (usually a ".psi" file).
// The sprite is not owned: it belongs to whoever passed it (the resource manager or an entity's copy)
// and must outlive the system. All particles share it and are drawn in one batch.

#include <array>

#include "engine/Orb.h"
#include "engine/helpers/orbParticleSystemInfo.h"
#include "engine/helpers/orbRect.h"

constexpr int MAX_PARTICLES = 500;

struct orbParticle {
    float x = 0, y = 0;
    float vx = 0, vy = 0;
    float gravity = 0;
    float radialAccel = 0;
    float tangentialAccel = 0;
    float spin = 0, spinDelta = 0;
    float size = 0, sizeDelta = 0;
    orbColorRGB color, colorDelta;
    float age = 0, terminalAge = 0;
};

class orbParticleSystem {
public:
    // Reads the block from the file and draws with the sprite. A missing or short file leaves an empty
    // system that emits and draws nothing.
    orbParticleSystem(const char* filename, orbSprite* sprite);
    explicit orbParticleSystem(const orbParticleSystemInfo& parameters);
    orbParticleSystem(const orbParticleSystem& other);
    orbParticleSystem& operator=(const orbParticleSystem& other);
    ~orbParticleSystem();

    void Render();
    void FireAt(float x, float y);
    void Fire();
    // Stops emitting; with killParticles the live particles vanish too, else they finish their lives.
    void Stop(bool killParticles = false);
    void Update(float deltaTime);
    // Moves the emitter; with moveParticles the live particles move along. A running emitter spreads the
    // next frame's new particles along the path it jumped.
    void MoveTo(float x, float y, bool moveParticles = false);
    void Transpose(float x, float y) {
        tx_ = x;
        ty_ = y;
    }
    void SetScale(float scale) { scale_ = scale; }
    void TrackBoundingBox(bool track) { trackBox_ = track; }

    int GetParticlesAlive() const { return alive_; }
    float GetAge() const { return age_; }
    void GetPosition(float* x, float* y) const {
        *x = x_;
        *y = y_;
    }
    void GetTransposition(float* x, float* y) const {
        *x = tx_;
        *y = ty_;
    }
    float GetScale() const { return scale_; }
    orbRect GetBoundingBox() const;  // of the particle locations, times the draw scale

    orbParticleSystemInfo info;

private:
    void Emit(int count);

    ORB* orb_ = nullptr;  // own engine reference
    float age_ = -2.0f;   // -2 stopped, -1 running endlessly, >= 0 running for info.lifetime
    float emissionResidue_ = 0;
    float prevX_ = 0, prevY_ = 0;
    float x_ = 0, y_ = 0;
    float tx_ = 0, ty_ = 0;
    float scale_ = 1.0f;
    int alive_ = 0;
    orbRect box_;
    bool trackBox_ = false;
    std::array<orbParticle, MAX_PARTICLES> particles_;
};
