// The content checker's look at the world map: the map file read as the game reads it, and everything a
// place needs to be shown and played (its picture, its level, its caption, a flag set defined before it,
// a spot where centring it keeps the view on the picture), the flag sets' pictures, and the map's group.
// The names the file refers to are checked with the other content's references; the captions are
// measured with the other texts.
#include <algorithm>
#include <set>

#include "app/ContentChecker.h"
#include "content/XMLElement.h"
#include "engine/helpers/ResDesc.h"
#include "game/GameManager.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/progress/MapFile.h"
#include "game/progress/NodeProgress.h"

namespace {

// The attributes a flag set must give: the falling, landing and planted pictures.
constexpr const char* kFlagSprites[] = {"StaffStart",  "StaffIntermediate",  "StaffFinish",  "StaffStaying",
                                        "BannerStart", "BannerIntermediate", "BannerFinish", "BannerStaying"};
constexpr const char* kFlagAnimations[] = {"StaffMoving", "BannerMoving"};
constexpr const char* kNodeAttributes[] = {"Name", "Sprite", "Level", "X", "Y", "FlagColor", "Description", "Caption"};

}  // namespace

void ContentChecker::CheckMap() {
    const std::string file(GlobalMapScreen::kMapFile);
    const std::string disk = Locate(file).path;
    const auto it = xml_.find(disk.substr(std::min(disk.size(), root_.size())));
    if (disk.empty() || it == xml_.end()) {
        return;  // missing or malformed: reported with the fixed files and the XML
    }
    const XMLElement& root = *it->second;
    const MapFile map = ReadMapFile(root);

    // The group the map's pictures live in: group 1 or the map's own, never one that a scene, minigame
    // or comic purges when it closes.
    auto checkGroup = [&](int type, const std::string& name, const Where& at, const std::string& what) {
        const int group = GroupOf(type, name);
        if (group >= 0 && group != 1 && group != ContentNames::kMapGroup) {
            Problem(at, what + " \"" + name + "\" is in group " + std::to_string(group) +
                            "; the map needs it in group 1 or " + std::to_string(ContentNames::kMapGroup));
        }
    };

    std::set<std::string> setsSoFar;
    std::set<std::string> names;
    std::size_t index = 0;
    for (const auto& child : root.GetChildren()) {
        const XMLElement& element = *child;
        const Where at{file, element.GetLine()};
        if (element.GetName() == "FlagAppearing") {
            setsSoFar.insert(element.GetAttribute<std::string>("Name"));
            for (const char* attribute : kFlagSprites) {
                if (element.GetAttribute<std::string>(attribute).empty()) {
                    Problem(at, std::string("<FlagAppearing> has no ") + attribute +
                                    ": that part of the flag is not drawn");
                } else {
                    checkGroup(RES_SPRITE, element.GetAttribute<std::string>(attribute), at,
                               std::string("<FlagAppearing> ") + attribute);
                }
            }
            for (const char* attribute : kFlagAnimations) {
                if (element.GetAttribute<std::string>(attribute).empty()) {
                    Problem(at, std::string("<FlagAppearing> has no ") + attribute + ": the flag does not land");
                } else {
                    checkGroup(RES_ANIMATION, element.GetAttribute<std::string>(attribute), at,
                               std::string("<FlagAppearing> ") + attribute);
                }
            }
            continue;
        }
        if (element.GetName() != "LevelNode") {
            continue;
        }
        const MapNode& node = map.nodes[index++];
        for (const char* attribute : kNodeAttributes) {
            if (!element.HasAttribute(attribute) || element.GetAttribute<std::string>(attribute).empty()) {
                Problem(at, std::string("<LevelNode> has no ") + attribute);
            }
        }
        if (!node.name.empty() && !names.insert(node.name).second) {
            Problem(at, "<LevelNode> \"" + node.name + "\" is named twice: the places share one score");
        }
        if (!node.description.empty() && !setsSoFar.contains(node.description)) {
            Problem(at, "<LevelNode> \"" + node.name + "\" names the flag set \"" + node.description +
                            "\", which is not defined before it: the place gets no flag");
        }
        if (NodeProgress::IsStoryScene(node.level)) {
            Problem(at, "<LevelNode> \"" + node.name + "\" starts the story scene \"" + node.level +
                            "\": a place starts its scene as a level");
        }
        // Centring a place at zoom 1 must keep the 800 x 600 view on the 1600 x 1200 picture.
        if (node.x < 400 || node.x > 1200 || node.y < 300 || node.y > 900) {
            Problem(at, "<LevelNode> \"" + node.name + "\" at (" + std::to_string(static_cast<int>(node.x)) + ", " +
                            std::to_string(static_cast<int>(node.y)) +
                            "): a place must lie within x 400..1200, y 300..900 for the view centred on it "
                            "to stay on the picture");
        }
        if (node.hasSprite) {
            checkGroup(RES_SPRITE, node.sprite, at, "<LevelNode> Sprite");
        }
        if (!node.caption.empty()) {
            mapCaptions_.push_back({at, node.caption});
        }
    }
    if (map.nodes.empty()) {
        Problem({file, root.GetLine()}, "the map has no <LevelNode>: nothing can be played");
    } else if (map.nodes.front().name != GameManager::kFirstNode) {
        Problem({file, map.nodes.front().line}, "the first <LevelNode> is \"" + map.nodes.front().name +
                                                    "\"; a new game opens \"" + GameManager::kFirstNode +
                                                    "\", which must come first");
    }

    // No scene, minigame or comic may purge the map's group when it closes.
    for (const auto& [path, element] : xml_) {
        if (element->HasAttribute("res_group") && element->GetAttribute<int>("res_group") == ContentNames::kMapGroup) {
            Problem({path, element->GetLine()}, "res_group " + std::to_string(ContentNames::kMapGroup) +
                                                    " is the world map's: closing this purges the map's pictures");
        }
    }
}
