/*
 * Walks the scene chain from the first file, loading each XML document to learn which file
 * follows, and keeps only the level scenes in the order met. A set of visited names stops a chain
 * that loops. The ended lambda handles an unreadable file or a missing next name, writing the
 * reason to the game log and, when given, to the caller's string.
 */
#include "app/SceneList.h"

#include <unordered_set>

#include "content/GameLogSink.h"
#include "content/XMLDocument.h"

using namespace KorbitFramework;

namespace {

// The names are matched anywhere in the path, so a file such as "data/MiniGame2.xml" is still
// followed but never listed.
bool IsLevelScene(const std::string& file) {
    return file.find("MapStone") == std::string::npos && file.find("MiniGame") == std::string::npos;
}

}  // namespace

std::vector<std::string> BuildSceneList(const std::string& first, std::string* stop) {
    std::vector<std::string> scenes;
    auto ended = [&](const std::string& why) {
        LogWarning("Scene list: " + why);
        if (stop) {
            *stop = why;
        }
    };
    // Cleared first, so a walk that reaches "Final" leaves stop empty, because ended is never
    // called on that path.
    if (stop) {
        stop->clear();
    }
    if (first.empty()) {
        ended("no first scene.");
        return scenes;
    }
    // Each file yields one fixed next name, so a chain that reaches a file again under another
    // spelling repeats a name exactly one step later: comparing names is enough to stop.
    std::unordered_set<std::string> seen;
    std::string file = first;
    while (!file.empty()) {
        // insert reports false for a name already seen: A, then B, then A again stops at the
        // second A with A and B listed.
        if (!seen.insert(file).second) {
            ended(file + " comes round again; the list ends before it.");
            break;
        }
        XMLDocument document;
        if (!document.Load(file)) {
            ended(file + " cannot be read; the list ends before it.");
            break;
        }
        // A file is listed only after it loads, so an unreadable one never enters the list.
        if (IsLevelScene(file)) {
            scenes.push_back(file);
        }
        const Ref<XMLElement> root = document.GetRoot();
        std::string next;
        if (root->HasAttribute("SceneToLoadOnFinish")) {
            next = root->GetAttribute<std::string>("SceneToLoadOnFinish");
            // "Final" is checked before NextScene, so a file with SceneToLoadOnFinish="Final" ends
            // the walk even if it also has a NextScene.
            if (next == "Final") {
                break;
            }
        }
        // NextScene replaces whatever SceneToLoadOnFinish gave, so it wins when both are present.
        if (root->HasAttribute("NextScene")) {
            next = root->GetAttribute<std::string>("NextScene");
        }
        // The empty name also fails the loop test on the next pass, so the walk stops with this
        // file already listed.
        if (next.empty()) {
            ended(file + " names no next scene; the list ends with it.");
        }
        file = next;
    }
    return scenes;
}
