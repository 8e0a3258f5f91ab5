#pragma once
// The main menu's background picture, a screen of its own that fades in under the menu. The menu owns
// it as a child; it draws nothing itself, its sprite child does.

#include <string>

#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {
class CSpriteEntity;
}  // namespace KorbitFramework

class CMenuBGScreen : public KorbitFramework::CScreenEntity {
public:
    explicit CMenuBGScreen(const std::string& name);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CMenuBGScreen() override;
    void Render() override {}

    KorbitFramework::CSpriteEntity* GetPicture() const { return picture_; }

private:
    KorbitFramework::CSpriteEntity* picture_ = nullptr;  // a child, owned by the entity manager
};
