// The play field's side of the hints: which object the next hint shows, and the count of quick clicks
// that change nothing (three of them cost the player a penalty).
#include <algorithm>
#include <set>

#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

namespace {

// An index into n candidates, drawn again while it names the last hinted object (when another one is there
// to draw).
template <class NameOf>
std::size_t DrawAvoiding(ORB* orb, std::size_t n, const std::string& last, NameOf nameOf) {
    const auto draw = [&] { return orb ? static_cast<std::size_t>(orb->Random_Int(0, static_cast<int>(n) - 1)) : 0; };
    bool another = false;
    for (std::size_t i = 0; i < n && !another; ++i) {
        another = nameOf(i) != last;
    }
    std::size_t index = draw();
    if (!another) {
        return index;
    }
    while (nameOf(index) == last) {
        index = orb ? draw() : (index + 1) % n;
    }
    return index;
}

}  // namespace

SceneObject* PlayField::HintTarget() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    const std::vector<SceneTask>& tasks = tasks_->GetTasks();
    const std::set<std::string>& ignoreAdding = tasks_->GetIgnoreAdding();
    const std::set<std::string>& ignoreHinting = tasks_->GetIgnoreHinting();
    // Only what the player can see and click: not a hidden object, nor one drawn fully transparent on purpose.
    const auto showable = [this](SceneObject* object) {
        float x = 0, y = 0;
        return object && !object->IsHiddenInTree() && FindPickPoint(*object, x, y);
    };

    std::set<std::string> toolTargets;
    for (const SceneTask& task : tasks) {
        if (!task.toolToFind.empty()) {
            toolTargets.insert(task.objects.begin(), task.objects.end());
        }
    }

    std::vector<SceneObject*> candidates;
    for (SceneObject* object : objects_) {
        if (!showable(object) || toolTargets.count(object->GetObjectName())) {
            continue;
        }
        for (const SceneTask& task : tasks) {
            if (!ignoreAdding.count(task.name) && !ignoreHinting.count(task.name) &&
                std::find(task.objects.begin(), task.objects.end(), object->GetObjectName()) != task.objects.end()) {
                candidates.push_back(object);
            }
        }
    }
    if (candidates.empty()) {
        // Objects kept from the hints come in only when nothing else is left to show.
        for (const std::string& name : ignoreHinting) {
            for (const SceneTask& task : tasks) {
                if (task.name != name) {
                    continue;
                }
                for (const std::string& objectName : task.objects) {
                    for (SceneObject* object : objects_) {
                        if (showable(object) && object->GetObjectName() == objectName) {
                            candidates.push_back(object);
                        }
                    }
                }
            }
        }
    }
    SceneObject* target = nullptr;
    if (candidates.size() == 1) {
        target = candidates.front();
    } else if (!candidates.empty()) {
        target = candidates[DrawAvoiding(orb, candidates.size(), lastHinted_, [&](std::size_t i) -> const std::string& {
            return candidates[i]->GetObjectName();
        })];
    }
    // The item first in the bag points at the place it is used on.
    const std::string inHand = inventory_ ? inventory_->FirstItem() : std::string();
    for (const std::string& toolTarget : toolTargets) {
        const auto fits = std::find_if(tasks.begin(), tasks.end(), [&](const SceneTask& task) {
            return task.toolToFind == inHand &&
                   std::find(task.objects.begin(), task.objects.end(), toolTarget) != task.objects.end();
        });
        if (fits == tasks.end()) {
            continue;
        }
        if (SceneObject* object = FindObject(toolTarget); showable(object)) {
            target = object;
        }
    }
    if (target) {
        lastHinted_ = target->GetObjectName();
    }
    return target;
}

int PlayField::ObjectsLeftInTasks() const {
    int left = 0;
    for (const SceneTask& task : tasks_->GetTasks()) {
        left += static_cast<int>(task.objects.size());
    }
    return left;
}

void PlayField::CountMisclick(int objectsLeftBefore) {
    if (secondsSinceLastClick_ < kMisclickInterval && ObjectsLeftInTasks() == objectsLeftBefore) {
        if (++misclicks_ >= kMisclicksForPenalty) {
            Send("AddTime", "-60");
            misclicks_ = 0;
        }
    } else {
        misclicks_ = 0;
    }
    secondsSinceLastClick_ = 0;
}
