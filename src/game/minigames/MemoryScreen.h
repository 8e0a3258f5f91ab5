#pragma once
// The bottle game (file "6.2.xml"): bottles stand on a cellar shelf, some behind others; the player opens
// two at a time, pairs with the same picture vanish, others close again, and a bottle that another stands
// in front of cannot be opened. When the shelf is empty the "Ok" button comes. The file gives the
// background, the pictures (its units) and where the bottles stand (its bricks); the pictures are dealt at
// random (MemoryDeal.h).
//
// Ownership: the entity manager owns the screen, its field and every bottle. The screen keeps no pointer to
// the field; the field tells it when the game is won.

#include <string>

#include "game/minigames/FieldListeners.h"
#include "game/minigames/ScreenMinigame.h"

class CBricksField;

class MemoryScreen : public ScreenMinigame, public CFieldListener {
public:
    static constexpr float kFieldLayer = 2003;

    MemoryScreen(const std::string& path, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~MemoryScreen() override;
    void Update(float dt) override;  // the closing protocol; the "Ok" button once won or skipped

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;

    // ---- CFieldListener -----------------------------------------------------------------------------
    void OnFieldSolved() override;

private:
    void ShowFinishButton();
};
