// A puzzle minigame's files as data: the minigame file (required attributes, defaults, the common items),
// the start angles it allows, and its scene and start-position files read by the scene reader's puzzle rules.
#include "game/minigames/PuzzleFile.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/XMLDocument.h"
#include "game/play/SceneFile.h"

namespace {

// Every attribute a minigame file must have; the rectangle it gives is 600 by 500, and Factor()
// turns it into 0.78125 when neither NoScale nor Scale is set.
constexpr const char* kRequired = R"(IsRotatable="true" MinDistToTargetToDock="15" MinDAngleToDock="0.1" )"
                                  R"(RectX1="100" RectY1="50" RectX2="700" RectY2="550" Scene="data/s.xml")";

// Wraps the attributes and children in a <MiniGame> root and reads it as if it came from
// data/MiniGames/P.xml, so that path starts each problem line. EXPECT_TRUE is used rather than
// ASSERT_TRUE because gtest's fatal assertions need a void function.
PuzzleFile Parse(const std::string& attributes, const std::string& children = {}) {
    XMLDocument document;
    EXPECT_TRUE(document.Parse("<MiniGame " + attributes + ">" + children + "</MiniGame>"));
    return ParsePuzzleFile(*document.GetRoot(), "data/MiniGames/P.xml");
}

// The kind picks the reader's rules: a minigame scene needs a known unit for each object, while
// start positions do not.
SceneFile ParseScene(const std::string& text, SceneFileKind kind) {
    XMLDocument document;
    EXPECT_TRUE(document.Parse(text));
    return ParseSceneFile(*document.GetRoot(), "data/scenes/minigame/s.xml", kind);
}

TEST(PuzzleFile, ReadsTheRequiredAttributesAndKeepsDefaultsForAbsentOnes) {
    const PuzzleFile puzzle = Parse(kRequired);
    ASSERT_TRUE(puzzle.usable());
    EXPECT_TRUE(puzzle.rotatable);
    EXPECT_FLOAT_EQ(puzzle.minDockDistance, 15);
    EXPECT_FLOAT_EQ(puzzle.minDockAngle, 0.1f);
    EXPECT_FLOAT_EQ(puzzle.rectX1, 100);
    EXPECT_FLOAT_EQ(puzzle.rectY2, 550);
    EXPECT_EQ(puzzle.scene, "data/s.xml");
    EXPECT_FLOAT_EQ(puzzle.Factor(), 0.78125f);
    // Without DifferenceType, differenceType stays -1 and hasDifferenceType stays false.
    EXPECT_EQ(puzzle.differenceType, -1);
    EXPECT_FALSE(puzzle.hasDifferenceType);
    EXPECT_FALSE(puzzle.randomAngleStep);
    EXPECT_FALSE(puzzle.ignoreBiggestPiece);
    EXPECT_TRUE(puzzle.background.empty());
    EXPECT_TRUE(puzzle.problems.empty());
}

TEST(PuzzleFile, AFileWithoutARequiredAttributeIsRefusedWithOneLineNamingEveryMissingOne) {
    const PuzzleFile puzzle = Parse(R"(IsRotatable="false" RectX1="0" RectY1="0" MinDAngleToDock="0")");
    EXPECT_FALSE(puzzle.usable());
    ASSERT_EQ(puzzle.ProblemLines().size(), 1u);
    // All the missing attributes share one line, listed in the order RectX2, RectY2,
    // MinDistToTargetToDock, Scene, and not one line each.
    EXPECT_EQ(puzzle.ProblemLines()[0],
              "data/MiniGames/P.xml:1: root element <MiniGame> has no RectX2, RectY2, MinDistToTargetToDock, Scene; "
              "the minigame is skipped");
    // A file that cannot be read also gives exactly one problem and is skipped.
    const PuzzleFile missing = ReadPuzzleFile("data/MiniGames/NoSuchFile.xml");
    EXPECT_FALSE(missing.usable());
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_NE(missing.ProblemLines()[0].find("the minigame is skipped"), std::string::npos);
}

TEST(PuzzleFile, ReadsTheVariantsAndTheCommonItems) {
    const PuzzleFile puzzle = Parse(
        std::string(kRequired) +
            R"( Background="Bg" BackgroundX="400" DropOnClick="true" MatchPairs="1" DisableMoving="true"
                  KeepToolVisible="true" RotateOnDrag="true" RotateOnWin="true" FinishPosAsStartPos="true"
                  NoScale="true" Scale="0.5" ObjToFind="key" OnMatchMark="Mark" DifferencePanel="Panel"
                  DifferenceType="Horizontal" ShowOnWin="Photo" StartPosScene="data/start.xml" RandomAngleStep="90"
                  IgnoreBiggestPiece="0" NoSolveLaterButton="")",
        R"(<IgnoreRandomAngle>180</IgnoreRandomAngle><button message="SolveLater"/><IgnoreRandomAngle>90</IgnoreRandomAngle>)");
    ASSERT_TRUE(puzzle.usable());
    EXPECT_EQ(puzzle.background, "Bg");
    EXPECT_FLOAT_EQ(*puzzle.backgroundX, 400);
    // Only BackgroundX was given, so backgroundY stays an empty optional.
    EXPECT_FALSE(puzzle.backgroundY);
    ASSERT_EQ(puzzle.buttons.size(), 1u);
    EXPECT_EQ(puzzle.buttons[0]->GetAttribute<std::string>("message"), "SolveLater");
    EXPECT_TRUE(puzzle.dropOnClick && puzzle.matchPairs && puzzle.disableMoving && puzzle.keepToolVisible &&
                puzzle.rotateOnDrag && puzzle.rotateOnWin && puzzle.finishPosAsStartPos && puzzle.noScale);
    // Scale="0.5" is read, but NoScale forces the factor to 1.
    EXPECT_FLOAT_EQ(puzzle.Factor(), 1.0f);  // NoScale wins over Scale
    EXPECT_EQ(puzzle.objToFind, "key");
    // Horizontal maps to 1 and Vertical to 0; any other value leaves -1 but still sets
    // hasDifferenceType.
    EXPECT_EQ(puzzle.differenceType, 1);
    // IgnoreBiggestPiece="0" and NoSolveLaterButton="" both count as set, because only their
    // presence is checked.
    EXPECT_TRUE(puzzle.ignoreBiggestPiece);  // present, whatever its value
    EXPECT_TRUE(puzzle.noSolveLaterButton);
    EXPECT_FLOAT_EQ(*puzzle.randomAngleStep, 90);
    ASSERT_EQ(puzzle.ignoredAngles.size(), 2u);
    // Ignored angles are written in degrees and stored in radians, in file order (180 becomes pi).
    // The <button> between them goes to buttons and not to this list.
    EXPECT_FLOAT_EQ(puzzle.ignoredAngles[0], 3.1415927f);
    // Another difference type keeps -1 but still asks for the mirrored cursor.
    const PuzzleFile other = Parse(std::string(kRequired) + R"( DifferenceType="Diagonal")");
    EXPECT_TRUE(other.hasDifferenceType);
    EXPECT_EQ(other.differenceType, -1);
    EXPECT_EQ(Parse(std::string(kRequired) + R"( DifferenceType="Vertical")").differenceType, 0);
}

// A step of 0 would divide a full turn by nothing; the start angles then fall back to quarter turns.
TEST(PuzzleFile, AStepNotAbove0IsLeftOutWithAProblem) {
    // A step of zero, a negative step or one that is not a number each leaves the file usable. The
    // step is dropped and one problem is logged.
    for (const char* step : {"0", "-90", "x"}) {
        const PuzzleFile puzzle = Parse(std::string(kRequired) + " RandomAngleStep=\"" + step + "\"");
        EXPECT_TRUE(puzzle.usable()) << step;
        EXPECT_FALSE(puzzle.randomAngleStep) << step;
        EXPECT_EQ(puzzle.problems.size(), 1u) << step;
    }
}

TEST(PuzzleFile, TheStartAnglesAreMultiplesOfTheStepWithoutTheIgnoredOnes) {
    PuzzleFile puzzle =
        Parse(std::string(kRequired) + R"( RandomAngleStep="90")", "<IgnoreRandomAngle>180</IgnoreRandomAngle>");
    const float kPi = 3.1415927f;
    std::vector<float> angles = AllowedStartAngles(puzzle);
    // Multiples of 90 run from 0 through 360 inclusive, five in all; dropping the ignored 180
    // leaves four.
    ASSERT_EQ(angles.size(), 4u);  // 0, 90, 270 and 360 degrees
    EXPECT_FLOAT_EQ(angles[0], 0);
    EXPECT_FLOAT_EQ(angles[1], kPi / 2);
    EXPECT_FLOAT_EQ(angles[2], 3 * kPi / 2);
    EXPECT_FLOAT_EQ(angles[3], 2 * kPi);
    // Without a step: quarter turns, 0 to 3.
    puzzle.randomAngleStep.reset();
    // With no step there are four quarter turns, 0 to 3. The ignored half turn is removed, which
    // leaves three.
    EXPECT_EQ(AllowedStartAngles(puzzle).size(), 3u);
    // Quarter turn 2 is pi, which is on the ignore list.
    EXPECT_TRUE(IsIgnoredAngle(StartAngle(2, std::nullopt), puzzle.ignoredAngles));
    // Every angle ignored: none is left to draw.
    puzzle.ignoredAngles = {0, kPi / 2, kPi, 3 * kPi / 2};
    // All four quarter turns are ignored, so the list comes back empty rather than falling back to
    // some angle.
    EXPECT_TRUE(AllowedStartAngles(puzzle).empty());
    // A tiny step keeps the draw's range within an int.
    EXPECT_EQ(LastStartAngle(1e-30f), 1000000);
    EXPECT_EQ(LastStartAngle(45.0f), 8);
}

TEST(PuzzleScene, AnObjectNeedsOnlyAnIdAndAUnitShowsItsSpriteBeforeItsAnimation) {
    const SceneFile scene = ParseScene(
        "<S><unit><animation>A</animation><sprite>S</sprite><id>1</id></unit>"
        "<unit><sprite></sprite><animation>B</animation><id>2</id></unit>"
        "<object><id>1</id><x>10</x><y>20</y></object><object><id>2</id><name>b</name><z>4</z></object>"
        "<object><name>noid</name></object><object><id>7</id></object><pair name1=\"b\" name2=\"c\"/></S>",
        SceneFileKind::Minigame);
    ASSERT_TRUE(scene.usable());
    EXPECT_EQ(scene.resGroup, -1);  // none named: nothing is purged
    // Unit 1 lists its animation first, yet its sprite S is used and animation is false.
    EXPECT_EQ(scene.FindUnit(1)->resource, "S");
    EXPECT_FALSE(scene.FindUnit(1)->animation);
    // Unit 2 has an empty sprite, so its animation B is used instead.
    EXPECT_EQ(scene.FindUnit(2)->resource, "B");
    EXPECT_TRUE(scene.FindUnit(2)->animation);
    // Of the four objects, the one without an id and the one naming unit 7 are dropped. Each adds
    // one problem. A missing name reads as "" and a missing z as 0.
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[0].name, "");
    EXPECT_FLOAT_EQ(scene.objects[0].z, 0);
    EXPECT_FLOAT_EQ(scene.objects[1].z, 4);
    EXPECT_EQ(scene.problems.size(), 2u);  // the object without an id, the one of an unknown unit
    // The pair is kept even though "c" names no object.
    ASSERT_EQ(scene.pairs.size(), 1u);
}

// Purging group 0 would free every group.
TEST(PuzzleScene, GroupZeroRefusesTheSceneAndStartPositionsNeedNoUnits) {
    const SceneFile zero =
        ParseScene(R"(<S res_group="0"><unit><sprite>S</sprite><id>1</id></unit></S>)", SceneFileKind::Minigame);
    // res_group 0 makes the whole scene unusable with a single problem line, while a nonzero group
    // such as 305 is kept as is.
    EXPECT_FALSE(zero.usable());
    ASSERT_EQ(zero.ProblemLines().size(), 1u);
    EXPECT_EQ(ParseScene(R"(<S res_group="305"/>)", SceneFileKind::Minigame).resGroup, 305);
    const SceneFile starts =
        ParseScene("<S><object><id>3</id><x>5</x><y>6</y></object></S>", SceneFileKind::StartPositions);
    // In a start-position file the id is stored as the object's unit, and no <unit> declaration is
    // needed for it.
    ASSERT_EQ(starts.objects.size(), 1u);
    EXPECT_EQ(starts.objects[0].unit, 3);
    EXPECT_FLOAT_EQ(starts.objects[0].y, 6);
}

}  // namespace
