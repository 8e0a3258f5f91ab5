/*
 * Draws one of three owned sprites by state, pressed before over. It also prints an optional
 * caption, looked up as text, centred on the button in the "Main" font. The CGUIEntity input
 * routine reaches SetOver and SetPressed through OnMouseOver and OnLeftButton. Those update the
 * state and notify the listener with the button's name.
 */
#include "framework/controls/CButtonEntity.h"

#include <cmath>

#include "content/ContentNames.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"

namespace KorbitFramework {

CButtonEntity::CButtonEntity(const std::string& name, CButtonListener* listener) : listener_(listener) {
    name_ = name;
}

CButtonEntity::~CButtonEntity() = default;

void CButtonEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // Matching the shortcut calls SetPressed(true) only, so no release follows from the key.
    if (shortcut_ != 0 && orb && orb->Input_GetKey() == shortcut_) {
        SetPressed(true);
    }
}

void CButtonEntity::Render() {
    orbSprite* sprite = pressed_ ? down_.get() : over_ ? overSprite_.get() : up_.get();
    DrawSprite(sprite);
    if (caption_.empty()) {
        return;
    }
    if (CTextFont* font = FindFont(ContentNames::Font("Main"))) {
        const std::string text = LookupText(engine_, caption_);
        // The text's alpha follows the absolute opacity; for example, 0.5 gives 127.
        const auto alpha = static_cast<std::uint32_t>(255.0f * GetAbsAlpha());
        const float x = GetAbsX(), y = GetAbsY();
        font->SetColor(ARGB(alpha, 255, 255, 255));
        // Half the font height, truncated, lifts the text so it sits centred vertically on the
        // position.
        const float top = y - std::trunc(font->GetHeight() / 2);
        if (sprite) {
            // Kept on the picture by the same rule as the layouts' captions.
            float w = 0, h = 0;
            // The scaled picture size is used, so a button drawn at scale 2 gives its caption
            // twice the room.
            ButtonExEntity::CaptionRoom(sprite->GetWidth() * GetAbsScaleX(), sprite->GetHeight() * GetAbsScaleY(), w,
                                        h);
            font->PrintFitted(x, top, w, 0, ORBTEXT_CENTER, text.c_str());
        } else {
            font->printf(x, top, ORBTEXT_CENTER, "%s", text.c_str());
        }
        // Set back to opaque white so later prints in this font are not tinted by this button's
        // alpha.
        font->SetColor(0xFFFFFFFF);
    }
}

void CButtonEntity::Resume() {
    CGUIEntity::Resume();
    pressed_ = false;
}

void CButtonEntity::OnMouseOver(bool over) {
    SetOver(over);
}

void CButtonEntity::OnLeftButton(bool down) {
    SetPressed(down);
}

void CButtonEntity::SetOver(bool over) {
    over_ = over;
    if (!listener_) {
        return;
    }
    if (over) {
        listener_->OnButtonOver(name_);
    } else {
        listener_->OnButtonLeave(name_);
    }
}

void CButtonEntity::SetPressed(bool pressed) {
    pressed_ = pressed;
    if (!listener_) {
        return;
    }
    if (pressed) {
        listener_->OnButtonPressed(name_);
    } else {
        listener_->OnButtonReleased(name_);
    }
}

void CButtonEntity::SetSprites(const std::string& textureName, float x, float y, float w, float h) {
    const HTEXTURE tex = LookupTexture(engine_, textureName);
    // Each sprite is w x h with its hot spot at the centre, so it is drawn centred on the
    // position. An unknown texture name gives texture 0.
    auto make = [&](float top) {
        auto sprite = std::make_unique<orbSprite>(tex, x, top, w, h);
        sprite->SetHotSpot(w / 2, h / 2);
        return sprite;
    };
    // Example: y = 0 and h = 32 put the tops at 0, 32 and 64.
    up_ = make(y);
    overSprite_ = make(y + h);
    down_ = make(y + 2 * h);
}

}  // namespace KorbitFramework
