#pragma once
// A scene file ("data/Scenes/<name>.xml") as plain data: the root's attributes, the unit table, the
// objects, and the task part (tasks, conditions, pairs, destroy links, solve-later objects, tools). The
// reader checks what the game cannot do without and reports each fault once, naming the element and its
// line; the play field logs the reports, the data checker lists them.
//
// A scene is refused (usable() false) when the file cannot be read, or its root lacks `res_file`,
// `res_group` or `type`, or names resource group 0 (purging group 0 frees every group). An object
// without `id`, `name` or `z`, or whose unit no `unit` defines, is left out.
//
// The puzzle minigames read their scene files (units, objects, pairs) and their start-position files
// with the same reader under looser rules (SceneFileKind).

#include <map>
#include <optional>
#include <string>
#include <vector>

class XMLElement;

// What a file holds, and so what the reader insists on.
enum class SceneFileKind {
    Level,  // a hidden-object scene: the rules above
    // A puzzle's scene: the root needs nothing (res_group -1 when absent, 0 refuses it); an object needs
    // only an `id` naming a unit (no name: empty label; no z: 0); a unit with both a sprite and an
    // animation shows the sprite.
    Minigame,
    // A puzzle's start positions: objects with an `id` (a unit of the puzzle's own scene) and x, y.
    StartPositions,
};

struct SceneUnit {
    std::string resource;  // sprite or animation name in the resource manager
    bool animation = false;
    bool lastFrameOnDelay = false;
    int line = 0;
};

struct SceneObjectDef {
    int unit = 0;
    std::string name;
    float x = 0, y = 0, z = 0;
    float delay = 0;
    float startDelay = 0;  // not above 0: none
    int line = 0;
};

struct SceneTask {
    std::string name, type, textSingular, textPlural, toolToFind, toolSprite;
    std::vector<std::string> objects;  // in file order
    int line = 0;
};

struct SceneAction {
    std::string type, name;
};

struct SceneCondition {
    std::vector<std::string> finishedTasks;
    std::vector<SceneAction> actions;  // in file order
    int line = 0;
};

struct SceneNamePair {
    std::string name1, name2;
    int line = 0;
};

struct SceneTool {
    std::string spriteName, objectName, toolName;
    float scale = 1;
    int line = 0;
};

struct SceneProblem {
    int line = 0;  // of the element at fault; 0 for the file itself
    std::string message;
};

struct SceneFile {
    std::string file;  // as the caller named it
    std::vector<SceneProblem> problems;
    bool refused = true;

    // ---- Root ---------------------------------------------------------------------------------------
    std::string resFile;
    int resGroup = 0;
    std::string type;  // "FindDifferences" makes a find-the-differences scene
    std::string extraType;
    std::string placing;  // "Vertical": the two pictures lie side by side
    std::string sceneToLoadOnFinish;
    int cigarsCount = 0;
    float timePassed = 0;
    std::string sceneName;  // text alias of the title
    bool allowShowScoreScreen = true;
    float medalAddingProbability = 0;
    std::optional<int> medalToAdd;  // read only with MedalAddingProbability

    // ---- Children -------------------------------------------------------------------------------------
    std::map<int, SceneUnit> units;
    std::vector<SceneObjectDef> objects;  // in file order, faulty ones left out
    std::vector<SceneTask> tasks;
    std::vector<SceneCondition> conditions;
    std::vector<SceneNamePair> pairs;
    std::vector<SceneNamePair> destroyLinks;
    std::vector<std::string> solveLaterObjects;
    std::vector<SceneTool> tools;

    bool usable() const { return !refused; }
    bool IsFindDifferences() const { return type == "FindDifferences"; }
    bool IsSideBySide() const { return placing == "Vertical"; }
    const SceneUnit* FindUnit(int id) const;
    // The lines a log shows for the problems: "<file>:<line>: <message>".
    std::vector<std::string> ProblemLines() const;
};

// Reads the file (names may use "\"; relative ones are under the content root).
SceneFile ReadSceneFile(const std::string& path, SceneFileKind kind = SceneFileKind::Level);
// Reads an already parsed root element; file is the name the problems carry.
SceneFile ParseSceneFile(const XMLElement& root, const std::string& file, SceneFileKind kind = SceneFileKind::Level);
