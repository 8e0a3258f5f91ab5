#include "game/progress/CPNameScreen.h"

#include "content/ContentNames.h"
#include "engine/Cp1252.h"
#include "engine/Orb.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/DrawColour.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"

using namespace KorbitFramework;

namespace {

constexpr float kSwingSeconds = 1.0f;

// Where the prompt writes on the guest book, which lies open at the middle of the zoomed background:
// the request across both pages, the name on the signature line, OK under it.
constexpr float kBookX = 400, kBookY = 300;
constexpr float kRequestLeft = kBookX - 180, kRequestTop = kBookY - 119;
constexpr float kNameY = kBookY - 6;  // the top of the name, so that it stands on the line
constexpr float kOkY = kBookY + 107;
constexpr std::uint32_t kInk = 0xFF2B1E16;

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

    // The book appears with the request once the zoom has landed, and goes as the prompt closes; a light
    // shade over the zoomed background keeps the eye on it.
    shade_ = new CSpriteEntity;
    shade_->CreateSprite("");
    shade_->SetScaleX(800);
    shade_->SetScaleY(600);
    shade_->SetColour(0x66000000);
    shade_->SetDepth(-0.75f);
    shade_->SetParent(this);
    manager->Add(shade_);
    shade_->Hide();
    book_ = new SpriteExEntity;
    book_->SetSprite(LookupSprite(engine_, ContentNames::Sprite("GuestBook")));
    book_->SetPosition(kBookX, kBookY);
    book_->SetDepth(-0.5f);
    book_->SetParent(this);
    manager->Add(book_);
    book_->Hide();

    okButton_ = new ButtonExEntity("LargeDecoratedButtonUp", "LargeDecoratedButtonOver", "LargeDecoratedButtonDown",
                                   "YES", this);
    okButton_->SetParent(this);
    okButton_->SetPosition(kBookX, kOkY);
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
    if (book_) {
        book_->Show();
        shade_->Show();
    }
}

void CPNameScreen::Render() {
    if (openTime_ <= kSwingSeconds) {
        return;
    }
    CTextFont* font = FindFont(ContentNames::Font("Diary"));
    if (!font) {
        return;
    }
    const std::uint32_t colour = font->GetColor();
    const float tracking = font->GetTracking(), scale = font->GetScale();
    font->SetColor(ColourWithOpacity(kInk, GetAbsAlpha()));
    const FixedText& request = FixedTexts::kEnterName;
    font->SetScale(request.scale);
    font->SetTracking(request.tracking.value_or(tracking));
    font->PrintBoxFitted(kRequestLeft, kRequestTop, request.w, request.h, ORBTEXT_CENTER | ORBTEXT_MIDDLE,
                         LookupText(engine_, std::string(request.alias)).c_str());
    const FixedText& typed = FixedTexts::kTypedName;
    font->SetScale(typed.scale);
    font->SetTracking(typed.tracking.value_or(tracking));
    font->PrintFitted(kBookX, kNameY, typed.w, typed.h, ORBTEXT_CENTER, (name_ + "|").c_str());
    font->SetColor(colour);
    font->SetTracking(tracking);
    font->SetScale(scale);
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
    // Back along the opening's own keys, so that it ends exactly on the menu's background: the prompt
    // then fades out over an identical picture instead of showing a second one beside it.
    CAnimationEffector* swingOut = Swing(background_, {{5, 1.0f, 1.3f}, {3, 0, 0.25f}, {2, 250, 320}, {1, 400, 370}},
                                         CAnimationEffector::kReverse);
    manager->Add(swingOut);
    swingOut->Start();
    okButton_->Hide();
    okButton_->Pause();
    if (book_) {
        book_->Hide();
        shade_->Hide();
    }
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

// ---- Autoplay -------------------------------------------------------------------------------------

std::vector<KorbitFramework::AutoplayAction> CPNameScreen::AutoplayNext() {
    if (closing_ || !okButton_ || openTime_ <= kSwingSeconds) {
        return {};
    }
    if (name_.empty()) {
        return {KorbitFramework::AutoplayAction::Type("Rowan")};
    }
    if (!KorbitFramework::AutoplayUsable(okButton_)) {
        return {};
    }
    return {KorbitFramework::AutoplayClickOn(okButton_, "OK")};
}

std::string CPNameScreen::AutoplayTask() {
    return "name " + name_;
}
