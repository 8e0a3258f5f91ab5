/*
 * Filters the map file's nodes down to those with a level file and a declared sprite, and answers
 * lookups over that filtered list in file order. RecordNodeScore ties these together. It reloads
 * the map, rebuilds the usable list and uses it to decide whether a finished level only updates
 * its node's score or also opens the next node.
 */
#include "game/progress/NodeProgress.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "content/FilePaths.h"
#include "content/GameLogSink.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "game/progress/PlayerProfile.h"

using namespace KorbitFramework;

namespace NodeProgress {

bool IsUsable(const MapNode& node, const CEngine* engine, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) {
            *why = std::move(reason);
        }
        return false;
    };
    // Checks run in this order: level name, level file, sprite name, sprite lookup. why holds only
    // the first failure.
    if (node.level.empty()) {
        return fail("names no level");
    }
    std::error_code ec;
    // The error_code form reports a filesystem error as a missing level instead of throwing.
    if (!std::filesystem::is_regular_file(files::ResolvePath(node.level), ec)) {
        return fail("its level \"" + node.level + "\" is missing");
    }
    if (!node.hasSprite) {
        return fail("names no sprite");
    }
    if (engine && engine->GetResourceManager() && !LookupSprite(engine, node.sprite)) {
        return fail("its sprite \"" + node.sprite + "\" is not declared");
    }
    return true;
}

std::vector<const MapNode*> UsableNodes(const MapFile& map, const std::string& mapFile, const CEngine* engine) {
    std::vector<const MapNode*> usable;
    for (const MapNode& node : map.nodes) {
        std::string why;
        if (IsUsable(node, engine, &why)) {
            // The pointers point into map.nodes, so the list is valid only while that MapFile
            // lives.
            usable.push_back(&node);
        } else {
            LogWarning(mapFile + ":" + std::to_string(node.line) + ": the node \"" + node.name + "\" " + why +
                       "; it is not shown.");
        }
    }
    return usable;
}

std::string FirstLockedNode(const std::vector<const MapNode*>& nodes, const PlayerProfile& profile) {
    for (const MapNode* node : nodes) {
        // A node counts as open once it has any entry, even a 0 score.
        if (!profile.nodeScores.contains(node->name)) {
            return node->name;
        }
    }
    return {};
}

std::string NodeOfScene(const std::vector<const MapNode*>& nodes, const std::string& scene) {
    if (scene.empty()) {
        return {};
    }
    // Both sides go through ToSlashes, so backslash and forward-slash spellings of one path match.
    const std::string wanted = files::ToSlashes(scene);
    for (const MapNode* node : nodes) {
        if (files::ToSlashes(node->level) == wanted) {
            return node->name;
        }
    }
    return {};
}

bool IsStoryScene(const std::string& scene) {
    return scene.find("MapStone") != std::string::npos;
}

bool IsStoryAfterLevel(const std::string& scene) {
    if (scene == "data/Scenes/00_MapStone.xml") {
        return true;
    }
    for (int n = 1; n <= 37; ++n) {
        char name[40];
        // %02d gives the two-digit names 01 to 37, spelled with backslashes.
        std::snprintf(name, sizeof name, "data\\Scenes\\%02d_MapStone.xml", n);
        if (scene == name) {
            return true;
        }
    }
    return false;
}

void RecordNodeScore(PlayerProfile& profile, const std::string& mapFile, bool hasNextScene, const CEngine* engine) {
    profile.LastSolvedNode.clear();
    const std::string node = profile.currentNode;
    if (node.empty()) {
        LogWarning("A level was finished outside any world-map node; nothing is recorded on the map.");
        return;
    }
    // operator[] creates a 0 entry for an unopened node, so finishing it also opens it, and
    // FirstLockedNode below no longer picks it.
    int& score = profile.nodeScores[node];
    if (score != 0) {
        score = profile.ScoreNode;  // a replay: the new total, nothing opens
        return;
    }
    MapFile map;
    // On a read failure the map stays empty and so does nodes, so the node is handled as a
    // first-time finish that opens nothing further.
    if (!LoadMapFile(mapFile, map)) {
        LogWarning("The world map " + mapFile + " cannot be read; no further node opens.");
    }
    const std::vector<const MapNode*> nodes = UsableNodes(map, mapFile, engine);
    // A node finished before without a single point still reads 0; the nodes after it being open tell.
    const auto self = std::find_if(nodes.begin(), nodes.end(), [&](const MapNode* n) { return n->name == node; });
    // Example: nodes A, B and C, where A was finished with 0 points and B opened then. A reads 0,
    // yet B has an entry, so replaying A sets finishedBefore and only updates A's score.
    const bool finishedBefore = self != nodes.end() && std::any_of(self + 1, nodes.end(), [&](const MapNode* n) {
                                    return profile.nodeScores.contains(n->name);
                                });
    if (finishedBefore) {
        score = profile.ScoreNode;
        return;
    }
    if (hasNextScene) {
        return;  // first time through: the node is done with its last scene, whatever came before
    }
    score = profile.ScoreNode;
    const std::string next = FirstLockedNode(nodes, profile);
    if (!next.empty()) {
        profile.nodeScores.emplace(next, 0);
    }
    // LastSolvedNode is set even when no node was left to open.
    profile.LastSolvedNode = node;
}

}  // namespace NodeProgress
