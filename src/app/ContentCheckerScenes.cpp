// The content checker's look at the level scenes: every scene file the game's scene list reaches, read
// with the game's own scene reader (the faults the play field would log, at their element's line), and
// the object names the task part refers to; that the chain of scenes reaches "Final"; and that every story
// scene names the scene after it.
#include <set>

#include "app/ContentChecker.h"
#include "app/SceneList.h"
#include "content/XMLElement.h"
#include "game/play/SceneFile.h"

void ContentChecker::CheckScenes() {
    CheckStoryScenes();
    const std::string first(ContentNames::kFirstScene);
    std::string stop;
    const std::vector<std::string> list = BuildSceneList(first, &stop);
    if (!stop.empty() && Locate(first).presence != Presence::Missing) {
        Problem({first}, "the chain of scenes from the first one does not reach \"Final\": " + stop);
    }
    for (const std::string& name : list) {
        const Located found = Locate(name);
        const auto xml = found.presence == Presence::Missing ? xml_.end() : xml_.find(found.path.substr(root_.size()));
        if (xml == xml_.end()) {
            continue;  // a missing or malformed file is reported with the other files
        }
        const std::string& file = xml->first;
        const XMLElement& root = *xml->second;
        if (root.HasAttribute("res_group") && root.GetAttribute<int>("res_group") == 0) {
            continue;  // reported with the resource groups
        }
        const SceneFile scene = ParseSceneFile(root, file);
        for (const SceneProblem& problem : scene.problems) {
            Problem({file, problem.line}, problem.message);
        }
        if (!scene.usable()) {
            continue;
        }
        std::set<std::string> objects;
        for (const SceneObjectDef& object : scene.objects) {
            objects.insert(object.name);
        }
        auto object = [&](const std::string& what, const std::string& named, int line) {
            if (!objects.count(named)) {
                Problem({file, line}, what + " names object \"" + named + "\", which the scene does not have");
            }
        };
        for (const SceneTask& task : scene.tasks) {
            if (task.name.empty()) {
                Problem({file, task.line}, "task has no name");
            }
            for (const std::string& named : task.objects) {
                object("task \"" + task.name + "\"", named, task.line);
            }
        }
        for (const SceneNamePair& pair : scene.pairs) {
            object("pair", pair.name1, pair.line);
            object("pair", pair.name2, pair.line);
        }
        for (const SceneNamePair& link : scene.destroyLinks) {
            object("destroy_link", link.name1, link.line);
            object("destroy_link", link.name2, link.line);
        }
    }
}

void ContentChecker::CheckStoryScenes() {
    // The game plays every scene whose name holds "MapStone" as a story.
    for (const auto& [file, root] : xml_) {
        if (!file.starts_with("data/Scenes/") || file.find("MapStone") == std::string::npos) {
            continue;
        }
        for (const char* attribute : {"Comics", "NextScene"}) {
            if (!root->HasAttribute(attribute)) {
                Problem({file, root->GetLine()}, std::string("story scene has no \"") + attribute + "\"");
            }
        }
    }
}
