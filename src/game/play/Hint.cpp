/*
 * Drives two effect entities with keyed animation effectors. Hint builds its petals once, hidden.
 * Each PointAt kills every effector of the previous burst and then keys a new opacity, a rotation
 * and a flight for each petal; FadeAway adds a one-second fade on top. Blick keys a looping pulse
 * once and moves itself in Update, jumping and reversing its spin after each round. Random values
 * come from the engine's orb and fall back to the low bound when there is none.
 */
#include "game/play/Hint.h"

#include <cmath>
#include <string>

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/AnimExEntity.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

namespace {

ORB* Orb(const CEngine* engine) {
    return engine ? engine->GetOrb() : nullptr;
}
// Without an engine or orb the low bound is returned, so every petal then gets the first
// animation, frame 0 and angle 0.
float RandomFloat(const CEngine* engine, float low, float high) {
    ORB* orb = Orb(engine);
    return orb ? orb->Random_Float(low, high) : low;
}
int RandomInt(const CEngine* engine, int low, int high) {
    ORB* orb = Orb(engine);
    return orb ? orb->Random_Int(low, high) : low;
}

constexpr const char* kPetalNames[] = {ContentNames::Animation("Petal1"), ContentNames::Animation("Petal2"),
                                       ContentNames::Animation("Petal3"), ContentNames::Animation("Petal4"),
                                       ContentNames::Animation("Petal5")};

}  // namespace

// ---- Hint ---------------------------------------------------------------------------------------------------

Hint::Hint() {
    CEntityManager* manager = Manager();
    for (int i = 0; i < kPetals; ++i) {
        auto* petal = new AnimExEntity;
        // RandomInt(1, 5) − 1 gives an index into the five petal names.
        petal->CopyAnimationByName(kPetalNames[RandomInt(engine_, 1, 5) - 1]);
        petal->SetParent(this);
        petal->SetPosition(0, 0);
        petal->SetScale(0);
        petals_.push_back(petal);
        if (manager) {
            manager->Add(petal);
        }
    }
    // Hidden until the first PointAt; scale 0 also keeps the petals invisible once shown, until a
    // burst grows them.
    Hide();
}

Hint::~Hint() = default;

void Hint::Update(float dt) {
    CEntity::Update(dt);
}

// Added to the manager before it starts, like every effector here; the caller sets the parent.
void Hint::Track(AnimationEffectorEx* effector) {
    if (CEntityManager* manager = Manager()) {
        manager->Add(effector);
    }
    effector->Start();
}

void Hint::PointAt(const SceneObject& target) {
    // The last burst stops where it is: its opacity and turn (and a fade after a pick), and every petal's flight.
    opacity_ = rotation_ = nullptr;
    // Only AnimationEffectorEx children are killed, so the petals themselves stay for reuse.
    for (AnimExEntity* petal : petals_) {
        for (CEntity* child : petal->GetChildren()) {
            if (dynamic_cast<AnimationEffectorEx*>(child)) {
                child->Kill();
            }
        }
    }
    for (CEntity* child : GetChildren()) {
        if (dynamic_cast<AnimationEffectorEx*>(child)) {
            child->Kill();
        }
    }
    // Scene coordinates are converted to screen scale; resetting the angle and alpha undoes the
    // previous burst's quarter turn and fade.
    SetPosition(target.GetAbsX() * SceneObject::kSceneToScreen, target.GetAbsY() * SceneObject::kSceneToScreen);
    SetAngle(0);
    SetAlpha(1.0f);
    Show();
    Resume();

    opacity_ = new AnimationEffectorEx;
    opacity_->SetParent(this);
    // Channel 4 holds 1 for two seconds and falls to 0 by 3 s; the rotation below holds 0 until
    // 0.3 s and reaches π/2 at 2 s.
    opacity_->AddKey(4, 0.0f, 1.0f);
    opacity_->AddKey(4, 2.0f, 1.0f);
    opacity_->AddKey(4, 3.0f, 0.0f);
    Track(opacity_);
    rotation_ = new AnimationEffectorEx;
    rotation_->SetParent(this);
    rotation_->AddKey(3, 0.0f, 0.0f);
    rotation_->AddKey(3, 0.3f, 0.0f);
    rotation_->AddKey(3, 2.0f, 1.5707964f);
    Track(rotation_);

    float a = 0;
    for (AnimExEntity* petal : petals_) {
        petal->SetFrame(RandomInt(engine_, 0, 8));
        petal->Play();
        petal->SetAngle(RandomFloat(engine_, 0, kTwoPi));
        petal->SetPosition(0, 0);
        petal->SetScale(0);
        // Each petal's ring radius is 40 ± 5.
        const float r = kPetalRadius + RandomFloat(engine_, -5.0f, 5.0f);
        auto* burst = new AnimationEffectorEx;
        burst->SetParent(petal);
        // For a petal at angle a, channels 1 and 2 reach 80·cos a and 80·sin a at 0.3 s and r·cos
        // a and r·sin a at 2 s; channel 1 then adds 200 by 3 to 4 s. E.g. a = 0, r = 42 gives 0 →
        // 80 → 42 → 242 on channel 1 and 0 throughout on channel 2.
        burst->AddKey(1, 0.0f, 0.0f);
        burst->AddKey(1, 0.3f, 80.0f * std::cos(a));
        burst->AddKey(1, 2.0f, r * std::cos(a));
        burst->AddKey(1, 3.0f + RandomFloat(engine_, 0, 1.0f), r * std::cos(a) + 200.0f);
        burst->AddKey(2, 0.0f, 0.0f);
        burst->AddKey(2, 0.3f, 80.0f * std::sin(a));
        burst->AddKey(2, 2.0f, r * std::sin(a));
        burst->AddKey(5, 0.0f, 0.0f);
        burst->AddKey(5, 0.3f, 0.5f);
        Track(burst);
        // Ten steps of 2π/10 ≈ 0.628 rad spread the petals evenly round the circle.
        a += kTwoPi / kPetals;
    }
}

void Hint::FadeAway() {
    // Nothing is added when the hint is already at alpha 0; otherwise the fade starts from the
    // current alpha, e.g. 0.6 falls to 0 in one second.
    if (GetAlpha() == 0) {
        return;
    }
    auto* fade = new AnimationEffectorEx;
    fade->SetParent(this);
    fade->AddKey(4, 0.0f, GetAlpha());
    fade->AddKey(4, 1.0f, 0.0f);
    Track(fade);
}

// ---- Blick ----------------------------------------------------------------------------------------------------

Blick::Blick(CEntity* water) {
    updatable_ = true;  // a sprite that moves by itself
    SetSprite(LookupSprite(engine_, ContentNames::Sprite("WaterBlickParticle")));
    SetParent(water);
    // t0 in [0, 0.3] offsets the pulse keys, so sparkles made together do not swell in step.
    t0_ = RandomFloat(engine_, 0, 0.3f);
    auto* pulse = new CAnimationEffector;
    pulse->mode = CAnimationEffector::kLoop | CAnimationEffector::kPingPong;
    pulse->AddKey(4, t0_, 0.8f);
    pulse->AddKey(4, t0_ + 1.0f, 1.0f);
    pulse->AddKey(5, t0_, 0.1f);
    pulse->AddKey(5, t0_ + 1.0f, 1.0f);
    pulse->SetParent(this);
    Jump();
    if (CEntityManager* manager = Manager()) {
        manager->Add(this);
        manager->Add(pulse);
    }
    pulse->Start();
}

void Blick::Jump() {
    // x lands in [−18, 18] and y in [−55, 67] relative to the water.
    SetPosition(RandomFloat(engine_, 0, 1.0f) * 36.0f - 18.0f, RandomFloat(engine_, 0, 1.0f) * 122.0f - 55.0f);
}

void Blick::Update(float dt) {
    // A round lasts 2·t0 + 2 seconds, e.g. 2.2 s for t0 = 0.1; at its end the sparkle jumps and
    // turns the other way.
    if (elapsed_ > 2.0f * t0_ + 2.0f) {
        elapsed_ = 0;
        Jump();
        spin_ = -spin_;
    } else {
        elapsed_ += dt;
        SetAngle(GetAngle() + dt * spin_);
    }
}
