#pragma once
// The intro of a new game: 87 seconds of pictures (IntroCompositions.h) from the letter that calls the
// detective to Wanderlorn to the first page of the diary, with the music "music1". The skip button or
// Escape ends it early.
//
// It hands over to the first story scene ("data/Scenes/00_MapStone.xml"), whose comic comes up at once;
// the story then leads on to the first level through the world map.

#include "game/story/PictureShowScreen.h"

class IntroScreen : public PictureShowScreen {
public:
    static constexpr float kLength = 87.32f;
    static constexpr float kCaptionShown = 82.5f;  // the screen's own caption "INTRO_18", until kCaptionHidden
    static constexpr float kCaptionHidden = 85.5f;

    // Builds and starts the show over GameManager's picture table (or another) and pushes the screen;
    // the creator adds it to the entity manager.
    explicit IntroScreen(const IntroPictureTable* pictures);
    ~IntroScreen() override;

protected:
    KorbitFramework::CScreenEntity* CreateNextScreen() override;  // the first story
};
