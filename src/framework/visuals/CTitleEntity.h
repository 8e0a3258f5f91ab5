#pragma once
// An animated title: ShowTitle centres the text on the entity and makes one CLetterEntity child per
// character, each animated by its own key-frame effector and starting 0.05 s after the one before.
// The letters fade out at the end of their animation but stay until the title is killed.
//
// Ownership: the letters and their effectors are children of the title and belong to the entity
// manager.

#include <string>
#include <vector>

#include "framework/entities/CEntity.h"

namespace KorbitFramework {

class CLetterEntity;

class CTitleEntity : public CEntity {
public:
    enum Style {
        kDropAndBounce = 0,  // letters fall from 180 px above and bounce twice
        kPop = 1,            // letters overshoot to 1.3 times their size and settle
        kFade = 2,           // letters fade in and out in place
    };

    CTitleEntity() = default;

    // ---- CEntity ------------------------------------------------------------------------------
    void Render() override;  // nothing: the letters draw themselves

    // Builds and starts the letters in the registered font of that name and plays
    // "OnTitleLetterAppear" once. Returns the time in seconds after which the last letter has faded
    // out (0 for an empty text). An unknown style builds nothing and returns 0.
    float ShowTitle(const std::string& text, const std::string& fontName, int style);

    const std::vector<CLetterEntity*>& GetLetters() const { return letters_; }

private:
    std::vector<CLetterEntity*> letters_;  // also children; owned by the entity manager
};

}  // namespace KorbitFramework
