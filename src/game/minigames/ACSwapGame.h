#pragma once
// The element game in which the player swaps tiles until the picture is right (the mosaic): a click selects
// a tile (it pulses), a click on another tile swaps the two (both glide to each other's place), a click on
// the selected tile lets it go. With requireTouching and requireAligned only neighbours in a row or a column
// swap. When every tile lies at its solution position the tiles leave play and the finished picture shows.
//
// Ownership: as ACMinigame; each tile's sprite is a child of the game with a sprite of its own.

#include "game/minigames/ACMinigame.h"
#include "game/minigames/ACMinigameElement.h"

namespace ElementGames {
struct GameData;
}

// A tile of ACSwapGame: it starts with the loose look.
class CSwapElemet : public ACMinigameElement {
public:
    explicit CSwapElemet(SpriteExEntity* sprite);
    ~CSwapElemet() override;
};

class ACSwapGame : public ACMinigame {
public:
    ACSwapGame(const std::string& name, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    void Update(float dt) override;  // the clicks and the solution test, then the framework's update

    // ---- ACMinigame ---------------------------------------------------------------------------
    void CreateElement(const std::string& name, const std::string& sprite, float x, float y, float z) override;
    void AutoSolve() override;      // every tile in place and faded out; skipped
    bool IsFinishReady() override;  // every tile still in play is idle

    // Whether the two tiles may change places under the options below.
    bool MaySwap(ACMinigameElement& a, ACMinigameElement& b);

    bool requireTouching = false;  // only tiles whose pictures touch
    bool requireAligned = false;   // only tiles in one row or column

protected:
    // Reads the game's scene file and data (ElementGames.h); false, the game refused, when it cannot be played.
    bool LoadGame(const ElementGames::GameData& data);

private:
    void Play();
};
