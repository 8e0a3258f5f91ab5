#pragma once
// The outro after the last level: 25 seconds of pictures (CompositionOutro) that close the case, with
// the music "OnFinal", then the credits over the main menu: closing the credits leaves the player on the
// menu. The skip button or Escape ends it early.

#include "game/story/PictureShowScreen.h"

class OutroScreen : public PictureShowScreen {
public:
    static constexpr float kLength = 25.0f;
    static constexpr float kLayer = 3;  // over the last level while that fades out

    // Builds and starts the show and pushes the screen; the creator adds it to the entity manager.
    explicit OutroScreen(const IntroPictureTable* pictures);
    ~OutroScreen() override;

protected:
    KorbitFramework::CScreenEntity* CreateNextScreen() override;  // the main menu, the credits over it
};
