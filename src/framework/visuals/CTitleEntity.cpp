/*
 * Builds an animated title out of one letter entity per character. ShowTitle checks the style and
 * the manager, measures the text to centre it, then for each character creates a letter child at
 * the running pen position and a key-frame effector child of that letter, and hands both to the
 * entity manager. AddStyleKeys writes the chosen style's keys, delayed per letter, and returns
 * when that letter has faded out. The last letter's time is returned as the title's end.
 */
#include "framework/visuals/CTitleEntity.h"

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/core/CEngine.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CLetterEntity.h"

namespace KorbitFramework {

namespace {

constexpr int kX = 1, kY = 2, kOpacity = 4, kScale = 5;

// Puts the keys of the style on the letter's effector; returns when the letter has faded out.
float AddStyleKeys(CAnimationEffector& e, int style, float d, float pen) {
    // Every style keys opacity at time 0 and returns the time of its last opacity key, so the
    // result is when the letter is fully transparent; e.g. the third letter (d = 0.1) under
    // kDropAndBounce ends at 0.1 + 4.3 = 4.4 s.
    switch (style) {
        case CTitleEntity::kDropAndBounce:
            e.AddKey(kOpacity, 0, 0);
            e.AddKey(kOpacity, d, 1);
            e.AddKey(kOpacity, d + 4.0f, 1);
            e.AddKey(kOpacity, d + 4.3f, 0);
            e.AddKey(kX, 0, pen);
            // The Y keys are offsets from the letter's resting line: it starts at -180, lands at d
            // + 0.4, rebounds to -15 and then -8, and settles at d + 2.0.
            e.AddKey(kY, 0, -180);
            e.AddKey(kY, d + 0.4f, 0);
            e.AddKey(kY, d + 0.8f, -15);
            e.AddKey(kY, d + 1.2f, 0);
            e.AddKey(kY, d + 1.6f, -8);
            e.AddKey(kY, d + 2.0f, 0);
            return d + 4.3f;
        case CTitleEntity::kPop:
            e.AddKey(kOpacity, 0, 0);
            e.AddKey(kOpacity, d, 1);
            e.AddKey(kOpacity, d + 2.2f, 1);
            e.AddKey(kOpacity, d + 2.5f, 0);
            // The scale starts at 0 and overshoots to 1.3 at d + 0.1; x and y shift by -3 and +3
            // at that peak and return at d + 0.2.
            e.AddKey(kScale, 0, 0);
            e.AddKey(kScale, d + 0.1f, 1.3f);
            e.AddKey(kScale, d + 0.2f, 1.0f);
            e.AddKey(kX, 0, pen);
            e.AddKey(kX, d + 0.1f, pen - 3);
            e.AddKey(kX, d + 0.2f, pen);
            e.AddKey(kY, 0, 0);
            e.AddKey(kY, d + 0.1f, 3);
            e.AddKey(kY, d + 0.2f, 0);
            return d + 2.5f;
        // Opacity holds at 0 until d, so each letter stays invisible through its delay. The other
        // styles instead ramp opacity from 0 over the delay.
        default:  // kFade
            e.AddKey(kOpacity, 0, 0);
            e.AddKey(kOpacity, d, 0);
            e.AddKey(kOpacity, d + 0.2f, 1);
            e.AddKey(kOpacity, d + 2.5f, 1);
            e.AddKey(kOpacity, d + 2.8f, 0);
            return d + 2.8f;
    }
}

}  // namespace

void CTitleEntity::Render() {}

float CTitleEntity::ShowTitle(const std::string& text, const std::string& fontName, int style) {
    // The style is checked before anything is created, so a bad style leaves no half-built title.
    if (style != kDropAndBounce && style != kPop && style != kFade) {
        LogWarning("Title \"" + text + "\" has an unknown style " + std::to_string(style));
        return 0;
    }
    CEntityManager* manager = Manager();
    // Without a manager nothing could own the letters, so none are made.
    if (!manager) {
        return 0;
    }
    // Without the font the letters draw nothing (each says so); they are still laid out and timed.
    const CTextFont* font = FindFont(fontName.c_str());
    // Starting at minus half the string width centres the text on the title's origin; e.g. a 200
    // px wide text puts its first letter at -100. Without the font every letter stays at 0.
    float pen = font ? -font->GetStringWidth(text.c_str()) / 2 : 0.0f;
    if (engine_) {
        // The sound plays once per title, not once per letter.
        engine_->PlaySound(ContentNames::Sound("OnTitleLetterAppear"));
    }

    // Stays 0 for an empty text, since the loop never runs.
    float end = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto* letter = new CLetterEntity(text[i], fontName);
        letters_.push_back(letter);
        letter->SetParent(this);
        letter->SetPosition(pen, 0);
        letter->SetScale(1);
        manager->Add(letter);

        // Each letter starts 0.05 s after the previous one; e.g. the eleventh letter (i = 10)
        // starts at 0.5 s.
        const float d = 0.05f * static_cast<float>(i);
        auto* effector = new CAnimationEffector;
        effector->SetParent(letter);
        effector->mode = 0;  // forward, once
        // Overwritten each pass; d grows with i, so the last letter's end is also the latest.
        end = AddStyleKeys(*effector, style, d, pen);
        effector->Start();
        manager->Add(effector);

        // A one-character C string, so the pen advances by that character's own width.
        const char one[2] = {text[i], '\0'};
        pen += font ? font->GetStringWidth(one) : 0.0f;
    }
    return end;
}

}  // namespace KorbitFramework
