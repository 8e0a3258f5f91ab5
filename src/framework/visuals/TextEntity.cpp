/*
 * Implements the text label. The constructors set the main font and read a layout element: its
 * attributes in file order, then its child elements. Setters store fields that Render reads each
 * frame. Render saves the state of the shared font, applies the entity's scale, angle, faded
 * colour, blend and overrides, and prints in box, fitted or plain mode. It then restores the font.
 * RefreshTexts re-reads the aliases of all texts after a language change, and Update keeps the hit
 * rectangle on the relative one.
 */
#include "framework/visuals/TextEntity.h"

#include "content/ContentNames.h"
#include "content/XMLElement.h"
#include "engine/Orb.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/core/CEngine.h"
#include "framework/core/TextLookup.h"
#include "framework/entities/CEntityManager.h"

namespace KorbitFramework {

TextEntity::TextEntity(const std::string& name, CButtonListener* listener)
    : font_(FindFont(ContentNames::Font("Main"))), listener_(listener) {
    name_ = name;
}

TextEntity::TextEntity(const XMLElement& element) : TextEntity(std::string(), nullptr) {
    // Attributes apply in file order: "text" after "text_alias" replaces the text and clears the
    // alias, and "text_alias" after "text" replaces the text.
    ReadLayoutAttributes(element, [this](const std::string& key, const std::string& value) {
        if (key == "font") {
            SetFont(value);
        } else if (key == "text_alias") {
            SetTextAlias(value);
        } else if (key == "text") {
            SetText(value);
        } else if (key == "alignment") {
            alignment_ = ToInt(value);
        } else if (key == "color") {
            // The colour is read as an integer ARGB value.
            colour_ = static_cast<std::uint32_t>(ToInt(value));
        } else if (key == "tracking") {
            SetTracking(ToFloat(value));
        } else if (key == "scale") {
            textScale_ = ToFloat(value);
        } else if (key == "angle") {
            angle_ = ToFloat(value);
        }
    });
    // Child elements are read after all attributes; missing numbers come from GetAttribute.
    for (const auto& child : element.GetChildren()) {
        auto number = [&](const char* name) { return child->GetAttribute<float>(name); };
        if (child->GetName() == "border") {
            SetBox(number("w"), number("h"));
        } else if (child->GetName() == "clipping") {
            SetClipping(number("x"), number("y"), number("w"), number("h"));
        } else if (child->GetName() == "rect") {
            SetRectRelative(number("x"), number("y"), number("w"), number("h"));
        } else if (child->GetName() == "fit") {
            SetFitRoom(number("w"), number("h"));
        }
    }
}

TextEntity::~TextEntity() = default;

void TextEntity::SetFont(const std::string& name) {
    font_ = FindFont(name.c_str());
}

void TextEntity::SetBox(float w, float h) {
    boxW_ = w;
    boxH_ = h;
}

void TextEntity::SetTextAlias(const std::string& alias) {
    text_ = LookupText(engine_, alias);
    // The alias is kept so RefreshTexts can look it up again.
    alias_ = alias;
}

void TextEntity::RefreshTexts(const CEntityManager& manager) {
    for (CEntity* entity : manager.GetEntities()) {
        auto* text = dynamic_cast<TextEntity*>(entity);
        // An empty alias marks literal text, which is left unchanged.
        if (text && !text->alias_.empty()) {
            text->text_ = LookupText(text->engine_, text->alias_);
        }
    }
}

void TextEntity::SetFitRoom(float w, float h) {
    fitW_ = w;
    fitH_ = h;
}

void TextEntity::SetClipping(float x, float y, float w, float h) {
    clipping_ = true;
    clipX_ = x;
    clipY_ = y;
    clipW_ = w;
    clipH_ = h;
}

void TextEntity::SetRectRelative(float x, float y, float w, float h) {
    relX1_ = x;
    relY1_ = y;
    relX2_ = x + w;
    relY2_ = y + h;
    // The corners are stored first so that Update can reapply the same rectangle each frame.
    CGUIEntity::SetRectRelative(relX1_, relY1_, relX2_ - relX1_, relY2_ - relY1_);
}

void TextEntity::SetTracking(float v) {
    tracking_ = v;
    trackingOn_ = true;
}

void TextEntity::SetLineSpacing(float v) {
    lineSpacing_ = v;
    lineSpacingOn_ = true;
}

void TextEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    // Reapplied every frame from the stored corners, so the hit rectangle moves with the entity.
    CGUIEntity::SetRectRelative(relX1_, relY1_, relX2_ - relX1_, relY2_ - relY1_);
}

void TextEntity::OnMouseOver(bool over) {
    // A paused tree or a missing listener reports nothing.
    if (IsPausedInTree() || !listener_) {
        return;
    }
    if (over) {
        listener_->OnButtonOver(name_);
    } else {
        listener_->OnButtonLeave(name_);
    }
}

void TextEntity::Render() {
    if (!font_ || text_.empty()) {
        return;
    }
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    // The font comes from the registry and may be shared, so its state is saved here and restored
    // at the end.
    const float scale = font_->GetScale(), rotation = font_->GetRotation(), tracking = font_->GetTracking();
    const float spacing = font_->GetSpacing();
    const std::uint32_t colour = font_->GetColor();
    const int blend = font_->GetBlendMode();

    font_->SetScale(GetMaxAbsScale() * textScale_);
    font_->SetRotation(GetAbsAngle());
    // The alpha byte is scaled by the absolute opacity; e.g. alpha 128 at opacity 0.5 draws at 64.
    const auto alpha = static_cast<std::uint32_t>(static_cast<float>(GETA(colour_)) * GetAbsAlpha());
    font_->SetColor(SETA(colour_, alpha));
    font_->SetBlendMode(blend_);
    // Tracking and line spacing are overridden only if they were set; otherwise the font's own
    // values apply.
    if (trackingOn_) {
        font_->SetTracking(tracking_);
    }
    if (lineSpacingOn_) {
        font_->SetSpacing(lineSpacing_);
    }
    if (clipping_ && orb) {
        // Unlike SpriteExEntity, the clip follows the parent's current absolute position at each
        // draw.
        const float px = parent_ ? parent_->GetAbsX() : 0.0f, py = parent_ ? parent_->GetAbsY() : 0.0f;
        orb->Gfx_SetClipping(static_cast<int>(px + clipX_), static_cast<int>(py + clipY_), static_cast<int>(clipW_),
                             static_cast<int>(clipH_));
    }

    const float x = GetAbsX(), y = GetAbsY();
    // A box takes precedence over a fit room; -1 in either dimension means no box.
    if (boxW_ != -1 && boxH_ != -1) {
        font_->PrintBoxFitted(x, y, boxW_ * GetAbsScaleX(), boxH_ * GetAbsScaleY(), alignment_, text_.c_str());
    } else if (fitW_ > 0) {
        font_->PrintFitted(x, y, fitW_ * GetAbsScaleX(), fitH_ * GetAbsScaleY(), alignment_, text_.c_str());
    } else {
        // Passing the text as a "%s" argument keeps any '%' in it from being read as a format.
        font_->printf(x, y, alignment_, "%s", text_.c_str());
    }

    if (clipping_ && orb) {
        orb->Gfx_SetClipping();
    }
    // The saved font state is put back so other users of the font see it unchanged.
    font_->SetScale(scale);
    font_->SetRotation(rotation);
    font_->SetTracking(tracking);
    font_->SetSpacing(spacing);
    font_->SetColor(colour);
    font_->SetBlendMode(blend);
}

}  // namespace KorbitFramework
