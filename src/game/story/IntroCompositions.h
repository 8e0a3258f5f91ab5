#pragma once
// The compositions of the intro and the outro. Each adds nothing to CompositionEntity but its
// constructor, which builds its pictures and schedules its whole part of the show; each takes the
// picture table and its pivot.
//
// The intro (Composition0, 87.32 s):
//   0-38 s    the carousel: cards slide in from the right, stop in the middle with a caption tag, slide
//             on to the left and away: the letter, the journey, the seaplane, the town, the sheriff,
//             the missing statue (Composition24 ... Composition9), then the evening sky
//             (CompositionPlaneBack) and the clouds (CompositionSky)
//   38-43 s   the aeroplane over the sea at sunset (Composition1)
//   42-51 s   the harbour town coming into view (Composition2)
//   51-56 s   the way to the hotel (Composition3)
//   56-64 s   the view from the hotel window down to the bay (Composition4, with Composition6)
//   64-87 s   the room, the desk, the notes and the diary (pictures of Composition0 itself)
// The outro (CompositionOutro, 25 s): the square with its statue back, the town at night and its
// lights, the diary.

#include "game/story/CompositionEntity.h"

#define WL_COMPOSITION(Name)                                                 \
    class Name : public CompositionEntity {                                  \
    public:                                                                  \
        Name(const IntroPictureTable* pictures, float pivotX, float pivotY); \
    }

// The intro's root: the borders, the overlay of the carousel, the scenes after it and the cards.
WL_COMPOSITION(Composition0);
// Inner scenes of the intro.
WL_COMPOSITION(Composition1);  // the aeroplane over the sea
WL_COMPOSITION(Composition2);  // the town comes into view
WL_COMPOSITION(Composition3);  // the way to the hotel
WL_COMPOSITION(Composition4);  // the view from the window
WL_COMPOSITION(Composition6);  // the bay below the window
// The cards of the carousel, in the order they reach the middle.
WL_COMPOSITION(Composition24);
WL_COMPOSITION(Composition20);
WL_COMPOSITION(Composition19);
WL_COMPOSITION(Composition18);
WL_COMPOSITION(Composition17);
WL_COMPOSITION(Composition16);
WL_COMPOSITION(Composition13);
WL_COMPOSITION(Composition11);
WL_COMPOSITION(Composition10);
WL_COMPOSITION(Composition9);
WL_COMPOSITION(CompositionPlaneBack);
WL_COMPOSITION(CompositionSky);
// The outro's root.
WL_COMPOSITION(CompositionOutro);

#undef WL_COMPOSITION
