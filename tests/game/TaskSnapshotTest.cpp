// The play-field snapshot: a level left half-way resumes with the same objects, tasks, conditions, bag
// and counters; items on their way are neither lost nor doubled; the scene it came from stays known; a
// corrupt or foreign snapshot is set aside and the level starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SceneFixture.h"
#include "content/FilePaths.h"
#include "game/GameManager.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace {

class TaskSnapshotTest : public SceneFixture {
protected:
    TaskSnapshotTest() { player = &AddPlayer("Ann"); }

    std::string Scene() {
        std::string body = Unit(1, "Task") + Unit(2, "Bg") + Object(2, "bg", 0, 0, 0);
        float x = 200;
        for (const char* name : {"a", "b", "c", "key", "door", "box"}) {
            body += Object(1, name, x, 300, 1);
            x += 60;
        }
        body += Task("Three", "And", {"a", "b", "c"}) + Task("Key", "Or", {"key"}) +
                Task("Door", "Use", {"door"}, " tool_to_find=\"key\" tool_sprite=\"key_tool\"") +
                Task("Box", "Or", {"box"}) +
                "<task_condition><finished_task name=\"Box\"/><action type=\"MiniGame\" name=\"g\"/></task_condition>"
                "<tool spr_name=\"Task\" obj_name=\"crowbar\" tool_name=\"crowbar_tool\" scale=\"0.6\"/>"
                "<pair name1=\"a\" name2=\"b\"/>";
        return WriteScene(body);
    }
    void Pick(const std::string& name) {
        const char* names[] = {"a", "b", "c", "key", "door", "box"};
        const auto i = std::find(std::begin(names), std::end(names), name) - std::begin(names);
        ClickScene(200 + 60 * static_cast<float>(i) + 8, 308);
    }
    void Settle() { Frames(120, 0.05f); }
    std::vector<std::string> ObjectNames() const {
        std::vector<std::string> names;
        for (const SceneObject* object : field->GetObjects()) {
            names.push_back(object->GetObjectName());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> BagNames() const {
        std::vector<std::string> names;
        for (const InventoryObject* item : field->GetInventory()->GetItems()) {
            names.push_back(item->GetObjectName() + "/" + item->GetToolName());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Leaves the level through the shutdown action and opens the resume scene.
    void LeaveAndResume() {
        ASSERT_TRUE(GameManager::Instance().shutdownAction);
        GameManager::Instance().shutdownAction();
        field->Kill();
        Frame();
        EXPECT_FALSE(GameManager::Instance().shutdownAction) << "withdrawn with its play field";
        listener.messages.clear();
        Open(player->resumeScene);
    }
    bool Logged(const std::string& part) const {
        return std::count_if(logRows.begin(), logRows.end(),
                             [&](const LogRow& row) { return row.text.find(part) != std::string::npos; }) == 1;
    }

    PlayerProfile* player = nullptr;
};

TEST_F(TaskSnapshotTest, ALevelLeftHalfWayResumesAsItWasLeft) {
    const std::string scene = Scene();
    Open(scene);
    Pick("a");  // its pair "b" goes with it in a differences scene only
    Pick("key");
    Settle();
    LeaveAndResume();
    EXPECT_EQ(player->resumeScene, player->SaveFile + "_playfield.xml");
    EXPECT_EQ(field->GetOriginalScene(), scene);
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"b", "bg", "box", "c", "door"}));
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"crowbar/crowbar_tool", "key/key_tool"}));
    EXPECT_EQ(field->GetInventory()->GetItemCount(), 2);
    ASSERT_NE(field->GetTasks().FindClue("Three"), nullptr);
    EXPECT_EQ(field->GetTasks().FindClue("Three")->objectsLeft, 2);
    EXPECT_TRUE(field->GetTasks().IsToolTarget("door"));
    EXPECT_EQ(field->GetTasks().PartnerOf("a"), "b");
    // The level goes on to its end from there.
    Pick("box");
    field->GetTasks().MiniGameFinished("g", false);
    Pick("b");
    Pick("c");
    Click(Inventory::kBagX, Inventory::kBagY);  // the key came last: it is on top
    ASSERT_EQ(field->GetToolInHand(), "key");
    Pick("door");
    Settle();
    EXPECT_EQ(listener.Count("Win"), 1);
}

// Items on their way, a finished row, a minigame left open: each comes back once.
TEST_F(TaskSnapshotTest, WhatIsOnItsWayOrWaitingIsNeitherLostNorDoubled) {
    Open(Scene());
    Pick("a");
    Pick("b");
    Pick("c");
    Pick("key");
    Pick("box");  // its minigame opens and is left open
    Frame();
    ASSERT_EQ(field->GetTasks().GetItemsInFlight(), 4);
    LeaveAndResume();
    EXPECT_EQ(ObjectNames(), (std::vector<std::string>{"bg", "box", "door"}));
    EXPECT_EQ(BagNames(), (std::vector<std::string>{"crowbar/crowbar_tool", "key/key_tool"}));
    ASSERT_NE(field->GetTasks().FindClue("Three"), nullptr) << "the found row stays, struck through";
    EXPECT_EQ(field->GetTasks().FindClue("Three")->objectsLeft, 0);
    EXPECT_EQ(field->GetTasks().GetSolveLaterObjects().count("box"), 1u) << "left open is put off";
    Pick("box");
    EXPECT_TRUE(listener.Has("MiniGame", "g"));
    Settle();
    EXPECT_EQ(listener.Count("Win"), 0);
}

// Rules keyed on the scene's file name see the scene the snapshot came from.
TEST_F(TaskSnapshotTest, AResumedLevelKnowsTheSceneItCameFrom) {
    const std::string scene = Scene();
    Open(scene);
    LeaveAndResume();
    EXPECT_EQ(field->GetOriginalScene(), scene);
    LeaveAndResume();
    EXPECT_EQ(field->GetOriginalScene(), scene) << "a snapshot of a snapshot";
}

// The bag a scene keeps closed until its lumber is found stays open in a level resumed after that.
TEST_F(TaskSnapshotTest, TheBagOpenedByAFoundClueStaysOpenWhenResumed) {
    Open(WriteScene(Unit(1, "Task") + Object(1, "a", 200, 300, 1) + Object(1, "b", 260, 300, 1) +
                        Task("Lumber", "And", {"a"}) + Task("Rest", "And", {"b"}),
                    " res_file=\"data\\Scenes\\09_Make_fire_warehouse.res\""));
    ASSERT_TRUE(field->GetInventory()->IsClosed());
    LeaveAndResume();
    EXPECT_TRUE(field->GetInventory()->IsClosed()) << "nothing found yet";
    Pick("a");
    Settle();
    field->GetInventory()->Open();  // the level screen's rule, once the row is done
    LeaveAndResume();
    EXPECT_FALSE(field->GetInventory()->IsClosed());
}

TEST_F(TaskSnapshotTest, ACorruptOrForeignSnapshotIsKeptAsideAndTheLevelStartsAfresh) {
    const std::string scene = Scene();
    const struct {
        const char* name;
        std::string text;
        std::string starts;
    } cases[] = {
        {"cut short", "<scene SourceScene=\"" + scene + "\" res_file=\"x\"><obj", scene},
        {"foreign", "<scene res_file=\"data\\Scenes\\T.res\" res_group=\"7\" type=\"FindAll\"/>",
         "data/Scenes/01_Reception_No_way_out.xml"},
        {"no scene", "<scene SourceScene=\"" + scene + "\"/>", scene},
    };
    for (const auto& c : cases) {
        const std::string path = TaskEngine::SnapshotPathFor(player->SaveFile);
        std::filesystem::create_directories(std::filesystem::path(files::ResolvePath(path)).parent_path());
        std::ofstream(files::ResolvePath(path)) << c.text;
        logRows.clear();
        field = new PlayField(path, &listener);
        Frame();
        EXPECT_TRUE(Logged("Cannot resume the level from")) << c.name;
        EXPECT_TRUE(std::filesystem::exists(files::ResolvePath(path) + ".bak")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(files::ResolvePath(path))) << c.name;
        EXPECT_EQ(field->GetOriginalScene(), c.starts) << c.name;
        EXPECT_EQ(field->GetSceneName(), c.starts) << c.name;
        field->Kill();
        Frame();
    }
}

TEST_F(TaskSnapshotTest, WithoutAPlayerNothingIsWritten) {
    Open(Scene());
    GameManager::Instance().players.clear();
    EXPECT_FALSE(field->WriteSnapshot());
}

}  // namespace
