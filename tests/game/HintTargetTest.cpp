// The play field's side of the hints on small scenes: which object a hint shows (never a hidden or found
// one, tasks kept from the hints last, the place the bag's first item fits first), and the count of quick
// clicks that find nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

namespace {

class HintTargetTest : public SceneFixture {
protected:
    // Objects "a", "b", "c", "key", "door" in a row, 60 scene pixels apart, over a background.
    std::string Scene(const std::string& tasks) {
        std::string body = Unit(1, "Task") + Unit(2, "Bg") + Object(2, "bg", 0, 0, 0);
        float x = 200;
        for (const char* name : {"a", "b", "c", "key", "door"}) {
            body += Object(1, name, x, 300, 1);
            x += 60;
        }
        return WriteScene(body + tasks);
    }
    // A play field on the scene, the previous one gone, ready for clicks.
    void Start(const std::string& scene) {
        if (field) {
            field->Kill();
            Frame();
        }
        Open(scene);
        for (int i = 0; i < 600 && !field->IsInputEnabled(); ++i) {
            Frame();
        }
        ASSERT_TRUE(field->IsInputEnabled());
    }
    void Pick(const std::string& name) {
        const SceneObject* object = Find(name);
        ASSERT_NE(object, nullptr) << name;
        ClickScene(object->GetX() + 8, 308);
        Frames(120, 0.05f);  // every flight has landed
    }
    std::string Hinted() {
        const SceneObject* target = field->HintTarget();
        return target ? target->GetObjectName() : std::string("(none)");
    }
    static std::string IgnoreHinting(const std::string& task) {
        return "<task_condition><finished_task name=\"" + task +
               "\"/><action type=\"IgnoreHinting\" name=\"\"/>"
               "</task_condition>";
    }
};

TEST_F(HintTargetTest, OneCandidateIsAlwaysShownAndTwoTakeTurns) {
    Start(Scene(Task("One", "And", {"a"})));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Hinted(), "a");
    }
    Start(Scene(Task("Two", "And", {"a", "b"})));
    std::string last = Hinted();
    for (int i = 0; i < 8; ++i) {
        const std::string next = Hinted();
        EXPECT_NE(next, last) << "hint " << i;
        EXPECT_TRUE(next == "a" || next == "b") << next;
        last = next;
    }
}

TEST_F(HintTargetTest, HiddenFoundAndHeldBackObjectsAreNotShownWhileOthersAreLeft) {
    Start(Scene(Task("Plain", "And", {"a", "b"}) + Task("Later", "And", {"c"}) + IgnoreHinting("Later")));
    Find("b")->Hide();
    EXPECT_EQ(Hinted(), "a") << "b is hidden, c is held back";
    Pick("a");
    EXPECT_EQ(Hinted(), "c") << "only the hidden b and the held-back c are left";
    Pick("c");
    EXPECT_EQ(Hinted(), "(none)") << "b is still hidden";
    Find("b")->Show();
    EXPECT_EQ(Hinted(), "b");
    Pick("b");
    EXPECT_EQ(Hinted(), "(none)");
}

TEST_F(HintTargetTest, WhileATaskLocksThePicturesOnlyItsObjectIsShown) {
    // The scene points at "b" first: until it is found, a click can pick nothing else.
    Start(Scene(Task("One", "And", {"a"}) + Task("Two", "And", {"b"}) +
                R"(<task_condition><action type="LockingTask" name="Two^0"/></task_condition>)"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Hinted(), "b");
    }
    Pick("b");
    EXPECT_EQ(Hinted(), "a");
}

TEST_F(HintTargetTest, TheDoorIsShownOnlyOnceTheKeyIsFirstInTheBag) {
    Start(Scene(Task("Key", "Or", {"key"}) +
                Task("Door", "Use", {"door"}, R"( tool_to_find="key" tool_sprite="key_tool")")));
    EXPECT_EQ(Hinted(), "key");
    Pick("key");
    ASSERT_NE(field->GetInventory(), nullptr);
    ASSERT_EQ(field->GetInventory()->FirstItem(), "key");
    EXPECT_EQ(Hinted(), "door");
    EXPECT_EQ(field->GetLastHinted(), "door");
}

TEST_F(HintTargetTest, ThreeQuickClicksThatFindNothingAskForThePenalty) {
    const struct {
        const char* what;
        std::vector<const char*> clicks;  // object to click, or "" for an empty place
        int gapFrames;                    // between clicks (a click itself takes two frames of 1/64 s)
        int penalties;
    } kCases[] = {
        {"three misses within 1.2 s of each other", {"", "", ""}, 60, 1},
        {"six quick misses", {"", "", "", "", "", ""}, 10, 2},
        {"three misses 1.2 s apart", {"", "", ""}, 76, 0},
        {"a find between the misses", {"", "", "a", "", ""}, 10, 0},
        {"clicks on the background count alike", {"bg", "bg", ""}, 10, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        Start(Scene(Task("Plain", "And", {"a", "b"})));
        listener.messages.clear();
        for (const char* click : c.clicks) {
            const std::string name = click;
            if (name.empty()) {
                ClickScene(950, 80);
            } else if (name == "bg") {
                ClickScene(30, 20);
            } else {
                ClickScene(Find(name)->GetX() + 8, 308);
            }
            Frames(c.gapFrames);
        }
        EXPECT_EQ(listener.Count("AddTime"), c.penalties);
        if (c.penalties > 0) {
            EXPECT_TRUE(listener.Has("AddTime", "-60"));
        }
    }
}

}  // namespace
