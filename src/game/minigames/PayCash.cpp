/*
 * Runs the cash register minigame. The constructor precaches its resource group, builds the
 * background, ten invisible key buttons each with a hidden pressed picture, the transparent drawer
 * with paused coins, the enter flash, the counter and the list of prices, then fades in and brings
 * the first good. OnCommand feeds each digit to CashRegister::Type with entry_ and price_. A right
 * price raises done_ and, at kGoal, ends play. Update glides the good, slows it and makes it blink
 * at kSlowX and lets it escape at kEscapeX. After a win or skip, Update fades the drawer in before
 * showing the finish button.
 */
#include "game/minigames/PayCash.h"

#include <cstdlib>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/BitmapFont.h"
#include "engine/helpers/orbParticleSystem.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/AnimationEffectorEx.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/ParticleSystemEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/minigames/MinigameContract.h"

using namespace KorbitFramework;

namespace {

// Screen position of one keypad key; its button and its pressed picture share it.
struct Key {
    char digit;
    float x, y;
};
// Rows 1-2-3, 4-5-6, 7-8-9 from the top; 0 below the first column.
constexpr Key kKeys[] = {{'1', 322, 226}, {'2', 370, 226}, {'3', 418, 226}, {'4', 322, 273}, {'5', 370, 273},
                         {'6', 418, 273}, {'7', 322, 320}, {'8', 370, 320}, {'9', 418, 320}, {'0', 323, 362}};
// Indexed by the digit's value (key.digit - '0'), not by the order of kKeys.
constexpr const char* kKeyPictures[] = {ContentNames::Sprite("b0_Pay_cash"), ContentNames::Sprite("b1_Pay_cash"),
                                        ContentNames::Sprite("b2_Pay_cash"), ContentNames::Sprite("b3_Pay_cash"),
                                        ContentNames::Sprite("b4_Pay_cash"), ContentNames::Sprite("b5_Pay_cash"),
                                        ContentNames::Sprite("b6_Pay_cash"), ContentNames::Sprite("b7_Pay_cash"),
                                        ContentNames::Sprite("b8_Pay_cash"), ContentNames::Sprite("b9_Pay_cash")};
// "keyboard" has eight characters, so a key's digit sits at index 8: "keyboard7"[8] is '7'.
constexpr const char* kKeyPrefix = "keyboard";
constexpr float kKeyDepth = 7;
constexpr float kVerdictDepth = 10;
constexpr float kNextGoodDelay = 1.0f;
constexpr float kCounterDepth = 8;                    // above the register (5) and its keypad (6)
constexpr std::uint32_t kCounterColour = 0xFF2A1A10;  // dark ink on the display's pale glass

void ShuffleWithRand(std::vector<int>& values) {
    for (std::size_t i = values.size(); i > 1; --i) {
        std::swap(values[i - 1], values[static_cast<std::size_t>(std::rand()) % i]);
    }
}

}  // namespace

PayCash::PayCash(const std::string& path, CQuestionListener* listener) : ScreenMinigame(path, listener) {
    resourceGroup_ = ContentNames::kPayCashGroup;
    // Precaching is skipped without an engine or resource manager.
    if (engine_ && engine_->GetResourceManager()) {
        engine_->GetResourceManager()->Precache(resourceGroup_);
    }
    AddSprite(ContentNames::Sprite("background_Pay_cash"), 472, 300, -99, this);
    keyboard_ = AddSprite(ContentNames::Sprite("keyboard_Pay_cash"), 372, 294, 6, this);
    for (const Key& key : kKeys) {
        const std::string name = std::string(kKeyPrefix) + key.digit;
        // Empty sprite names give a button with no picture of its own; only its pressed picture is
        // ever drawn.
        auto* button = new ButtonExEntity("", "", "", name, this);
        button->SetParent(this);
        button->SetPosition(key.x, key.y);
        // A 41 x 39 box around the key's centre: key 5 at (370, 273) is hit for x from 350 to 391
        // and y from 254 to 293.
        button->SetHitRect(-20, -19, 41, 39);
        Admit(button);
        SpriteExEntity* highlight = AddSprite(kKeyPictures[key.digit - '0'], key.x, key.y, kKeyDepth, this);
        highlight->Hide();
        // Lets OnCommand and OnButtonReleased find the pressed picture by the command name they
        // receive.
        keyHighlights_[name] = highlight;
    }
    drawer_ = AddSprite(ContentNames::Sprite("Kassa_Open_Pay_cash"), 276, 465, 1, this);
    // Starts invisible; after the end Update adds dt to its alpha each frame, so it is fully open
    // about a second later.
    drawer_->SetAlpha(0);
    coins_ = new ParticleSystemEntity;
    coins_->Load(ContentNames::File("data\\ParticleSystem\\PayCash.psi"),
                 LookupSprite(engine_, ContentNames::Sprite("PayCashParticle")));
    coins_->SetParent(drawer_);
    coins_->SetPosition(-30, -20);
    Admit(coins_);
    // Paused until the drawer is fully visible, when Update resumes it.
    coins_->Pause();
    AddSprite(ContentNames::Sprite("Kassa_Sprite_Pay_cash"), 484, 309, 5, this);
    enter_ = AddSprite(ContentNames::Sprite("benter_Pay_cash"), 395, 363, 6, this);
    enter_->Hide();
    // Drawn as a child above the register's body (a screen's own drawing would lie under its children).
    counter_ = new TextEntity("Counter", nullptr);
    counter_->SetFont(ContentNames::Font("Default14"));
    counter_->SetAlignment(ORBTEXT_LEFT);
    counter_->SetTextScale(1.0f);
    counter_->SetTracking(-10);
    counter_->SetColour(kCounterColour);
    counter_->SetParent(this);
    counter_->SetPosition(477, 160);
    counter_->SetDepth(kCounterDepth);
    Admit(counter_);
    // Shows "0 / goal" before any good arrives.
    ShowCount();

    // Copied so the order can be shuffled for each new good; prices may repeat from one good to
    // the next.
    for (const CashRegister::Good& good : CashRegister::kGoods) {
        prices_.push_back(good.price);
    }
    finish_ = MakeLargeFinishButton(this, this);
    SetAlpha(0.2f);
    FadeIn();
    if (CEntityManager* manager = Manager()) {
        manager->PushScreen(this);
    }
    // Called last, after the screen is pushed, so the first good starts gliding at once.
    NextGood();
}

PayCash::~PayCash() = default;

SpriteExEntity* PayCash::AddSprite(const char* name, float x, float y, float depth, CEntity* parent) {
    auto* sprite = new SpriteExEntity;
    sprite->SetSprite(LookupSprite(engine_, name));
    sprite->SetParent(parent);
    sprite->SetPosition(x, y);
    sprite->SetDepth(depth);
    Admit(sprite);
    return sprite;
}

SpriteExEntity* PayCash::GetKeyHighlight(const std::string& key) const {
    const auto it = keyHighlights_.find(key);
    return it == keyHighlights_.end() ? nullptr : it->second;
}

void PayCash::Activate() {
    LogInfo("Puzzle screen gained focus");
    ScreenMinigame::Activate();
}

void PayCash::Deactivate() {
    CScreenEntity::Deactivate();
    Pause();
}

void PayCash::NextGood() {
    if (!inputEnabled_) {
        return;  // a good that got away just before the win: the counter stays empty
    }
    // A fresh shuffle picks the price at the front. Clearing entry_ drops digits typed for the
    // previous good, and resetting speed_ undoes the previous good's slowdown.
    ShuffleWithRand(prices_);
    entry_ = {};
    price_ = prices_.front();
    speed_ = kSpeed;
    RemoveGood();
    ShowGood(CashRegister::GoodOf(price_));
}

void PayCash::RemoveGood() {
    if (good_) {
        good_->Kill();  // its blink goes with it
        good_ = nullptr;
        goodBlink_ = nullptr;
    }
}

void PayCash::ShowGood(const char* sprite) {
    // After RemoveGood the blink is already null; this only matters if a good is shown without
    // removing the last one.
    if (goodBlink_) {
        goodBlink_->Kill();
        goodBlink_ = nullptr;
    }
    // Starts at kGoodStartX: at 35 px/s it reaches kSlowX (740) after about 6.3 s, then needs 3 s
    // more at 20 px/s to reach kEscapeX (800).
    good_ = AddSprite(sprite, kGoodStartX, kGoodY, 4, this);
}

void PayCash::OnCommand(const std::string& command) {
    PlaySound(ContentNames::Sound("OnButtonPress"));
    if (command == Minigames::kSolveLaterCommand) {
        FadeOut();
        state_ = kSolveLater;
        PlaySound(ContentNames::Sound("OnMiniGameSolveLater"));
        return;
    }
    if (command == Minigames::kOk) {
        // The coins stop before the fade so they do not keep flying over a closing screen.
        if (coins_->GetSystem()) {
            coins_->GetSystem()->Stop();
        }
        FadeOut();
        return;
    }
    if (command == Minigames::kSkip) {
        // A skip after the game ended is ignored, so a win is not turned into a skip.
        if (state_ != kWon && state_ != kSkipped) {
            state_ = kSkipping;
        }
        return;
    }
    // The name must contain "keyboard" somewhere, be at least nine characters long and carry a
    // digit at index 8; keys also do nothing once input is off after the win.
    if (command.find(kKeyPrefix) == std::string::npos || !inputEnabled_ || command.size() < 9 || command[8] < '0' ||
        command[8] > '9') {
        return;
    }
    // The pressed picture shows on press and is hidden again in OnButtonReleased.
    if (SpriteExEntity* highlight = GetKeyHighlight(command)) {
        highlight->Show();
    }
    // Type folds the digit into entry_; Wait means the price is not complete yet and Nothing means
    // the digit changes nothing, so neither shows a verdict.
    const CashRegister::Verdict verdict = CashRegister::Type(entry_, price_, command[8] - '0');
    if (verdict == CashRegister::Verdict::Wait || verdict == CashRegister::Verdict::Nothing) {
        return;
    }
    if (verdict == CashRegister::Verdict::Right) {
        ++done_;
        ShowCount();
        FlashEnter();
        // At the goal the keypad fades out over 0.5 s (alpha from 1 to 0), input stops and the
        // good is removed. No verdict and no next good follow; Update opens the drawer from here.
        if (done_ >= CashRegister::kGoal) {
            state_ = kWon;
            CAnimationEffector* fade = NewEffector(keyboard_);
            fade->AddKey(4, 0.0f, 1.0f);
            fade->AddKey(4, 0.5f, 0.0f);
            fade->Start();
            inputEnabled_ = false;
            RemoveGood();
            return;
        }
    }
    // A wrong digit, or a right price below the goal, shows the verdict and brings the next good
    // after kNextGoodDelay.
    ShowVerdict(verdict == CashRegister::Verdict::Right);
    GetTimer().Schedule(kNextGoodDelay, [this] { NextGood(); });
}

void PayCash::OnButtonReleased(const std::string& name) {
    if (name.find(kKeyPrefix) == std::string::npos) {
        return;
    }
    if (SpriteExEntity* highlight = GetKeyHighlight(name)) {
        highlight->Hide();
    }
}

void PayCash::ShowVerdict(bool right) {
    SpriteExEntity* verdict =
        AddSprite(right ? ContentNames::Sprite("Yes_Pay_cash") : ContentNames::Sprite("No_Pay_cash"), 500, 300,
                  kVerdictDepth, this);
    auto* keys = new AnimationEffectorEx;
    keys->SetParent(verdict);
    // Holds the verdict at (500, 300) and scales it from 0.2 to 1 at 0.4 s and 1.2 at 1 s. Its
    // alpha holds at 1 until 0.4 s and then reaches 0 at 1 s.
    keys->AddKey(1, 0, 500);
    keys->AddKey(2, 0, 300);
    keys->AddKey(5, 0, 0.2f);
    keys->AddKey(5, 0.4f, 1.0f);
    keys->AddKey(5, 1.0f, 1.2f);
    keys->AddKey(4, 0, 1);
    keys->AddKey(4, 0.4f, 1);
    keys->AddKey(4, 1.0f, 0);
    keys->Start();
    Admit(keys);
    // The timer ends with the animation, at 1 s, and kills the effector and the sprite together.
    GetTimer().Schedule(1.0f, [verdict, keys] {
        keys->Kill();
        verdict->Kill();
    });
}

void PayCash::FlashEnter() {
    enter_->Show();
    CAnimationEffector* keys = NewEffector(enter_);
    // Alpha rises from 0 to 1 in 0.1 s, holds until 0.2 s and is back at 0 at 0.3 s. The effector
    // is killed at 0.4 s and the sprite stays shown at alpha 0.
    keys->AddKey(4, 0.0f, 0.0f);
    keys->AddKey(4, 0.1f, 1.0f);
    keys->AddKey(4, 0.2f, 1.0f);
    keys->AddKey(4, 0.3f, 0.0f);
    keys->Start();
    GetTimer().Schedule(0.4f, [keys] { keys->Kill(); });
}

void PayCash::Update(float dt) {
    ScreenMinigame::Update(dt);
    // A refused screen does nothing more.
    if (IsRefused()) {
        return;
    }
    // The end sequence waits until the screen's fade-in is complete. It runs only while the finish
    // button is still hidden, so it ends once the button is shown.
    if ((state_ == kWon || state_ == kSkipping) && finish_.button && finish_.button->IsHidden() && GetAbsAlpha() >= 1) {
        if (drawer_->GetAbsAlpha() < 1) {
            // Raised by dt each frame until the absolute alpha reaches 1.
            drawer_->SetAlpha(drawer_->GetAlpha() + dt);
        } else {
            if (state_ == kSkipping) {
                state_ = kSkipped;
            }
            coins_->Resume();
            inputEnabled_ = false;
            // The win sound plays only for a win, not after a skip.
            if (state_ != kSkipped) {
                state_ = kWon;
                PlaySound(ContentNames::Sound("OnWinMiniGame"));
            }
            ShowFinishButton();
        }
    }
    // The glide stops after the end and between goods.
    if (!inputEnabled_ || !good_) {
        return;
    }
    good_->SetX(good_->GetX() + speed_ * dt);
    // The blink is made once per good: goodBlink_ stays set until RemoveGood clears it.
    if (good_->GetX() >= kSlowX && !goodBlink_) {
        speed_ = kSlowSpeed;
        goodBlink_ = new AnimationEffectorEx;
        goodBlink_->SetParent(good_);
        goodBlink_->SetMode(AnimationEffectorEx::kLoop);
        goodBlink_->AddKey(4, 0, 1);
        goodBlink_->AddKey(4, 0.2f, 0.7f);
        goodBlink_->AddKey(4, 0.4f, 1);
        goodBlink_->Start();
        Admit(goodBlink_);
    }
    if (good_->GetX() >= kEscapeX) {
        ShowVerdict(false);
        GetTimer().Schedule(kNextGoodDelay, [this] { NextGood(); });
        // Sending the good to -1000 keeps the escape check from firing again before NextGood
        // replaces it; gliding at 20 px/s for one second leaves it far off screen.
        good_->SetX(-1000);
    }
}

void PayCash::ShowFinishButton() {
    // Update's hidden-button check already keeps this to one call.
    finish_.Present({{0.0f, 1.0f}, {0.3f, 1.0f}, {0.6f, 1.5f}, {0.9f, 1.2f}, {1.2f, 1.5f}, {1.4f, 1.0f}}, true);
}

// The counter and every picture are children, so the screen draws nothing itself.
void PayCash::Render() {}

void PayCash::ShowCount() {
    // With three right prices and a goal of five the display reads "3 / 5".
    counter_->SetText(std::to_string(done_) + " / " + std::to_string(CashRegister::kGoal));
}

const std::string& PayCash::GetCounterText() const {
    return counter_->GetText();
}
