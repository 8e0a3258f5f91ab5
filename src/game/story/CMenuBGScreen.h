#pragma once
// The main menu's background picture, a screen of its own that fades in under the menu. The menu owns
// it as a child; it draws nothing itself, its sprite child does.

#include <string>

#include "framework/CScreenEntity.h"

namespace KorbitFramework {

class CSpriteEntity;

class CMenuBGScreen : public CScreenEntity {
public:
    explicit CMenuBGScreen(const std::string& name);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CMenuBGScreen() override;
    void Render() override {}

    CSpriteEntity* GetPicture() const { return picture_; }

private:
    CSpriteEntity* picture_ = nullptr;  // a child, owned by the entity manager
};

}  // namespace KorbitFramework
