/*
 * Plays the lock's sequence rounds from RepeatRules on top of the shared screen-minigame closing
 * protocol. PlayRound lays out a demonstration on the screen timer through Flash, then schedules
 * the blinking question and, 1.5 s later, the buttons. OnCommand checks the pressed button against
 * expected_ and either starts the next demonstration or schedules the win. Each timer callback
 * carries the round_ value it was scheduled under, so a newer demonstration, a skip or a put-off
 * silences older callbacks.
 */
#include "game/minigames/RepeatScreen.h"

#include "content/ContentNames.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/ScreenGameFile.h"

using namespace KorbitFramework;

namespace {
constexpr float kSymbolDepth = 2;
constexpr float kFinishPictureDepth = 10;
constexpr float kWinDelay = 0.5f;  // from the last right answer to the win
}  // namespace

RepeatScreen::RepeatScreen(const std::string& path, CQuestionListener* listener) : ScreenMinigame(path, listener) {
    const ScreenGameFile file = ReadScreenGameFile(path, ScreenGameFile::Kind::Repeat);
    // An unusable file leaves the screen empty; the base Update then answers as skipped at the
    // first update.
    if (!file.usable()) {
        Refuse(file.ProblemText());
        return;
    }
    resourceGroup_ = file.resGroup;
    BuildFileItems(file.items, true);
    finishPicture_ = new SpriteExEntity;
    finishPicture_->SetSprite(LookupSprite(engine_, file.showOnFinish->texture));
    finishPicture_->SetParent(background_ ? static_cast<CEntity*>(background_) : this);
    finishPicture_->SetPosition(file.showOnFinish->x, file.showOnFinish->y);
    finishPicture_->SetDepth(kFinishPictureDepth);
    finishPicture_->SetAlpha(0);
    Admit(finishPicture_);
    finish_ = MakeLargeFinishButton(this, this);
    SetAlpha(0.2f);
    FadeIn();
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
    // The sprites are stored in kSymbols order, which GetSymbol relies on to map a name to its
    // index; all sit on the display at zero alpha until flashed.
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
        auto* symbol = new SpriteExEntity;
        symbol->SetSprite(LookupSprite(engine_, RepeatRules::kSymbols[i]));
        symbol->SetParent(this);
        symbol->SetPosition(RepeatRules::kDisplayX, RepeatRules::kDisplayY);
        symbol->SetDepth(kSymbolDepth);
        symbol->SetAlpha(0);
        Admit(symbol);
        symbols_[i] = symbol;
    }
    PlayRound(RepeatRules::Round::A, false);
}

RepeatScreen::~RepeatScreen() = default;

SpriteExEntity* RepeatScreen::GetSymbol(const char* name) const {
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
        if (std::string_view(RepeatRules::kSymbols[i]) == name) {
            return symbols_[i];
        }
    }
    return nullptr;
}

float RepeatScreen::Flash(SpriteExEntity* symbol, float t) {
    auto* keys = new AnimationEffectorEx;
    keys->SetParent(symbol);
    keys->AddKey(1, t, RepeatRules::kDisplayX);
    keys->AddKey(2, t, RepeatRules::kDisplayY);
    // Channel 4 goes from 0 up to 1 at t + 0.5 and back to 0 at t + 1, and the returned start
    // leaves a half-second gap after that. For round A's five symbols the flashes start at 0, 1.5,
    // 3, 4.5 and 6, and the chain ends at 7.5, matching RepeatRules::DemonstrationLength.
    keys->AddKey(4, t, 0);
    keys->AddKey(4, t + 0.5f, 1);
    keys->AddKey(4, t + 1.0f, 0);
    keys->Start();
    Admit(keys);
    // When the keys are done the effector is removed and the symbol is forced back to zero alpha,
    // whatever the last key left.
    GetTimer().Schedule(t + 1.0f, [keys, symbol] {
        keys->Kill();
        symbol->SetAlpha(0);  // the last step's remainder
    });
    return t + 1.5f;
}

void RepeatScreen::PlayRound(RepeatRules::Round round, bool wrong) {
    waiting_ = false;
    EnableFileButtons(false);
    // Each demonstration takes a new number; the callbacks below do nothing once a later
    // demonstration, a skip or a put-off has bumped round_.
    const unsigned demonstration = ++round_;
    float t = 0;
    if (wrong) {
        // After a wrong answer the "no" symbol fills the first 1.5 s, so round A's question comes
        // at 9 s instead of 7.5 s.
        t = Flash(GetSymbol(RepeatRules::kNo), 0);
    }
    for (const char* name : RepeatRules::Data(round).symbols) {
        t = Flash(GetSymbol(name), t);
    }
    expected_ = std::string(RepeatRules::Data(round).answer);
    GetTimer().Schedule(t, [this, demonstration] {
        if (demonstration != round_ || blink_) {
            return;
        }
        SpriteExEntity* question = GetSymbol(RepeatRules::kQuestion);
        blink_ = new AnimationEffectorEx;
        blink_->SetParent(question);
        blink_->SetMode(AnimationEffectorEx::kLoop);
        blink_->AddKey(1, 0, RepeatRules::kDisplayX);
        blink_->AddKey(2, 0, RepeatRules::kDisplayY);
        blink_->AddKey(4, 0, 0);
        blink_->AddKey(4, 0.5f, 1);
        blink_->AddKey(4, 1.0f, 0);
        blink_->Start();
        Admit(blink_);
    });
    // The buttons open 1.5 s after the question starts blinking, and only while the game is still
    // played: in round A at 9 s.
    GetTimer().Schedule(t + 1.5f, [this, demonstration] {
        if (demonstration == round_ && state_ == kPlaying) {
            waiting_ = true;
            EnableFileButtons(true);
        }
    });
}

void RepeatScreen::StopQuestion() {
    if (SpriteExEntity* question = GetSymbol(RepeatRules::kQuestion)) {
        question->SetAlpha(0);
    }
    if (blink_) {
        blink_->Kill();
        blink_ = nullptr;
    }
}

void RepeatScreen::OnShown() {
    ScreenMinigame::OnShown();
    // Narrows the base's enabling, so a screen shown during a demonstration keeps its buttons
    // paused until the question.
    EnableFileButtons(waiting_ && state_ == kPlaying);
}

void RepeatScreen::OnButtonReleased(const std::string&) {
    waiting_ = false;
    EnableFileButtons(false);
}

void RepeatScreen::OnCommand(const std::string& command) {
    PlaySound(ContentNames::Sound("OnButtonPress"));
    if (command == Minigames::kOk) {
        FadeOut();
        return;
    }
    StopQuestion();
    if (command == Minigames::kSolveLaterCommand || command == Minigames::kSkip) {
        ++round_;  // the demonstration under way asks nothing more
        waiting_ = false;
    }
    if (command == Minigames::kSolveLaterCommand) {
        FadeOut();
        state_ = kSolveLater;
        EnableFileButtons(false);
        PlaySound(ContentNames::Sound("OnMiniGameSolveLater"));
        return;
    }
    if (command == Minigames::kSkip) {
        for (SpriteExEntity* symbol : symbols_) {
            symbol->Hide();
        }
        // A game won before the skip keeps kWon, so it still answers as finished.
        if (state_ != kWon) {
            state_ = kSkipping;
        }
        EnableFileButtons(false);
        PlaySound(ContentNames::Sound("OnMiniGameSkip"));
        return;
    }
    // A wrong button replays round A with the "no" flash; a right one in round A or B gives the
    // next round; the right one in round C wins after kWinDelay.
    const RepeatRules::Outcome outcome = RepeatRules::Answer(expected_, command);
    if (outcome.won) {
        GetTimer().Schedule(kWinDelay, [this] {
            if (state_ == kSolveLater) {
                return;  // put off meanwhile: it stays put off
            }
            state_ = kWon;
            EnableFileButtons(false);
        });
    } else {
        PlayRound(outcome.next, outcome.wrong);
    }
}

void RepeatScreen::Update(float dt) {
    ScreenMinigame::Update(dt);
    // Runs only for kWon and kSkipping. The picture's alpha rises by dt each frame, so it takes
    // about one second from 0 once the screen itself is fully shown.
    if ((state_ != kWon && state_ != kSkipping) || !finishPicture_) {
        return;
    }
    if (finishPicture_->GetAbsAlpha() < 1) {
        finishPicture_->SetAlpha(finishPicture_->GetAlpha() + dt);
        return;
    }
    if (state_ == kSkipping) {
        // kSkipped is set only when the picture is full, so the base Update cannot answer as
        // skipped earlier.
        state_ = kSkipped;
    }
    ShowFinishButton();
}

void RepeatScreen::ShowFinishButton() {
    if (!finish_.button || !finish_.button->IsHidden()) {
        return;
    }
    finish_.Present({{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.2f}, {1.2f, 1.5f}, {1.4f, 1.0f}}, true);
}

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> RepeatScreen::AutoplayMove() {
    if (!waiting_) {
        return {};  // watching the display
    }
    for (KorbitFramework::ButtonExEntity* button : fileButtons_) {
        if (button->GetName() == expected_ && KorbitFramework::AutoplayUsable(button)) {
            return {KorbitFramework::AutoplayClickOn(button, "the symbol " + expected_)};
        }
    }
    return {};
}

std::string RepeatScreen::AutoplayProgress() {
    // round_ grows with every demonstration, wrong answers included, so the autoplayer's watchdog
    // sees progress each time a round is played again.
    return "round " + std::to_string(round_);
}
