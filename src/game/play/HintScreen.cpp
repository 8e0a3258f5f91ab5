/*
 * Builds the tutorial window. It places the window's centre away from up to two target points and
 * lays out an OK button, a titled plate and a message box inside it. It draws one arrow for each
 * non-zero target, each from two pieces cut from one texture. ChooseWindowPlace and PlanArrow are
 * static geometry; AddArrow must run after the window exists, because it reads the window's
 * position. The first OK press answers "TutorialShown", leaves the stack and fades the screen out;
 * later presses only play the sound.
 */
#include "game/play/HintScreen.h"

#include <cmath>

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/FixedTexts.h"

namespace KorbitFramework {

CHintScreen::CHintScreen(CQuestionListener* listener, float x1, float y1, float x2, float y2)
    : CScreenEntity("HintScreen"), listener_(listener), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    CEntityManager* manager = Manager();
    const auto add = [manager](CEntity* entity) {
        if (manager) {
            manager->Add(entity);
        }
    };
    float cx = 0, cy = 0;
    // The window is placed before anything else, since the arrows are planned from its position.
    ChooseWindowPlace(x1, y1, x2, y2, cx, cy);
    window_ = new CWindowEntity;
    window_->SetSprite(ContentNames::Sprite("InGameMenuWindow"));
    window_->SetScale(0.7f);
    window_->SetParent(this);
    window_->SetPosition(cx, cy);
    window_->SetDepth(0.6f);
    add(window_);

    ok_ = new ButtonExEntity(ContentNames::Sprite("LargeDecoratedButtonUp"),
                             ContentNames::Sprite("LargeDecoratedButtonOver"),
                             ContentNames::Sprite("LargeDecoratedButtonDown"), "OK", this);
    ok_->SetParent(window_);
    ok_->SetPosition(-10, kOkY);
    ok_->SetDepth(2.0f);
    // Enter presses OK through the button's shortcut, reaching OnCommand as a button press.
    ok_->SetShortcut(ORBK_ENTER);
    if (TextEntity* caption = ok_->GetCaption()) {
        caption->SetFont(ContentNames::Font("Tasklist"));
        caption->SetText(LookupText(engine_, ContentNames::Alias("OK")));
        caption->SetY(0);
    }
    ok_->SetScale(1.42f);
    add(ok_);

    // This must follow the window's creation: AddArrow draws nothing while window_ is null.
    AddArrow(x1, y1);
    AddArrow(x2, y2);

    auto* plate = new SpriteExEntity;
    plate->SetSprite(LookupSprite(engine_, ContentNames::Sprite("PanelPlate")));
    plate->SetParent(window_);
    plate->SetPosition(-13, -135);
    plate->SetDepth(10.0f);
    add(plate);
    auto* title = new TextEntity("", nullptr);
    title->SetParent(plate);
    title->SetFont(ContentNames::Font("Tasklist"));
    title->SetText(LookupText(engine_, ContentNames::Alias("TIP")));
    title->SetTextScale(1.4f);
    title->SetPosition(2, 40);
    add(title);

    message_ = new TextEntity("", nullptr);
    message_->SetParent(window_);
    // Under the title plate and above the OK button, in light letters on the window's dark panel.
    const FixedText& box = FixedTexts::kTutorials[0];
    message_->SetPosition(kMessageX, kMessageY);
    message_->SetDepth(100.0f);
    message_->SetBox(box.w, box.h);
    message_->SetTextScale(box.scale);
    message_->SetFont(ContentNames::Font("Tasklist"));
    message_->SetLineSpacing(*box.lineSpacing);
    message_->SetAlignment(8);
    add(message_);

    if (manager) {
        manager->PushScreen(this);
    }
}

CHintScreen::~CHintScreen() = default;

void CHintScreen::ChooseWindowPlace(float x1, float y1, float x2, float y2, float& cx, float& cy) {
    // Each place scores the squared distance to the first target, plus that to the second when the
    // second is not (0, 0). The highest score wins, and because best starts at −1 and the test is
    // strict, a tie keeps the first place. E.g. one target at (450, 300) scores 0 for (450, 300)
    // and 10000 for (450, 200), so the window goes to (450, 200).
    constexpr float kPlaces[2][2] = {{450, 300}, {450, 200}};
    long best = -1;
    for (const auto& place : kPlaces) {
        long d = static_cast<long>((x1 - place[0]) * (x1 - place[0]) + (y1 - place[1]) * (y1 - place[1]));
        if (x2 != 0 || y2 != 0) {
            d = static_cast<long>((x2 - place[0]) * (x2 - place[0]) + (y2 - place[1]) * (y2 - place[1]) +
                                  static_cast<float>(d));
        }
        if (d > best) {
            best = d;
            cx = place[0];
            cy = place[1];
        }
    }
}

CHintScreen::Arrow CHintScreen::PlanArrow(float wx, float wy, float tx, float ty) {
    // Zero differences are nudged to 0.0001, so the division inside atan never divides by zero.
    const auto nonZero = [](float v) { return v == 0 ? 0.0001f : v; };
    const float theta = std::atan(nonZero(tx - wx) / nonZero(ty - wy));
    const float f = -theta;
    const bool above = wy > ty;
    Arrow arrow{};
    // The shaft starts 100 units from the window centre toward the target. E.g. window (450, 300)
    // and target (450, 100): above is true, the start is (450, 200), the rotation is −π/2 and the
    // length is 100 − 28 = 72, so shaftScale is 72 / 36 = 2.
    arrow.startX = above ? wx + 100.0f * std::sin(f) : wx - 100.0f * std::sin(f);
    arrow.startY = above ? wy - 100.0f * std::cos(f) : wy + 100.0f * std::cos(f);
    constexpr float kHalfPi = 1.5707964f;
    arrow.rotation = above ? -(theta + kHalfPi) : -(theta - kHalfPi);
    const float length = std::hypot(tx - arrow.startX, ty - arrow.startY) - kHeadLength;
    const float bx = tx - kHeadLength * std::cos(arrow.rotation), by = ty - kHeadLength * std::sin(arrow.rotation);
    const auto between = [](float v, float a, float b) { return (v > a && v < b) || (v > b && v < a); };
    // The shaft is dropped when the target lies between the head's base and the start on either
    // axis, or when no length is left for it.
    const bool targetInside = between(tx, bx, arrow.startX) || between(ty, by, arrow.startY);
    arrow.shaftScale = length > 0 && !targetInside ? length / kShaftLength : 0;
    return arrow;
}

void CHintScreen::AddArrow(float tx, float ty) {
    if ((tx == 0 && ty == 0) || !window_) {
        return;  // no arrow
    }
    // Under the window (it stands away from its targets), over everything of the level.
    const Arrow arrow = PlanArrow(window_->GetX(), window_->GetY(), tx, ty);
    const std::string texture = ContentNames::Texture("TutorialArrow");
    // Each piece is a 32-pixel-high strip of the texture with its hot spot at mid-height, parented
    // to the screen and turned by the arrow's rotation.
    const auto piece = [&](float x, float y, float w, float hotX, float px, float py, float scaleX) {
        auto* sprite = new CSpriteEntity;
        sprite->CreateSprite(texture, x, y, w, 32);
        if (orbSprite* made = sprite->GetSprite()) {
            made->SetHotSpot(hotX, 16);
        }
        sprite->SetParent(this);
        sprite->SetPosition(px, py);
        sprite->SetAngle(arrow.rotation);
        sprite->SetScaleX(scaleX);
        sprite->SetDepth(0.5f);
        if (CEntityManager* manager = Manager()) {
            manager->Add(sprite);
        }
    };
    if (arrow.shaftScale > 0) {
        // The shaft is the texture's first 36 pixels, with its hot spot at the back end, stretched
        // along x to reach the head.
        piece(0, 0, kShaftLength, 0, arrow.startX, arrow.startY, arrow.shaftScale);
    }
    // The head is the next 28 pixels, with its hot spot at its tip, placed exactly on the target.
    piece(kShaftLength, 0, kHeadLength, kHeadLength, tx, ty, 1.0f);
}

void CHintScreen::Update(float dt) {
    CScreenEntity::Update(dt);
}

void CHintScreen::SetText(const std::string& alias) {
    message_->SetText(LookupText(engine_, alias));
}

void CHintScreen::OnButtonOver(const std::string&) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("MouseOver"));
    }
}

void CHintScreen::OnCommand(const std::string& command) {
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnButtonPress"));
    }
    // closed_ makes the answer, the removal and the fade happen once, even if OK is pressed again
    // during the fade.
    if (command != "OK" || closed_) {
        return;
    }
    closed_ = true;
    ok_->Pause();
    if (listener_) {
        listener_->OnAnswer("TutorialShown", "");
    }
    if (CEntityManager* manager = Manager()) {
        // The screen leaves the stack before fading; Deactivate then skips its Pause because
        // closed_ is set, so the fade-out keeps running.
        manager->RemoveScreen(this);
    }
    FadeOutAndDestroy();
}

}  // namespace KorbitFramework
