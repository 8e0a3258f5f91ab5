// What the autoplayer does in a level: what a player who knows the scene does. A tool in the hand goes
// onto the objects that want a tool; otherwise the wanted objects are clicked inside their opaque pixels
// (the locked one first, when the scene is locked to one); with nothing left to click, the bag is opened
// and its items taken into the hand one after the other. The objects are tried in turn, so an object
// that a click cannot take yet does not hold up the others.
#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "game/play/Inventory.h"
#include "game/play/LevelScreen.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"

using KorbitFramework::AutoplayAction;

std::vector<AutoplayAction> LevelScreen::AutoplayNext() {
    if (leaving_ || levelFinished_ || paused_ || !IsTopScreen() || !field_ || !field_->IsLoaded() || !FieldReady()) {
        return {};
    }
    const TaskEngine& tasks = field_->GetTasks();
    if (tasks.GetItemsInFlight() > 0) {
        return {};  // a found object is still on its way
    }
    const std::string& locked = tasks.GetLockingObject();
    const bool toolInHand = !field_->GetToolInHand().empty();
    struct Spot {
        float x, y;
        std::string what;
    };
    std::vector<Spot> spots;
    for (SceneObject* object : field_->GetObjects()) {
        const std::string& name = object->GetObjectName();
        if (!field_->IsWanted(*object) || (!tasks.IsTaskObject(name) && !tasks.IsDestroyTarget(name))) {
            continue;
        }
        if (!locked.empty() && name != locked) {
            continue;
        }
        if (tasks.IsToolTarget(name) != toolInHand) {
            continue;  // with a tool in the hand only its targets; without one only what a hand takes
        }
        float x = 0, y = 0;
        if (field_->FindPickPoint(*object, x, y)) {
            spots.push_back({x, y, name});
        }
    }
    if (!spots.empty()) {
        const Spot& spot = spots[autoplayTurn_++ % spots.size()];
        return {
            AutoplayAction::ClickAt(spot.x, spot.y, (toolInHand ? field_->GetToolInHand() + " on " : "") + spot.what)};
    }
    Inventory* bag = field_->GetInventory();
    if (toolInHand || !bag || bag->GetItems().empty()) {
        return {};  // nothing to click now: the scene moves on by itself (or the watchdog says it does not)
    }
    if (bag->IsClosed()) {
        return {AutoplayAction::ClickAt(bag->GetAbsX(), bag->GetAbsY(), "open the bag")};
    }
    const std::vector<InventoryObject*>& items = bag->GetItems();
    const InventoryObject* item = items[autoplayTurn_++ % items.size()];
    return {AutoplayAction::ClickAt(item->GetAbsX(), item->GetAbsY(), "take " + item->GetObjectName())};
}

std::string LevelScreen::AutoplayTask() {
    if (!field_) {
        return "no scene";
    }
    const TaskEngine& tasks = field_->GetTasks();
    int wanted = 0;
    for (SceneObject* object : field_->GetObjects()) {
        if (field_->IsWanted(*object) && tasks.IsTaskObject(object->GetObjectName())) {
            ++wanted;
        }
    }
    const Inventory* bag = field_->GetInventory();
    return sceneFile_ + ": " + std::to_string(wanted) + " wanted, " + std::to_string(bag ? bag->GetItems().size() : 0) +
           " in the bag, hand " + field_->GetToolInHand() + (levelFinished_ ? ", won" : "");
}
