// The world-map side of progress: which places can be shown, which place a scene belongs to, how scenes
// travel, and what a finished level records (the nodes open in file order, once per first completion).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MapFixture.h"
#include "game/GameManager.h"
#include "game/progress/NodeProgress.h"

namespace {

using Scores = std::map<std::string, int>;

class NodeProgressTest : public MapFixture {
protected:
    // LoadMapFile failing marks the test as failed without stopping it, and the map is still
    // returned in whatever state the load left it.
    MapFile Map() {
        MapFile map;
        EXPECT_TRUE(LoadMapFile(GlobalMapScreen::kMapFile, map));
        return map;
    }
};

TEST_F(NodeProgressTest, APlaceWithoutItsLevelOrItsPictureIsLeftOutWithOneLogLine) {
    WriteFile("data/Broken.xml", R"(<GlobalMap>
  <LevelNode Name="A" Sprite="InGameRect" Level="data/Scenes/01_Reception_No_way_out.xml"/>
  <LevelNode Name="NoLevel" Sprite="InGameRect" Level="data/Scenes/99_Lost.xml"/>
  <LevelNode Name="NoSprite" Level="data/Scenes/03_Harbour.xml"/>
  <LevelNode Name="UnknownSprite" Sprite="Nothing" Level="data/Scenes/03_Harbour.xml"/>
  <LevelNode Name="B" Sprite="InGameRect" Level="data/Scenes/04_Cellar.xml"/>
</GlobalMap>)");
    MapFile map;
    ASSERT_TRUE(LoadMapFile("data/Broken.xml", map));
    const auto usable = NodeProgress::UsableNodes(map, "data/Broken.xml", engine.get());
    ASSERT_EQ(usable.size(), 2u);
    EXPECT_EQ(usable[0]->name, "A");
    EXPECT_EQ(usable[1]->name, "B");
    EXPECT_EQ(WarningsWith("data/Broken.xml:3: the node \"NoLevel\" its level \"data/Scenes/99_Lost.xml\" is missing"),
              1);
    EXPECT_EQ(WarningsWith("data/Broken.xml:4: the node \"NoSprite\" names no sprite"), 1);
    EXPECT_EQ(WarningsWith("data/Broken.xml:5: the node \"UnknownSprite\" its sprite \"Nothing\" is not declared"), 1);

    // The place after a broken one opens next.
    player->nodeScores = {{"A", 100}};
    // The result is the first usable node the player has no score entry for. With only A scored it
    // is B, and the dropped nodes between them are passed over. Once B has an entry, even a score
    // of 0, nothing is locked and the result is "".
    EXPECT_EQ(NodeProgress::FirstLockedNode(usable, *player), "B");
    player->nodeScores["B"] = 0;
    EXPECT_EQ(NodeProgress::FirstLockedNode(usable, *player), "");
}

TEST_F(NodeProgressTest, AScenesPlaceIsTheOneThatPlaysIt) {
    const MapFile map = Map();
    const auto nodes = NodeProgress::UsableNodes(map, GlobalMapScreen::kMapFile, engine.get());
    // The node is the one whose Level matches the scene, with either "/" or "\" as separator. A
    // scene no usable node names, and the empty path, give "".
    EXPECT_EQ(NodeProgress::NodeOfScene(nodes, kHarbourScene), kHarbour);
    EXPECT_EQ(NodeProgress::NodeOfScene(nodes, "data\\Scenes\\03_Harbour.xml"), kHarbour) << "either separator";
    EXPECT_EQ(NodeProgress::NodeOfScene(nodes, "data/Scenes/02_Spot_the_change.xml"), "") << "a later scene";
    EXPECT_EQ(NodeProgress::NodeOfScene(nodes, ""), "");
}

TEST_F(NodeProgressTest, StoriesAreToldApartFromLevels) {
    struct Case {
        const char* scene;
        bool onTheMap;    // a scene to resume, or one a story goes on to
        bool afterLevel;  // the next scene of a level
    };
    // Every "NN_MapStone.xml" counts as a story scene with either separator. Only slash 00 and
    // backslash 01 and 37 count as following a level; backslash 38 and 00 and slash 01 do not.
    const Case cases[] = {
        {"data/Scenes/00_MapStone.xml", true, true},          {"data\\Scenes\\01_MapStone.xml", true, true},
        {"data\\Scenes\\37_MapStone.xml", true, true},        {"data\\Scenes\\38_MapStone.xml", true, false},
        {"data/Scenes/01_MapStone.xml", true, false},         {"data\\Scenes\\00_MapStone.xml", true, false},
        {"data/Scenes/02_Spot_the_change.xml", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_EQ(NodeProgress::IsStoryScene(c.scene), c.onTheMap);
        EXPECT_EQ(NodeProgress::IsStoryAfterLevel(c.scene), c.afterLevel);
    }
}

TEST_F(NodeProgressTest, AFinishedLevelRecordsItsPlaceAndOpensTheNextOnItsFirstCompletion) {
    struct Case {
        const char* what;
        Scores before;
        std::string node;
        bool hasNextScene;
        int total;
        Scores after;
        std::string lastSolved;
    };
    // A first completion is told apart from a replay by whether the next node already has an
    // entry. Before the last scene nothing changes on a first run, but a replay overwrites the
    // score (900 becomes 1200). The last scene of a first run stores the total, opens kHarbour at
    // 0 and sets LastSolvedNode, even with a total of 0. A replay's last scene overwrites the
    // score even when it is lower (900 becomes 300) and clears LastSolvedNode.
    const Case cases[] = {
        // A place of several scenes is done with its last one; until then it stays open, not completed.
        {"first time, a scene with one to follow",
         {{kSheriffsHouse, 0}},
         kSheriffsHouse,
         true,
         700,
         {{kSheriffsHouse, 0}},
         ""},
        {"first time, the last scene",
         {{kSheriffsHouse, 0}},
         kSheriffsHouse,
         false,
         1500,
         {{kSheriffsHouse, 1500}, {kHarbour, 0}},
         kSheriffsHouse},
        {"a replay, a scene with one to follow",
         {{kSheriffsHouse, 900}, {kHarbour, 0}},
         kSheriffsHouse,
         true,
         1200,
         {{kSheriffsHouse, 1200}, {kHarbour, 0}},
         ""},
        {"a replay, the last scene",
         {{kSheriffsHouse, 900}, {kHarbour, 0}},
         kSheriffsHouse,
         false,
         300,
         {{kSheriffsHouse, 300}, {kHarbour, 0}},
         ""},
        {"first time, the last scene, not a point earned",
         {{kSheriffsHouse, 0}},
         kSheriffsHouse,
         false,
         0,
         {{kSheriffsHouse, 0}, {kHarbour, 0}},
         kSheriffsHouse},
        // Done before without a point: the open place after it tells, and nothing further opens.
        {"a replay of a place done without a point",
         {{kSheriffsHouse, 0}, {kHarbour, 0}},
         kSheriffsHouse,
         false,
         400,
         {{kSheriffsHouse, 400}, {kHarbour, 0}},
         ""},
        {"the last place",
         {{kSheriffsHouse, 1}, {kHarbour, 1}, {kFinal, 0}},
         kFinal,
         false,
         50,
         {{kSheriffsHouse, 1}, {kHarbour, 1}, {kFinal, 50}},
         kFinal},
        {"no place", {{kSheriffsHouse, 0}}, "", false, 100, {{kSheriffsHouse, 0}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->nodeScores = c.before;
        player->currentNode = c.node;
        player->ScoreNode = c.total;
        // Preset to "stale" so that every case shows the field being written, either with the node
        // or with "".
        player->LastSolvedNode = "stale";
        NodeProgress::RecordNodeScore(*player, GlobalMapScreen::kMapFile, c.hasNextScene, engine.get());
        EXPECT_EQ(player->nodeScores, c.after);
        EXPECT_EQ(player->LastSolvedNode, c.lastSolved);
    }
    // Only the case with an empty currentNode warns, and exactly once; it changes no score.
    EXPECT_EQ(WarningsWith("A level was finished outside any world-map node"), 1);
}

}  // namespace
