/*
 * Implements what the screen minigames share: building the file's background and buttons,
 * switching those buttons with the game's state, and the closing protocol run from Update.
 * Subclasses set state_ and fade the screen out. Once its absolute alpha reaches zero, Update
 * sends the answer for that state, pauses the screen, takes it off the stack and parks it off
 * screen. A refused game skips all of that and answers as skipped at its first update.
 */
#include "game/minigames/ScreenMinigame.h"

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/XMLElement.h"
#include "content/orbResourceManager.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/PuzzleFile.h"

using namespace KorbitFramework;

namespace {
constexpr float kOffScreen = 5000;
constexpr float kFileButtonDepth = 2;
}  // namespace

ScreenMinigame::ScreenMinigame(const std::string& path, CQuestionListener* listener)
    : CScreenEntity(path), listener_(listener) {}

ScreenMinigame::~ScreenMinigame() {
    // Neither -1, meaning no group was set, nor group 0 is purged.
    if (resourceGroup_ != -1 && resourceGroup_ != 0 && engine_ && engine_->GetResourceManager()) {
        engine_->GetResourceManager()->Purge(resourceGroup_);
    }
}

void ScreenMinigame::Refuse(const std::string& logLine) {
    // Only the first refusal is logged; later ones still keep the game refused.
    if (!refused_) {
        LogError(logLine);
    }
    refused_ = true;
}

void ScreenMinigame::Update(float dt) {
    if (refused_) {
        // A refused screen never runs CScreenEntity::Update; it answers once, and answered_ stops
        // the repeat.
        if (!answered_) {
            Answer(Minigames::kSkipped, name_);
            Pause();
            if (CEntityManager* manager = Manager()) {
                manager->RemoveScreen(this);
            }
            SetPosition(kOffScreen, kOffScreen);
        }
        return;
    }
    CScreenEntity::Update(dt);
    // Closing waits until the screen, parents included, has faded to alpha 0 and no final answer
    // has gone out yet.
    if (answered_ || GetAbsAlpha() > 0) {
        return;
    }
    switch (state_) {
        case kWon:
            Answer(Minigames::kFinished, name_);
            break;
        case kSkipped:
            Answer(Minigames::kSkipped, name_);
            break;
        case kSolveLater:
            Answer(Minigames::kSolveLater, name_);
            break;
        // kPlaying and kSkipping send no answer, yet the screen still pauses and leaves the stack.
        default:
            break;
    }
    Pause();
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
    SetPosition(kOffScreen, kOffScreen);
}

void ScreenMinigame::Activate() {
    CScreenEntity::Activate();
    Resume();
}

void ScreenMinigame::OnShown() {
    shown_ = true;
    EnableFileButtons(state_ == kPlaying);
    Answer(Minigames::kShowHelp, "");
}

void ScreenMinigame::OnButtonOver(const std::string&) {
    PlaySound(ContentNames::Sound("MouseOver"));
}

void ScreenMinigame::Answer(const std::string& answer, const std::string& text) {
    // Help requests and item scores reach the listener without counting as the game's answer, so
    // Update can still close later.
    if (answer != Minigames::kShowHelp && answer != Minigames::kAddItemScore) {
        answered_ = true;
    }
    if (listener_) {
        listener_->OnAnswer(answer, text);
    }
}

void ScreenMinigame::PlaySound(const char* name) {
    if (engine_) {
        engine_->PlaySound(name);
    }
}

void ScreenMinigame::Admit(CEntity* child) {
    // Without an entity manager the child is not added anywhere.
    if (CEntityManager* manager = Manager()) {
        manager->Add(child);
    }
}

CAnimationEffector* ScreenMinigame::NewEffector(CEntity* target) {
    auto* effector = new CAnimationEffector;
    effector->SetParent(target);
    Admit(effector);
    return effector;
}

void ScreenMinigame::BuildFileItems(const PuzzleFile& file, bool withOffset) {
    if (!file.background.empty()) {
        background_ = new SpriteExEntity;
        background_->SetSprite(LookupSprite(engine_, file.background));
        background_->SetParent(this);
        // The file's offsets replace the default position only when withOffset is set and the file
        // gave them, each axis on its own.
        background_->SetPosition(withOffset && file.backgroundX ? *file.backgroundX : kBackgroundX,
                                 withOffset && file.backgroundY ? *file.backgroundY : kBackgroundY);
        background_->SetDepth(kBackgroundDepth);
        Admit(background_);
    }
    for (const Ref<XMLElement>& element : file.buttons) {
        auto* button = new ButtonExEntity(*element, this);
        button->SetParent(background_ ? static_cast<CEntity*>(background_) : this);
        button->SetDepth(kFileButtonDepth);
        button->Pause();
        Admit(button);
        fileButtons_.push_back(button);
    }
}

void ScreenMinigame::EnableFileButtons(bool enable) {
    for (ButtonExEntity* button : fileButtons_) {
        // Before OnShown even an enable keeps the buttons paused; OnShown calls this again with
        // shown_ set.
        if (enable && shown_) {
            button->Resume();
        } else {
            button->Pause();
        }
        // Once the game is decided they have nothing more to offer.
        if (!enable && state_ != kPlaying) {
            button->Hide();
        }
    }
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> ScreenMinigame::AutoplayNext() {
    auto* ok = dynamic_cast<KorbitFramework::CGUIEntity*>(finish_.button);
    if (KorbitFramework::AutoplayUsable(ok)) {
        return {KorbitFramework::AutoplayClickOn(ok, "Ok")};
    }
    if (state_ != kPlaying || !shown_) {
        return {};
    }
    // Moves that change nothing for long: a player gives up and takes the skip button.
    constexpr int kTriesWithoutProgress = 24;
    if (const std::string progress = AutoplayProgress(); progress != autoplayProgress_) {
        autoplayProgress_ = progress;
        autoplayTries_ = 0;
    }
    // After 24 offered moves with AutoplayProgress unchanged, no more are offered.
    if (autoplayTries_ >= kTriesWithoutProgress) {
        return {};
    }
    std::vector<KorbitFramework::AutoplayAction> moves = AutoplayMove();
    if (!moves.empty()) {
        // Only non-empty replies count as tries, so waiting through a demonstration does not use
        // them up.
        ++autoplayTries_;
    }
    return moves;
}

std::string ScreenMinigame::AutoplayTask() {
    // The state appears as its number, for example 1 for kWon.
    return GetName() + " " + std::to_string(state_) + " " + AutoplayProgress();
}
