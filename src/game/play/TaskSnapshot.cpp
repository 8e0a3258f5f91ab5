// The play-field snapshot: the scene file rewritten from the live state of the level, so that leaving a
// level and coming back resumes it where it was.
#include <algorithm>
#include <set>
#include <sstream>

#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "game/GameManager.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace {

// Written in the classic locale so that a scale always uses a point, e.g. 0.75 becomes "0.75"
// whatever the player's locale. The stream's default of six significant digits applies.
std::string Decimal(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

Ref<XMLElement> Element(const std::string& name,
                        std::initializer_list<std::pair<const char*, std::string>> attributes) {
    Ref<XMLElement> element(new XMLElement(name));
    for (const auto& [attribute, value] : attributes) {
        element->AddAttribute(attribute, value);
    }
    return element;
}

// The resource a unit serves: the text of its sprite or animation child.
std::string UnitResource(const XMLElement& unit) {
    for (const auto& child : unit.GetChildren()) {
        if (child->GetName() == "sprite" || child->GetName() == "animation") {
            return child->GetText();
        }
    }
    return {};
}

std::string ChildText(const XMLElement& element, const std::string& name) {
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == name) {
            return child->GetText();
        }
    }
    return {};
}

}  // namespace

// Starts from the scene file read again from disk, so the children it does not rewrite are copied
// as they stand. On a failed read it logs and returns a null Ref.
Ref<XMLElement> TaskEngine::BuildSnapshot() const {
    XMLDocument document;
    if (!document.Load(field_.GetSceneName())) {
        LogWarning("Cannot read " + field_.GetSceneName() + " again for the level's snapshot (" + document.GetError() +
                   ")");
        return {};
    }
    const Ref<XMLElement> root = document.GetRoot();
    // The objects still in play, and the ones waiting for a minigame.
    std::set<std::string> live;
    std::set<std::string> resources;
    for (const SceneObject* object : field_.GetObjects()) {
        live.insert(object->GetObjectName());
        resources.insert(object->GetResourceName());
    }
    for (const Parked& parked : parked_) {
        if (const SceneObject* object = field_.FindAnyObject(parked.object)) {
            live.insert(parked.object);
            resources.insert(object->GetResourceName());
        }
    }
    // These children are dropped from the copy and written afresh from the live state further
    // down.
    static const std::set<std::string> kRewritten = {"task", "task_condition", "tool", "pair", "solve_later_object"};
    Ref<XMLElement> rebuilt(new XMLElement(root->GetName()));
    for (const auto& attribute : root->GetAttributes()) {
        // Any SourceScene already on the root is dropped and the play field's original scene is
        // written instead, so the snapshot carries a single such attribute.
        if (attribute->GetName() != kSourceSceneAttribute) {
            rebuilt->AddAttribute(attribute->GetName(), attribute->GetValue());
        }
    }
    rebuilt->AddAttribute(kSourceSceneAttribute, field_.GetOriginalScene());
    for (const auto& child : root->GetChildren()) {
        const std::string& name = child->GetName();
        if (kRewritten.count(name)) {
            continue;
        }
        // An object is kept by its name child; one without a name child is tested with an empty
        // name.
        if (name == "object" && !live.count(ChildText(*child, "name"))) {
            continue;
        }
        if (name == "unit") {
            const std::string resource = UnitResource(*child);
            // A unit stays when a live object uses its resource, or when the resource name
            // contains "Crime_place_measure".
            if (!resources.count(resource) && resource.find("Crime_place_measure") == std::string::npos) {
                continue;
            }
        }
        rebuilt->AddChild(child);
    }
    // Tasks as they stand; the found ones of the task list stay, without objects, so their rows stay.
    std::set<std::string> written;
    // tasks_ holds only tasks not yet finished, in file order, and each is written with its
    // remaining objects. The tool attributes go only on tasks that want a tool.
    for (const SceneTask& task : tasks_) {
        Ref<XMLElement> element = Element("task", {{"name", task.name},
                                                   {"type", task.type},
                                                   {"text_singular", task.textSingular},
                                                   {"text_plural", task.textPlural}});
        if (!task.toolToFind.empty()) {
            element->AddAttribute("tool_to_find", task.toolToFind);
            element->AddAttribute("tool_sprite", task.toolSprite);
        }
        for (const std::string& object : task.objects) {
            element->AddChild(Element("object", {{"name", object}}));
        }
        rebuilt->AddChild(element);
        written.insert(task.name);
    }
    for (const auto& [name, clue] : clues_) {
        // clues_ is a map, so these object-less tasks follow the live ones in name order.
        if (!written.count(name)) {
            rebuilt->AddChild(Element("task", {{"name", name},
                                               {"type", "And"},
                                               {"text_singular", clue.textSingular},
                                               {"text_plural", clue.textPlural}}));
        }
    }
    const auto condition = [&](const std::vector<std::string>& finished, const std::string& type,
                               const std::string& name) {
        Ref<XMLElement> element(new XMLElement("task_condition"));
        for (const std::string& task : finished) {
            element->AddChild(Element("finished_task", {{"name", task}}));
        }
        element->AddChild(Element("action", {{"type", type}, {"name", name}}));
        return element;
    };
    // Each condition keeps its finished tasks and its actions by type and name only; the database
    // path is not written.
    for (const Condition& c : conditions_) {
        Ref<XMLElement> element(new XMLElement("task_condition"));
        for (const std::string& task : c.finishedTasks) {
            element->AddChild(Element("finished_task", {{"name", task}}));
        }
        for (const Action& action : c.actions) {
            element->AddChild(Element("action", {{"type", action.type}, {"name", action.name}}));
        }
        rebuilt->AddChild(element);
    }
    // The task names of each set go in as finished_task entries of one condition, whose action
    // carries the set's type and an empty name.
    if (!ignoreAdding_.empty()) {
        rebuilt->AddChild(condition({ignoreAdding_.begin(), ignoreAdding_.end()}, "IgnoreAdding", ""));
    }
    if (!ignoreHinting_.empty()) {
        rebuilt->AddChild(condition({ignoreHinting_.begin(), ignoreHinting_.end()}, "IgnoreHinting", ""));
    }
    // Written as task^angle, with 0 when no angle is held: a locking task "Safe" with no angle
    // gives "Safe^0".
    if (!lockingTask_.empty()) {
        rebuilt->AddChild(
            condition({}, "LockingTask", lockingTask_ + "^" + (lockingAngle_.empty() ? "0" : lockingAngle_)));
    }
    for (const SceneNamePair& pair : pairs_) {
        rebuilt->AddChild(Element("pair", {{"name1", pair.name1}, {"name2", pair.name2}}));
    }
    // A parked object is written as put off, so it comes back marked to solve later. An empty name
    // is removed from the marks.
    std::set<std::string> marks = solveLater_;
    for (const Parked& parked : parked_) {
        marks.insert(parked.object);  // a minigame left open is one put off
    }
    marks.erase(std::string());
    for (const std::string& object : marks) {
        rebuilt->AddChild(Element("solve_later_object", {{"name", object}}));
    }
    // The bag: what it holds, what flies into it, and the tools lent to a minigame left open.
    std::vector<Item> items;
    if (const Inventory* bag = field_.GetInventory()) {
        for (const InventoryObject* item : bag->GetItems()) {
            items.push_back({item->GetSpriteName(), item->GetObjectName(), item->GetToolName(),
                             std::max(item->GetScaleX(), item->GetScaleY())});
        }
    }
    for (const Item& item : field_.GetItemsFlyingToBag()) {
        items.push_back(item);
    }
    if (!field_.GetHeldItem().object.empty()) {
        items.push_back(field_.GetHeldItem());
    }
    for (const Parked& parked : parked_) {
        if (parked.toolUse && !parked.tool.object.empty()) {
            items.push_back(parked.tool);
        }
    }
    for (const Item& item : items) {
        rebuilt->AddChild(Element("tool", {{"spr_name", item.sprite},
                                           {"obj_name", item.object},
                                           {"tool_name", item.tool},
                                           {"scale", Decimal(item.scale)}}));
    }
    return rebuilt;
}

// Needs the current player: the path is the player's save file plus "_playfield.xml", e.g. "slot1"
// gives "slot1_playfield.xml". The built root is copied into a fresh document of the same name
// before saving, and resumeScene is only changed after Save succeeds.
bool TaskEngine::WriteSnapshot() const {
    PlayerProfile* player = GameManager::Instance().currentPlayer();
    if (!player) {
        LogWarning("No player to keep the level's snapshot for; " + field_.GetSceneName() + " is not saved");
        return false;
    }
    const Ref<XMLElement> root = BuildSnapshot();
    if (!root) {
        return false;
    }
    XMLDocument document(root->GetName());
    for (const auto& attribute : root->GetAttributes()) {
        document.GetRoot()->AddAttribute(attribute->GetName(), attribute->GetValue());
    }
    for (const auto& child : root->GetChildren()) {
        document.GetRoot()->AddChild(child);
    }
    const std::string path = SnapshotPathFor(player->SaveFile);
    if (!document.Save(path)) {
        return false;
    }
    player->resumeScene = path;
    LogInfo("Level saved as " + path + " (from " + field_.GetOriginalScene() + ")");
    return true;
}

// The source attribute is checked first, so a file that names no source is refused without being
// parsed. Otherwise why is the first problem line of the parse, or "it is no scene" when there is
// none.
TaskEngine::Snapshot TaskEngine::ReadSnapshot(const XMLElement& root, const std::string& file) {
    Snapshot snapshot;
    snapshot.source = root.GetAttribute<std::string>(kSourceSceneAttribute);
    if (snapshot.source.empty()) {
        snapshot.why = "it names no scene it came from";
        return snapshot;
    }
    snapshot.scene = ParseSceneFile(root, file);
    if (!snapshot.scene.usable()) {
        const std::vector<std::string> lines = snapshot.scene.ProblemLines();
        snapshot.why = lines.empty() ? "it is no scene" : lines.front();
    }
    return snapshot;
}
