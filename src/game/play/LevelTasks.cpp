#include "game/play/LevelTasks.h"

#include "content/GameLogSink.h"
#include "game/GameManager.h"
#include "game/play/PlayField.h"

using namespace KorbitFramework;

// The task side does not take minigame results, open the bag or fly to rows yet: these calls only note
// what it would be told.
namespace LevelTasks {

void MinigameFinished(PlayField&, const std::string& file, bool skipped) {
    LogDebug("Tasks: minigame " + file + (skipped ? " skipped" : " finished"));
}

void MinigameSolveLater(PlayField&) {
    LogDebug("Tasks: minigame put off to solve later");
}

void WriteSnapshot() {
    GameManager& game = GameManager::Instance();
    if (game.shutdownAction) {
        game.shutdownAction();
    }
}

void OpenInventory(PlayField&) {
    LogDebug("Tasks: the bag opens");
}

void SetTaskRows(PlayField&, const std::map<std::string, TextEntity*>& rows) {
    LogDebug("Tasks: " + std::to_string(rows.size()) + " task rows to fly to");
}

}  // namespace LevelTasks
