// The shipped level scenes, as the content build made them: every object their tasks, pairs, links and
// solve-later marks name is in the scene, every tool a task wants can be had, and every action resolves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/play/ActionDatabase.h"
#include "game/play/SceneFile.h"
#include "game/play/TaskEngine.h"

namespace {

TEST(DemoScenesTest, EveryNameTheTasksUseIsInTheirScene) {
    // The built data folder comes from the build as WANDERLORN_BUILT_DATA.
    const std::filesystem::path data = WANDERLORN_BUILT_DATA;
    // Without the content build, the test is skipped rather than failed.
    if (!std::filesystem::exists(data / "Database/Actions.xml")) {
        GTEST_SKIP() << "the content build has not made " << data / "Database/Actions.xml";
    }
    const ActionDatabase actions = ActionDatabase::Load((data / "Database/Actions.xml").string());
    // A minigame name must resolve to its file under data/MiniGames.
    EXPECT_EQ(actions.Resolve("MiniGame", "BabyBoom"), "data/MiniGames/BabyBoom.xml");
    const char* scenes[] = {"01_Reception_No_way_out", "02_Spot_the_change", "03_Crime_place_measure",
                            "04_Bottle_cellar",        "05_Warehouse",       "06_Pier_Final"};
    for (const char* name : scenes) {
        const std::filesystem::path file = data / "Scenes" / (std::string(name) + ".xml");
        if (!std::filesystem::exists(file)) {
            // GTEST_SKIP leaves the whole test, so a missing scene also skips every scene after
            // it.
            GTEST_SKIP() << "the content build has not made " << file;
        }
        const SceneFile scene = ReadSceneFile(file.string());
        // An unusable scene stops the test here, since the checks below would read nothing.
        ASSERT_TRUE(scene.usable()) << name;
        // Google Test streams the message only on failure, so the first problem line is read only
        // when there are problems.
        EXPECT_TRUE(scene.problems.empty()) << name << ": " << scene.ProblemLines().front();
        std::set<std::string> objects, items;
        for (const SceneObjectDef& object : scene.objects) {
            objects.insert(object.name);
        }
        for (const SceneTool& tool : scene.tools) {
            items.insert(tool.objectName);
        }
        EXPECT_FALSE(scene.tasks.empty()) << name;
        for (const SceneTask& task : scene.tasks) {
            for (const std::string& object : task.objects) {
                EXPECT_TRUE(objects.count(object)) << name << ": task " << task.name << " names " << object;
            }
            if (!task.toolToFind.empty()) {
                // A tool to find may be a scene object or an object that a tool entry names.
                EXPECT_TRUE(objects.count(task.toolToFind) || items.count(task.toolToFind))
                    << name << ": " << task.name;
                EXPECT_FALSE(task.toolSprite.empty()) << name << ": " << task.name;
            }
        }
        // Each pair and each destroy link needs both of its names in the scene.
        for (const SceneNamePair& pair : scene.pairs) {
            EXPECT_TRUE(objects.count(pair.name1) && objects.count(pair.name2)) << name << ": " << pair.name1;
        }
        for (const SceneNamePair& link : scene.destroyLinks) {
            EXPECT_TRUE(objects.count(link.name1) && objects.count(link.name2)) << name << ": " << link.name1;
        }
        for (const std::string& object : scene.solveLaterObjects) {
            EXPECT_TRUE(objects.count(object)) << name << ": " << object;
        }
        for (const SceneCondition& condition : scene.conditions) {
            for (const SceneAction& action : condition.actions) {
                // Every action type in every condition must be one the task engine knows.
                EXPECT_TRUE(TaskEngine::IsKnownAction(action.type)) << name << ": " << action.type;
            }
        }
    }
}

}  // namespace
