/*
 * Runs a fixed-capacity particle emitter. Fire starts its clock; Update ages and moves the live
 * particles, then emits new ones at info.emission per second; Render draws them all with one
 * shared sprite. Live particles occupy particles_[0, alive_), and removal moves the last one into
 * the hole, so order is not kept. New particles are spread along the path from prevX_/prevY_ to
 * the current position. age_ holds the state: -2 stopped, -1 running without end, 0 or more the
 * time since Fire.
 */
#include "engine/helpers/orbParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/helpers/ResourceFile.h"
#include "engine/helpers/orbSprite.h"

namespace {

// The engine's fast inverse square root (one refinement step).
float InvSqrt(float v) {
    const float half = 0.4999f * v;
    const std::uint32_t i = 0x5F3759DFu - (std::bit_cast<std::uint32_t>(v) >> 1);
    const float y = std::bit_cast<float>(i);
    return y * (1.5f - half * y * y);
}

// A colour channel 0..1 as a byte; values a step past either end (from the per-frame deltas) clamp.
std::uint32_t ToByte(float v) {
    // NaN and negative products give 0: 1.02 rounds to 260 and clamps to 255.
    const float b = std::round(v * 255.0f);
    if (!(b > 0.0f)) {
        return 0;
    }
    return b >= 255.0f ? 255u : static_cast<std::uint32_t>(b);
}

}  // namespace

orbParticleSystem::orbParticleSystem(const char* filename, orbSprite* sprite) : orb_(orbCreate(ORB_VERSION)) {
    box_.Clear();
    // The sprite is attached only when the file parsed.
    if (ParseResourceFile(orb_, filename, "Particle system",
                          [this](const char* data, std::size_t size) { return ParseParticleInfo(data, size, info); })) {
        info.sprite = sprite;
    }
}

orbParticleSystem::orbParticleSystem(const orbParticleSystemInfo& parameters)
    : info(parameters), orb_(orbCreate(ORB_VERSION)) {
    box_.Clear();
}

orbParticleSystem::orbParticleSystem(const orbParticleSystem& other) : orb_(orbCreate(ORB_VERSION)) {
    *this = other;
}

// Copies everything but the engine reference, which each system holds for itself.
orbParticleSystem& orbParticleSystem::operator=(const orbParticleSystem& other) {
    if (this == &other) {
        return *this;
    }
    info = other.info;
    age_ = other.age_;
    emissionResidue_ = other.emissionResidue_;
    prevX_ = other.prevX_;
    prevY_ = other.prevY_;
    x_ = other.x_;
    y_ = other.y_;
    tx_ = other.tx_;
    ty_ = other.ty_;
    scale_ = other.scale_;
    alive_ = other.alive_;
    box_ = other.box_;
    trackBox_ = other.trackBox_;
    // Only live particles are copied; slots past alive_ keep this object's old contents.
    std::copy_n(other.particles_.begin(), other.alive_, particles_.begin());
    return *this;
}

orbParticleSystem::~orbParticleSystem() {
    orb_->Release();
}

void orbParticleSystem::Fire() {
    // A lifetime of -1 makes the emitter run until stopped.
    age_ = info.lifetime == -1.0f ? -1.0f : 0.0f;
}

void orbParticleSystem::FireAt(float x, float y) {
    // Stops without killing particles, so MoveTo sees age -2 and the first emission comes at the
    // new point only.
    Stop(false);
    MoveTo(x, y, false);
    Fire();
}

void orbParticleSystem::Stop(bool killParticles) {
    age_ = -2.0f;
    if (killParticles) {
        alive_ = 0;
        box_.Clear();
    }
}

void orbParticleSystem::MoveTo(float x, float y, bool moveParticles) {
    if (moveParticles) {
        const float dx = x - x_;
        const float dy = y - y_;
        // Live particles and the previous position shift together, so the spawn path keeps its
        // shape; the bounding box is not shifted.
        for (int i = 0; i < alive_; ++i) {
            particles_[i].x += dx;
            particles_[i].y += dy;
        }
        prevX_ += dx;
        prevY_ += dy;
    } else if (age_ == -2.0f) {
        // A stopped emitter must not spray along the jump when it fires next.
        prevX_ = x;
        prevY_ = y;
    } else {
        // A running emitter spawns along the segment it has just moved on in the next Update.
        prevX_ = x_;
        prevY_ = y_;
    }
    x_ = x;
    y_ = y;
}

void orbParticleSystem::Update(float deltaTime) {
    if (age_ >= 0) {
        age_ += deltaTime;
        // Ending only stops emission; live particles play out their own ages.
        if (age_ >= info.lifetime) {
            age_ = -2.0f;
        }
    }
    // The box is rebuilt each Update from survivors and new particles.
    if (trackBox_) {
        box_.Clear();
    }

    for (int i = 0; i < alive_;) {
        orbParticle& p = particles_[i];
        p.age += deltaTime;
        if (p.age >= p.terminalAge) {
            p = particles_[--alive_];  // the last one fills the hole and is processed next
            continue;
        }
        // Radial acceleration acts along the emitter-to-particle direction, and tangential
        // acceleration perpendicular to it.
        float dx = p.x - x_;
        float dy = p.y - y_;
        const float inv = InvSqrt(dx * dx + dy * dy);
        dx *= inv;
        dy *= inv;
        const float ax = dx * p.radialAccel - dy * p.tangentialAccel;
        const float ay = dy * p.radialAccel + dx * p.tangentialAccel;
        p.vx += ax * deltaTime;
        // Gravity acts on y only; velocity, then position, are stepped with this deltaTime.
        p.vy += (ay + p.gravity) * deltaTime;
        p.x += p.vx * deltaTime;
        p.y += p.vy * deltaTime;
        p.spin += p.spinDelta * deltaTime;
        p.size += p.sizeDelta * deltaTime;
        p.color.r += p.colorDelta.r * deltaTime;
        p.color.g += p.colorDelta.g * deltaTime;
        p.color.b += p.colorDelta.b * deltaTime;
        p.color.a += p.colorDelta.a * deltaTime;
        if (trackBox_) {
            box_.Encapsulate(p.x, p.y);
        }
        ++i;
    }

    // The residue carries the rounding over: at 30 per second and steps of 0.05, 1.5 rounds to 2
    // and leaves -0.5, and the next 1.5 - 0.5 gives 1, so three over 0.1 seconds.
    if (age_ != -2.0f) {
        float needed = static_cast<float>(info.emission) * deltaTime + emissionResidue_;
        if (!std::isfinite(needed)) {
            needed = 0;
        }
        const float created = std::round(needed);
        emissionResidue_ = needed - created;
        // Negative counts become 0; Emit also stops at MAX_PARTICLES.
        Emit(static_cast<int>(std::clamp(created, 0.0f, static_cast<float>(MAX_PARTICLES))));
    }
    // Each later emission path covers only movement made after this Update.
    prevX_ = x_;
    prevY_ = y_;
}

void orbParticleSystem::Emit(int count) {
    const float pi = std::numbers::pi_v<float>;
    for (int n = 0; n < count && alive_ < MAX_PARTICLES; ++n) {
        orbParticle& p = particles_[alive_++];
        p.age = 0;
        // The deltas below divide by this age, so size, spin and colour reach their end values as
        // the particle dies.
        p.terminalAge = orb_->Random_Float(info.particleLifeMin, info.particleLifeMax);

        const float t = orb_->Random_Float(0, 1);
        // A uniform t places the particle on the movement segment, then jitter of up to 2 is added
        // on each axis.
        p.x = prevX_ + (x_ - prevX_) * t;
        p.y = prevY_ + (y_ - prevY_) * t;
        p.x += orb_->Random_Float(-2.0f, 2.0f);
        p.y += orb_->Random_Float(-2.0f, 2.0f);

        // The -pi/2 offset makes direction 0 give vx 0 and vy -speed; the spread is centred on the
        // direction.
        float angle = info.direction - pi / 2 + orb_->Random_Float(0, info.spread) - info.spread / 2.0f;
        if (info.relative) {
            // The two pi/2 terms cancel, so with relative set direction 0 points back toward the
            // previous position.
            angle += std::atan2(prevY_ - y_, prevX_ - x_) + pi / 2;
        }
        const float speed = orb_->Random_Float(info.speedMin, info.speedMax);
        p.vx = std::cos(angle) * speed;
        p.vy = std::sin(angle) * speed;

        p.gravity = orb_->Random_Float(info.gravityMin, info.gravityMax);
        p.radialAccel = orb_->Random_Float(info.radialAccelMin, info.radialAccelMax);
        p.tangentialAccel = orb_->Random_Float(info.tangentialAccelMin, info.tangentialAccelMax);

        // The start lies between sizeStart and sizeVar of the way to sizeEnd: with 1, 3 and 0.5 it
        // lies in [1, 2], and sizeDelta brings it to 3.
        p.size = orb_->Random_Float(info.sizeStart, info.sizeStart + (info.sizeEnd - info.sizeStart) * info.sizeVar);
        p.sizeDelta = (info.sizeEnd - p.size) / p.terminalAge;
        p.spin = orb_->Random_Float(info.spinStart, info.spinStart + (info.spinEnd - info.spinStart) * info.spinVar);
        p.spinDelta = (info.spinEnd - p.spin) / p.terminalAge;

        const orbColorRGB& c0 = info.colorStart;
        const orbColorRGB& c1 = info.colorEnd;
        p.color.r = orb_->Random_Float(c0.r, c0.r + (c1.r - c0.r) * info.colorVar);
        p.color.g = orb_->Random_Float(c0.g, c0.g + (c1.g - c0.g) * info.colorVar);
        p.color.b = orb_->Random_Float(c0.b, c0.b + (c1.b - c0.b) * info.colorVar);
        // Alpha has its own variation, alphaVar.
        p.color.a = orb_->Random_Float(c0.a, c0.a + (c1.a - c0.a) * info.alphaVar);
        p.colorDelta.r = (c1.r - p.color.r) / p.terminalAge;
        p.colorDelta.g = (c1.g - p.color.g) / p.terminalAge;
        p.colorDelta.b = (c1.b - p.color.b) / p.terminalAge;
        p.colorDelta.a = (c1.a - p.color.a) / p.terminalAge;

        if (trackBox_) {
            box_.Encapsulate(p.x, p.y);
        }
    }
}

void orbParticleSystem::Render() {
    orbSprite* sprite = info.sprite;
    if (!sprite) {
        return;
    }
    const std::uint32_t spriteColor = sprite->GetColor();
    // A negative colorStart.r keeps the sprite's RGB and takes only alpha from each particle.
    const bool keepSpriteColor = info.colorStart.r < 0;
    for (int i = 0; i < alive_; ++i) {
        const orbParticle& p = particles_[i];
        const std::uint32_t alpha = ToByte(p.color.a) << 24;
        if (keepSpriteColor) {
            sprite->SetColor((spriteColor & 0x00FFFFFF) | alpha);
        } else {
            sprite->SetColor(alpha | (ToByte(p.color.r) << 16) | (ToByte(p.color.g) << 8) | ToByte(p.color.b));
        }
        // The rotation is spin times age; position and size are scaled, then offset by tx_, ty_.
        sprite->RenderEx(p.x * scale_ + tx_, p.y * scale_ + ty_, p.spin * p.age, p.size * scale_);
    }
    // The sprite's own colour is restored after drawing.
    sprite->SetColor(spriteColor);
}

orbRect orbParticleSystem::GetBoundingBox() const {
    orbRect rect = box_;
    // The box is kept in unscaled particle space and is scaled here without the tx_, ty_ offset.
    if (!rect.IsClean()) {
        rect.Set(box_.x1 * scale_, box_.y1 * scale_, box_.x2 * scale_, box_.y2 * scale_);
    }
    return rect;
}
