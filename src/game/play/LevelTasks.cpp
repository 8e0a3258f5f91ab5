/*
 * Thin forwarding calls from the level screen: each passes one request to the play field's task
 * engine, to its inventory or to the game manager's shutdown action, and keeps no state of its
 * own.
 */
#include "game/play/LevelTasks.h"

#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace LevelTasks {

void MinigameFinished(PlayField& field, const std::string& file, bool skipped) {
    field.GetTasks().MiniGameFinished(file, skipped);
}

void MinigameSolveLater(PlayField& field) {
    field.GetTasks().MiniGameSolveLater();
}

void WriteSnapshot() {
    // Does nothing when no shutdown action is registered, which is the case before a play field
    // has loaded a scene or after the owning one was destroyed.
    GameManager& game = GameManager::Instance();
    if (game.shutdownAction) {
        game.shutdownAction();
    }
}

void OpenInventory(PlayField& field) {
    if (Inventory* bag = field.GetInventory()) {
        bag->Open();
    }
}

void SetTaskRows(PlayField& field, const std::map<std::string, TextEntity*>& rows) {
    // Only each row's absolute Y goes to the play field; a task whose row entity is null gets no
    // entry.
    std::map<std::string, float> rowY;
    for (const auto& [task, row] : rows) {
        if (row) {
            rowY[task] = row->GetAbsY();
        }
    }
    field.SetTaskRows(rowY);
}

}  // namespace LevelTasks
