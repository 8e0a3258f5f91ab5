// The content checker's look at what the task engine reads: the action database, and in every level
// scene the tasks' texts (in every language), their tools, and their conditions and actions.
#include <set>

#include "app/ContentChecker.h"
#include "app/SceneList.h"
#include "content/XMLElement.h"
#include "game/play/ActionDatabase.h"
#include "game/play/SceneFile.h"
#include "game/play/TaskEngine.h"

// Reads the action database before any scene, so MiniGame actions can be resolved later. If the
// database file is missing or was not loaded as XML, the default-constructed database stays in use
// and no parse problems are reported.
void ContentChecker::CheckTasks() {
    const std::string databaseFile(ActionDatabase::kFile);
    ActionDatabase database;
    if (const Located found = Locate(databaseFile); found.presence != Presence::Missing) {
        // The XML map is keyed by the path below the root, so the root prefix is cut from the
        // located path before the lookup.
        if (const auto xml = xml_.find(found.path.substr(root_.size())); xml != xml_.end()) {
            std::vector<ActionDatabase::Problem> problems;
            database = ActionDatabase::Parse(*xml->second, &problems);
            for (const ActionDatabase::Problem& problem : problems) {
                // Each problem the database parser gives back is reported at its own line in the
                // database file.
                Problem({xml->first, problem.line}, problem.text);
            }
        }
    }
    // Scenes come from the list built outward from the first scene. A scene that is missing, or
    // was not loaded as XML, is skipped here without a report.
    for (const std::string& name : BuildSceneList(std::string(ContentNames::kFirstScene))) {
        const Located found = Locate(name);
        const auto xml = found.presence == Presence::Missing ? xml_.end() : xml_.find(found.path.substr(root_.size()));
        if (xml == xml_.end()) {
            continue;
        }
        const std::string& file = xml->first;
        const SceneFile scene = ParseSceneFile(*xml->second, file);
        if (!scene.usable()) {
            continue;  // reported with the scenes
        }
        // The names seen in this scene. Objects and bag tools are where a task's tool may come
        // from. Task names are what conditions and LockingTask actions must refer to.
        std::set<std::string> objects, items, tasks;
        for (const SceneObjectDef& object : scene.objects) {
            objects.insert(object.name);
        }
        for (const SceneTool& tool : scene.tools) {
            items.insert(tool.objectName);
            UseSprite(tool.spriteName, {file, tool.line}, "the tool \"" + tool.objectName + "\"");
        }
        // Only the tasks that make a clue row need their texts.
        std::set<std::string> ignoreAdding;
        // This first pass gathers every task finished by a condition that holds an IgnoreAdding
        // action. It must be complete before the task loop below reads the set.
        for (const SceneCondition& condition : scene.conditions) {
            for (const SceneAction& action : condition.actions) {
                if (action.type == "IgnoreAdding") {
                    ignoreAdding.insert(condition.finishedTasks.begin(), condition.finishedTasks.end());
                }
            }
        }
        for (const SceneTask& task : scene.tasks) {
            tasks.insert(task.name);
            // A task makes a clue row only if its type is "And", it finds no tool, and it is not
            // in ignoreAdding. For example, an "And" task with toolToFind "key" makes no row, so
            // its missing texts go unreported.
            const bool row = task.type == "And" && task.toolToFind.empty() && !ignoreAdding.count(task.name);
            // Both text attributes share one check. A present alias is recorded for the
            // cross-language check in CheckTexts, and an absent one is a problem only for a
            // clue-row task.
            for (const auto& [alias, attribute] :
                 {std::pair{&task.textSingular, "text_singular"}, std::pair{&task.textPlural, "text_plural"}}) {
                if (!alias->empty()) {
                    UseAlias(*alias, {file, task.line});
                } else if (row) {
                    Problem({file, task.line}, "task \"" + task.name + "\" has no " + attribute + " for its clue row");
                }
            }
            // Everything below concerns tool-finding tasks only.
            if (task.toolToFind.empty()) {
                continue;
            }
            if (task.toolSprite.empty()) {
                Problem({file, task.line}, "task \"" + task.name + "\" wants a tool but has no tool_sprite");
            }
            // The wanted tool may be an object placed in the scene or a tool held in the bag. Only
            // a name found in neither set is reported.
            if (!objects.count(task.toolToFind) && !items.count(task.toolToFind)) {
                Problem({file, task.line}, "task \"" + task.name + "\" wants the tool \"" + task.toolToFind +
                                               "\", which is neither an object of the scene nor a tool in the bag");
            }
        }
        for (const SceneCondition& condition : scene.conditions) {
            for (const std::string& task : condition.finishedTasks) {
                // "OnWin" is accepted although no task carries that name. Every other awaited name
                // must be a task of this scene.
                if (task != "OnWin" && !tasks.count(task)) {
                    Problem({file, condition.line}, "task_condition waits for task \"" + task +
                                                        "\", which the scene does not have: it never fires");
                }
            }
            for (const SceneAction& action : condition.actions) {
                if (!TaskEngine::IsKnownAction(action.type)) {
                    Problem({file, condition.line}, "action type \"" + action.type + "\" is not one the game knows");
                }
                // Only the part before the first '^' is taken as the task name, so "Door^2" is
                // checked as "Door". A name without '^' is checked whole, because find gives npos
                // and substr then keeps the entire string.
                if (action.type == "LockingTask" && !tasks.count(action.name.substr(0, action.name.find('^')))) {
                    Problem({file, condition.line}, "LockingTask \"" + action.name + "\" names no task of the scene");
                }
                if (action.type == "MiniGame" && database.Resolve(action.type, action.name).empty()) {
                    Problem({file, condition.line}, "MiniGame action names no minigame");
                }
            }
        }
    }
}
