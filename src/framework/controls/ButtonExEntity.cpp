/*
 * A button whose picture follows its state: pressed shows the down sprite, otherwise over shows
 * the over sprite, otherwise up. The CGUIEntity input routine calls OnMouseOver and OnLeftButton,
 * which record the state and notify both the listener and the matching callback. Render stores the
 * chosen sprite in current_, and HitTest then tests that sprite's texels when no relative hit
 * rectangle is set. FitCaption sizes the caption child from the up picture, and both constructors
 * call it last because the sprite names are read before the caption exists.
 */
#include "framework/controls/ButtonExEntity.h"

#include <cmath>

#include "content/XMLElement.h"
#include "engine/Orb.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"

namespace KorbitFramework {

ButtonExEntity::ButtonExEntity(const XMLElement& element, CButtonListener* listener) : listener_(listener) {
    // Attributes other than the three sprite names are not handled here.
    ReadLayoutAttributes(element, [this](const std::string& key, const std::string& value) {
        if (key == "sprite_up") {
            SetSpriteUp(value);
        } else if (key == "sprite_over") {
            SetSpriteOver(value);
        } else if (key == "sprite_down") {
            SetSpriteDown(value);
        }
    });
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == "caption") {
            // Without an entity manager no caption is made, and FitCaption then does nothing.
            if (CEntityManager* manager = Manager()) {
                caption_ = new TextEntity(*child);
                caption_->SetParent(this);
                manager->Add(caption_);
            }
        } else if (child->GetName() == "rect") {
            SetHitRect(child->GetAttribute<float>("x"), child->GetAttribute<float>("y"),
                       child->GetAttribute<float>("w"), child->GetAttribute<float>("h"));
        }
    }
    // Remembered so Deactivate can show the cursor again.
    cursorWasShown_ = engine_ && engine_->cursorVisible;
    FitCaption();
}

ButtonExEntity::ButtonExEntity(const std::string& spriteUp, const std::string& spriteOver,
                               const std::string& spriteDown, const std::string& name, CButtonListener* listener)
    : listener_(listener) {
    name_ = name;
    depth_ = 1;
    if (!spriteUp.empty()) {
        SetSpriteUp(spriteUp);
    }
    if (!spriteOver.empty()) {
        SetSpriteOver(spriteOver);
    }
    if (!spriteDown.empty()) {
        SetSpriteDown(spriteDown);
    }
    if (CEntityManager* manager = Manager()) {
        caption_ = new TextEntity(std::string(), nullptr);
        caption_->SetDepth(1);
        caption_->SetParent(this);
        manager->Add(caption_);
    }
    cursorWasShown_ = engine_ && engine_->cursorVisible;
    FitCaption();
}

ButtonExEntity::~ButtonExEntity() = default;

void ButtonExEntity::SetSpriteUp(const std::string& name) {
    up_ = LookupSprite(engine_, name);
    FitCaption();
}

void ButtonExEntity::CaptionRoom(float pictureW, float pictureH, float& w, float& h) {
    // Example: a 200 x 40 picture leaves 200 - 32 = 168 by 30 for the caption.
    w = pictureW - 0.8f * pictureH;
    h = 0.75f * pictureH;
}

void ButtonExEntity::FitCaption() {
    // A caption with a box width of its own (anything other than -1) is never fitted.
    if (!caption_ || !up_ || caption_->GetBoxWidth() != -1) {
        return;
    }
    // A room that came from the caption's element is kept. A room this method set before is
    // replaced, so a new up sprite refits the caption.
    if (!caption_->HasFitRoom() || captionRoomIsOurs_) {
        float w = 0, h = 0;
        CaptionRoom(up_->GetWidth(), up_->GetHeight(), w, h);
        caption_->SetFitRoom(w, h);
        captionRoomIsOurs_ = true;
    }
}
void ButtonExEntity::SetSpriteOver(const std::string& name) {
    overSprite_ = LookupSprite(engine_, name);
}
void ButtonExEntity::SetSpriteDown(const std::string& name) {
    down_ = LookupSprite(engine_, name);
}

void ButtonExEntity::SetHitRect(float x, float y, float w, float h) {
    relX1_ = x;
    relY1_ = y;
    relX2_ = x + w;
    relY2_ = y + h;
}

void ButtonExEntity::Update(float dt) {
    // Rebuilt every frame from the stored relative offsets, so the hit rectangle follows the
    // button when it or a parent moves. With all offsets zero the rectangle has no width, and
    // HitTest then goes by the picture.
    CGUIEntity::SetRectRelative(relX1_, relY1_, relX2_ - relX1_, relY2_ - relY1_);
    if (IsPausedInTree()) {
        return;
    }
    CGUIEntity::Update(dt);
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // The shortcut takes the same path as a mouse press, so the listener and the press callback
    // hear it; it reports only the press.
    if (shortcut_ != 0 && orb && orb->Input_KeyDown(shortcut_)) {
        OnLeftButton(true);
    }
}

orbSprite* ButtonExEntity::ChooseSprite() const {
    return pressed_ ? down_ : over_ ? overSprite_ : up_;
}

void ButtonExEntity::Render() {
    // Stored so that HitTest checks the picture that is on screen.
    current_ = ChooseSprite();
    DrawSprite(current_, GetAbsAngle());
}

void ButtonExEntity::Pause() {
    // This must run before the base pause: once paused, OnMouseOver returns at once and the leave
    // would be lost.
    OnMouseOver(false);
    CGUIEntity::Pause();
}

void ButtonExEntity::Resume() {
    // The base resume comes first; otherwise IsPausedInTree would still be true and OnMouseOver
    // would ignore the call.
    CGUIEntity::Resume();
    // The over flag of the input routine survives the pause; the mouse may have moved meanwhile.
    if (mouseOver_ && HitTest(MouseX(), MouseY())) {
        OnMouseOver(true);
    }
    // Cleared silently: the listener hears no release.
    pressed_ = false;
}

void ButtonExEntity::Deactivate() {
    if (cursorWasShown_ && engine_) {
        engine_->cursorVisible = true;
    }
}

void ButtonExEntity::OnMouseOver(bool over) {
    if (IsPausedInTree()) {
        return;
    }
    over_ = over;
    if (listener_) {
        if (over) {
            listener_->OnButtonOver(name_);
        } else {
            listener_->OnButtonLeave(name_);
        }
    }
    const Callback& call = over ? onOver_ : onLeave_;
    if (call) {
        call();
    }
}

void ButtonExEntity::OnLeftButton(bool down) {
    if (IsPausedInTree()) {
        return;
    }
    pressed_ = down;
    if (listener_) {
        if (down) {
            listener_->OnButtonPressed(name_);
        } else {
            listener_->OnButtonReleased(name_);
        }
    }
    const Callback& call = down ? onPress_ : onRelease_;
    if (call) {
        call();
    }
}

bool ButtonExEntity::HitTest(float x, float y) {
    // A set relative rectangle, a paused tree, or no picture drawn yet all fall back to the plain
    // rectangle test.
    if (IsPausedInTree() || !current_ || relX1_ != relX2_) {
        return CGUIEntity::HitTest(x, y);
    }
    // Into the picture's own pixels: undo position, rotation and scale, then add the hot spot.
    const float dx = x - GetAbsX(), dy = y - GetAbsY();
    const float angle = GetAbsAngle();
    const float c = std::cos(angle), s = std::sin(angle);
    const float sx = GetAbsScaleX(), sy = GetAbsScaleY();
    if (sx == 0 || sy == 0) {
        return false;
    }
    float hx = 0, hy = 0, tx = 0, ty = 0, w = 0, h = 0;
    current_->GetHotSpot(&hx, &hy);
    current_->GetTextureRect(&tx, &ty, &w, &h);
    // Rotates the offset by minus the angle, divides by the scale and adds the hot spot. Example:
    // angle 0, scale 2, offset (10, 6) and hot spot (16, 16) give pixel (21, 19).
    const float lx = (dx * c + dy * s) / sx + hx;
    const float ly = (-dx * s + dy * c) / sy + hy;
    // A point outside the sprite's w x h region of the texture is a miss.
    if (!(lx >= 0 && lx < w && ly >= 0 && ly < h)) {
        return false;
    }
    const HTEXTURE tex = current_->GetTexture();
    if (!tex) {
        return true;  // an untextured quad is solid wherever it is drawn
    }
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return false;
    }
    const int texelX = static_cast<int>(tx + lx), texelY = static_cast<int>(ty + ly);
    // Texels past the texture's edge count as misses. The lock below reads only this one texel,
    // for reading.
    if (texelX >= orb->Texture_GetWidth(tex) || texelY >= orb->Texture_GetHeight(tex)) {
        return false;
    }
    const std::uint32_t* texel = orb->Texture_Lock(tex, true, texelX, texelY, 1, 1);
    if (!texel) {
        return false;
    }
    // Any nonzero alpha is a hit; the texture is unlocked before the result is returned.
    const bool opaque = GETA(*texel) > 0;
    orb->Texture_Unlock(tex);
    return opaque;
}

}  // namespace KorbitFramework
