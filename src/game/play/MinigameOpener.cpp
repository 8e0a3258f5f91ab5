/*
 * Forwards each query to the minigame factory's helpers; Open builds the minigame through
 * OpenMinigame and returns only its screen.
 */
#include "game/play/MinigameOpener.h"

#include "game/minigames/MinigameContract.h"
#include "game/minigames/MinigameFactory.h"

namespace MinigameOpener {

std::string_view FileName(std::string_view path) {
    return Minigames::FileName(path);
}

const char* ClassFor(std::string_view path) {
    return Minigames::ClassName(Minigames::ChooseClass(path));
}

std::string HelpAlias(std::string_view path) {
    return Minigames::HelpAlias(path);
}

KorbitFramework::CScreenEntity* Open(const std::string& path, KorbitFramework::CQuestionListener* listener) {
    return OpenMinigame(path, listener).screen;
}

}  // namespace MinigameOpener
