// The cards of the intro's carousel. A card's main picture waits off the screen at (-400, 300) and is
// moved only by the transitions, on the shared timer: in from the far right, to the middle (where it
// grows and its caption tag fades in for two seconds), on to the left (where it shrinks) and away.
// Times are seconds from the start of the intro.
#include <vector>

#include "content/ContentNames.h"
#include "engine/helpers/orbSprite.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/story/IntroCompositions.h"
#include "game/story/Transitions.h"

using KorbitFramework::CEntity;

namespace {

constexpr float kCardScale = 0.61f;
constexpr float kShown = 2.0f;   // a caption's time on the screen
constexpr float kFade = 0.1f;    // a caption tag's fade
constexpr float kLeaves = 3.2f;  // after reaching the middle, a captioned card leaves it

// The card's way across the screen; a time below 0 leaves that step out. With a tag, the tag fades in a
// second after the card is in the middle and out before the card leaves it.
void Travel(CEntity* picture, CEntity* tag, float fromFar, float toCentre, float fromCentre, float away) {
    if (fromFar >= 0) {
        SlideFromFar(picture, fromFar);
    }
    if (toCentre >= 0) {
        SlideToCentre(picture, toCentre);
    }
    if (tag) {
        const float t = TimedFadeIn(tag, toCentre + 1, kFade);
        TimedFadeOut(tag, t + kShown, kFade);
    }
    if (fromCentre >= 0) {
        SlideFromCentre(picture, fromCentre);
    }
    if (away >= 0) {
        SlideAway(picture, away);
    }
}

}  // namespace

Composition24::Composition24(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    // The first card starts in the middle (at the carousel's height, so that its first slide does not jump).
    SpriteExEntity* letter = AddPicture(0, 57, 400, 320, 0, 1, kCardScale);
    SpriteExEntity* tag = AddLabel(1, 58, 400, 420, 1.6f, 1, ContentNames::Alias("INTRO_1"), 0, 160, 50);
    const float t = TimedFadeIn(tag, 1, kFade);
    TimedFadeOut(tag, t + kShown, kFade);
    SlideFromCentre(letter, kLeaves);
    SlideAway(letter, 14.1f);
}

Composition20::Composition20(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    // Four legs of the journey, one after another while the card is in the middle: each picture fades
    // into the next, each with its own tag. They travel together.
    const int keys[] = {56, 55, 54, 53};
    const char* const aliases[] = {ContentNames::Alias("INTRO_2"), ContentNames::Alias("INTRO_3"),
                                   ContentNames::Alias("INTRO_4"), ContentNames::Alias("INTRO_5")};
    std::vector<SpriteExEntity*> legs;
    std::vector<SpriteExEntity*> tags;
    for (int i = 0; i < 4; ++i) {
        legs.push_back(
            AddPicture(2 * i, keys[i], -400, 300, 0.1f * static_cast<float>(i), i == 0 ? 1.0f : 0.0f, kCardScale));
        tags.push_back(AddLabel(2 * i + 1, 35, 290, 250, 1.4f, 1, aliases[i], 4, 104, 60));
    }
    // A stamp on the harbour and a postmark on the sea, drawn with their pictures.
    SpriteExEntity* stamp = AddPicture(8, 59, 200, 130, 0.01f);
    stamp->SetParent(legs[1]);
    SpriteExEntity* postmark = AddPicture(9, 60, -200, -120, 0.01f);
    postmark->SetParent(legs[2]);

    for (SpriteExEntity* leg : legs) {
        SlideFromFar(leg, 0);
        SlideToCentre(leg, 3.1f);
    }
    // Four captions and three cross-fades fill the time in the middle; the card leaves it at 14.1 s.
    constexpr float kCross = 0.5f;
    constexpr float kLeave = 14.1f;
    const float shown = (kLeave - 4.1f - 4 * 2 * kFade - 3 * kCross) / 4;
    float t = 4.1f;
    for (int i = 0; i < 4; ++i) {
        t = TimedFadeIn(tags[i], t, kFade);
        t = TimedFadeOut(tags[i], t + shown, kFade);
        if (i < 3) {
            TimedFadeOut(legs[i], t, kCross);
            t = TimedFadeIn(legs[i + 1], t, kCross);
        }
    }
    for (SpriteExEntity* leg : legs) {
        SlideFromCentre(leg, kLeave);
        SlideAway(leg, 17.3f);
    }
}

Composition19::Composition19(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* seaplane = AddPicture(0, 52, -400, 300, 0, 1, kCardScale);
    SpriteExEntity* tag = AddLabel(1, 61, 300, 250, 1.4f, 1, ContentNames::Alias("INTRO_6"), 8, 120, 84);
    Travel(seaplane, tag, 3.2f, 14.1f, 14.1f + kLeaves, 20.5f);
}

Composition18::Composition18(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* reading = AddPicture(0, 51, -400, 300, 0, 1, kCardScale);
    SpriteExEntity* tag = AddPicture(0, 35, 320, 260, 1, 0, 1.5f);
    tag->GetSprite()->SetHotSpot(78, 60);
    KorbitFramework::TextEntity* caption =
        AddCaption(tag, ContentNames::Alias("INTRO_7"), ContentNames::Font("Intro"), 0, -35, 0.3f, 2);
    caption->SetColour(kInk);
    caption->SetPosition(6, 4);  // the middle of the tag's paper, right of its eyelet
    caption->SetTextScale(0.5f);
    caption->SetFitRoom(104, 60);
    Travel(reading, tag, 14.1f, 17.3f, 17.3f + kLeaves, 22.5f);
}

Composition17::Composition17(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* statue = AddPicture(0, 50, -400, 300, 0, 1, kCardScale);
    Travel(statue, nullptr, 17.3f, 20.5f, 22.5f, 25.7f);
}

Composition16::Composition16(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* town = AddPicture(0, 49, -400, 300, 0, 1, kCardScale);
    SpriteExEntity* tag = AddLabel(1, 62, 300, 260, 1.5f, 1, ContentNames::Alias("INTRO_8"), 4, 128, 56);
    Travel(town, tag, 20.5f, 22.5f, 22.5f + kLeaves, 28.9f);
}

Composition13::Composition13(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* sheriff = AddPicture(0, 48, -400, 300, 0, 1, kCardScale);
    SpriteExEntity* tag = AddLabel(1, 47, 290, 250, 1.4f, 1, ContentNames::Alias("INTRO_9"), 4, 124, 76);
    Travel(sheriff, tag, 22.5f, 25.7f, 25.7f + kLeaves, 32.1f);
}

Composition11::Composition11(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    // The empty plinth, and what the letter says about it: four short lines, one after another, on one
    // card. The card is in the middle for only 3.2 s, so the lines come half a second apart and stay.
    SpriteExEntity* plinth = AddPicture(0, 46, -400, 300, 0, 1, kCardScale);
    SpriteExEntity* tag = AddLabel(1, 45, 290, 270, 1.4f, 1, nullptr, 0, 0, 0);
    const char* const lines[] = {ContentNames::Alias("INTRO_10"), ContentNames::Alias("INTRO_11"),
                                 ContentNames::Alias("INTRO_12"), ContentNames::Alias("INTRO_13")};
    std::vector<KorbitFramework::TextEntity*> captions;
    for (int i = 0; i < 4; ++i) {
        KorbitFramework::TextEntity* caption =
            AddCaption(tag, lines[i], ContentNames::Font("Intro"), 4, -33 + 22 * static_cast<float>(i), 0.42f, 1);
        caption->SetColour(kInk);
        caption->SetFitRoom(150, 20);
        caption->SetAlpha(0);
        captions.push_back(caption);
    }
    SlideFromFar(plinth, 25.7f);
    SlideToCentre(plinth, 28.9f);
    const float t = TimedFadeIn(tag, 29.4f, kFade);
    for (int i = 0; i < 4; ++i) {
        TimedFadeIn(captions[i], t + 0.5f * static_cast<float>(i), 0.3f);
    }
    TimedFadeOut(tag, 31.9f, kFade);
    SlideFromCentre(plinth, 28.9f + kLeaves);
    SlideAway(plinth, 34.1f);
}

Composition10::Composition10(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* square = AddPicture(0, 44, -400, 300, 0, 1, kCardScale);
    Travel(square, nullptr, 28.9f, 32.1f, 34.1f, 37.3f);
}

Composition9::Composition9(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* signature = AddPicture(0, 43, -400, 300, 0, 1, kCardScale);
    SpriteExEntity* bubble = AddLabel(1, 42, 300, 250, 1.6f, 1, ContentNames::Alias("INTRO_14"), -4, 140, 64);
    Travel(signature, bubble, 32.1f, 34.1f, 34.1f + kLeaves, -1);
}

CompositionPlaneBack::CompositionPlaneBack(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    // The evening sky behind the aeroplane; the whole composition travels, and stays in the middle.
    AddPicture(0, 8, 0, 0, 0, 1, 1.25f);
    SlideFromFar(this, 34.1f);
    SlideToCentre(this, 37.3f);
}

CompositionSky::CompositionSky(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    AddPicture(0, 9, 0, 0, 0);
    SlideFromFar(this, 37.3f);
}
