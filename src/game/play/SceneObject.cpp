/*
 * Builds and runs one scene piece. The constructor takes the shared sprite, or copies the shared
 * animation, and adds lens copies masked by the magnifying-glass texture; an animated piece may
 * also start a repeating ambient sound. Update advances the copies and restarts each after its
 * wait through the object's own timer; it also drives particles, the periodic sparkle and fading.
 * Render draws the main picture and, when a parent enlarges the object below the layer's depth,
 * enters it in the layer's list; the layer later calls RenderMagnified for each lens copy.
 * AddHighlight makes its sparkle only once the object has a manager.
 */
#include "game/play/SceneObject.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "content/ContentNames.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbParticleSystem.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/play/SceneObjectsLayer.h"

using namespace KorbitFramework;

namespace {

// nameContains is matched anywhere in the resource name, and the first entry in table order that
// matches wins.
struct AmbientSound {
    std::string_view nameContains;
    const char* sound;
};

// Animated units whose resource name holds one of these make their sound for as long as they live.
constexpr std::array<AmbientSound, 7> kAmbientSounds = {{
    {"koniki_Mayors_office", ContentNames::Sound("Kuku")},
    {"TV_set_Sheriffs_bedroom", ContentNames::Sound("Telek")},
    {"Globus_Sheriffs_office", ContentNames::Sound("Globus")},
    {"Krab_s_podnosom_Bar", ContentNames::Sound("Posuda")},
    {"Ventel_Publishing_house", ContentNames::Sound("Ventilyator")},
    {"box_", ContentNames::Sound("Igrushka")},
    {"murena_", ContentNames::Sound("Zmeya")},
}};

// The highlight's key frames: time, opacity, angle (radians), scale; a negative value leaves the track
// without a key at that time.
struct SparkleKey {
    float time, opacity, angle, scale;
};
// The last key lies at 2.0 seconds, the time AddHighlight adds to the period. A negative field
// adds no key, so each track interpolates between its own keys only.
constexpr SparkleKey kSparkle[] = {
    {0.0f, 0.0f, 0.0f, 0.3f},       {0.1f, 1.0f, -1, -1}, {0.5f, -1, -1, 1.0f},
    {0.9f, 1.0f, 0.6108652f, 1.4f}, {1.4f, 1.0f, -1, -1}, {2.0f, 0.0f, 0.8726646f, 1.0f},
};

// Keeps the colour's low 24 bits and puts the rounded opacity in the top byte: opacity 0.5 gives
// lround(127.5) = 128, so 0x80 over the same RGB.
std::uint32_t WithAlpha(std::uint32_t colour, float opacity) {
    const auto alpha = static_cast<std::uint32_t>(std::lround(opacity * 255.0f));
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}

// A lens copy: white, masked by the lens shape.
void MakeLens(orbSprite& copy, HTEXTURE mask) {
    copy.SetColor(0xFFFFFFFF);
    // Without the mask the copy has no second texture, and RenderMagnified then draws nothing for
    // it.
    if (mask) {
        copy.SetTexture2(mask, 0, 0, SceneObject::kLensWidth, SceneObject::kLensHeight);
        copy.SetTexture2Pos(SceneObject::kLensCentreX, SceneObject::kLensCentreY);
    }
}

}  // namespace

SceneObject::SceneObject(const std::string& resourceName, bool isAnimation, float delay, float startDelay,
                         bool lastFrameOnDelay, const std::string& objectName, SceneObjectsLayer* layer,
                         bool withMagnifierCopies)
    : objectName_(objectName),
      resourceName_(resourceName),
      layer_(layer),
      // A negative delay would re-arm the ambient sound with no time between, for ever within one frame.
      wait_(delay > 0 ? delay : 0),
      delay_(delay > 0 ? delay : 0),
      lastFrameOnDelay_(lastFrameOnDelay) {
    // Looked up once for every lens copy; it may be null.
    const HTEXTURE mask = LookupTexture(engine_, ContentNames::Texture("MagnifyingGlassMask"));
    if (isAnimation) {
        const orbAnimation* shared = LookupAnimation(engine_, resourceName);
        // Unknown animation: drawable_ stays null and no copies are made, so Render draws only
        // particles.
        if (!shared) {
            return;
        }
        // Each object has its own copies, so their frames advance apart from the shared animation
        // and from each other.
        animation_ = std::make_unique<orbAnimation>(*shared);
        drawable_ = animation_.get();
        if (withMagnifierCopies) {
            magnifierAnimA_ = std::make_unique<orbAnimation>(*shared);
            magnifierAnimB_ = std::make_unique<orbAnimation>(*shared);
            MakeLens(*magnifierAnimA_, mask);
            MakeLens(*magnifierAnimB_, mask);
        }
        // The copies are left stopped. The first Update finds them not playing and schedules their
        // start after startDelay; after that the wait goes back to delay_. No ambient sound is
        // armed in this case.
        if (startDelay > 0) {
            wait_ = startDelay;
            return;
        }
        for (orbAnimation* a : {animation_.get(), magnifierAnimA_.get(), magnifierAnimB_.get()}) {
            if (a) {
                a->Play();
            }
        }
        for (const AmbientSound& ambient : kAmbientSounds) {
            if (resourceName.find(ambient.nameContains) != std::string::npos) {
                // Period of one pass plus the delay: 20 frames at speed 10 with delay 3 give 2 + 3
                // = 5 seconds between sounds, and the first sound comes after one period.
                ArmAmbientSound(ambient.sound,
                                static_cast<float>(animation_->GetFrames()) / animation_->GetSpeed() + delay_);
                break;
            }
        }
        return;
    }
    drawable_ = LookupSprite(engine_, resourceName);
    if (drawable_ && withMagnifierCopies) {
        magnifierA_ = std::make_unique<orbSprite>(*drawable_);
        magnifierB_ = std::make_unique<orbSprite>(*drawable_);
        MakeLens(*magnifierA_, mask);
        MakeLens(*magnifierB_, mask);
    }
}

SceneObject::~SceneObject() = default;

void SceneObject::ArmAmbientSound(const std::string& sound, float period) {
    // The negated test also refuses NaN, so a zero or NaN period schedules nothing.
    if (!(period > 0)) {
        return;
    }
    // The call re-arms itself each time it fires, so the sound repeats for as long as the object's
    // timer lives. The sound name is captured by value.
    timer_.Schedule(period, [this, sound, period] {
        if (engine_) {
            engine_->PlaySound(sound);
        }
        ArmAmbientSound(sound, period);
    });
}

// Copy 0 gives the A copy and any other value the B copy. The result is null when the object was
// built without copies or its resource is unknown.
orbSprite* SceneObject::GetMagnifierCopy(int copy) const {
    if (animation_) {
        return copy == 0 ? magnifierAnimA_.get() : magnifierAnimB_.get();
    }
    return copy == 0 ? magnifierA_.get() : magnifierB_.get();
}

void SceneObject::Update(float dt) {
    // The lens copies first, the main copy last: the main copy's turn ends the wait for all three.
    for (orbAnimation* a : {magnifierAnimA_.get(), magnifierAnimB_.get(), animation_.get()}) {
        if (!a) {
            continue;
        }
        a->Update(dt);
        // A stopped copy rests on its last or first frame and is scheduled to play again after
        // wait_.
        if (wait_ != 0 && !a->IsPlaying()) {
            a->SetFrame(lastFrameOnDelay_ ? a->GetFrames() - 1 : 0);
            timer_.Schedule(wait_, [a] { a->Play(); });
            // Only the main copy, last in the loop, zeroes wait_, so all three copies use the same
            // wait. Until the reset runs no more restarts are scheduled. With delay 2, a stop at t
            // restarts every copy at t + 2, and wait_ is 2 again then.
            if (a == animation_.get()) {
                timer_.Schedule(wait_, [this] { wait_ = delay_; });
                wait_ = 0;
            }
        }
    }
    if (particles_) {
        particles_->Update(dt);
    }
    if (highlight_) {
        // Placed each frame, since the object or its parents may move.
        PlaceHighlight();
        highlightCountdown_ -= dt;
        // The first sparkle comes one full highlightPeriod_ after AddHighlight, and then one every
        // highlightPeriod_.
        if (highlightCountdown_ <= 0) {
            highlightEffector_->Start();
            highlightCountdown_ = highlightPeriod_;
        }
    }
    if (fadeSpeed_ > 0) {
        // Opacity drops by fadeSpeed_ per second, and the object is killed on the frame it reaches
        // 0.
        SetAlpha(alpha_ - dt * fadeSpeed_);
        if (alpha_ <= 0) {
            fadeSpeed_ = 0;
            Kill();
        }
    }
    timer_.Update(dt);
}

void SceneObject::Render() {
    // Scene to screen: scene x 512 becomes 400.
    const float screenX = GetAbsX() * kSceneToScreen, screenY = GetAbsY() * kSceneToScreen;
    if (particles_) {
        particles_->MoveTo(screenX, screenY);
        particles_->Render();
    }
    if (!drawable_) {
        return;
    }
    // Keeps the drawable's colour but sets its alpha each frame from the inherited opacity.
    drawable_->SetColor(WithAlpha(drawable_->GetColor(), GetAbsAlpha()));
    // Only the object's own scale is applied, not its parents'.
    drawable_->RenderEx(screenX, screenY, GetAbsAngle(), scaleX_ * kSceneToScreen, scaleY_ * kSceneToScreen);
    // Only what is drawn before the lens can be seen through it.
    if (layer_ && GetAbsScaleX() > 1.0f && scaleX_ == 1.0f && GetAbsDepth() < layer_->GetAbsDepth()) {
        layer_->AddMagnified(this);
    }
}

void SceneObject::RenderMagnified(float dx, float dy, int copy) {
    orbSprite* lens = GetMagnifierCopy(copy);
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // Without the lens shape the copy would cover the scene with the whole magnified picture.
    if (!lens || !orb || !lens->GetQuad().tex2) {
        return;
    }
    const float sx = GetAbsScaleX(), sy = GetAbsScaleY();
    const float mx = engine_->GetMouseX() + dx, my = engine_->GetMouseY() + dy;
    // The point under the mouse stays put: with scale 2, the object at screen x 400 and the mouse
    // at 300, px = 800 - (600 - 300) = 500. The picture point 100 pixels left of the origin lands
    // 200 left of 500, at 300.
    const float px = sx * kSceneToScreen * GetAbsX() - (sx * mx - mx);
    const float py = sy * kSceneToScreen * GetAbsY() - (sy * my - my);
    const float kx = sx * kSceneToScreen, ky = sy * kSceneToScreen;
    const float angle = GetAbsAngle();
    if (angle == 0) {
        // Outside the lens the mask shows nothing: a copy that misses the lens is not drawn, and the one
        // that meets it is drawn through the lens's square only, which spares the rasteriser the rest of
        // a magnified picture as big as the scene.
        float hx = 0, hy = 0, maskX = 0, maskY = 0;
        lens->GetHotSpot(&hx, &hy);
        lens->GetTexture2Pos(&maskX, &maskY);
        // The clip is where the copy's scaled bounds (from its hot spot, width and height) overlap
        // the lens square placed at the mask position. Rotated copies are drawn unclipped.
        const float lensLeft = px + (maskX - hx) * kx, lensTop = py + (maskY - hy) * ky;
        const float lensRight = lensLeft + kLensWidth * kx, lensBottom = lensTop + kLensHeight * ky;
        const float left = std::max(px - hx * kx, lensLeft), top = std::max(py - hy * ky, lensTop);
        const float right = std::min(px + (lens->GetWidth() - hx) * kx, lensRight);
        const float bottom = std::min(py + (lens->GetHeight() - hy) * ky, lensBottom);
        if (left >= right || top >= bottom) {
            return;
        }
        const int clipX = static_cast<int>(std::floor(left)), clipY = static_cast<int>(std::floor(top));
        orb->Gfx_SetClipping(clipX, clipY, static_cast<int>(std::ceil(right)) - clipX,
                             static_cast<int>(std::ceil(bottom)) - clipY);
    }
    lens->SetColor(WithAlpha(lens->GetColor(), GetAbsAlpha()));
    lens->RenderEx(px, py, angle, kx, ky);
    // Clipping goes back to the full 800 x 600 screen after every drawn copy.
    orb->Gfx_SetClipping(0, 0, 800, 600);
}

void SceneObject::FadeOut(float seconds) {
    // Speed is opacity per second: opacity 1 over 0.5 seconds gives 2. A time not above 0 gives
    // the largest float, so the object goes on its next Update.
    fadeSpeed_ = seconds > 0 ? alpha_ / seconds : std::numeric_limits<float>::max();
}

void SceneObject::SetLensCentre(int copy, float x, float y) {
    if (orbSprite* lens = GetMagnifierCopy(copy)) {
        // Shifts the mask so that its texel (kLensCentreX, kLensCentreY) lies on (x, y).
        lens->SetTexture2Pos(x - kLensCentreX, y - kLensCentreY);
    }
}

void SceneObject::SetParticleSystem(std::unique_ptr<orbParticleSystem> system) {
    particles_ = std::move(system);
}

void SceneObject::AddHighlight(float period) {
    // Each call sets the period and restarts the countdown. A second call adds no second sparkle.
    highlightPeriod_ = period + 2.0f;
    highlightCountdown_ = highlightPeriod_;
    if (highlight_) {
        return;
    }
    CEntityManager* manager = Manager();
    if (!manager) {
        return;
    }
    // Once added, the highlight belongs to the manager. It starts at opacity 0, so it shows only
    // while the effector's keys run.
    highlight_ = new SpriteExEntity;
    highlight_->SetSprite(LookupSprite(engine_, ContentNames::Sprite("Highlight")));
    highlight_->SetParent(this);
    highlight_->SetDepth(0.01f);
    highlight_->SetAlpha(0);
    manager->Add(highlight_);
    highlightEffector_ = new CAnimationEffector;
    for (const SparkleKey& key : kSparkle) {
        if (key.opacity >= 0) {
            highlightEffector_->AddKey(4, key.time, key.opacity);
        }
        if (key.angle >= 0) {
            highlightEffector_->AddKey(3, key.time, key.angle);
        }
        if (key.scale >= 0) {
            highlightEffector_->AddKey(5, key.time, key.scale);
        }
    }
    highlightEffector_->SetParent(highlight_);
    manager->Add(highlightEffector_);
    PlaceHighlight();
}

void SceneObject::PlaceHighlight() {
    // The sprite's placement adds every ancestor's offset scaled by its parent; the object's own offset
    // is in scene space, so the highlight's offset makes up the difference to the screen position.
    const float scaleX = GetAbsScaleX(), scaleY = GetAbsScaleY();
    const float baseX = highlight_->GetDrawX() - highlight_->GetX() * scaleX;
    // A zero scale cannot be divided by and gives an offset of 0.
    const float baseY = highlight_->GetDrawY() - highlight_->GetY() * scaleY;
    highlight_->SetPosition(scaleX != 0 ? (GetAbsX() * kSceneToScreen - baseX) / scaleX : 0,
                            scaleY != 0 ? (GetAbsY() * kSceneToScreen - baseY) / scaleY : 0);
}
