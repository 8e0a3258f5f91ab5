/*
 * Runs the loading screen. The constructor ends the start-up phase, starts the menu music, adds
 * the loading text as a child, looks up the bar's sprite and animation, and shows the cursor.
 * Nothing moves until OnShown. After that, each Update advances step_ by one and sets the bar's
 * frame in proportion, loading the intro pictures at kIntroPicturesStep. After the last step it
 * swaps the text for the pulsing prompt. A key pressed once the bar is full adds the menu screen
 * and kills this one. Autoplay presses Space only once the prompt is up.
 */
#include "game/story/CLoadScreen.h"

#include "content/CAudioManager.h"
#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/helpers/orbAnimation.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/DrawColour.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"
#include "game/story/CMenuScreen.h"
#include "game/story/IntroPictures.h"

using namespace KorbitFramework;

CLoadScreen::CLoadScreen(const std::string& name) : CScreenEntity(name) {
    startupPhase = false;
    SetAlpha(0);
    FadeIn();
    if (engine_ && engine_->GetAudioManager()) {
        engine_->GetAudioManager()->PlayMusic(ContentNames::Sound("music2"), true);
    }
    text_ = new TextEntity("LoadingText", nullptr);
    text_->SetText(LookupText(engine_, ContentNames::Alias("LOADING")));
    text_->SetTextScale(0.95f);
    text_->SetPosition(400, 570);
    text_->SetFont(ContentNames::Font("Loading"));
    text_->SetFitRoom(FixedTexts::kLoading.w, FixedTexts::kLoading.h);
    text_->SetParent(this);
    if (CEntityManager* manager = Manager()) {
        manager->Add(text_);
    }
    emptyBar_ = LookupSprite(engine_, ContentNames::Sprite("EmptyBar"));
    progressBar_ = LookupAnimation(engine_, ContentNames::Animation("ProgressBar"));
    if (progressBar_) {
        // The animation is stopped so it never runs on its own; Update picks its frame directly.
        progressBar_->Stop();
    }
    if (engine_) {
        engine_->cursorVisible = true;
    }
    LogDebug("Load screen created");
}

CLoadScreen::~CLoadScreen() = default;

void CLoadScreen::OnShown() {
    shown_ = true;
}

void CLoadScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (!shown_ || dead_) {
        return;
    }
    // Without a bar, frames falls back to 1, and the frame computed is never applied.
    const int frames = progressBar_ ? progressBar_->GetFrames() : 1;
    int frame = 0;
    if (step_ < kLastStep) {
        ++step_;
        if (step_ == kIntroPicturesStep && engine_ && engine_->GetOrb()) {
            FillIntroPictures(*engine_->GetOrb());  // the one long pause of the bar
        }
        // step_ starts at 1, so the first update computes step 2. With a 20-frame bar, step 61
        // gives 61/123*20 ≈ 9.9, which is truncated to frame 9.
        frame = static_cast<int>(static_cast<float>(step_) / kLastStep * static_cast<float>(frames));
    } else {
        // The prompt is set up once, on the first update after the last step; later updates only
        // hold the bar on its final frame.
        if (!promptShown_) {
            ShowPrompt();
        }
        frame = frames - 1;
    }
    if (progressBar_) {
        progressBar_->SetFrame(frame);
    }

    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // Keys count only once the bar has reached the last step. The menu is added before Kill, so
    // the next screen already exists when this one goes.
    if (step_ >= kLastStep && orb && orb->Input_GetKey() != 0) {
        if (CEntityManager* manager = Manager()) {
            auto* menu = new CMenuScreen("MenuScreen");
            menu->SetDepth(-1);
            manager->Add(menu);
        }
        Kill();
    }
}

void CLoadScreen::ShowPrompt() {
    promptShown_ = true;
    text_->SetText(LookupText(engine_, ContentNames::Alias("PRESS_ANY_KEY")));
    // A gentle pulse of the prompt, for as long as it shows.
    auto* pulse = new AnimationEffectorEx;
    pulse->SetParent(text_);
    pulse->SetMode(AnimationEffectorEx::kLoop);
    // Each pair is a time and a value: 0.95, the text scale set in the constructor, rising to 1.0
    // at the midpoint and back.
    const float keys[][2] = {{0.0f, 0.95f}, {0.25f, 0.95f}, {0.5f, 1.0f}, {0.75f, 0.95f}, {1.0f, 0.95f}};
    for (const auto& key : keys) {
        pulse->AddKey(5, key[0], key[1]);
    }
    pulse->Start();
    if (CEntityManager* manager = Manager()) {
        manager->Add(pulse);
    }
}

void CLoadScreen::Render() {
    if (orbSprite* title = LookupSprite(engine_, ContentNames::Sprite("MarqueeLogo"))) {
        // The title fades together with the screen's own alpha.
        title->SetColor(ColourWithOpacity(0xFFFFFFFF, GetAbsAlpha()));
        title->Render(400, 300);
    }
    if (emptyBar_) {
        emptyBar_->Render(400, 570);
    }
    if (progressBar_) {
        progressBar_->Render(400, 570);
    }
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> CLoadScreen::AutoplayNext() {
    // Until the prompt shows, autoplay gets no action and waits for the loading to finish.
    if (!promptShown_ || dead_) {
        return {};
    }
    return {KorbitFramework::AutoplayAction::Press(ORBK_SPACE, "any key")};
}

std::string CLoadScreen::AutoplayTask() {
    return promptShown_ ? "press a key" : "loading";
}
