/*
 * Runs a screen's work each frame: its delayed-call timer, the alpha fades started by FadeIn,
 * FadeOut and FadeOutAndDestroy, and key bindings turned into OnCommand calls while the screen has
 * focus. Activate and Deactivate switch that focus.
 */
#include "framework/screens/CScreenEntity.h"

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"

namespace KorbitFramework {

namespace {
constexpr float kFadePerSecond = 2.0f;
// The alpha a fade-in must pass before the window sound plays. It plays once per FadeIn, because
// FadeIn clears windowSoundPlayed_.
constexpr float kWindowSoundAlpha = 200.0f / 255.0f;
}  // namespace

CScreenEntity::CScreenEntity(const std::string& name) {
    name_ = name;
}

CScreenEntity::~CScreenEntity() = default;

void CScreenEntity::Update(float dt) {
    float a = GetAbsAlpha();
    timer_.Update(dt);

    if (fadingIn_ && a < 1) {
        // At two units a second, a fade from 0 takes half a second. With dt 0.1 the alpha goes
        // 0.2, 0.4 and so on, and reaches 1 on the fifth update, which ends the fade and calls
        // OnShown.
        a += kFadePerSecond * dt;
        SetAlpha(a);
        if (a > kWindowSoundAlpha && playWindowSound_ && !windowSoundPlayed_) {
            windowSoundPlayed_ = true;
            if (engine_) {
                engine_->PlaySound(ContentNames::Sound("OnWindow"));
            }
        }
        if (a >= 1) {
            fadingIn_ = false;
            OnShown();
        }
    }

    if (fadingOut_ && a > 0) {
        a -= kFadePerSecond * dt;
        SetAlpha(a);
        // Only reaching zero hides the screen and, after FadeOutAndDestroy, kills it. A FadeIn
        // before then stops the fade-out.
        if (a <= 0) {
            fadingOut_ = false;
            hidden_ = true;
            UpdateDrawing();
            if (destroyWhenFadedOut_) {
                LogInfo(name_ + "Screen entity destroy");
                Kill();
            }
        }
    }

    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return;
    }
    // Keys are checked in ascending code order, and only the first key found down gives a command
    // in each update. Without focus, no key gives one.
    for (const auto& [key, command] : keyBindings_) {
        if (orb->Input_KeyDown(key) && HasFocus()) {
            OnCommand(command);
            break;
        }
    }
}

void CScreenEntity::Activate() {
    hasFocus_ = true;
}
void CScreenEntity::Deactivate() {
    hasFocus_ = false;
}
void CScreenEntity::OnCommand(const std::string&) {}
bool CScreenEntity::HasFocus() {
    return hasFocus_;
}
void CScreenEntity::OnShown() {}

void CScreenEntity::FadeIn() {
    windowSoundPlayed_ = false;
    fadingIn_ = true;
    fadingOut_ = false;
    hidden_ = false;
    UpdateDrawing();
}

void CScreenEntity::FadeOut() {
    fadingOut_ = true;
    fadingIn_ = false;
}

void CScreenEntity::FadeOutAndDestroy() {
    destroyWhenFadedOut_ = true;
    FadeOut();
}

void CScreenEntity::BindKey(int key, const std::string& command) {
    keyBindings_.emplace(key, command);
}

}  // namespace KorbitFramework
