// The scene file as data: root, units, objects and the task part, and what the reader does with files
// the game cannot use (the scene refused, an element left out, one problem naming it and its line).
#include "game/play/SceneFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

namespace {

// Each Read overwrites the same scene.xml in a temporary folder. It writes in binary so the line
// breaks stay exactly as given, which the problem line numbers depend on.
class SceneFileTest : public ::testing::Test {
protected:
    SceneFile Read(const std::string& text) {
        const std::string path = folder_.Path("scene.xml");
        std::ofstream(path, std::ios::binary) << text;
        return ReadSceneFile(path);
    }
    static std::string Root(const std::string& attributes, const std::string& body) {
        return "<Scene " + attributes + ">\n" + body + "</Scene>\n";
    }
    // This is the smallest root the reader accepts: a resource file, group 101 and a type.
    static constexpr const char* kRoot = R"(res_file="data\Scenes\A.res" res_group="101" type="FindAll")";

private:
    TempFolder folder_;
};

TEST_F(SceneFileTest, ReadsTheRootUnitsObjectsAndTaskPartWhateverTheOrderOfElements) {
    // The elements come in mixed order (an object before its unit, a task before any unit), and an
    // unknown `<other/>` element is ignored without a problem.
    const SceneFile scene = Read(Root(
        R"(res_file="data\Scenes\A.res" res_group="101" type="FindDifferences" extra_type="Measure" placing="Vertical"
           SceneToLoadOnFinish="Final" SceneName="TITLE" AllowShowScoreScreen="false" MedalAddingProbability="1"
           MedalToAdd="2" CigarsCount="3")",
        R"(<object><id>2</id><name>box</name><x>10.5</x><y>20</y><z>3</z><delay>5</delay><start_delay>2</start_delay></object>
<task name="Boxes" type="And" text_singular="BOX" text_plural="BOXES" tool_to_find="key" tool_sprite="key_tool">
  <object name="box"/><item name="lamp"/>
</task>
<unit><animation>box_music</animation><id>2</id><last_frame_on_delay/></unit>
<unit><sprite>lamp_sprite</sprite><id>1</id></unit>
<object><id>1</id><name>lamp</name><z>1</z></object>
<pair name1="box" name2="lamp"/>
<destroy_link name1="box" name2="lamp"/>
<task_condition><finished_task name="Boxes"/><action type="MiniGame" name="BabyBoom"/></task_condition>
<solve_later_object name="lamp"/>
<tool spr_name="crowbar" obj_name="crowbar_1" tool_name="crowbar" scale="0.6"/>
<other/>
)"));
    ASSERT_TRUE(scene.usable());
    // gtest evaluates the streamed message only when the check fails, so front() is reached only
    // when problems is non-empty.
    EXPECT_TRUE(scene.problems.empty()) << scene.ProblemLines().front();
    EXPECT_EQ(scene.resGroup, 101);
    EXPECT_TRUE(scene.IsFindDifferences());
    // The test expects placing="Vertical" to read as side by side.
    EXPECT_TRUE(scene.IsSideBySide());
    EXPECT_EQ(scene.extraType, "Measure");
    EXPECT_EQ(scene.sceneToLoadOnFinish, "Final");
    EXPECT_EQ(scene.sceneName, "TITLE");
    EXPECT_FALSE(scene.allowShowScoreScreen);
    EXPECT_EQ(scene.medalToAdd, 2);
    EXPECT_EQ(scene.cigarsCount, 3);

    // The object listed before its unit still gets the unit's data.
    ASSERT_EQ(scene.objects.size(), 2u);
    // Objects keep file order, so the box, listed first, is objects[0].
    const SceneObjectDef& box = scene.objects[0];
    EXPECT_EQ(box.name, "box");
    EXPECT_FLOAT_EQ(box.x, 10.5f);
    EXPECT_FLOAT_EQ(box.z, 3.0f);
    EXPECT_FLOAT_EQ(box.delay, 5.0f);
    EXPECT_FLOAT_EQ(box.startDelay, 2.0f);
    // The box names id 2, the unit declared by `<animation>box_music</animation>` with
    // last_frame_on_delay.
    const SceneUnit* unit = scene.FindUnit(box.unit);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->resource, "box_music");
    EXPECT_TRUE(unit->animation);
    EXPECT_TRUE(unit->lastFrameOnDelay);
    // Unit 1 is declared with `<sprite>`, so it is not an animation.
    EXPECT_FALSE(scene.FindUnit(1)->animation);
    // The lamp gives no x, so it reads as 0.
    EXPECT_FLOAT_EQ(scene.objects[1].x, 0.0f);  // defaults

    ASSERT_EQ(scene.tasks.size(), 1u);
    EXPECT_EQ(scene.tasks[0].objects, (std::vector<std::string>{"box", "lamp"}));  // children of any name
    EXPECT_EQ(scene.tasks[0].toolSprite, "key_tool");
    ASSERT_EQ(scene.conditions.size(), 1u);
    EXPECT_EQ(scene.conditions[0].finishedTasks, std::vector<std::string>{"Boxes"});
    EXPECT_EQ(scene.conditions[0].actions[0].name, "BabyBoom");
    EXPECT_EQ(scene.pairs[0].name2, "lamp");
    EXPECT_EQ(scene.destroyLinks[0].name1, "box");
    EXPECT_EQ(scene.solveLaterObjects, std::vector<std::string>{"lamp"});
    EXPECT_FLOAT_EQ(scene.tools[0].scale, 0.6f);
}

// Root faults refuse the scene with one problem at the root's line; group 0 would purge every group.
TEST_F(SceneFileTest, ARootTheGameCannotUseRefusesTheScene) {
    // Several missing attributes share one message, as in "no res_group, type". A res_group that
    // is not a number ("none") is reported the same way as 0.
    const struct {
        std::string attributes, says;
    } cases[] = {
        {R"(res_group="101" type="FindAll")", "no res_file"},
        {R"(res_file="a.res" type="FindAll")", "no res_group"},
        {R"(res_file="a.res" res_group="101")", "no type"},
        {R"(res_file="a.res")", "no res_group, type"},
        {R"(res_file="a.res" res_group="0" type="FindAll")", "res_group 0"},
        {R"(res_file="a.res" res_group="none" type="FindAll")", "res_group 0"},
    };
    for (const auto& c : cases) {
        const SceneFile scene =
            Read("<?xml version=\"1.0\"?>\n" + Root(c.attributes, "<unit><sprite>a</sprite><id>1</id></unit>"));
        EXPECT_FALSE(scene.usable()) << c.attributes;
        ASSERT_EQ(scene.problems.size(), 1u) << c.attributes;
        EXPECT_EQ(scene.problems[0].line, 2) << c.attributes;
        EXPECT_NE(scene.problems[0].message.find(c.says), std::string::npos) << scene.problems[0].message;
        // Refusing the root also drops the body, so the valid unit after it is not read.
        EXPECT_TRUE(scene.units.empty());
    }
    // A path that cannot be opened yields one problem line that begins with the path itself.
    const SceneFile missing = ReadSceneFile("no/such/scene.xml");
    EXPECT_FALSE(missing.usable());
    ASSERT_EQ(missing.ProblemLines().size(), 1u);
    EXPECT_EQ(missing.ProblemLines()[0].find("no/such/scene.xml: the scene file cannot be opened"), 0u);
    // Malformed XML (an unclosed root tag) yields one problem and an unusable scene.
    const SceneFile broken = Read("<Scene res_file=\"a\"\n<object>");
    EXPECT_FALSE(broken.usable());
    EXPECT_EQ(broken.problems.size(), 1u);
}

// Faulty units and objects are left out, each with one problem at its own line; the rest stays.
TEST_F(SceneFileTest, FaultyUnitsAndObjectsAreLeftOutWithOneProblemEach) {
    const SceneFile scene = Read(Root(kRoot, R"(<unit><sprite>a</sprite><id>1</id></unit>
<unit><sprite>b</sprite></unit>
<unit><id>3</id></unit>
<object><name>no_id</name><z>1</z></object>
<object><id>1</id><z>1</z></object>
<object><id>1</id><name>no_z</name></object>
<object><id>9</id><name>no_unit</name><z>1</z></object>
<object><id>2</id><name>unit_left_out</name><z>1</z></object>
<object><id>1</id><name>good</name><z>1</z></object>
<object><id>1</id><name>good</name><z>2</z></object>
)"));
    ASSERT_TRUE(scene.usable());
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[0].name, "good");
    EXPECT_EQ(scene.units.size(), 1u);
    const std::vector<std::pair<int, std::string>> expected = {
        {3, "unit \"b\" has no id"},
        {4, "unit names no sprite or animation"},
        {5, "object \"no_id\" has no id"},
        {6, "object has no name"},
        {7, "object \"no_z\" has no z"},
        {8, "object \"no_unit\" names unit 9, which no unit defines"},
        {9, "object \"unit_left_out\" names unit 2"},
        {11, "object \"good\" repeats the name"},
    };
    ASSERT_EQ(scene.problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scene.problems[i].line, expected[i].first) << scene.problems[i].message;
        // Only the start of each message is fixed, because find() must return 0.
        EXPECT_EQ(scene.problems[i].message.find(expected[i].second), 0u) << scene.problems[i].message;
    }
}

}  // namespace
