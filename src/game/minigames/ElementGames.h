#pragma once
// The four element minigames, each a game type of its own with its scene file and the data of
// ElementGameData.h: the shapes put back into the lock (CBabyBoom), the column rebuilt (CKolonna), the shell
// game whose lids go back where they came from when dropped wrong (CShell) and the mosaic of sixteen tiles
// (CMask). Each answers with its own minigame file path, whatever path opened it.
//
// A scene file with fewer pieces than the game has data for writes one log line and the game answers as
// skipped at its first update, as for a file that cannot be read.

#include <string>

#include "game/minigames/ACPuzzleGame.h"
#include "game/minigames/ACSwapGame.h"

namespace ElementGames {
struct GameData;
}

class CBabyBoom : public ACPuzzleGame {
public:
    explicit CBabyBoom(KorbitFramework::CQuestionListener* listener);
};

class CKolonna : public ACPuzzleGame {
public:
    explicit CKolonna(KorbitFramework::CQuestionListener* listener);
};

class CShell : public ACPuzzleGame {
public:
    explicit CShell(KorbitFramework::CQuestionListener* listener);
};

class CMask : public ACSwapGame {
public:
    explicit CMask(KorbitFramework::CQuestionListener* listener);
};

// Reads the game's scene file into it and gives its pieces their home areas and anchors. Empty when the game
// can be played; otherwise the log line of a file with too few pieces (a file that cannot be read has
// already refused the game itself).
std::string LoadElementGame(ACMinigame& game, const ElementGames::GameData& data);
