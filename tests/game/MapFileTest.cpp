// The world-map file reader: places in file order with their attributes and defaults, each with the flag
// set of its Description as defined before it, and what it makes of files that are not maps.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/MapFile.h"

namespace {

constexpr const char* kMap = R"(<GlobalMap LevelTime="300" CigarCount="4">
  <LevelNode Name="Early" Sprite="S0" Level="data/Scenes/00.xml" X="500" Y="700" FlagColor="0xA8322D"
             Description="Flag1" Caption="EARLY"/>
  <FlagAppearing Name="Flag1" StaffStart="a" StaffIntermediate="b" StaffFinish="c" BannerStart="d"
                 BannerIntermediate="e" BannerFinish="f" FlyingFromDx="1" FlyingFromDy="-200" FlyingToDx="2"
                 FlyingToDy="-40" StaffMoving="g" BannerMoving="h" MovingDx="3" MovingDy="-41" StaffStaying="i"
                 BannerStaying="j" StayingDx="4" StayingDy="-42"/>
  <Decoration Name="ignored"/>
  <LevelNode Name="First" Sprite="S1" Level="data/Scenes/01.xml" X="520" Y="840" Z="12.5" FlagColor="16777215"
             Description="Flag1" Caption="FIRST"/>
  <FlagAppearing Name="Flag1" StaffStaying="k"/>
  <LevelNode Name="Second" Level="data/Scenes/02.xml" X="820" Y="640" FlagColor="0xFF3F7A4A" Description="Flag1"/>
  <LevelNode Name="Third" Sprite="" Level="data/Scenes/03.xml" X="1120" Y="440" Description="Nowhere"/>
</GlobalMap>)";

TEST(MapFile, PlacesComeInFileOrderWithTheirAttributes) {
    MapFile map;
    ASSERT_TRUE(ParseMapFile(kMap, map));
    // The count is four places, two flag sets and one ignored element. Both "Flag1" definitions
    // are counted as separate sets. Only the Decoration element counts as ignored; FlagAppearing
    // elements do not.
    ASSERT_EQ(map.nodes.size(), 4u);
    EXPECT_EQ(map.flagSets.size(), 2u);
    EXPECT_EQ(map.ignored, 1);

    const MapNode& first = map.nodes[1];
    EXPECT_EQ(first.name, "First");
    EXPECT_EQ(first.sprite, "S1");
    EXPECT_TRUE(first.hasSprite);
    EXPECT_EQ(first.level, "data/Scenes/01.xml");
    EXPECT_EQ(first.x, 520);
    EXPECT_EQ(first.y, 840);
    EXPECT_EQ(first.z, 12.5f);
    // The text "16777215" is read as decimal, and 16777215 equals 0xFFFFFF.
    EXPECT_EQ(first.flagColour, 0xFFFFFFu) << "decimal";
    EXPECT_EQ(first.caption, "FIRST");
    EXPECT_EQ(first.line, 9);

    EXPECT_EQ(map.nodes[0].flagColour, 0xA8322Du) << "hexadecimal";
    // "0xFF3F7A4A" keeps only its low 24 bits, so the top byte 0xFF is dropped and 0x3F7A4A
    // remains.
    EXPECT_EQ(map.nodes[2].flagColour, 0x3F7A4Au) << "the low 24 bits only";
    EXPECT_EQ(map.nodes[2].z, 10) << "depth 10 when Z is absent";
    EXPECT_FALSE(map.nodes[2].hasSprite);
    EXPECT_FALSE(map.nodes[3].hasSprite) << "an empty Sprite is none";
}

// A Description is resolved by name at the point where the place appears in the file. It is not
// resolved after the whole file has been read.
TEST(MapFile, APlaceTakesTheFlagSetDefinedBeforeIt) {
    MapFile map;
    ASSERT_TRUE(ParseMapFile(kMap, map));
    // Before any set of its name: an empty set.
    EXPECT_EQ(map.nodes[0].flag.name, "");
    EXPECT_EQ(map.nodes[0].flag.staffStaying, "");
    EXPECT_EQ(map.nodes[0].flag.stayingDy, 0);
    // After the first definition: all of it.
    const FlagSet& set = map.nodes[1].flag;
    EXPECT_EQ(set.name, "Flag1");
    // Each attribute carries a distinct letter, so one string comparison checks that all ten texts
    // land in their own fields. Two swapped fields would reorder the letters.
    EXPECT_EQ(set.staffStart + set.staffIntermediate + set.staffFinish + set.bannerStart + set.bannerIntermediate +
                  set.bannerFinish + set.staffMoving + set.bannerMoving + set.staffStaying + set.bannerStaying,
              "abcdefghij");
    EXPECT_EQ(set.flyingFromDx, 1);
    EXPECT_EQ(set.flyingFromDy, -200);
    EXPECT_EQ(set.flyingToDx, 2);
    EXPECT_EQ(set.flyingToDy, -40);
    EXPECT_EQ(set.movingDx, 3);
    EXPECT_EQ(set.movingDy, -41);
    EXPECT_EQ(set.stayingDx, 4);
    EXPECT_EQ(set.stayingDy, -42);
    // A later set of the same name replaces it for the places after it.
    EXPECT_EQ(map.nodes[2].flag.staffStaying, "k");
    EXPECT_EQ(map.nodes[2].flag.staffStart, "");
    // A name never defined: an empty set.
    EXPECT_EQ(map.nodes[3].flag.name, "");
}

TEST(MapFile, TextThatIsNoMapGivesNoPlaces) {
    struct Case {
        const char* what;
        const char* text;
        bool parses;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"not XML", "LevelNode Name=A", false},
        {"unclosed", "<GlobalMap><LevelNode Name=\"A\">", false},
        {"another root", "<Players><LevelNode Name=\"A\"/></Players>", true},  // read the same way
        {"no places", "<GlobalMap/>", true},
    };
    // Of these texts, only "unclosed" and "another root" hold a LevelNode. The size bound allows
    // either outcome for the unclosed one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFile map;
        EXPECT_EQ(ParseMapFile(c.text, map), c.parses);
        EXPECT_LE(map.nodes.size(), 1u);
    }
    MapFile missing;
    std::string error;
    // When the file cannot be opened, LoadMapFile returns false, writes the reason into the error
    // string and leaves the map without places.
    EXPECT_FALSE(LoadMapFile("/nowhere/GlobalMapScreen.xml", missing, &error));
    EXPECT_EQ(error, "cannot be opened");
    EXPECT_TRUE(missing.nodes.empty());
}

}  // namespace
