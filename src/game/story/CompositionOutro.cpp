// The outro's root composition: the case is closed. The square with its statue home again, the harbour at
// night, the town's lights from the square with a lamp coming on, then the diary's last page. Every
// element but the borders starts hidden and paused and fades in and out inside its window; times are
// seconds on the composition's own timer.
#include "content/ContentNames.h"
#include "engine/helpers/orbSprite.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/story/IntroCompositions.h"

using KorbitFramework::TextEntity;

CompositionOutro::CompositionOutro(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* top = AddPicture(0, 0, 0, 0, 7);
    top->GetSprite()->SetHotSpot(0, 0);
    timer_.Schedule(39.75f, [top] { top->Hide(); });
    SpriteExEntity* bottom = AddPicture(1, 1, 0, 670, 6);
    bottom->GetSprite()->SetHotSpot(0, 199);
    timer_.Schedule(39.625f, [bottom] { bottom->Hide(); });

    SpriteExEntity* square = AddPicture(2, 63, 400, 300, 5, 0, 1.25f);
    AddEffector(square, Fade(0, 1.5f, 10.5f, 12.25f));
    Window(square, -0.125f, 12.25f);

    // The strip lies below the square's picture: it comes up as the square fades into the harbour.
    SpriteExEntity* tag = AddPicture(3, 58, 400, 396, 4, 0, 2.2f);
    AddEffector(tag, Fade(6.5f, 7.25f, 10.125f, 10.75f));
    TextEntity* caption =
        AddCaption(tag, ContentNames::Alias("OUTRO_1"), ContentNames::Font("Intro"), 0, 0, 0.4f, 10000);
    caption->SetColour(kInk);
    caption->SetFitRoom(150, 48);
    Window(tag, 4.125f, 14.875f);

    SpriteExEntity* harbour = AddPicture(4, 64, 400, 300, 3, 0, 1.25f);
    AddEffector(harbour, {{4, 0, 0}, {4, 1, 1}, {4, 11.75f, 1}, {4, 13.25f, 0}, {5, 0, 1.25f}, {5, 13.25f, 1.3f}});
    Window(harbour, 1.625f, 14.875f);

    // The street lamp in front of the town is lit once the town shows.
    SpriteExEntity* lamp = AddPicture(5, 65, 400, 300, 2, 0);
    AddEffector(lamp, {{4, 0, 0}, {4, 5.5f, 0}, {4, 6.25f, 1}, {4, 11.125f, 1}, {4, 12.75f, 0}});
    Window(lamp, 9.375f, 22.125f);

    SpriteExEntity* town = AddPicture(6, 66, 400, 300, 1, 0, 1.25f);
    AddEffector(town, Fade(0, 1, 11.25f, 12.875f));
    Window(town, 9.375f, 22.25f);

    // The entry on the right-hand page, inside the window that the borders leave.
    SpriteExEntity* diary = AddPicture(8, 38, 400, 300, 0, 1, 1.25f);
    TextEntity* entry =
        AddCaption(diary, ContentNames::Alias("OUTRO_2"), ContentNames::Font("Diary"), 40, -112, 0.8f, 0.1f);
    entry->SetLineSpacing(0.7f);
    entry->SetAlignment(0);
    entry->SetBox(160, 208);
    entry->SetColour(kInk);
    Window(diary, 18.375f, 26.25f);
}
