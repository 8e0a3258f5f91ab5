#include "game/minigames/MinigameFactory.h"

#include "game/minigames/MinigameContract.h"
#include "game/minigames/Puzzle2tScreen.h"
#include "game/minigames/PuzzleScreen.h"

OpenedMinigame OpenMinigame(const std::string& path, KorbitFramework::CQuestionListener* listener) {
    ScreenMinigame* game = nullptr;
    const Minigames::Class type = Minigames::ChooseClass(path);
    switch (type) {
        case Minigames::Class::Puzzle:
            game = new PuzzleScreen(path, listener);
            break;
        case Minigames::Class::Puzzle2t:
            game = new Puzzle2tScreen(path, listener);
            break;
        default:
            game = new ScreenMinigame(path, listener);
            game->Refuse(path + ": the minigame class " + Minigames::ClassName(type) +
                         " is not in this build; the minigame is skipped");
            break;
    }
    return {game, game};
}
