// The scenes of the intro after the carousel. Each is placed by the root at the middle of the screen;
// its pictures stand about its own origin, in layers that move at different speeds so that the
// foreground passes the backdrop. Times are seconds on the scene's own timer, which starts when the
// root first resumes it.
#include "content/ContentNames.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/story/IntroCompositions.h"

using KorbitFramework::TextEntity;

// The aeroplane over the sea at sunset (shown at 1.25 by the root, about five seconds).
Composition1::Composition1(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    // The backdrop and the sea are a little larger than the screen, so that their drift shows no edge.
    SpriteExEntity* sky = AddPicture(0, 8, 0, 0, 0, 1, 1.06f);
    AddEffector(sky, {{1, 0, 8}, {1, 6, -8}});
    SpriteExEntity* farClouds = AddPicture(1, 3, 0, 0, 0.1f);
    AddEffector(farClouds, {{1, 0, 20}, {1, 6, -20}});
    SpriteExEntity* sea = AddPicture(2, 4, 0, 0, 0.2f, 1, 1.06f);
    AddEffector(sea, {{1, 0, 10}, {1, 6, -10}});
    SpriteExEntity* islands = AddPicture(3, 5, 0, 60, 0.3f);
    AddEffector(islands, {{1, 0, 40}, {1, 6, -40}});
    SpriteExEntity* aeroplane = AddPicture(4, 7, -300, -20, 0.4f);
    AddEffector(aeroplane, {{1, 0, -300},
                            {1, 6, 150},
                            {2, 0, -20},
                            {2, 1.5f, -30},
                            {2, 3, -22},
                            {2, 4.5f, -34},
                            {2, 6, -28},
                            {3, 0, -0.03f},
                            {3, 6, -0.06f}});
    SpriteExEntity* nearClouds = AddPicture(5, 6, 0, 80, 0.5f);
    AddEffector(nearClouds, {{1, 0, 160}, {1, 6, -160}});
}

// The harbour town coming into view: the clouds part, then the coast, the bay, the lighthouse, the roofs
// and the pier, each closer than the last.
Composition2::Composition2(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* clouds = AddPicture(0, 9, 0, 0, 0, 1, 1.3f);
    AddEffector(clouds, {{5, 0, 1.3f}, {5, 4, 1.45f}});
    Window(clouds, 0, 4.2f);
    const int approach[] = {10, 11, 12, 13, 14};  // e, d, c, b, a: nearer and nearer
    float start = 3.5f;
    for (int i = 0; i < 5; ++i) {
        const float end = i < 4 ? start + 2.0f : 12.0f;
        SpriteExEntity* view = AddPicture(i + 1, approach[i], 0, 0, 0.1f * static_cast<float>(i + 1), 0, 1.25f);
        AddEffector(view, {{4, 0, 0}, {4, 0.5f, 1}, {5, 0, 1.25f}, {5, end - start, 1.34f}});
        Window(view, start, end);
        start += 1.4f;
    }
}

// From the pier to the hotel's door: quick glimpses of the way, a motor car passing, the luggage, the
// hotel's sign. Placed 100 pixels above the middle, so the pictures stand 120 below its origin.
Composition3::Composition3(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    const int way[] = {23, 22, 21, 20, 19, 18, 17, 16, 15};  // a_1 ... e_1, f, g, h: pier to door
    float start = -0.125f;
    for (int i = 0; i < 9; ++i) {
        const float end = i < 8 ? start + 0.85f : 8.0f;
        SpriteExEntity* view =
            AddPicture(i, way[i], 0, 120, 0.01f * static_cast<float>(i), i == 0 ? 1.0f : 0.0f, 1.25f);
        AddEffector(view, {{4, 0, i == 0 ? 1.0f : 0.0f}, {4, 0.25f, 1}, {1, 0, 6}, {1, end - start, -6}});
        Window(view, start, end);
        start += 0.6f;
    }
    // The luggage in the front, from the first glimpse; the car drives through the middle ones.
    SpriteExEntity* luggage = AddPicture(9, 27, -250, 250, 0.2f);
    AddEffector(luggage, {{1, 0, -250}, {1, 5, -190}});
    SpriteExEntity* car = AddPicture(10, 28, 500, 225, 0.21f);
    AddEffector(car, {{1, 0, 500}, {1, 2.4f, -520}});
    Window(car, 1.2f, 3.6f);
    // The hotel: its hanging sign swings down, its board and the caption come up with the door.
    SpriteExEntity* sign = AddPicture(11, 29, 250, -400, 0.22f);
    AddEffector(sign, {{2, 0, -400}, {2, 0.8f, 60}, {3, 0, 0.08f}, {3, 0.8f, -0.03f}, {3, 1.4f, 0}});
    Window(sign, 3.4f, 8);
    SpriteExEntity* board = AddPicture(12, 26, -20, 20, 0.23f, 0);
    AddEffector(board, {{4, 0, 0}, {4, 0.4f, 1}});
    Window(board, 4.2f, 8);
    SpriteExEntity* strip = AddPicture(13, 25, -40, 226, 0.24f, 0, 1.6f);
    AddEffector(strip, {{4, 0, 0}, {4, 0.3f, 1}});
    TextEntity* caption =
        AddCaption(strip, ContentNames::Alias("INTRO_15"), ContentNames::Font("Intro"), 0, 0, 0.42f, 0.01f);
    caption->SetColour(kInk);
    caption->SetFitRoom(180, 50);
    Window(strip, 1.0f, 8);
}

// The view from the window: the bay at night (Composition6) behind a tall curtain that drifts up as the
// eye goes down to the water, and the caption on a cloud of breath on the glass.
Composition4::Composition4(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    CompositionEntity* bay = AddComposition(0, new Composition6(pictures, pivotX, pivotY), 0, 0, 0);
    AddEffector(bay, {{4, 0, 0}, {4, 0.875f, 1}});
    SpriteExEntity* curtain = AddPicture(0, 32, -230, 420, 0.2f);
    AddEffector(curtain, {{2, 0, 420}, {2, 8.75f, -300}});
    SpriteExEntity* breath = AddPicture(1, 31, 90, 60, 0.3f, 0, 1.15f);
    AddEffector(breath, Fade(1.5f, 2.25f, 7.5f, 8.125f));
    TextEntity* caption =
        AddCaption(breath, ContentNames::Alias("INTRO_16"), ContentNames::Font("Intro"), 0, 0, 0.75f, 0.01f);
    caption->SetColour(kInk);
    caption->SetFitRoom(330, 100);
}

// The bay below the window, its lights glittering: the picture breathes a little nearer.
Composition6::Composition6(const IntroPictureTable* pictures, float pivotX, float pivotY)
    : CompositionEntity(pictures, pivotX, pivotY) {
    SpriteExEntity* bay = AddPicture(0, 33, 0, 0, 0, 1, 1.25f);
    AddEffector(bay, {{5, 0, 1.25f}, {5, 9, 1.32f}, {2, 0, 0}, {2, 9, -20}});
}
