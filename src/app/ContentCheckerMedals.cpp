// The content checker's look at the medals: "data/Medals.xml" read as the score screen reads it, each medal
// with an id of its own, and every medal a scene awards (its MedalToAdd) listed there. The medals' pictures
// are checked with the other content's references.
#include <algorithm>
#include <set>

#include "app/ContentChecker.h"
#include "content/XMLElement.h"
#include "game/play/Medals.h"

void ContentChecker::CheckMedals() {
    const std::string file(Medals::kFile);
    const std::string disk = Locate(file).path;
    const auto it = xml_.find(disk.substr(std::min(disk.size(), root_.size())));
    if (disk.empty() || it == xml_.end()) {
        return;  // missing or malformed: reported with the fixed files and the XML
    }
    std::set<int> ids;
    for (const auto& child : it->second->GetChildren()) {
        const Where at{file, child->GetLine()};
        int id = 0;
        if (!Medals::ReadId(child->GetAttribute<std::string>("id"), id)) {
            Problem(at, "<" + child->GetName() + "> has no whole-number id: the medal is never shown");
        } else if (!ids.insert(id).second) {
            Problem(at, "the medal id " + std::to_string(id) + " is listed twice: the board shows it twice");
        }
    }
    for (const auto& [path, root] : xml_) {
        if (path.rfind("data/Scenes/", 0) != 0 || !root->HasAttribute("MedalToAdd")) {
            continue;
        }
        const std::string text = root->GetAttribute<std::string>("MedalToAdd");
        int id = 0;
        if (!Medals::ReadId(text, id) || !ids.count(id)) {
            Problem({path, root->GetLine()},
                    "MedalToAdd=\"" + text + "\" is no medal of " + file + ": the player would never receive it");
        }
    }
}
