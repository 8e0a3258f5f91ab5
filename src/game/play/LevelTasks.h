#pragma once
// What the level screen asks of the play field's task side and inventory, in one place: a minigame's
// result, the snapshot of a level left half-way, the bag opened by a scene rule, the task rows that found
// objects fly to. Each call names the task side's own operation; the level screen makes no other call
// into it.

#include <map>
#include <string>

class PlayField;
namespace KorbitFramework {
class TextEntity;
}

namespace LevelTasks {

// The minigame of this file was solved (skipped false) or skipped: the task that waited for it completes.
void MinigameFinished(PlayField& field, const std::string& file, bool skipped);
// The minigame was put off: its object goes back into the scene, marked to be solved later.
void MinigameSolveLater(PlayField& field);
// Writes the level as it stands, so that it resumes there (the play field's snapshot writer, which it
// registers as the application's shutdown action).
void WriteSnapshot();
// The bag opens (a scene rule, once a task is done).
void OpenInventory(PlayField& field);
// The rows of the task list, by task name: where found objects fly to.
void SetTaskRows(PlayField& field, const std::map<std::string, KorbitFramework::TextEntity*>& rows);

}  // namespace LevelTasks
