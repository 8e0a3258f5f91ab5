#pragma once
// The outro after the last level: 25 seconds of pictures (CompositionOutro) that close the case, with
// the music "OnFinal", then the main menu. The skip button or Escape ends it early.

#include "game/story/PictureShowScreen.h"

class OutroScreen : public PictureShowScreen {
public:
    static constexpr float kLength = 25.0f;

    // Builds and starts the show and pushes the screen; the creator adds it to the entity manager.
    explicit OutroScreen(const IntroPictureTable* pictures);
    ~OutroScreen() override;

protected:
    KorbitFramework::CScreenEntity* CreateNextScreen() override;  // the main menu
};
