#pragma once
// One character of a registered font, drawn at the entity's absolute position in white with the
// absolute opacity, turned by its own angle and enlarged by its own scale; a title animates its
// letters through these. A font name that is not registered draws nothing (logged once per name).

#include <string>

#include "framework/entities/CEntity.h"

namespace KorbitFramework {

class CLetterEntity : public CEntity {
public:
    CLetterEntity(char letter, std::string fontName);

    // ---- CEntity ------------------------------------------------------------------------------
    void Render() override;  // leaves the font's colour, rotation and scale as it found them

    char GetLetter() const { return letter_; }
    const std::string& GetFontName() const { return fontName_; }

private:
    char letter_;
    std::string fontName_;
};

}  // namespace KorbitFramework
