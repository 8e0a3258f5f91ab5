// The intro's root composition: the decorated borders that frame the show until its last second, the
// overlay over the carousel, the scenes after it, the room, the notes and the diary, and the cards of
// the carousel. Times are seconds on its own timer, which starts with the intro.
#include "content/ContentNames.h"
#include "engine/helpers/orbSprite.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/story/IntroCompositions.h"

using KorbitFramework::TextEntity;

Composition0::Composition0(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    // The borders wait (paused) and slide out of the window in the last second.
    SpriteExEntity* top = AddPicture(0, 0, 0, 0, 128);
    top->GetSprite()->SetHotSpot(0, 0);
    top->SetLayer(1);
    AddEffector(top, {{2, 0, 0}, {2, 1, -200}});
    SpriteExEntity* bottom = AddPicture(1, 1, 0, 670, 127);
    bottom->GetSprite()->SetHotSpot(0, 199);
    bottom->SetLayer(1);
    AddEffector(bottom, {{2, 0, 670}, {2, 1, 870}});
    for (SpriteExEntity* border : {top, bottom}) {
        border->Pause();
        timer_.Schedule(86.5f, [border] { border->Resume(); });
    }

    // The vignette over the carousel; it clears as the aeroplane comes in.
    SpriteExEntity* overlay = AddPicture(2, 2, 400, 300, 125, 1, 1.25f);
    AddEffector(overlay, {{4, 0, 1}, {4, 38.3f, 0.9f}, {4, 38.8f, 0.01f}});

    CompositionEntity* plane = AddComposition(0, new Composition1(pictures, 400, 300), 400, 300, 25, 1.25f);
    AddEffector(plane, Fade(0.125f, 0.5f, 4.375f, 4.875f));
    Window(plane, 38.3f, 62.375f);

    // The town: its schedule starts when it is resumed, two seconds before it shows.
    CompositionEntity* town = AddComposition(1, new Composition2(pictures, 400, 300), 400, 300, 24);
    AddEffector(town, {{4, 0, 1}, {4, 10.25f, 1}, {4, 11.125f, 0}});
    town->Hide();
    town->Pause();
    timer_.Schedule(40.375f, [town] { town->Resume(); });
    timer_.Schedule(42.375f, [town] { town->Show(); });
    timer_.Schedule(63.75f, [town] {
        town->Hide();
        town->Pause();
    });

    CompositionEntity* hotel = AddComposition(2, new Composition3(pictures, 400, 300), 400, 200, 22);
    AddEffector(hotel, {{4, 0, 1}, {4, 5, 1}, {4, 5.875f, 0}});
    Window(hotel, 50.625f, 73.125f);

    CompositionEntity* window = AddComposition(3, new Composition4(pictures, 400, 300), 400, 384, 22);
    AddEffector(window, {{2, 0, 384}, {2, 0.375f, 384}, {2, 2.625f, 300}, {4, 0, 1}, {4, 8.125f, 1}, {4, 8.75f, 0}});
    Window(window, 55.625f, 77.75f);

    // The room, then the way in to the desk.
    SpriteExEntity* room = AddPicture(3, 34, 400, 390, 21, 1, 1.25f);
    AddEffector(room, {{1, 0, 400},
                       {1, 4.125f, 400},
                       {1, 7.625f, 154},
                       {2, 0, 390},
                       {2, 4.125f, 390},
                       {2, 7.625f, 274},
                       {4, 0, 1},
                       {4, 8.75f, 1},
                       {4, 9.875f, 0},
                       {5, 0, 1.25f},
                       {5, 4.125f, 1.25f},
                       {5, 7.625f, 2.2f}});
    Window(room, 63.75f, 93.125f);

    // The hotel's key tag, drawn turned about (both scales negative), its caption turned back.
    SpriteExEntity* hotelTag = AddPicture(4, 35, 529, 203, 20, 0, -1.25f);
    hotelTag->GetSprite()->SetHotSpot(206, 180);
    TextEntity* hotelName =
        AddCaption(hotelTag, ContentNames::Alias("INTRO_17"), ContentNames::Font("Intro"), 160, 150, -0.4f, 0.1f);
    hotelName->SetColour(kInk);
    AddEffector(hotelTag, Fade(3.875f, 4.125f, 7.125f, 7.375f));
    Window(hotelTag, 72.5f, 82.5f);

    SpriteExEntity* desk = AddPicture(5, 36, 400, 390, 19, 1, 1.25f);
    AddEffector(desk, Fade(0, -1, 8.25f, 9.75f));
    Window(desk, 72.5f, 82.5f);

    SpriteExEntity* keyTag = AddPicture(6, 35, 300, 400, 18, 0);
    AddEffector(keyTag, Fade(3.875f, 4.125f, 7.125f, 7.375f));
    Window(keyTag, 78.5f, 88.5f);

    SpriteExEntity* notes = AddPicture(7, 37, 400, 390, 17, 1, 1.25f);
    AddEffector(notes, Fade(0, -1, 10, 11.375f));
    Window(notes, 75.5f, 92.5f);

    // The diary, open on the first two lines of the case.
    SpriteExEntity* diary = AddPicture(8, 38, 400, 300, 16, 1, 1.25f);
    const float pages[][2] = {{-270, -200}, {40, -200}};
    const char* const lines[] = {ContentNames::Alias("COMICS_00_MAP_STONE_1_1"),
                                 ContentNames::Alias("COMICS_00_MAP_STONE_1_2")};
    for (int i = 0; i < 2; ++i) {
        TextEntity* text =
            AddCaption(diary, lines[i], ContentNames::Font("Diary"), pages[i][0], pages[i][1], 0.8f, 0.1f);
        text->SetLineSpacing(0.7f);
        text->SetAlignment(0);
        text->SetBox(160, 300);
        text->SetColour(kInk);
    }
    Window(diary, 85.5f, 95.5f);

    // The carousel, front card first.
    CompositionEntity* cards[] = {
        new Composition24(pictures, 512, 384), new Composition20(pictures, 512, 384),
        new Composition19(pictures, 512, 384), new Composition18(pictures, 512, 384),
        new Composition17(pictures, 512, 384), new Composition16(pictures, 512, 384),
        new Composition13(pictures, 512, 384), new Composition11(pictures, 512, 384),
        new Composition10(pictures, 512, 384), new Composition9(pictures, 512, 384),
    };
    int number = 8;
    float depth = 11;
    for (CompositionEntity* card : cards) {
        AddComposition(number++, card, 0, 0, depth--);
    }
    // The sky cards travel whole: they wait off the screen at the carousel's far scale.
    AddComposition(number++, new CompositionPlaneBack(pictures, 512, 384), -400, 300, depth--, 0.3809375f);
    AddComposition(number, new CompositionSky(pictures, 512, 384), -400, 300, depth, 0.3809375f);
}
