#pragma once
// The world-map side of a player's progress, apart from the map screen: which nodes of the map file can
// be shown, which node a scene belongs to, how a scene is travelled to (a story or a level), and what a
// finished level records on the map.

#include <string>
#include <vector>

#include "game/progress/MapFile.h"

class PlayerProfile;

namespace KorbitFramework {
class CEngine;
}

namespace NodeProgress {

// A node the map can show: its level file is there and its sprite is declared. Otherwise false, with the
// reason in why. Without an engine (or resource manager) the sprite is not looked up.
bool IsUsable(const MapNode& node, const KorbitFramework::CEngine* engine, std::string* why = nullptr);

// The usable nodes of the map in file order. Each node left out is logged once, in one line naming the
// map file, the line and the reason.
std::vector<const MapNode*> UsableNodes(const MapFile& map, const std::string& mapFile,
                                        const KorbitFramework::CEngine* engine);

// The name of the first of these nodes that the profile has not opened yet; empty when all are open.
std::string FirstLockedNode(const std::vector<const MapNode*>& nodes, const PlayerProfile& profile);

// The node whose level is this scene file, or empty.
std::string NodeOfScene(const std::vector<const MapNode*>& nodes, const std::string& scene);

// The map hands a scene whose name holds "MapStone" to a story screen, every other one to a level.
bool IsStoryScene(const std::string& scene);
// After a level only these exact names travel as stories: "data/Scenes/00_MapStone.xml" and
// "data\Scenes\01_MapStone.xml" to "data\Scenes\37_MapStone.xml".
bool IsStoryAfterLevel(const std::string& scene);

// What a finished level records on the world map (called when its score is counted), for the profile's
// current node. hasNextScene: the level goes on to another scene of the same node.
//  - LastSolvedNode is emptied.
//  - A node completed before (score above 0, or a later node of the map open) takes the new total
//    (ScoreNode), after any of its scenes.
//  - A node played for the first time keeps 0 until its last scene is done; then it takes the total,
//    the first node of the map the player has not opened yet opens with 0, and LastSolvedNode names it.
// Without a current node nothing is recorded (one log line).
void RecordNodeScore(PlayerProfile& profile, const std::string& mapFile, bool hasNextScene,
                     const KorbitFramework::CEngine* engine);

}  // namespace NodeProgress
