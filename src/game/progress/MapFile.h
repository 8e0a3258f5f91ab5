#pragma once
// The world-map file ("data/GlobalMapScreen.xml") as plain data: its level nodes in file order, each with
// the flag set it draws its flag with. Reading needs no engine: the map screen, the bookkeeping after a
// finished level and the data check all read the file through here.
//
// Root children, in file order: "FlagAppearing" (a named set of flag pictures and offsets) and
// "LevelNode" (Name, Sprite, Level, X, Y, optional Z, FlagColor, Description = the set's name, Caption).
// A node takes the set of its Description defined before it in the file; a set named later (or never)
// gives the node an empty set: no flag pictures, zero offsets.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class XMLElement;

struct FlagSet {
    std::string name;
    // The falling flag: three frames of staff and banner (banners are painted white, tinted by FlagColor).
    std::string staffStart, staffIntermediate, staffFinish;
    std::string bannerStart, bannerIntermediate, bannerFinish;
    float flyingFromDx = 0, flyingFromDy = 0, flyingToDx = 0, flyingToDy = 0;
    // The landing: two animations played where the flag lands.
    std::string staffMoving, bannerMoving;
    float movingDx = 0, movingDy = 0;
    // The planted flag of a completed node.
    std::string staffStaying, bannerStaying;
    float stayingDx = 0, stayingDy = 0;
};

struct MapNode {
    std::string name;  // the key of the player's node scores
    std::string sprite;
    std::string level;             // the scene file started from the node
    float x = 0, y = 0;            // in the map picture's pixels (1600 x 1200)
    float z = 10;                  // depth
    bool hasSprite = false;        // the attribute is present and not empty
    std::uint32_t flagColour = 0;  // 0xRRGGBB
    std::string description;       // the flag set's name
    std::string caption;           // text alias shown under the node
    FlagSet flag;                  // the set named by description, as defined before the node
    int line = 0;                  // where the element starts in the file
};

struct MapFile {
    std::vector<MapNode> nodes;     // every "LevelNode", in file order
    std::vector<FlagSet> flagSets;  // every "FlagAppearing", in file order
    int ignored = 0;                // root children of any other name
};

// The file's contents from its root element (other root names are read the same way).
MapFile ReadMapFile(const XMLElement& root);
// Parses XML text; false (and nothing read) when it is not well-formed.
bool ParseMapFile(std::string_view text, MapFile& out);
// Loads the file (relative names under the content root). False when it is missing or not well-formed;
// error then says why, with the line.
bool LoadMapFile(const std::string& path, MapFile& out, std::string* error = nullptr);
