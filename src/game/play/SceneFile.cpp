/*
 * Reads a scene file into a SceneFile, collecting each problem with its line instead of stopping.
 * ReadSceneFile loads the document and, on a load error, returns a scene holding only that
 * problem. ParseSceneFile lets a Reader judge the root and continues only if the root cleared
 * refused. It then reads each element kind in its own pass: units, objects, tasks, conditions,
 * pairs, destroy links, solve-later objects and tools. Units come before objects because an object
 * whose unit is unknown is left out. A bad unit or object is dropped while the rest of the scene
 * still loads.
 */
#include "game/play/SceneFile.h"

#include <set>

#include "content/XMLDocument.h"
#include "content/XMLElement.h"

namespace {

// The first child element of that name, or null.
const XMLElement* Child(const XMLElement& element, const std::string& name) {
    // Children are searched in document order, so with repeated elements the first one wins.
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == name) {
            return child.Get();
        }
    }
    return nullptr;
}

std::string Attribute(const XMLElement& element, const std::string& name) {
    return element.GetAttribute<std::string>(name);
}

// How a problem names its element: `object "lamp"`, or just `object` when it has no name yet.
std::string Describe(const std::string& kind, const std::string& name) {
    return name.empty() ? kind : kind + " \"" + name + "\"";
}

// One Reader serves one parse: it writes into the scene it was given, and names_ remembers the
// object names seen so far so that repeats can be reported.
class Reader {
public:
    Reader(SceneFile& scene, SceneFileKind kind) : scene_(scene), kind_(kind) {}

    void Problem(int line, std::string message) { scene_.problems.push_back({line, std::move(message)}); }

    // Non-level kinds need only res_group, which becomes -1 when absent. A level needs res_file,
    // res_group and type. A res_group of 0 refuses the scene for every kind. Only a root that
    // reaches one of the refused = false lines is accepted.
    void Root(const XMLElement& root) {
        if (kind_ != SceneFileKind::Level) {
            scene_.resGroup = root.HasAttribute("res_group") ? root.GetAttribute<int>("res_group") : -1;
            if (scene_.resGroup == 0) {
                Problem(root.GetLine(),
                        "res_group 0: purging it would free every resource group; the scene is refused");
                return;
            }
            scene_.refused = false;
            return;
        }
        std::string missing;
        // All absent attributes go into one problem; without res_file and type the message says
        // "has no res_file, type".
        for (const char* required : {"res_file", "res_group", "type"}) {
            if (!root.HasAttribute(required)) {
                missing += missing.empty() ? required : std::string(", ") + required;
            }
        }
        if (!missing.empty()) {
            Problem(root.GetLine(),
                    "root element <" + root.GetName() + "> has no " + missing + "; the scene is refused");
            return;
        }
        scene_.resFile = Attribute(root, "res_file");
        scene_.resGroup = root.GetAttribute<int>("res_group");
        scene_.type = Attribute(root, "type");
        // Checked after the values are stored, so a refused scene still carries its res_file and
        // type.
        if (scene_.resGroup == 0) {
            Problem(root.GetLine(), "res_group 0: purging it would free every resource group; the scene is refused");
            return;
        }
        scene_.extraType = Attribute(root, "extra_type");
        scene_.placing = Attribute(root, "placing");
        scene_.sceneToLoadOnFinish = Attribute(root, "SceneToLoadOnFinish");
        scene_.cigarsCount = root.GetAttribute<int>("CigarsCount");
        scene_.timePassed = root.GetAttribute<float>("TimePassed");
        scene_.sceneName = Attribute(root, "SceneName");
        // Read only when present, so the SceneFile default stands otherwise; MedalToAdd is read
        // only together with a probability.
        if (root.HasAttribute("AllowShowScoreScreen")) {
            scene_.allowShowScoreScreen = root.GetAttribute<bool>("AllowShowScoreScreen");
        }
        if (root.HasAttribute("MedalAddingProbability")) {
            scene_.medalAddingProbability = root.GetAttribute<float>("MedalAddingProbability");
            if (root.HasAttribute("MedalToAdd")) {
                scene_.medalToAdd = root.GetAttribute<int>("MedalToAdd");
            }
        }
        scene_.refused = false;
    }

    // Gathers the id, the resource and the last_frame_on_delay flag from the children. In a level,
    // a later sprite or animation overrides an earlier one. In a minigame, a named sprite is kept
    // and empty entries are skipped, so <sprite>a</sprite><animation>b</animation> keeps a there
    // but b in a level.
    void Unit(const XMLElement& element) {
        SceneUnit unit;
        unit.line = element.GetLine();
        bool hasId = false, hasResource = false;
        int id = 0;
        for (const auto& child : element.GetChildren()) {
            const std::string& name = child->GetName();
            if (name == "sprite" || name == "animation") {
                // A puzzle's unit shows its sprite whenever it names one.
                const bool spriteKept = hasResource && !unit.animation && !unit.resource.empty();
                if (kind_ == SceneFileKind::Minigame && (spriteKept || child->GetText().empty())) {
                    continue;
                }
                unit.resource = child->GetText();
                unit.animation = name == "animation";
                hasResource = true;
            } else if (name == "id") {
                id = FromText<int>(child->GetText());
                hasId = true;
            } else if (name == "last_frame_on_delay") {
                unit.lastFrameOnDelay = true;
            }
        }
        // An empty resource counts as none.
        hasResource = hasResource && !unit.resource.empty();
        if (!hasId || !hasResource) {
            const std::string fault = !hasId && !hasResource ? " has no id and names no sprite or animation"
                                      : !hasId               ? " has no id"
                                                             : " names no sprite or animation";
            Problem(unit.line, Describe("unit", unit.resource) + fault + "; the unit is left out");
            return;
        }
        // A repeated id replaces the earlier unit without a problem.
        scene_.units[id] = unit;
    }

    // An id is needed for every kind; name and z are needed only in levels, and z is 0 elsewhere
    // when absent. x, y, delay and start_delay keep their defaults when absent. The unit must
    // exist except in start-position files.
    void Object(const XMLElement& element) {
        SceneObjectDef object;
        object.line = element.GetLine();
        const XMLElement* id = Child(element, "id");
        const XMLElement* name = Child(element, "name");
        const XMLElement* z = Child(element, "z");
        if (name) {
            object.name = name->GetText();
        }
        const bool level = kind_ == SceneFileKind::Level;
        std::string missing;
        // For example, a level object with neither name nor z gets the message "object has no
        // name, z".
        for (const auto& [present, what] :
             {std::pair{id != nullptr, "id"}, std::pair{!level || !object.name.empty(), "name"},
              std::pair{!level || z != nullptr, "z"}}) {
            if (!present) {
                missing += missing.empty() ? what : std::string(", ") + what;
            }
        }
        if (!missing.empty()) {
            Problem(object.line, Describe("object", object.name) + " has no " + missing + "; the object is left out");
            return;
        }
        object.unit = FromText<int>(id->GetText());
        object.z = z ? FromText<float>(z->GetText()) : 0.0f;
        auto number = [&](const char* child, float& out) {
            if (const XMLElement* e = Child(element, child)) {
                out = FromText<float>(e->GetText());
            }
        };
        number("x", object.x);
        number("y", object.y);
        number("delay", object.delay);
        number("start_delay", object.startDelay);
        if (kind_ != SceneFileKind::StartPositions && !scene_.FindUnit(object.unit)) {
            Problem(object.line, Describe("object", object.name) + " names unit " + std::to_string(object.unit) +
                                     ", which no unit defines; the object is left out");
            return;
        }
        // A repeated name is reported, but the object is still kept; unnamed objects are never
        // checked.
        if (!object.name.empty() && !names_.insert(object.name).second) {
            Problem(object.line, Describe("object", object.name) + " repeats the name of an earlier object");
        }
        scene_.objects.push_back(object);
    }

    // Every child with a name attribute adds an object name in document order, whatever the
    // child's element; nothing here is checked.
    void Task(const XMLElement& element) {
        SceneTask task;
        task.line = element.GetLine();
        task.name = Attribute(element, "name");
        task.type = Attribute(element, "type");
        task.textSingular = Attribute(element, "text_singular");
        task.textPlural = Attribute(element, "text_plural");
        task.toolToFind = Attribute(element, "tool_to_find");
        task.toolSprite = Attribute(element, "tool_sprite");
        for (const auto& child : element.GetChildren()) {
            if (child->HasAttribute("name")) {
                task.objects.push_back(Attribute(*child, "name"));
            }
        }
        scene_.tasks.push_back(std::move(task));
    }

    void Condition(const XMLElement& element) {
        SceneCondition condition;
        condition.line = element.GetLine();
        for (const auto& child : element.GetChildren()) {
            if (child->GetName() == "finished_task") {
                // Children other than finished_task and action are ignored.
                condition.finishedTasks.push_back(Attribute(*child, "name"));
            } else if (child->GetName() == "action") {
                condition.actions.push_back({Attribute(*child, "type"), Attribute(*child, "name")});
            }
        }
        scene_.conditions.push_back(std::move(condition));
    }

    static SceneNamePair NamePair(const XMLElement& element) {
        return {Attribute(element, "name1"), Attribute(element, "name2"), element.GetLine()};
    }

    void Tool(const XMLElement& element) {
        scene_.tools.push_back({Attribute(element, "spr_name"), Attribute(element, "obj_name"),
                                Attribute(element, "tool_name"), element.GetAttribute<float>("scale"),
                                element.GetLine()});
    }

private:
    SceneFile& scene_;
    SceneFileKind kind_;
    std::set<std::string> names_;
};

}  // namespace

// The pointer refers into units and is only good while units is not changed.
const SceneUnit* SceneFile::FindUnit(int id) const {
    const auto it = units.find(id);
    return it == units.end() ? nullptr : &it->second;
}

// Formats each problem as file:line: message, or file: message when the line is 0 or less.
std::vector<std::string> SceneFile::ProblemLines() const {
    std::vector<std::string> lines;
    for (const SceneProblem& problem : problems) {
        lines.push_back(file + (problem.line > 0 ? ":" + std::to_string(problem.line) : std::string()) + ": " +
                        problem.message);
    }
    return lines;
}

SceneFile ReadSceneFile(const std::string& path, SceneFileKind kind) {
    XMLDocument document;
    if (!document.Load(path)) {
        SceneFile scene;
        scene.file = path;
        // The document's own error line is kept, so a load failure also shows where it occurred.
        scene.problems.push_back(
            {document.GetErrorLine(), "the scene file " + document.GetError() + "; the scene is refused"});
        return scene;
    }
    return ParseSceneFile(*document.GetRoot(), path, kind);
}

SceneFile ParseSceneFile(const XMLElement& root, const std::string& file, SceneFileKind kind) {
    SceneFile scene;
    scene.file = file;
    Reader reader(scene, kind);
    reader.Root(root);
    // Once the root is refused, no element is read.
    if (scene.refused) {
        return scene;
    }
    // Each kind in its own pass, so that the order of the elements in the file does not matter.
    const auto each = [&](const char* name, auto&& read) {
        for (const auto& child : root.GetChildren()) {
            if (child->GetName() == name) {
                read(*child);
            }
        }
    };
    // Units must be read before objects, since Object looks its unit up.
    each("unit", [&](const XMLElement& e) { reader.Unit(e); });
    each("object", [&](const XMLElement& e) { reader.Object(e); });
    each("task", [&](const XMLElement& e) { reader.Task(e); });
    each("task_condition", [&](const XMLElement& e) { reader.Condition(e); });
    each("pair", [&](const XMLElement& e) { scene.pairs.push_back(Reader::NamePair(e)); });
    each("destroy_link", [&](const XMLElement& e) { scene.destroyLinks.push_back(Reader::NamePair(e)); });
    each("solve_later_object",
         [&](const XMLElement& e) { scene.solveLaterObjects.push_back(e.GetAttribute<std::string>("name")); });
    each("tool", [&](const XMLElement& e) { reader.Tool(e); });
    return scene;
}
