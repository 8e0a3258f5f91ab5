#include "game/progress/CPNameScreen.h"

#include "engine/Cp1252.h"
#include "engine/Orb.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;

namespace {

constexpr float kSwingSeconds = 1.0f;

struct Key {
    int track;
    float from, to;
};

// A one-second animation of the background between two poses (tracks: 1 x, 2 y, 3 angle, 5 scale).
CAnimationEffector* Swing(CEntity* target, std::initializer_list<Key> keys, int mode) {
    auto* swing = new CAnimationEffector;
    for (const Key& key : keys) {
        swing->AddKey(key.track, 0, key.from);
        swing->AddKey(key.track, kSwingSeconds, key.to);
    }
    swing->mode = mode;
    swing->SetParent(target);
    return swing;
}

// Letters of the game's code page (accents and umlauts included) and digits.
bool IsNameCharacter(int c) {
    return orb::IsCp1252Letter(c) || (c >= '0' && c <= '9');
}

}  // namespace

CPNameScreen::CPNameScreen(const std::string& question, CQuestionListener* listener)
    : CScreenEntity(question), question_(question), listener_(listener) {
    CEntityManager* manager = Manager();
    if (!manager) {
        return;
    }
    background_ = new SpriteExEntity;
    background_->SetSprite(LookupSprite(engine_, "MenuBackground"));
    background_->SetPosition(400, 250);
    background_->SetAlpha(1);
    background_->SetDepth(-1);  // under the prompt, which the screen draws itself
    background_->SetParent(this);
    manager->Add(background_);
    CAnimationEffector* swingIn = Swing(background_, {{5, 1.0f, 1.3f}, {3, 0, 0.25f}, {2, 250, 320}, {1, 400, 370}}, 2);
    manager->Add(swingIn);
    swingIn->Start();
    swingIn_ = swingIn;

    okButton_ = new ButtonExEntity("LargeDecoratedButtonUp", "LargeDecoratedButtonOver", "LargeDecoratedButtonDown",
                                   "YES", this);
    okButton_->SetParent(this);
    okButton_->SetPosition(600, 380);
    okButton_->SetShortcut(ORBK_ENTER);
    if (TextEntity* caption = okButton_->GetCaption()) {
        caption->SetText(LookupText(engine_, "OK"));
        caption->SetFont("Tasklist");
    }
    manager->Add(okButton_);
    okButton_->Hide();
    okButton_->Pause();

    // Escape leaves without a name, whatever was typed: back to the screen that asked.
    BindKey(ORBK_ESCAPE, "NO");
    manager->PushScreen(this);
}

CPNameScreen::~CPNameScreen() = default;

void CPNameScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (closing_ || !okButton_) {
        return;
    }
    // The button takes Enter only once there is a name to send.
    if (name_.empty() != okButton_->IsPaused()) {
        if (name_.empty()) {
            okButton_->Pause();
        } else {
            okButton_->Resume();
        }
    }
    openTime_ += dt;
    if (openTime_ <= kSwingSeconds) {
        return;
    }
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    const int c = orb ? orb->Input_GetChar() : 0;
    if (c == ORBK_BACKSPACE) {
        if (!name_.empty()) {
            name_.pop_back();
        }
    } else if (IsNameCharacter(c) && name_.size() < kMaxLength) {
        name_ += static_cast<char>(orb::Cp1252ToUpper(c));
    }
    okButton_->Show();
}

void CPNameScreen::Render() {
    if (openTime_ <= kSwingSeconds) {
        return;
    }
    CTextFont* font = FindFont("Diary");
    if (!font) {
        return;
    }
    const std::uint32_t colour = font->GetColor();
    const float tracking = font->GetTracking();
    font->SetColor(ARGB(static_cast<std::uint32_t>(255.0f * GetAbsAlpha()), 255, 255, 255));
    font->SetTracking(-0.09f);
    font->Render(30, 250, ORBTEXT_LEFT, LookupText(engine_, "ENTERNAME").c_str());
    font->SetTracking(0);
    font->Render(440, 240, ORBTEXT_LEFT, (name_ + "|").c_str());
    font->SetColor(colour);
    font->SetTracking(tracking);
}

void CPNameScreen::OnCommand(const std::string& command) {
    // One answer only: Enter or Escape pressed again while the prompt swings out changes nothing.
    if (closing_) {
        return;
    }
    closing_ = true;
    if (engine_) {
        engine_->PlaySound("OnButtonPress");
    }
    if (command == "YES" && !name_.empty() && listener_) {
        listener_->OnAnswer(question_, name_);
    }
    openTime_ = -10;
    CEntityManager* manager = Manager();
    if (!manager || !background_) {
        return;
    }
    if (swingIn_) {
        swingIn_->Kill();
        swingIn_ = nullptr;
    }
    CAnimationEffector* swingOut = Swing(background_, {{5, 1.0f, 1.3f}, {3, 0, 0.25f}, {2, 300, 400}, {1, 400, 370}},
                                         CAnimationEffector::kReverse);
    manager->Add(swingOut);
    swingOut->Start();
    okButton_->Hide();
    okButton_->Pause();
    timer_.Schedule(kSwingSeconds, [this] {
        if (CEntityManager* owner = Manager()) {
            owner->RemoveScreen(this);
        }
    });
    timer_.Schedule(kSwingSeconds, [this] { FadeOutAndDestroy(); });
}

void CPNameScreen::OnButtonPressed(const std::string& name) {
    OnCommand(name);
}
