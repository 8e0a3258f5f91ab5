/*
 * Draws one character through a font looked up by name. It saves the font's colour, rotation and
 * scale before the print and restores them after it.
 */
#include "framework/visuals/CLetterEntity.h"

#include <algorithm>
#include <set>

#include "content/GameLogSink.h"
#include "engine/helpers/FontRegistry.h"

namespace KorbitFramework {

namespace {

void ReportMissingFont(const std::string& name) {
    // This set is shared by every letter, so a missing font is warned about once per name for the
    // whole run.
    static std::set<std::string> reported;
    if (reported.insert(name).second) {
        LogWarning("Font " + name + " is not registered: its letters are not drawn");
    }
}

}  // namespace

CLetterEntity::CLetterEntity(char letter, std::string fontName) : letter_(letter), fontName_(std::move(fontName)) {}

void CLetterEntity::Render() {
    CTextFont* font = FindFont(fontName_.c_str());
    if (!font) {
        ReportMissingFont(fontName_);
        return;
    }
    const std::uint32_t colour = font->GetColor();
    const float rotation = font->GetRotation();
    const float scale = font->GetScale();

    const auto alpha = static_cast<std::uint32_t>(GetAbsAlpha() * 255.0f);
    // An opacity of 0.5 gives alpha 127 and colour 0x7FFFFFFF.
    font->SetColor((alpha << 24) | 0x00FFFFFFu);
    font->SetRotation(angle_);
    // Uses the entity's own angle and scales, not the absolute ones. With scale 1 the letter is
    // printed 50 pixels above the entity's y.
    const float letterScale = std::max(scaleX_, scaleY_);
    font->SetScale(letterScale);
    font->printf(GetAbsX(), GetAbsY() - letterScale * 30 - 20, ORBTEXT_LEFT, "%c", letter_);

    font->SetRotation(rotation);
    font->SetScale(scale);
    font->SetColor(colour);
}

}  // namespace KorbitFramework
