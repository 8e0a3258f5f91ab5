/*
 * Builds the menu's background: a single sprite child registered with the entity manager. The
 * screen itself starts transparent and fades in.
 */
#include "game/story/CMenuBGScreen.h"

#include "content/ContentNames.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"

using namespace KorbitFramework;

CMenuBGScreen::CMenuBGScreen(const std::string& name) : CScreenEntity(name) {
    picture_ = new CSpriteEntity;
    picture_->CreateSprite(ContentNames::Texture("MenuBackground"));
    picture_->SetPosition(400, 250);
    picture_->SetDepth(-10);
    picture_->SetParent(this);
    if (CEntityManager* manager = Manager()) {
        manager->Add(picture_);
    }
    // Starting at alpha 0 matters to the menu, whose Update waits for this screen's absolute alpha
    // to reach exactly 1 before asking for a name.
    SetAlpha(0);
    FadeIn();
}

CMenuBGScreen::~CMenuBGScreen() = default;
