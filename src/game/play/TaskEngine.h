#pragma once
// The task side of the play field: the scene's tasks, their conditions and actions, and what a pick of
// one of their objects does. The play field asks it which objects are wanted (task objects, tool
// targets, destroy-link targets, the partner of a difference, locked objects) and hands it every pick
// through OnObjectClick; the task side reports back through the play field's messages and moves found
// objects through the play field's flights (into the bag, to the task list, to the cigar box).
//
// A task whose condition starts a minigame waits for it: the minigame's file is noted with the task and
// its object ("parked"), the object stays out of play while a tool was used on it, and the level screen's
// MiniGameFinished or MiniGameSolveLater decides. A minigame action stays with its condition until the
// minigame is finished, so a minigame put off starts again when its object is picked again.
//
// WriteSnapshot writes the level as it stands into "<save file>_playfield.xml", a scene file of its own
// that records the scene it came from (attribute "SourceScene"), so that the level resumes there.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/Ref.h"
#include "content/XMLElement.h"
#include "game/play/ActionDatabase.h"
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
    // An inventory item: its picture, the object it was, the tool name it carries.
    struct Item {
        std::string sprite, object, tool;
        float scale = 1;
    };
    struct Action {
        std::string type, name, path;  // path: the database's, else the name
    };
    struct Condition {
        std::vector<std::string> finishedTasks;
        std::vector<Action> actions;
    };
    // A task waiting for the minigame its condition started.
    struct Parked {
        std::string task, object, minigame;
        bool toolUse = false;  // a tool was used on the object: it is out of play, the tool with it
        Item tool;
    };

    // An action type the task side or the level screen understands (others are passed on all the same).
    static bool IsKnownAction(const std::string& type);

    static constexpr const char* kSourceSceneAttribute = "SourceScene";
    static constexpr const char* kSnapshotSuffix = "_playfield.xml";

    explicit TaskEngine(PlayField& field) : field_(field) {}
    TaskEngine(const TaskEngine&) = delete;
    TaskEngine& operator=(const TaskEngine&) = delete;

    // The task part of the scene file, after the play field has made its objects (and its bag).
    void Load(const SceneFile& scene, const ActionDatabase& actions);
    // The scene has started: the conditions without finished tasks run.
    void StartScene();

    // The pick entry point: "OnObjectClick" with the object's name first, whatever the object is.
    void OnObjectClick(SceneObject* object);
    // The level screen's answers to a minigame the task side started.
    void MiniGameFinished(const std::string& file, bool skipped);
    void MiniGameSolveLater();
    // Sends "Win" (once) when every clue is found, every task left only hands out cigars and nothing is
    // on its way; the "OnWin" conditions run first.
    void CheckCompletion(const std::string& taskName);
    bool IsWon() const { return won_; }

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
    void ReleaseLocksOf(const std::string& key);

    // While a locking task is set only its first object can be picked. An unknown task clears it.
    void SetLockingTask(const std::string& name);
    const std::string& GetLockingTask() const { return lockingTask_; }
    const std::string& GetLockingObject() const { return lockingObject_; }

    const std::map<std::string, ClueEntry>& GetClues() const { return clues_; }
    const std::map<std::string, ClueEntry>& GetInitialClues() const { return initialClues_; }
    const ClueEntry* FindClue(const std::string& name) const;
    void ClearClues() { clues_.clear(); }
    const std::vector<SceneTask>& GetTasks() const { return tasks_; }
    const std::vector<Condition>& GetConditions() const { return conditions_; }
    const std::vector<Parked>& GetParked() const { return parked_; }
    // Tasks kept off the task list, and tasks whose objects a hint shows only when nothing else is left.
    const std::set<std::string>& GetIgnoreAdding() const { return ignoreAdding_; }
    const std::set<std::string>& GetIgnoreHinting() const { return ignoreHinting_; }
    // The task's "EnableHinting": hints may show its objects again.
    void EnableHinting(const std::string& task) { ignoreHinting_.erase(task); }
    const std::set<std::string>& GetSolveLaterObjects() const { return solveLater_; }
    int GetItemsInFlight() const { return itemsInFlight_; }

    // ---- The play field's flights report here ----------------------------------------------------------
    void FlightStarted() { ++itemsInFlight_; }
    void FlightLanded() { itemsInFlight_ = itemsInFlight_ > 0 ? itemsInFlight_ - 1 : 0; }

    // ---- The snapshot ------------------------------------------------------------------------------------
    // The scene file rewritten from the live state (objects still in play, tasks, conditions, bag, marks),
    // with the original scene recorded on the root. Null when the scene file cannot be read again.
    Ref<XMLElement> BuildSnapshot() const;
    // Writes the snapshot beside the active profile's save file and makes it the profile's resume
    // scene. False (one log line) without a profile or when it cannot be written.
    bool WriteSnapshot() const;
    // A snapshot read back: the scene it came from and the scene as it was left; why, when refused (not
    // a scene, or no scene named as its source).
    struct Snapshot {
        std::string source;
        SceneFile scene;
        std::string why;
        bool usable() const { return why.empty(); }
    };
    static Snapshot ReadSnapshot(const XMLElement& root, const std::string& file);
    static std::string SnapshotPathFor(const std::string& saveFile) { return saveFile + kSnapshotSuffix; }

private:
    struct Outcome {
        bool minigameStarted = false;
        int cigars = 0;
    };
    // Runs the conditions of a finished task for a pick of object.
    Outcome RunConditions(const std::string& task, SceneObject* object);
    void Park(const SceneTask& task, SceneObject* object, const std::string& minigame, bool toolUse);
    void ToolUse(SceneObject* object, const std::string& task, bool finished);
    void Collect(SceneObject* object, const std::vector<std::string>& andTasks,
                 const std::vector<std::string>& finished);
    void SendAction(const Action& action);
    void StartLocking(const std::string& path);
    void MarkSolveLater(const std::string& object);
    void DestroyLinked(const std::string& key);
    // The task that wants this object as its tool, or null.
    const SceneTask* ToolTaskFor(const std::string& object) const;
    bool IsCigarOnly(const std::string& task) const;
    bool Lists(const Condition& condition, const std::string& task) const;

    PlayField& field_;
    std::vector<SceneTask> tasks_;       // in file order; a task leaves when it is finished
    std::vector<SceneTask> beforePick_;  // the tasks as the pick found them
    std::vector<Condition> conditions_;
    std::vector<SceneNamePair> pairs_;
    std::map<std::string, std::string> destroyLinks_;
    std::set<std::string> toolTargets_;
    std::set<std::string> ignoreAdding_, ignoreHinting_;
    std::map<std::string, ClueEntry> clues_;
    std::map<std::string, ClueEntry> initialClues_;
    std::set<std::string> locked_;
    std::map<std::string, std::string> unlocks_;
    std::string lockingTask_, lockingObject_, lockingAngle_;
    std::vector<Parked> parked_;
    std::set<std::string> solveLater_;
    std::set<std::string> toolNames_;  // every tool_to_find, for the task-object test
    int itemsInFlight_ = 0;
    bool won_ = false;  // "Win" goes out once
};
