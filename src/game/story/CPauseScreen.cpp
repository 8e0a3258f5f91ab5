/*
 * Implements the pause overlay. The constructor pushes the screen and adds, as children, a dimming
 * sprite and a control that blocks the mouse; DrawCard paints the card and its text every frame.
 * Update closes the overlay on any key while it has the focus, Deactivate closes it when it loses
 * the focus, and both end in FadeOutAndDestroy.
 */
#include "game/story/CPauseScreen.h"

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/CGUIEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/DrawColour.h"
#include "game/FixedTexts.h"

using namespace KorbitFramework;

CPauseScreen::CPauseScreen(CQuestionListener* listener) : CScreenEntity("PauseScreen"), listener_(listener) {
    CEntityManager* manager = Manager();
    if (manager) {
        manager->PushScreen(this);
    }
    SetAlpha(0);
    auto* dimmer = new CSpriteEntity;
    // Created from an empty name, then scaled 800 by 600 to span the screen at depth -10, under
    // the card.
    dimmer->CreateSprite("");
    dimmer->SetParent(this);
    dimmer->SetDepth(-10);
    dimmer->SetScaleX(800);
    dimmer->SetScaleY(600);
    dimmer->SetColour(0x99000000);
    // A control over the whole screen, drawn above everything of the level: no control below gets the
    // mouse while the game is paused.
    auto* shield = new CGUIEntity;
    shield->SetParent(this);
    shield->SetRect(0, 0, 800, 600);
    if (manager) {
        manager->Add(dimmer);
        manager->Add(shield);
    }
    Show();
    UpdateDrawing();
}

CPauseScreen::~CPauseScreen() = default;

void CPauseScreen::Activate() {
    CScreenEntity::Activate();
    active_ = true;
}

void CPauseScreen::Deactivate() {
    CScreenEntity::Deactivate();
    active_ = false;
    FadeOutAndDestroy();
}

void CPauseScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // A key value of 0 means no key this frame; any other value closes the pause.
    if (!active_ || !orb || orb->Input_GetKey() == 0) {
        return;
    }
    if (CEntityManager* manager = Manager()) {
        // The screen leaves the stack first, and only then is the listener told that the game is
        // no longer paused.
        manager->RemoveScreen(this);
    }
    if (listener_) {
        listener_->OnMessage("SetPaused", false);
    }
    FadeOutAndDestroy();
}

void CPauseScreen::Render() {
    // No line alias is passed, so the in-game pause shows only the card and the title.
    DrawCard(engine_, GetAbsAlpha(), nullptr);
}

void CPauseScreen::DrawCard(const CEngine* engine, float alpha, const char* lineAlias) {
    if (orbSprite* card = LookupSprite(engine, ContentNames::Sprite("DialogWindow"))) {
        // Each resource's colour and scale are saved and restored, so the card's alpha does not
        // leak into other draws with the same sprite or font.
        const std::uint32_t colour = card->GetColor();
        card->SetColor(ColourWithOpacity(0xFFFFFFFF, alpha));
        card->Render(400, 290);
        card->SetColor(colour);
    }
    if (CTextFont* font = FindFont(ContentNames::Font("Default"))) {
        const std::uint32_t colour = font->GetColor();
        const float scale = font->GetScale();
        font->SetColor(ColourWithOpacity(0xFFFF0000, alpha));
        font->SetScale(FixedTexts::kPause.scale);
        font->PrintFitted(400, 250, FixedTexts::kPause.w, FixedTexts::kPause.h, ORBTEXT_CENTER,
                          LookupText(engine, ContentNames::Alias("PAUSE")).c_str());
        font->SetScale(scale);
        font->SetColor(colour);
    }
    CTextFont* small = FindFont(ContentNames::Font("Tasklist"));
    // Without a line alias or the small font the continue line is skipped; the card and title are
    // drawn already.
    if (!lineAlias || !small) {
        return;
    }
    const FixedText& line = FixedTexts::kPauseContinue;
    const std::uint32_t colour = small->GetColor();
    const float scale = small->GetScale();
    small->SetColor(ColourWithOpacity(0xFFF4EAD2, alpha));
    small->SetScale(line.scale);
    small->PrintFitted(400, 318, line.w, line.h, ORBTEXT_CENTER, LookupText(engine, lineAlias).c_str());
    small->SetScale(scale);
    small->SetColor(colour);
}
