#include "game/play/TaskEngine.h"

#include <algorithm>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "framework/core/CEngine.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

void TaskEngine::Load(const SceneFile& scene) {
    tasks_ = scene.tasks;
    conditions_ = scene.conditions;
    pairs_ = scene.pairs;
    for (const SceneNamePair& link : scene.destroyLinks) {
        destroyLinks_[link.name1] = link.name2;
    }
    ORB* orb = field_.GetEngine() ? field_.GetEngine()->GetOrb() : nullptr;
    for (const SceneTask& task : tasks_) {
        LogDebug("task.name = " + task.name);
        if (task.toolToFind.empty() || task.objects.empty()) {
            continue;
        }
        toolTargets_.insert(task.objects.begin(), task.objects.end());
        // The last object of a task that wants a tool sparkles now and then, so the player notices it.
        if (SceneObject* last = field_.FindObject(task.objects.back())) {
            last->AddHighlight(orb ? orb->Random_Float(4.0f, 8.0f) : 4.0f);
        }
    }
    // "IgnoreAdding" only declares: its tasks stay off the task list.
    for (auto c = conditions_.begin(); c != conditions_.end();) {
        const auto declared = std::erase_if(c->actions, [](const SceneAction& a) { return a.type == "IgnoreAdding"; });
        if (declared > 0) {
            ignoreAdding_.insert(c->finishedTasks.begin(), c->finishedTasks.end());
        }
        c = declared > 0 && c->actions.empty() ? conditions_.erase(c) : c + 1;
    }
    for (const SceneTask& task : tasks_) {
        if (task.type == "And" && task.toolToFind.empty() && !ignoreAdding_.count(task.name)) {
            clues_[task.name] = {static_cast<int>(task.objects.size()), task.textSingular, task.textPlural};
        }
    }
    initialClues_ = clues_;
}

bool TaskEngine::IsTaskObject(const std::string& name) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const SceneTask& task) {
        return task.toolToFind == name ||
               std::find(task.objects.begin(), task.objects.end(), name) != task.objects.end();
    });
}

bool TaskEngine::IsDestroyTarget(const std::string& name) const {
    return std::any_of(destroyLinks_.begin(), destroyLinks_.end(),
                       [&](const auto& link) { return link.second == name; });
}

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
}

const TaskEngine::ClueEntry* TaskEngine::FindClue(const std::string& name) const {
    const auto it = clues_.find(name);
    return it == clues_.end() ? nullptr : &it->second;
}

void TaskEngine::OnObjectClick(SceneObject* object) {
    if (!object) {
        return;
    }
    const std::string name = object->GetObjectName();
    field_.Send("OnObjectClick", name);
    if (IsLocked(name)) {
        return;
    }
    bool wanted = IsTaskObject(name) && !IsToolTarget(name);
    std::vector<std::string> progressed;
    for (SceneTask& task : tasks_) {
        // A task that wants a tool takes no pick without the tool in hand.
        if (!task.toolToFind.empty()) {
            continue;
        }
        const auto at = std::find(task.objects.begin(), task.objects.end(), name);
        if (at == task.objects.end()) {
            continue;
        }
        task.objects.erase(at);
        if (task.type == "And" && progressed.empty()) {
            if (auto clue = clues_.find(task.name); clue != clues_.end()) {
                --clue->second.objectsLeft;
                progressed.push_back(task.name);
            }
        }
    }
    std::erase_if(tasks_, [](const SceneTask& task) { return task.objects.empty(); });
    if (!wanted) {
        return;
    }
    field_.RemoveObject(object);
    object->FadeOut(1.0f);
    field_.SpawnPickParticle(*object);
    if (const auto unlock = unlocks_.find(name); unlock != unlocks_.end()) {
        locked_.erase(unlock->second);
    }
    if (field_.GetEngine()) {
        field_.GetEngine()->PlaySound(ContentNames::Sound("OnObjectClick"));
    }
    for (const std::string& task : progressed) {
        field_.Send("TaskChanged", task);
    }
    CheckCompletion(progressed.empty() ? std::string() : progressed.front());
}

bool TaskEngine::IsCigarOnly(const std::string& task) const {
    bool listed = false;
    for (const SceneCondition& condition : conditions_) {
        if (std::find(condition.finishedTasks.begin(), condition.finishedTasks.end(), task) ==
            condition.finishedTasks.end()) {
            continue;
        }
        for (const SceneAction& action : condition.actions) {
            if (action.type != "AddCigars") {
                return false;
            }
            listed = true;
        }
    }
    return listed;
}

void TaskEngine::CheckCompletion(const std::string& taskName) {
    if (won_) {
        return;
    }
    const bool cluesFound =
        std::all_of(clues_.begin(), clues_.end(), [](const auto& clue) { return clue.second.objectsLeft <= 0; });
    const bool optionalLeft =
        std::all_of(tasks_.begin(), tasks_.end(), [&](const SceneTask& task) { return IsCigarOnly(task.name); });
    if (!cluesFound || !optionalLeft) {
        return;
    }
    won_ = true;
    // The last piece of the column is seen landing before the level closes.
    if (taskName == "Pieces of column") {
        field_.GetTimer().Schedule(1.0f, [this] { field_.Send("Win", ""); });
    } else {
        field_.Send("Win", "");
    }
}
