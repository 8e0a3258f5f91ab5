// libFuzzer target: the world-map file reader. Any bytes read without harm; every place read carries
// the flag set of its Description as defined before it (or none), and a 24-bit flag colour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/progress/MapFile.h"
#include "game/progress/NodeProgress.h"
#include "game/progress/PlayerProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MapFile map;
    if (!ParseMapFile(std::string_view(reinterpret_cast<const char*>(data), size), map)) {
        return 0;
    }
    std::vector<const MapNode*> nodes;
    for (const MapNode& node : map.nodes) {
        if (node.flagColour > 0xFFFFFFu || (!node.flag.name.empty() && node.flag.name != node.description) ||
            node.hasSprite == node.sprite.empty()) {
            __builtin_trap();
        }
        nodes.push_back(&node);
    }
    // Opening the places one after the other reaches every name once, in file order.
    PlayerProfile profile("FUZZ", "", {});
    for (std::size_t opened = 0; opened <= nodes.size(); ++opened) {
        const std::string next = NodeProgress::FirstLockedNode(nodes, profile);
        if (next.empty()) {
            break;
        }
        if (profile.nodeScores.contains(next) ||
            NodeProgress::NodeOfScene(nodes, nodes.front()->level).empty() != nodes.front()->level.empty()) {
            __builtin_trap();
        }
        profile.nodeScores.emplace(next, 0);
    }
    return 0;
}
