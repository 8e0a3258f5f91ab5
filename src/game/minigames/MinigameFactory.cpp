/*
 * Creates the minigame object for a path without adding it anywhere. The element games are built
 * from the listener alone, while every other class also gets the path. The result carries the same
 * object twice, as the screen the opener adds and as the listener for its skip button.
 */
#include "game/minigames/MinigameFactory.h"

#include "game/minigames/ElementGames.h"
#include "game/minigames/MemoryScreen.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/PayCash.h"
#include "game/minigames/Puzzle2tScreen.h"
#include "game/minigames/PuzzleScreen.h"
#include "game/minigames/RepeatScreen.h"

namespace {
// The one pointer converts to both bases, so every Game must derive from both CScreenEntity and
// CButtonListener or this does not compile.
template <class Game>
OpenedMinigame Opened(Game* game) {
    return {game, game};
}
}  // namespace

OpenedMinigame OpenMinigame(const std::string& path, KorbitFramework::CQuestionListener* listener) {
    switch (Minigames::ChooseClass(path)) {
        case Minigames::Class::BabyBoom:
            return Opened(new CBabyBoom(listener));
        case Minigames::Class::PayCash:
            return Opened(new PayCash(path, listener));
        case Minigames::Class::Mask:
            return Opened(new CMask(listener));
        case Minigames::Class::Kolonna:
            return Opened(new CKolonna(listener));
        case Minigames::Class::Shell:
            return Opened(new CShell(listener));
        case Minigames::Class::Puzzle2t:
            return Opened(new Puzzle2tScreen(path, listener));
        case Minigames::Class::Repeat:
            return Opened(new RepeatScreen(path, listener));
        case Minigames::Class::Memory:
            return Opened(new MemoryScreen(path, listener));
        case Minigames::Class::Puzzle:
            // The puzzle case breaks out to the fallback below, which also serves any value the
            // switch does not list.
            break;
    }
    return Opened(new PuzzleScreen(path, listener));
}
