#pragma once
// The element games in which the player drags pieces onto their places (the lock's shapes, the column, the
// shell game): a piece follows the mouse while the left button is held and, released inside its home area
// unturned, glides into place and leaves play; the right button turns a piece a quarter turn (when the game
// allows it), and a full turn makes it right again. With returnToStart a piece dropped elsewhere glides back
// to where it started. "Skip" puts every piece in place and shows the finished picture.
//
// Ownership: as ACMinigame; each piece's sprite is a child of the game with a sprite of its own.

#include "game/minigames/ACMinigame.h"
#include "game/minigames/ACMinigameElement.h"

namespace ElementGames {
struct GameData;
}

// A piece of ACPuzzleGame: it starts with the loose look.
class CPuzzleElemet : public ACMinigameElement {
public:
    explicit CPuzzleElemet(SpriteExEntity* sprite);
    ~CPuzzleElemet() override;
};

class ACPuzzleGame : public ACMinigame {
public:
    ACPuzzleGame(const std::string& name, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    void Update(float dt) override;  // the mouse, then the framework's update

    // ---- ACMinigame ---------------------------------------------------------------------------
    void CreateElement(const std::string& name, const std::string& sprite, float x, float y, float z) override;
    void AutoSolve() override;      // every piece in place and faded out; skipped
    bool IsFinishReady() override;  // every piece still in play is idle

    bool returnToStart = false;   // a piece dropped in a wrong place glides back
    bool rotationEnabled = true;  // the right button turns pieces

protected:
    // Reads the game's scene file and data (ElementGames.h); false, the game refused, when it cannot be played.
    bool LoadGame(const ElementGames::GameData& data);

private:
    void Play();
};
