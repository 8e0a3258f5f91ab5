#include "game/story/CPauseScreen.h"

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/CGUIEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/DrawColour.h"

using namespace KorbitFramework;

CPauseScreen::CPauseScreen(CQuestionListener* listener) : CScreenEntity("PauseScreen"), listener_(listener) {
    CEntityManager* manager = Manager();
    if (manager) {
        manager->PushScreen(this);
    }
    SetAlpha(0);
    auto* dimmer = new CSpriteEntity;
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
    if (!active_ || !orb || orb->Input_GetKey() == 0) {
        return;
    }
    if (CEntityManager* manager = Manager()) {
        manager->RemoveScreen(this);
    }
    if (listener_) {
        listener_->OnMessage("SetPaused", false);
    }
    FadeOutAndDestroy();
}

void CPauseScreen::Render() {
    CTextFont* font = FindFont(ContentNames::Font("Default"));
    if (!font) {
        return;
    }
    const std::uint32_t colour = font->GetColor();
    font->SetColor(ColourWithOpacity(0xFFFF0000, GetAbsAlpha()));
    font->Render(400, 250, ORBTEXT_CENTER, LookupText(engine_, ContentNames::Alias("PAUSE")).c_str());
    font->SetColor(colour);
}
