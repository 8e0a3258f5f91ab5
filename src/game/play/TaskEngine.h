#pragma once
// The task side of the play field: the scene's tasks and what a pick of one of their objects does. The
// play field asks it which objects are wanted (task objects, tool targets, destroy-link targets, the
// partner of a difference, locked objects) and hands it every pick through OnObjectClick; the task side
// reports back through the play field's messages.
//
// What it does with a pick for now: the picked object leaves every task that lists it (an "And" task's
// clue count drops), and an object that was wanted fades out with the pick sparkle and sends
// "TaskChanged" for its "And" tasks. Tasks that want a tool used take no pick without one. When nothing
// is left to find the level is won ("Win"). Actions, conditions, items and the inventory come on top of
// this class.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/play/SceneFile.h"

class PlayField;
class SceneObject;

class TaskEngine {
public:
    // The task list as the player sees it: one entry for each "And" task without a tool to find (and not
    // declared "IgnoreAdding"), keyed by the task's name.
    struct ClueEntry {
        int objectsLeft = 0;
        std::string textSingular, textPlural;
    };

    explicit TaskEngine(PlayField& field) : field_(field) {}
    TaskEngine(const TaskEngine&) = delete;
    TaskEngine& operator=(const TaskEngine&) = delete;

    // The task part of the scene file, after the play field has made its objects.
    void Load(const SceneFile& scene);

    // The pick entry point: "OnObjectClick" with the object's name first, whatever the object is.
    void OnObjectClick(SceneObject* object);
    // Sends "Win" (once) when every clue is found and every task left only hands out cigars.
    void CheckCompletion(const std::string& taskName);

    // ---- What the play field asks -------------------------------------------------------------------
    // Listed by a task, or named as the tool a task needs.
    bool IsTaskObject(const std::string& name) const;
    // An object of a task that wants a tool used on it.
    bool IsToolTarget(const std::string& name) const { return toolTargets_.count(name) != 0; }
    // The object that goes with the key object when the key is picked.
    bool IsDestroyTarget(const std::string& name) const;
    void AddDestroyLink(const std::string& key, const std::string& target) { destroyLinks_[key] = target; }
    // The other object of the object's difference pair; empty when it has none.
    std::string PartnerOf(const std::string& name) const;

    // Locks: a locked object cannot be picked; picking a key object releases the one lock it opens (a
    // later lock for the same key replaces the earlier one).
    void Lock(const std::string& name) { locked_.insert(name); }
    void AddUnlock(const std::string& key, const std::string& name) { unlocks_[key] = name; }
    bool IsLocked(const std::string& name) const { return locked_.count(name) != 0; }

    // While a locking task is set only its first object can be picked. An unknown task clears it.
    void SetLockingTask(const std::string& name);
    const std::string& GetLockingTask() const { return lockingTask_; }
    const std::string& GetLockingObject() const { return lockingObject_; }

    const std::map<std::string, ClueEntry>& GetClues() const { return clues_; }
    const std::map<std::string, ClueEntry>& GetInitialClues() const { return initialClues_; }
    const ClueEntry* FindClue(const std::string& name) const;
    void ClearClues() { clues_.clear(); }
    const std::vector<SceneTask>& GetTasks() const { return tasks_; }

private:
    bool IsCigarOnly(const std::string& task) const;

    PlayField& field_;
    std::vector<SceneTask> tasks_;  // in file order; a task leaves when its last object is picked
    std::vector<SceneCondition> conditions_;
    std::vector<SceneNamePair> pairs_;
    std::map<std::string, std::string> destroyLinks_;
    std::set<std::string> toolTargets_;
    std::set<std::string> ignoreAdding_;
    std::map<std::string, ClueEntry> clues_;
    std::map<std::string, ClueEntry> initialClues_;
    std::set<std::string> locked_;
    std::map<std::string, std::string> unlocks_;
    std::string lockingTask_, lockingObject_;
    bool won_ = false;  // "Win" goes out once
};
