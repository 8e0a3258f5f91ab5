#pragma once
// A logo on white, shown at start-up until a key is pressed or three seconds have passed; then it adds
// the screen that follows and fades itself out. Two are chained: the publisher's logo ("OstrelLogo",
// created by the application) adds the maker's logo ("QuillonLogo"), which adds the loading screen.
// The logo drawn is the resource sprite named like the screen. Logo screens never take the focus: they
// are not pushed on the screen stack.
//
//   Next: the class of the screen that follows. Number: 0 for the first logo, 1 for the second.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/screens/CScreenEntity.h"
#include "framework/visuals/DrawColour.h"

template <class Next, int Number>
class CLogoScreen : public KorbitFramework::CScreenEntity {
public:
    static constexpr float kShowSeconds = 3.0f;

    explicit CLogoScreen(const std::string& name)
        : KorbitFramework::CScreenEntity(name), background_(std::make_unique<orbSprite>(0, 0.0f, 0.0f, 1.0f, 1.0f)) {
        SetAlpha(0.2f);
        FadeIn();
    }
    ~CLogoScreen() override = default;

    void Update(float dt) override {
        KorbitFramework::CScreenEntity::Update(dt);
        if (dead_) {
            return;
        }
        elapsed_ += dt;
        ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
        const bool key = orb && orb->Input_GetKey() != 0;
        if ((key || elapsed_ > kShowSeconds) && !fadingOut_ && !destroyWhenFadedOut_) {
            if (KorbitFramework::CEntityManager* manager = Manager()) {
                manager->Add(new Next(NextName()));
            }
            FadeOutAndDestroy();
        }
    }

    void Render() override {
        const std::uint32_t colour = KorbitFramework::ColourWithOpacity(0xFFFFFFFF, GetAbsAlpha());
        background_->SetColor(colour);
        background_->RenderStretch(0, 0, 800, 600);
        if (orbSprite* logo = LookupSprite(engine_, name_)) {
            logo->SetColor(colour);
            logo->Render(400, 300);
        }
    }

    float GetElapsed() const { return elapsed_; }

private:
    // The first logo is followed by the maker's logo, the second by the loading screen.
    static const char* NextName() { return Number == 0 ? "QuillonLogo" : "LoadScreen"; }

    std::unique_ptr<orbSprite> background_;  // white, stretched over the screen
    float elapsed_ = 0;
};

class CLoadScreen;

// The two logo screens of the start-up, in the order they are shown.
using MakerLogoScreen = CLogoScreen<CLoadScreen, 1>;
using PublisherLogoScreen = CLogoScreen<MakerLogoScreen, 0>;
