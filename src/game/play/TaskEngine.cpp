// The task engine: loading the task part of a scene, picks (tool uses and collections), conditions and
// their actions, minigames waiting and returning, and completion. The snapshot is in TaskSnapshot.cpp.
#include "game/play/TaskEngine.h"

#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

namespace {

// π/180, used to turn the degree text of a LockingTask into radians; 90 degrees becomes about
// 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;

// Action types the task side or the level screen understand; any other is still passed on, with a
// line in the log.
constexpr const char* kKnownActions[] = {
    "IgnoreAdding", "IgnoreHinting", "EnableHinting", "MiniGame",
    "LockingTask",  "AddCigars",     "ShowComics",    "ShowHint",
    "AddToBag",     "ShowXBox",      "EnableExit",    "DisableExit",
    "HidePanel",    "ShowHelp",      "AddTime",       "ShowExtraCigarTutorial",
    "Win",
};

// Linear search over a small list of names.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A picture wider or higher than this many pixels travels smaller.
bool Wider(const SceneObject& object, float limit) {
    // A missing drawable counts as not wider, so the item keeps full scale.
    const orbSprite* picture = object.GetDrawable();
    return picture && (picture->GetWidth() > limit || picture->GetHeight() > limit);
}

}  // namespace

// ---- Loading --------------------------------------------------------------------------------------------

void TaskEngine::Load(const SceneFile& scene, const ActionDatabase& actions) {
    // Load must run once the field's objects exist, because it drops task objects the field cannot
    // find. It builds tasks, conditions, pairs, links, solve-later marks and bag items in one
    // pass, then removes the Ignore declarations, derives the clue counts and drops tasks that are
    // already finished. With no engine or orb, highlights fall back to a fixed period.
    ORB* orb = field_.GetEngine() ? field_.GetEngine()->GetOrb() : nullptr;
    // Each task is copied, so erasing missing objects leaves the scene file as it is.
    for (SceneTask task : scene.tasks) {
        LogDebug("task.name = " + task.name);
        // An object the scene does not show could never be found: the task goes on without it.
        std::erase_if(task.objects, [&](const std::string& object) {
            if (field_.FindObject(object)) {
                return false;
            }
            LogWarning(scene.file + ":" + std::to_string(task.line) + ": task \"" + task.name + "\" names object \"" +
                       object + "\", which the scene does not have; the task goes on without it");
            return true;
        });
        if (!task.toolToFind.empty()) {
            toolNames_.insert(task.toolToFind);
            toolTargets_.insert(task.objects.begin(), task.objects.end());
            // The last object of a task that wants a tool sparkles now and then, so the player notices it.
            if (!task.objects.empty()) {
                if (SceneObject* last = field_.FindObject(task.objects.back())) {
                    // Each tool task's last object gets its own random period between 4 and 8, or
                    // exactly 4 without an orb.
                    last->AddHighlight(orb ? orb->Random_Float(4.0f, 8.0f) : 4.0f);
                }
            }
        }
        tasks_.push_back(std::move(task));
    }
    // Collects unknown types so that each one is warned about only once per Load, even across
    // several conditions.
    std::set<std::string> unknownTypes;
    for (const SceneCondition& read : scene.conditions) {
        Condition condition{read.finishedTasks, {}};
        for (const SceneAction& action : read.actions) {
            // Each action keeps its raw type and name next to the path the database resolves for
            // them.
            condition.actions.push_back({action.type, action.name, actions.Resolve(action.type, action.name)});
            if (!IsKnownAction(action.type) && unknownTypes.insert(action.type).second) {
                LogWarning(scene.file + ":" + std::to_string(read.line) + ": action type \"" + action.type +
                           "\" is not one the game knows; it is passed to the level screen as it is");
            }
        }
        conditions_.push_back(std::move(condition));
    }
    pairs_ = scene.pairs;
    for (const SceneNamePair& link : scene.destroyLinks) {
        // If a name appears twice, the later link replaces the earlier one, because DestroyLinked
        // follows a single partner.
        destroyLinks_[link.name1] = link.name2;
    }
    for (const std::string& object : scene.solveLaterObjects) {
        MarkSolveLater(object);
    }
    if (Inventory* bag = field_.GetInventory()) {
        for (const SceneTool& tool : scene.tools) {
            // A scale of zero or below is read as 1.
            bag->AddItem(tool.spriteName, tool.objectName, tool.toolName, tool.scale > 0 ? tool.scale : 1.0f);
            bag->SetItemCount(bag->GetItemCount() + 1);
        }
        // Opened only after every tool is added, so the bag opens already holding them.
        bag->Open();
    }
    // "IgnoreAdding" and "IgnoreHinting" only declare: their tasks join the set, the actions go.
    for (const auto& declaration :
         {std::pair{"IgnoreAdding", &ignoreAdding_}, std::pair{"IgnoreHinting", &ignoreHinting_}}) {
        const std::string type = declaration.first;
        std::set<std::string>* set = declaration.second;
        // Example: a condition on tasks {A, B} with actions {IgnoreAdding, ShowHint} puts A and B
        // in ignoreAdding_ and keeps only ShowHint. With {IgnoreAdding} alone, the condition is
        // erased.
        for (auto c = conditions_.begin(); c != conditions_.end();) {
            const auto declared = std::erase_if(c->actions, [&](const Action& a) { return a.type == type; });
            if (declared > 0) {
                set->insert(c->finishedTasks.begin(), c->finishedTasks.end());
            }
            // A condition that had no declaration is kept even when its action list is empty.
            c = declared > 0 && c->actions.empty() ? conditions_.erase(c) : c + 1;
        }
    }
    for (const SceneTask& task : tasks_) {
        // Only "And" tasks that want no tool and are not IgnoreAdding get a clue. Its count is the
        // number of objects left after the missing ones were dropped.
        if (task.type == "And" && task.toolToFind.empty() && !ignoreAdding_.count(task.name)) {
            clues_[task.name] = {static_cast<int>(task.objects.size()), task.textSingular, task.textPlural};
        }
    }
    // Keeps the counts exactly as loaded, before any pick changes them.
    initialClues_ = clues_;
    // A task whose objects are all found already (a resumed level) is done: its row stays, struck through.
    std::erase_if(tasks_, [](const SceneTask& task) { return task.objects.empty(); });
}

// Fires, once, every condition that lists no tasks. Each is erased before its actions are sent,
// and its actions are copied first because the erase destroys them. A LockingTask points the arrow
// before the field receives it.
void TaskEngine::StartScene() {
    for (auto c = conditions_.begin(); c != conditions_.end();) {
        if (!c->finishedTasks.empty()) {
            ++c;
            continue;
        }
        const std::vector<Action> actions = c->actions;
        c = conditions_.erase(c);
        for (const Action& action : actions) {
            if (action.type == "LockingTask") {
                StartLocking(action.path);
            }
            field_.Send(action.type, action.path);
        }
    }
}

// Tests only membership; an unknown type is still sent on by the callers.
bool TaskEngine::IsKnownAction(const std::string& type) {
    return std::any_of(std::begin(kKnownActions), std::end(kKnownActions),
                       [&](const char* known) { return type == known; });
}

// ---- Queries ------------------------------------------------------------------------------------------------

bool TaskEngine::IsTaskObject(const std::string& name) const {
    // Also true for a name that is only a tool some task wants.
    return toolNames_.count(name) != 0 || std::any_of(tasks_.begin(), tasks_.end(), [&](const SceneTask& task) {
               return task.toolToFind == name || Contains(task.objects, name);
           });
}

// Scans the link targets, the objects that a pick takes along, and not the keys.
bool TaskEngine::IsDestroyTarget(const std::string& name) const {
    return std::any_of(destroyLinks_.begin(), destroyLinks_.end(),
                       [&](const auto& link) { return link.second == name; });
}

// Returns the other name of the first pair that lists this one, or an empty string if none does.
std::string TaskEngine::PartnerOf(const std::string& name) const {
    for (const SceneNamePair& pair : pairs_) {
        if (pair.name1 == name) {
            return pair.name2;
        }
        if (pair.name2 == name) {
            return pair.name1;
        }
    }
    return {};
}

void TaskEngine::ReleaseLocksOf(const std::string& key) {
    // A key releases the one lock stored for it, and nothing happens if it has none.
    if (const auto unlock = unlocks_.find(key); unlock != unlocks_.end()) {
        locked_.erase(unlock->second);
    }
}

// The first task with this name that still has objects becomes the locking task, and its first
// object becomes the target. If none matches, the angle is cleared as well and the arrow is
// removed.
void TaskEngine::SetLockingTask(const std::string& name) {
    lockingTask_.clear();
    lockingObject_.clear();
    for (const SceneTask& task : tasks_) {
        if (task.name == name && !task.objects.empty()) {
            lockingTask_ = name;
            lockingObject_ = task.objects.front();
            return;
        }
    }
    lockingAngle_.clear();
    field_.RemoveLockingArrow();
}

// Returns a pointer into clues_, or null when the task has no clue.
const TaskEngine::ClueEntry* TaskEngine::FindClue(const std::string& name) const {
    const auto it = clues_.find(name);
    return it == clues_.end() ? nullptr : &it->second;
}

// Finds a task that wants this object as its tool, so the object can go to the bag when it is
// picked.
const SceneTask* TaskEngine::ToolTaskFor(const std::string& object) const {
    for (const SceneTask& task : tasks_) {
        if (!task.toolToFind.empty() && task.toolToFind == object) {
            return &task;
        }
    }
    return nullptr;
}

bool TaskEngine::Lists(const Condition& condition, const std::string& task) const {
    return Contains(condition.finishedTasks, task);
}

// ---- Picks --------------------------------------------------------------------------------------------------

void TaskEngine::OnObjectClick(SceneObject* object) {
    // A pick runs in two stages. First the tasks naming the object are updated, with finished ones
    // removed. Then the pick goes either to ToolUse or to Collect. A tool task that opens a
    // minigame stops the pick before the tasks are touched.
    if (!object) {
        return;
    }
    const std::string name = object->GetObjectName();
    // Sent before the lock test, so clicks on locked objects are reported too.
    field_.Send("OnObjectClick", name);
    if (IsLocked(name)) {
        return;
    }
    // A tool counts as held only while the cursor is the tool cursor.
    const std::string inHand = field_.GetCursorType() == PlayField::kCursorTool ? field_.GetToolInHand() : "";
    // RunConditions rebuilds a task from this copy when a minigame interrupts it.
    beforePick_ = tasks_;
    std::vector<std::string> andTasks, finished;
    std::string toolTask;
    bool toolFinished = false;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        SceneTask& task = tasks_[i];
        if (!Contains(task.objects, name)) {
            continue;
        }
        // A task that wants a tool takes the pick only with that tool in hand.
        if (!task.toolToFind.empty() && (inHand.empty() || task.toolToFind.find(inHand) == std::string::npos)) {
            continue;
        }
        if (task.type == "And") {
            andTasks.push_back(task.name);
        } else if (task.type == "Or") {
            finished.push_back(task.name);
        } else if (!task.toolToFind.empty()) {
            // A tool use that starts a minigame: the task waits for it.
            for (const Condition& condition : conditions_) {
                // Only the first condition listing the task with any actions is checked. If its
                // first action is not MiniGame, the pick goes on.
                if (!Lists(condition, task.name) || condition.actions.empty()) {
                    continue;
                }
                if (condition.actions.front().type == "MiniGame") {
                    const std::string minigame = condition.actions.front().path;
                    Park(task, object, minigame, true);
                    field_.Send("MiniGame", minigame);
                    // The completion check waits a second.
                    field_.GetTimer().Schedule(1.0f, [this] { CheckCompletion(""); });
                    return;
                }
                break;
            }
        }
        // One fixed object and tool pair also fades the object to 0.1 alpha and shakes a third
        // named object.
        if (name == "a45_Chinese_shop_owners_1" && inHand == "a1_Chinese_shop_owners_1") {
            object->SetAlpha(0.1f);
            field_.Shake("a11_Chinese_shop_owners_1");
        }
        std::erase(task.objects, name);
        if (task.objects.empty()) {
            if (!Contains(finished, task.name)) {
                finished.push_back(task.name);
            }
            // Reset on every finished task, so it reflects the last task that finished before the
            // loop stops.
            toolFinished = !task.toolToFind.empty();
        }
        if (!task.toolToFind.empty()) {
            toolTask = task.name;
            // At most one tool task takes part in a pick; tasks after it are not touched.
            break;
        }
    }
    // An "Or" task is done at its first found object, even with other objects still listed.
    std::erase_if(tasks_, [&](const SceneTask& task) {
        return task.objects.empty() || (task.type == "Or" && Contains(finished, task.name));
    });
    if (!toolTask.empty()) {
        ToolUse(object, toolTask, toolFinished);
        return;
    }
    Collect(object, andTasks, finished);
}

// Uses the held tool on the object. This takes the linked object away, removes and fades the
// object, consumes the tool and frees locks keyed by the object. For conditions on the task, only
// EnableHinting runs now; other actions wait until the task is finished.
void TaskEngine::ToolUse(SceneObject* object, const std::string& task, bool finished) {
    const std::string name = object->GetObjectName();
    DestroyLinked(name);
    field_.RemoveObject(object);
    if (CEngine* engine = field_.GetEngine()) {
        engine->PlaySound(ContentNames::Sound("OnToolUsed"));
    }
    if (field_.GetResourceScript().find("25_Underground") != std::string::npos && name == "dver_25_Underground_1") {
        field_.DimFlashlight();
    }
    // RemoveObject has taken it out of play, and it still fades on screen.
    object->FadeOut(1.0f);
    field_.ConsumeTool();
    ReleaseLocksOf(name);
    for (Condition& condition : conditions_) {
        if (Lists(condition, task)) {
            std::erase_if(condition.actions, [&](const Action& action) {
                if (action.type == "EnableHinting") {
                    EnableHinting(task);
                    return true;
                }
                return false;
            });
        }
    }
    // Conditions that only enabled hinting are gone now.
    std::erase_if(conditions_, [](const Condition& c) { return c.actions.empty(); });
    if (finished) {
        RunConditions(task, object);
    }
    CheckCompletion("");
}

// Runs the conditions of each finished task. It then sends the object on one way, chosen in this
// order: to the task row if it has a clue, to the bag if it is another task's tool, to the cigar
// counter if cigars were earned, faded out in place, or left standing. Scoring, sound and a
// completion check follow.
void TaskEngine::Collect(SceneObject* object, const std::vector<std::string>& andTasks,
                         const std::vector<std::string>& finished) {
    const std::string name = object->GetObjectName();
    int cigars = 0;
    for (const std::string& task : finished) {
        const Outcome outcome = RunConditions(task, object);
        if (outcome.minigameStarted) {
            return;  // the pick goes on when the minigame is over
        }
        cigars += outcome.cigars;
    }
    // An object no task took gets no feedback at all.
    const bool advanced = !andTasks.empty() || !finished.empty();
    if (!advanced) {
        return;
    }
    DestroyLinked(name);
    const std::string& firstAnd = andTasks.empty() ? std::string() : andTasks.front();
    // Only the first And task's clue is counted down; later And tasks in the same pick change no
    // count.
    const auto clue = firstAnd.empty() || ignoreAdding_.count(firstAnd) ? clues_.end() : clues_.find(firstAnd);
    const SceneTask* toolTask = ToolTaskFor(name);
    // The task that the arrival reports: the And task, else the first task finished.
    const std::string reported = !firstAnd.empty() ? firstAnd : finished.front();
    bool scored = true;
    if (clue != clues_.end()) {
        // Onto the task list (also an item: an And task keeps it unless it is declared "IgnoreAdding").
        --clue->second.objectsLeft;
        // Raised 1500 in depth so it flies above the rest of the picture.
        object->SetDepth(object->GetDepth() + 1500.0f);
        field_.SpawnPickParticle(*object);
        field_.RemoveObject(object);
        field_.FlyToRow(object, firstAnd);
    } else if (toolTask) {
        // An item another task needs: into the bag.
        const Item item{object->GetResourceName(), name, toolTask->toolSprite, Wider(*object, 100.0f) ? 0.6f : 1.0f};
        field_.SpawnPickParticle(*object);
        field_.RemoveObject(object);
        field_.FlyToBag(object, item, reported, true);
    } else if (cigars > 0) {
        object->SetDepth(object->GetDepth() + 1500.0f);
        field_.SpawnPickParticle(*object);
        field_.RemoveObject(object);
        // Carries the sum of every AddCigars from this pick's conditions.
        field_.FlyToCigars(object, cigars);
    } else if (!andTasks.empty()) {
        // Found for a task kept off the list: it leaves the picture where it is.
        field_.SpawnPickParticle(*object);
        field_.RemoveObject(object);
        object->FadeOut(1.0f);
        ReleaseLocksOf(name);
        field_.Send("TaskChanged", reported);
    } else {
        // Only "Or" tasks: the object stays in the picture, no longer wanted.
        scored = false;
        ReleaseLocksOf(name);
        field_.Send("TaskChanged", reported);
    }
    if (scored) {
        // Every branch except the Or-only one scores the pick.
        field_.ScorePick(*object);
    }
    if (CEngine* engine = field_.GetEngine()) {
        engine->PlaySound(ContentNames::Sound("OnObjectClick"));
    }
    CheckCompletion("");
}

// Removes and fades the single partner linked to this name, if that partner is still in the field.
void TaskEngine::DestroyLinked(const std::string& key) {
    const auto link = destroyLinks_.find(key);
    if (link == destroyLinks_.end()) {
        return;
    }
    if (SceneObject* linked = field_.FindObject(link->second)) {
        field_.RemoveObject(linked);
        linked->FadeOut(1.0f);
    }
}

// ---- Conditions and actions ---------------------------------------------------------------------------------

TaskEngine::Outcome TaskEngine::RunConditions(const std::string& task, SceneObject* object) {
    // For each condition that lists the task, the task is crossed off. A condition with other
    // tasks still listed keeps waiting. A condition whose list is now empty runs its actions front
    // to back and is erased. A MiniGame action stops the whole run. AddCigars values are summed
    // into the outcome rather than sent.
    Outcome outcome;
    // The loop uses an index because conditions are erased as it goes; after an erase, i already
    // points at the next one.
    for (std::size_t i = 0; i < conditions_.size();) {
        Condition& condition = conditions_[i];
        if (!Lists(condition, task)) {
            ++i;
            continue;
        }
        std::erase(condition.finishedTasks, task);
        if (!condition.finishedTasks.empty()) {
            ++i;
            continue;
        }
        // The task was the condition's last: its actions run in order.
        while (!condition.actions.empty()) {
            const Action action = condition.actions.front();
            if (action.type == "MiniGame") {
                // The condition waits, whole, for the minigame: it is named again when the task is picked
                // again, and the minigame's answer removes the action.
                condition.finishedTasks.push_back(task);
                SceneTask copy;
                copy.name = task;
                // The task as it was before the pick, so that picking the object again finishes it.
                for (const SceneTask& t : beforePick_) {
                    if (t.name == task) {
                        copy = t;
                    }
                }
                Park(copy, object, action.path, false);
                field_.Send("MiniGame", action.path);
                outcome.minigameStarted = true;
                return outcome;
            }
            condition.actions.erase(condition.actions.begin());
            if (action.type == "EnableHinting") {
                EnableHinting(task);
            } else if (action.type == "AddCigars") {
                // The text is read as an int and negatives count as 0, so "3" adds 3 and "-2" adds
                // nothing.
                outcome.cigars += std::max(0, FromText<int>(action.path));
            } else {
                SendAction(action);
            }
        }
        conditions_.erase(conditions_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return outcome;
}

void TaskEngine::SendAction(const Action& action) {
    // The arrow is set up before the field hears of the action.
    if (action.type == "LockingTask") {
        StartLocking(action.path);
    }
    field_.Send(action.type, action.path);
}

void TaskEngine::StartLocking(const std::string& path) {
    // Splits "name^angle": "Hunt^45" gives task "Hunt" and about 0.785 radians, while "Hunt" alone
    // gives angle 0.
    const auto caret = path.find('^');
    const std::string task = path.substr(0, caret);
    const std::string angle = caret == std::string::npos ? "0" : path.substr(caret + 1);
    SetLockingTask(task);
    if (lockingTask_.empty()) {
        LogWarning("LockingTask \"" + path + "\" names no task with objects left; nothing is locked");
        return;
    }
    lockingAngle_ = angle;
    if (SceneObject* target = field_.FindObject(lockingObject_)) {
        field_.PointLockingArrow(*target, FromText<float>(angle) * kDegreesToRadians);
    }
    // Only a task named exactly "Cigar" adds the tutorial message.
    if (task == "Cigar") {
        field_.Send("ShowExtraCigarTutorial", "");
    }
}

// Records a pick that waits for a minigame and pauses the bag until the answer. For a tool use,
// the held item is saved and consumed and the object is set aside. Otherwise the task is put back
// in tasks_ with the object listed again, so that the later re-pick can finish it.
void TaskEngine::Park(const SceneTask& task, SceneObject* object, const std::string& minigame, bool toolUse) {
    Parked parked{task.name, object ? object->GetObjectName() : std::string(), minigame, toolUse, {}};
    if (toolUse) {
        parked.tool = field_.GetHeldItem();
        field_.ConsumeTool();
        if (object) {
            field_.SetAside(object);
        }
    } else {
        // The task (as it was before the pick) stays until the minigame is over.
        const bool present =
            std::any_of(tasks_.begin(), tasks_.end(), [&](const SceneTask& t) { return t.name == task.name; });
        if (!present) {
            SceneTask restored = task;
            if (!parked.object.empty() && !Contains(restored.objects, parked.object)) {
                restored.objects.push_back(parked.object);
            }
            tasks_.push_back(std::move(restored));
        } else if (!parked.object.empty()) {
            for (SceneTask& t : tasks_) {
                if (t.name == task.name && !Contains(t.objects, parked.object)) {
                    t.objects.push_back(parked.object);
                }
            }
        }
    }
    if (Inventory* bag = field_.GetInventory()) {
        bag->Pause();
    }
    parked_.push_back(std::move(parked));
}

// Settles every parked pick for this minigame file, latest first, and removes its MiniGame actions
// from all conditions. A tool use ends its task and runs its conditions. Any other pick is
// replayed through OnObjectClick, which now runs the actions left after the MiniGame. Unless the
// minigame was skipped, each settled pick scores 5000.
void TaskEngine::MiniGameFinished(const std::string& file, bool skipped) {
    if (Inventory* bag = field_.GetInventory()) {
        bag->Resume();
    }
    LogInfo("Number of delayed tasks: " + std::to_string(parked_.size()));
    std::vector<Parked> done;
    // Walks backwards, so the pick parked last is settled first.
    for (auto it = parked_.rbegin(); it != parked_.rend(); ++it) {
        if (it->minigame == file) {
            done.push_back(*it);
        }
    }
    std::erase_if(parked_, [&](const Parked& p) { return p.minigame == file; });
    // The minigame's actions are spent, wherever they wait.
    for (Condition& condition : conditions_) {
        std::erase_if(condition.actions,
                      [&](const Action& action) { return action.type == "MiniGame" && action.path == file; });
    }
    // A condition that waited only on this minigame disappears here.
    std::erase_if(conditions_, [](const Condition& c) { return c.actions.empty(); });
    for (const Parked& parked : done) {
        // Looked up among all objects, so one set aside for a tool use is still found.
        SceneObject* object = field_.FindAnyObject(parked.object);
        solveLater_.erase(parked.object);
        field_.RemoveSolveLaterMark(parked.object);
        if (parked.toolUse) {
            // The tool was used and the minigame answered: the task is done (picking the object again
            // could not finish it, the tool being used up).
            std::erase_if(tasks_, [&](const SceneTask& task) { return task.name == parked.task; });
            if (object) {
                field_.RemoveObject(object);  // out of play for good: it fades and is destroyed
                object->FadeOut(1.0f);
            }
            RunConditions(parked.task, object);
        } else if (object) {
            OnObjectClick(object);
            // One named object also replays the pick of a second named object.
            if (parked.object == "chemadan_11_View_to_the_sea_1") {
                OnObjectClick(field_.FindObject("Truba_11_View_to_the_sea_1"));
            }
        }
        if (!skipped && object) {
            field_.AddScore(5000.0f, object->GetAbsX(), object->GetAbsY(), "", 2);
        }
    }
    field_.GetTimer().Schedule(1.0f, [this] { CheckCompletion(""); });
}

// Gives up on every parked pick, whatever minigame it waits for. Tool uses get their object back
// in play and, if one was saved, their tool back in the bag. Each object is then marked to solve
// later.
void TaskEngine::MiniGameSolveLater() {
    if (Inventory* bag = field_.GetInventory()) {
        bag->Resume();
    }
    LogInfo("Number of delayed tasks: " + std::to_string(parked_.size()));
    for (const Parked& parked : parked_) {
        if (parked.toolUse) {
            // The object is back in play and the tool back in the bag, to be used again.
            if (SceneObject* object = field_.FindAnyObject(parked.object)) {
                field_.PutBack(object);
            }
            if (Inventory* bag = field_.GetInventory(); bag && !parked.tool.object.empty()) {
                bag->AddItem(parked.tool.sprite, parked.tool.object, parked.tool.tool, parked.tool.scale);
                bag->SetItemCount(bag->GetItemCount() + 1);
            }
        }
        MarkSolveLater(parked.object);
    }
    parked_.clear();
}

void TaskEngine::MarkSolveLater(const std::string& object) {
    // Empty names and objects already marked are ignored, so the field gets one mark per object.
    if (object.empty() || !solveLater_.insert(object).second) {
        return;
    }
    field_.AddSolveLaterMark(object);
}

// ---- Completion ---------------------------------------------------------------------------------------------

bool TaskEngine::IsCigarOnly(const std::string& task) const {
    // True only when at least one condition lists the task and every action of those conditions is
    // AddCigars. A task listed by no condition gives false.
    bool listed = false;
    for (const Condition& condition : conditions_) {
        if (!Lists(condition, task)) {
            continue;
        }
        for (const Action& action : condition.actions) {
            if (action.type != "AddCigars") {
                return false;
            }
            listed = true;
        }
    }
    return listed;
}

// The level is won when every clue count has reached zero or less, every remaining task is
// cigar-only, nothing is in flight and no pick is parked. With no tasks left, the task test
// passes. Once won, later calls return at once.
void TaskEngine::CheckCompletion(const std::string& taskName) {
    if (won_) {
        return;
    }
    const bool cluesFound =
        std::all_of(clues_.begin(), clues_.end(), [](const auto& clue) { return clue.second.objectsLeft <= 0; });
    const bool optionalLeft =
        std::all_of(tasks_.begin(), tasks_.end(), [&](const SceneTask& task) { return IsCigarOnly(task.name); });
    if (!cluesFound || !optionalLeft || itemsInFlight_ > 0 || !parked_.empty()) {
        return;
    }
    // Set before any message is sent, so calls made while the win is sent return early.
    won_ = true;
    for (auto c = conditions_.begin(); c != conditions_.end();) {
        // Only conditions that list exactly "OnWin" fire; each is erased before its actions are
        // sent.
        if (c->finishedTasks.size() == 1 && c->finishedTasks.front() == "OnWin") {
            const std::vector<Action> actions = c->actions;
            c = conditions_.erase(c);
            for (const Action& action : actions) {
                field_.Send(action.type, action.path);
            }
        } else {
            ++c;
        }
    }
    // The last piece of the column is seen landing before the level closes.
    if (taskName == "Pieces of column") {
        field_.GetTimer().Schedule(1.0f, [this] { field_.Send("Win", ""); });
    } else {
        field_.Send("Win", "");
    }
}
