/*
 * Plays a timed picture show and hands over to the screen after it. The constructor adds the skip
 * button, a derived screen adds its root composition through AddRoot, and Update counts seconds
 * until the length is passed. Running out of time and a skip both reach End, which runs once: it
 * sets the elapsed count to -1, clears the game's shared timer, adds and if needed pushes the next
 * screen, then removes this one and fades it out.
 */
#include "game/story/PictureShowScreen.h"

#include <algorithm>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/entities/CEntityManager.h"
#include "game/story/CompositionEntity.h"

using namespace KorbitFramework;

PictureShowScreen::PictureShowScreen(const IntroPictureTable* pictures, float length)
    : CScreenEntity("IntroScreen"), pictures_(pictures), length_(length) {
    skip_ = new ButtonExEntity(ContentNames::Sprite("ButtonSkipUp"), ContentNames::Sprite("ButtonSkipOver"),
                               ContentNames::Sprite("ButtonSkipDown"), "OK", this);
    skip_->SetHitRect(-44, -20, 88, 40);
    skip_->SetParent(this);
    skip_->SetPosition(740, 565);
    skip_->SetLayer(10000);
    // Key code 27 is Escape, so Escape presses the skip button too.
    skip_->SetShortcut(27);
    if (CEntityManager* manager = Manager()) {
        manager->Add(skip_);
    }
}

PictureShowScreen::~PictureShowScreen() {
    // After End the elapsed count is -1 and the shared timer is already cleared, so only a show
    // destroyed mid-play clears it here.
    if (!IsOver()) {
        GameManager::Instance().GetTimer().Clear();
    }
}

void PictureShowScreen::AddRoot(CompositionEntity* root) {
    root_ = root;
    root->SetParent(this);
    root->SetName("Root composition");
    if (CEntityManager* manager = Manager()) {
        manager->Add(root);
    }
}

void PictureShowScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (elapsed_ < 0) {
        return;
    }
    elapsed_ += dt;
    showTimer_.Update(dt);
    // The test is strictly past the length: with a length of 25 the show ends at the first frame
    // whose running total passes 25.
    if (elapsed_ > length_) {
        End();
    }
}

void PictureShowScreen::OnCommand(const std::string& command) {
    End();
    skip_->Hide();
    skip_->Pause();
}

void PictureShowScreen::End() {
    // End is reached from both Update and OnCommand; the -1 mark makes every later call return
    // here.
    if (elapsed_ < 0) {
        return;
    }
    elapsed_ = -1;
    // The carousel's steps still waiting would move pictures of a show that is going away.
    GameManager::Instance().GetTimer().Clear();
    CScreenEntity* next = handOver_ ? handOver_() : CreateNextScreen();
    CEntityManager* manager = Manager();
    if (next && manager) {
        manager->Add(next);
    }
    if (manager) {
        manager->RemoveScreen(this);
        // The next screen takes the focus (screens that push themselves as they are made have it already).
        const auto& screens = manager->GetScreens();
        // A next screen that pushed itself while it was being made is already on the stack, so it
        // is not pushed a second time.
        if (next && std::find(screens.begin(), screens.end(), next) == screens.end()) {
            manager->PushScreen(next);
        }
    }
    FadeOutAndDestroy();
    LogDebug(GetName() + " is over");
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> PictureShowScreen::AutoplayNext() {
    // A player watches the first seconds of the show, then skips the rest.
    if (IsOver() || elapsed_ < kAutoplayWatchSeconds || !KorbitFramework::AutoplayUsable(skip_)) {
        return {};
    }
    return {KorbitFramework::AutoplayClickOn(skip_, "skip the show")};
}

std::string PictureShowScreen::AutoplayTask() {
    return IsOver() ? "over" : "watching";
}
