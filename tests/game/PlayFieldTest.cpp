// The play field on small scenes: loading and the bad-data mends, the scene's start, picking through
// decoration or not, the magnifying glass and its gate, find-the-differences mirrors, misses, the compass
// and the content-keyed rules.
#include "game/play/PlayField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "SceneFixture.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/ResDesc.h"
#include "engine/helpers/orbAnimation.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/ParticleSystemEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/play/Inventory.h"
#include "game/play/SceneObject.h"
#include "game/play/SceneObjectsLayer.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace {

class PlayFieldTest : public SceneFixture {
protected:
    bool Logged(const std::string& part) const {
        return std::any_of(logRows.begin(), logRows.end(),
                           [&](const LogRow& row) { return row.text.find(part) != std::string::npos; });
    }
    bool Created(int type, const char* name) {
        const ResDesc* desc = Resources().FindDesc(type, name);
        return desc && desc->IsCreated();
    }
    // The screen positions of the play field's live bursts of a particle file.
    std::vector<std::pair<float, float>> Bursts() const {
        std::vector<std::pair<float, float>> at;
        for (CEntity* child : field->GetChildren()) {
            if (auto* burst = dynamic_cast<ParticleSystemEntity*>(child); burst && !burst->IsDead()) {
                at.emplace_back(burst->GetAbsX() * field->GetMaxAbsScale(), burst->GetAbsY() * field->GetMaxAbsScale());
            }
        }
        return at;
    }
    std::vector<std::string> Picked() const {
        std::vector<std::string> names;
        for (const auto& [name, text] : listener.messages) {
            if (name == "OnObjectClick") {
                names.push_back(text);
            }
        }
        return names;
    }
    void Close() {
        field->Kill();
        Frame();
        field = nullptr;
    }
};

TEST_F(PlayFieldTest, LoadsTheObjectsAndLeavesOutWhatDoesNotResolveWithOneLogLineEach) {
    const std::string path =
        WriteScene(Unit(1, "Task") + Unit(2, "Bg") + Unit(3, "Nope") + Unit(4, "Anim", true) +
                   Object(2, "bg", 0, 0, 0) + Object(1, "a", 100, 120, 5) + Object(3, "bad", 50, 50, 1) +
                   Object(4, "clock", 10, 10, 2) + "<object><id>1</id><name>noz</name></object>\n");
    Open(path);
    ASSERT_TRUE(field->IsLoaded());
    ASSERT_EQ(field->GetObjects().size(), 3u);
    const SceneObject* a = Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->GetX(), 100);
    EXPECT_FLOAT_EQ(a->GetY(), 120);
    EXPECT_FLOAT_EQ(a->GetDepth(), 5);
    EXPECT_EQ(a->GetParent(), field);
    EXPECT_EQ(field->GetResourceGroup(), 7);
    EXPECT_TRUE(Logged("Play field loading - " + path));
    EXPECT_TRUE(Logged("Play field loaded - " + path));
    EXPECT_TRUE(Logged(path + ":8: object \"bad\": sprite \"Nope\" is not declared; the object is left out"));
    EXPECT_TRUE(Logged(path + ":10: object \"noz\" has no z; the object is left out"));
    // The scene's group goes with the play field.
    EXPECT_TRUE(Created(RES_SPRITE, "Task"));
    Close();
    EXPECT_FALSE(Created(RES_SPRITE, "Task"));
    EXPECT_TRUE(Created(RES_ANIMATION, "PlayCursor"));
}

// A scene opened again while the old play field is still there (a level restarted) keeps its pictures
// when the old one goes; the last one to go purges them.
TEST_F(PlayFieldTest, TheScenesGroupIsPurgedOnlyWhenItsLastPlayFieldGoes) {
    const std::string path = WriteScene(Unit(1, "Task") + Object(1, "a", 100, 100, 1));
    PlayField& first = Open(path);
    Open(path);
    first.Kill();
    Frame();
    EXPECT_TRUE(Created(RES_SPRITE, "Task"));
    ClearDrawn();
    Frame();
    EXPECT_FALSE(Drawn().empty());
    Close();
    EXPECT_FALSE(Created(RES_SPRITE, "Task"));
}

// Purging group 0 would free every group: such a scene is refused, and nothing is purged.
TEST_F(PlayFieldTest, ASceneWithoutItsRootAttributesOrInGroupZeroIsRefused) {
    const std::string body = Unit(1, "Task") + Object(1, "a", 100, 100, 1);
    WriteFile("data/Scenes/NoResFile.xml", "<Scene res_group=\"7\" type=\"FindAll\">" + body + "</Scene>");
    for (const std::string& path : {WriteScene(body, " res_group=\"0\""), std::string("data/Scenes/NoResFile.xml")}) {
        Open(path);
        EXPECT_FALSE(field->IsLoaded());
        EXPECT_TRUE(field->GetObjects().empty());
        EXPECT_TRUE(Logged("Play field NOT loaded - " + path));
        ClickScene(105, 105);
        EXPECT_TRUE(listener.messages.empty());
        Close();
    }
    EXPECT_TRUE(Logged("res_group 0: purging it would free every resource group; the scene is refused"));
    EXPECT_TRUE(Logged("data/Scenes/NoResFile.xml:1: root element <Scene> has no res_file; the scene is refused"));
    EXPECT_TRUE(Created(RES_ANIMATION, "PlayCursor"));
    EXPECT_TRUE(Created(RES_SPRITE, "Highlight"));
    Open("data/Scenes/Missing.xml");
    EXPECT_TRUE(Logged("data/Scenes/Missing.xml: the scene file cannot be opened; the scene is refused"));
}

TEST_F(PlayFieldTest, TheTitleHoldsInputBackUntilTheSceneStarts) {
    const std::string body = Unit(1, "Task") + Object(1, "a", 100, 100, 1) + Task("A", "And", {"a", "a2"});
    Open(WriteScene(body, " SceneName=\"SCENE_TITLE\""));
    ASSERT_EQ(listener.Count("HidePanel"), 1);
    const float shown = std::stof(listener.messages[0].second);
    EXPECT_GT(shown, 0.5f);
    EXPECT_EQ(listener.Count("ShowPanel"), 0);
    ClickScene(105, 105);
    EXPECT_TRUE(Picked().empty());
    EXPECT_FALSE(field->IsInputEnabled());
    Frames(static_cast<int>((shown + 0.15f) / kDt));
    EXPECT_EQ(listener.Count("ShowPanel"), 1);
    EXPECT_TRUE(field->IsInputEnabled());
    EXPECT_EQ(field->GetPlayCursor()->GetColor(), 0xFFFFFFFFu);
    EXPECT_FALSE(engine->cursorVisible);
    ClickScene(105, 105);
    EXPECT_EQ(Picked(), std::vector<std::string>{"a"});
    Close();
    listener.messages.clear();
    Open(WriteScene(body));
    EXPECT_EQ(listener.messages.front(), (std::pair<std::string, std::string>{"ShowPanel", ""}));
}

// Plain scenes pass through decoration to the task objects below it; find-the-differences scenes hit
// decoration first (a click on it is a miss), but never the dividing line.
TEST_F(PlayFieldTest, PicksPassThroughDecorationInPlainScenesOnly) {
    const std::string body = Unit(1, "Task") + Unit(2, "Deco") + Unit(3, "InGameDividingLine") +
                             Object(1, "wanted", 100, 100, 1) + Object(2, "deco", 100, 100, 5) +
                             Object(1, "wanted2", 300, 100, 1) + Object(3, "divider", 300, 100, 5) +
                             Task("Find", "And", {"wanted", "wanted2", "other"});
    const struct {
        const char* type;
        float x, y;
        const char* picked;  // empty: a miss
    } cases[] = {
        {"FindAll", 101, 101, "wanted"},           // on the decoration's frame
        {"FindAll", 108, 108, "wanted"},           // in its hole
        {"FindDifferences", 101, 101, ""},         // the decoration is hit: no task object
        {"FindDifferences", 108, 108, "wanted"},   // through the hole
        {"FindDifferences", 305, 105, "wanted2"},  // the dividing line is never picked
        {"FindAll", 200, 100, ""},
    };
    for (const auto& c : cases) {
        listener.messages.clear();
        engine->sounds.clear();
        Open(WriteScene(body, std::string(" type=\"") + c.type + "\""));
        ClickScene(c.x, c.y);
        const std::vector<std::string> expected =
            *c.picked ? std::vector<std::string>{c.picked} : std::vector<std::string>{};
        EXPECT_EQ(Picked(), expected) << c.type << " " << c.x;
        EXPECT_EQ(std::count(engine->sounds.begin(), engine->sounds.end(), "OnEmptyPlaceClicked"), *c.picked ? 0 : 1)
            << c.type << " " << c.x;
        Close();
    }
}

// The task side takes the pick: the object leaves the scene with the pick sparkle, its "And" task
// counts down, and when nothing is left the level is won, once.
TEST_F(PlayFieldTest, APickedTaskObjectFliesToTheListWithItsSparkleAndTheLastOneWins) {
    Open(WriteScene(Unit(1, "Task") + Unit(2, "Bg") + Object(2, "bg", 0, 0, 0) + Object(1, "a", 100, 100, 1) +
                    Object(1, "b", 300, 100, 1) + Task("Two", "And", {"a", "b"})));
    ClickScene(105, 105);
    EXPECT_EQ(Picked(), std::vector<std::string>{"a"});
    EXPECT_EQ(Find("a"), nullptr);
    EXPECT_EQ(field->GetTasks().FindClue("Two")->objectsLeft, 1);
    EXPECT_EQ(std::count(engine->sounds.begin(), engine->sounds.end(), "OnObjectClick"), 1);
    ASSERT_EQ(Bursts().size(), 1u);
    EXPECT_FLOAT_EQ(Bursts()[0].first, 100 * 0.78125f);
    EXPECT_FALSE(listener.Has("TaskChanged", "Two")) << "not before it reaches the list";
    Frames(80, 0.05f);
    EXPECT_TRUE(listener.Has("TaskChanged", "Two"));
    EXPECT_EQ(listener.Count("Win"), 0);
    ClickScene(305, 105);
    ClickScene(20, 20);  // the background is no task object
    EXPECT_EQ(Picked(), (std::vector<std::string>{"a", "b"}));
    Frames(80, 0.05f);
    EXPECT_EQ(listener.Count("Win"), 1);
}

// A click on nothing: the miss burst at the mouse (and in the other picture of a differences scene, 328
// pixels right side by side, 300 up or down stacked), the sound, and the bursts go once they are done.
TEST_F(PlayFieldTest, AMissBurstsAtTheMouseAndInTheOtherPicture) {
    const struct {
        const char* attributes;
        float x, y;
        std::vector<std::pair<float, float>> bursts;
    } cases[] = {
        {"", 100, 100, {{100, 100}}},
        {" type=\"FindDifferences\"", 100, 100, {{100, 100}, {100, 400}}},
        {" type=\"FindDifferences\"", 100, 450, {{100, 450}, {100, 150}}},
        {" type=\"FindDifferences\" placing=\"Vertical\"", 100, 100, {{100, 100}, {428, 100}}},
    };
    for (const auto& c : cases) {
        engine->sounds.clear();
        Open(WriteScene(Unit(1, "Task") + Object(1, "far", 900, 700, 1) + Task("T", "And", {"far"}), c.attributes));
        Click(c.x, c.y);
        EXPECT_EQ(Bursts(), c.bursts) << c.attributes << " " << c.y;
        EXPECT_EQ(engine->sounds, std::vector<std::string>{"OnEmptyPlaceClicked"});
        Frames(64);
        EXPECT_TRUE(Bursts().empty());
        Close();
    }
    EXPECT_TRUE(Logged("Play field: a click on nothing at (100, 100)"));
}

// Find the differences: a click in either picture finds the object of the upper (left) one, and its
// partner goes to the task side with it; side by side, clicks stay in the left picture (screen x 462) and
// a miss there is tried again 419.84 to the right, wherever in the left picture it was made.
TEST_F(PlayFieldTest, DifferencesAreFoundFromEitherPictureWithTheirPartners) {
    const std::string stacked = " type=\"FindDifferences\"";
    const std::string sideBySide = " type=\"FindDifferences\" placing=\"Vertical\"";
    const struct {
        std::string attributes, body;
        float x, y;  // scene space, where the player clicks
        std::vector<std::string> picked;
    } cases[] = {
        // Stacked: the lower picture's difference is found through its partner in the upper one.
        {stacked,
         Object(1, "up", 300, 100, 1) + Object(1, "down", 300, 484, 1) + "<pair name1=\"up\" name2=\"down\"/>",
         305,
         490,
         {"up", "down"}},
        {stacked,
         Object(1, "up", 300, 100, 1) + Object(1, "down", 300, 484, 1) + "<pair name1=\"up\" name2=\"down\"/>",
         305,
         106,
         {"up", "down"}},
        // An object in the lower picture alone is found by the mirrored click.
        {stacked, Object(1, "low", 500, 484, 1), 505, 490, {"low"}},
        {stacked, Object(1, "low", 500, 484, 1), 505, 106, {"low"}},
        // Side by side, left of the old switch at 332 px (scene 424.96) ...
        {sideBySide, Object(1, "right", 700, 300, 1), 700 - 419.84f + 4, 304, {"right"}},
        // ... and between 332 and 462 px: mirrored to the right picture, not off the left edge.
        {sideBySide, Object(1, "right", 900, 300, 1), 900 - 419.84f + 4, 304, {"right"}},
        // A click on the right picture itself is held at the left picture's edge.
        {sideBySide, Object(1, "edge", 580, 300, 1), 800, 304, {"edge"}},
    };
    for (const auto& c : cases) {
        listener.messages.clear();
        Open(WriteScene(Unit(1, "Task") + c.body + Task("D", "And", {"up", "down", "low", "right", "edge"}),
                        c.attributes));
        ClickScene(c.x, c.y);
        EXPECT_EQ(Picked(), c.picked) << c.attributes << " " << c.x << "," << c.y;
        Close();
    }
}

TEST_F(PlayFieldTest, TheMirrorOfAPointIsTheOtherPicture) {
    const struct {
        const char* attributes;
        float x, y, mirroredX, mirroredY;
    } cases[] = {
        {" type=\"FindDifferences\"", 10, 100, 10, 484},
        {" type=\"FindDifferences\"", 10, 500, 10, 116},
        {" type=\"FindDifferences\" placing=\"Vertical\"", 300, 5, 719.84f, 5},
        {" type=\"FindDifferences\" placing=\"Vertical\"", 591, 5, 1010.84f, 5},
        {" type=\"FindDifferences\" placing=\"Vertical\"", 800, 5, 380.16f, 5},
    };
    for (const auto& c : cases) {
        Open(WriteScene(Unit(1, "Task"), c.attributes));
        float x = c.x, y = c.y;
        field->MirrorPoint(x, y);
        EXPECT_FLOAT_EQ(x, c.mirroredX) << c.attributes << " " << c.x;
        EXPECT_FLOAT_EQ(y, c.mirroredY) << c.attributes << " " << c.y;
        Close();
    }
}

// The right button gives the magnifying glass once the "Magnifying glass" clue is found, and takes it
// back; never in a side-by-side scene.
TEST_F(PlayFieldTest, TheMagnifyingGlassWaitsForItsClue) {
    Open(WriteScene(Unit(1, "Task") + Unit(2, "Bg") + Object(2, "bg", 700, 400, 0) + Object(1, "lens1", 100, 100, 1) +
                    Object(1, "lens2", 300, 100, 1) + Object(1, "other", 500, 100, 1) +
                    Task("Magnifying glass", "And", {"lens1", "lens2"}) + Task("Other", "And", {"other"})));
    RightClickScene(600, 400);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    ClickScene(105, 105);
    RightClickScene(600, 400);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    ClickScene(305, 105);
    RightClickScene(600, 400);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorMagnifier);
    EXPECT_FLOAT_EQ(field->GetScaleX(), PlayField::kMagnification);
    EXPECT_EQ(field->GetObjectLayer()->GetCursor(), nullptr);
    // What lies under the lens draws in it, the background at the play field's own depth too, with the
    // lens centred on the mouse.
    MoveMouse(730 * 0.78125f, 420 * 0.78125f);
    Frame();
    ClearDrawn();
    Frame();
    EXPECT_EQ(std::count_if(Drawn().begin(), Drawn().end(), [](const auto& batch) { return batch.mask != 0; }), 1);
    float mx = 0, my = 0;
    Find("bg")->GetMagnifierCopy(0)->GetTexture2Pos(&mx, &my);
    EXPECT_FLOAT_EQ(mx, 30 - SceneObject::kLensCentreX);
    EXPECT_FLOAT_EQ(my, 20 - SceneObject::kLensCentreY);
    // Leaving the play field and coming back brings the glass back.
    field->OnMouseOver(false);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    EXPECT_TRUE(engine->cursorVisible);
    field->OnMouseOver(true);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorMagnifier);
    RightClickScene(600, 400);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    EXPECT_FLOAT_EQ(field->GetScaleX(), 1.0f);
    EXPECT_EQ(field->GetObjectLayer()->GetCursor(), field->GetPlayCursor());
    Close();

    Open(WriteScene(Unit(1, "Task"), " type=\"FindDifferences\" placing=\"Vertical\""));
    RightClickScene(100, 100);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    Close();
    Open(WriteScene(Unit(1, "Task"), " type=\"FindDifferences\""));
    RightClickScene(100, 100);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorMagnifier);
    EXPECT_TRUE(field->GetObjectLayer()->twinLens);
}

// A tool never comes back with the mouse; a tool target under the mouse shows "DiffCursor".
TEST_F(PlayFieldTest, TheCursorShowsToolTargetsAndNeverBringsAToolBack) {
    Open(WriteScene(Unit(1, "Task") + Object(1, "door", 100, 100, 1) + Object(1, "key", 300, 100, 1) +
                    Task("Door", "Use", {"door"}, " tool_to_find=\"key\" tool_sprite=\"key_tool\"")));
    EXPECT_NE(Find("door")->GetHighlight(), nullptr);  // the last object of a tool task sparkles
    MoveMouse(105 * 0.78125f, 105 * 0.78125f);
    Frame();
    EXPECT_TRUE(field->IsOverToolTarget());
    EXPECT_EQ(field->GetObjectLayer()->GetCursor(), field->GetDiffCursor());
    EXPECT_TRUE(field->GetDiffCursor()->IsPlaying());
    MoveMouse(500, 400);
    Frame();
    EXPECT_EQ(field->GetObjectLayer()->GetCursor(), field->GetPlayCursor());
    // Without the tool the target takes no pick.
    ClickScene(105, 105);
    EXPECT_NE(Find("door"), nullptr);

    field->SetCursor(PlayField::kCursorTool, "Task", "key_tool");
    ASSERT_NE(field->GetToolCursor(), nullptr);
    EXPECT_EQ(field->GetObjectLayer()->GetCursor(), nullptr);
    field->OnMouseOver(false);
    field->OnMouseOver(true);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    EXPECT_EQ(field->GetToolCursor(), nullptr);

    // A tool taken from the bag (outside the picture) comes in as the only cursor.
    field->OnMouseOver(false);
    field->SetCursor(PlayField::kCursorTool, "Task", "key_tool");
    field->OnMouseOver(true);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorTool);
    EXPECT_NE(field->GetToolCursor(), nullptr);
    EXPECT_EQ(field->GetObjectLayer()->GetCursor(), nullptr);
}

// While a locking task is set only its first object can be picked, and picking it lifts the lock.
TEST_F(PlayFieldTest, ALockingTaskLetsOnlyItsObjectBePicked) {
    Open(WriteScene(Unit(1, "Task") + Object(1, "cigar", 100, 100, 1) + Object(1, "other", 300, 100, 1) +
                    Task("Cigar", "Or", {"cigar"}) + Task("Other", "And", {"other"})));
    field->GetTasks().SetLockingTask("Cigar");
    EXPECT_EQ(field->Pick(305, 105), nullptr);
    ClickScene(305, 105);
    EXPECT_TRUE(Picked().empty());
    ClickScene(105, 105);
    EXPECT_EQ(Picked(), std::vector<std::string>{"cigar"});
    EXPECT_TRUE(field->GetTasks().GetLockingTask().empty());
    ClickScene(305, 105);
    EXPECT_EQ(Picked(), (std::vector<std::string>{"cigar", "other"}));
}

// For authors: where a click picks a task object (in a differences scene only through the decoration's
// hole, side by side from the left picture), where one misses, and no point for what no click can pick.
TEST_F(PlayFieldTest, PickAndMissPointsAreWhereClicksPickAndMiss) {
    const std::string body = Unit(1, "Task") + Unit(2, "Deco") + Unit(3, "Anim", true) +
                             Object(1, "wanted", 100, 100, 1) + Object(2, "deco", 100, 100, 5) +
                             Object(1, "right", 800, 300, 1) +
                             Object(3, "clear", 300, 300, 1, "<start_delay>9</start_delay>") +
                             Task("T", "And", {"wanted", "right", "clear"});
    Open(WriteScene(body, " type=\"FindDifferences\" placing=\"Vertical\""));
    float x = 0, y = 0;
    ASSERT_TRUE(field->FindPickPoint(*Find("wanted"), x, y));
    EXPECT_GE(x, 104 * 0.78125f);
    EXPECT_LE(x, 112 * 0.78125f);
    EXPECT_EQ(field->ResolveClick(x, y).object, Find("wanted"));
    ASSERT_TRUE(field->FindPickPoint(*Find("right"), x, y));
    EXPECT_LE(x, PlayField::kSideBySideClickClamp);
    EXPECT_EQ(field->ResolveClick(x, y).object, Find("right"));
    // An animation resting on a transparent frame shows nothing to click.
    static_cast<orbAnimation*>(Find("clear")->GetDrawable())->SetFrame(1);
    EXPECT_FALSE(field->FindPickPoint(*Find("clear"), x, y));
    ASSERT_TRUE(field->FindMissPoint(x, y));
    EXPECT_TRUE(field->ResolveClick(x, y).IsMiss());
}

// A scaled object is tested against its unscaled picture at its position.
TEST_F(PlayFieldTest, AScaledObjectIsHitOnItsUnscaledPicture) {
    Open(WriteScene(Unit(1, "Task") + Object(1, "big", 100, 100, 1) + Task("T", "And", {"big"})));
    Find("big")->SetScale(3);
    EXPECT_EQ(field->Pick(130, 130), nullptr);
    EXPECT_NE(field->Pick(110, 110), nullptr);
}

// The compass reads twice the distance from its base over the distance to the target; a click near the
// target at "2.0" wins.
TEST_F(PlayFieldTest, TheCompassMeasuresAndWinsAtTheTarget) {
    Open(WriteScene(Unit(1, "compass_Crime_place_measure") + Unit(2, "Task") + Object(2, "dummy", 900, 700, 1) +
                    Task("Dummy", "And", {"dummy"})));
    ASSERT_NE(field->GetCompassBase(), nullptr);
    EXPECT_TRUE(field->GetCompassBase()->IsHidden());
    const struct {
        float x, y;
        const char* reads;
        float lineLength;
    } readings[] = {{351, 550, "2.0", 200},
                    {351, 450, "1.0", 100},
                    {351, 350, "0.0", 0},
                    {451, 350, "1.0", 100},
                    {351, 549, "1.9", 199}};
    for (const auto& r : readings) {
        MoveMouse(r.x, r.y);
        Frame();
        EXPECT_EQ(field->GetCompassText()->GetText(), r.reads) << r.x << "," << r.y;
        EXPECT_FLOAT_EQ(field->GetCompassLine()->GetScaleY(), r.lineLength);
    }
    EXPECT_FLOAT_EQ(field->GetCompassLine()->GetX(), 351);
    EXPECT_FLOAT_EQ(field->GetCompassLine()->GetY(), 449.5f);  // half way from the base to the mouse
    Click(360, 380);
    EXPECT_FALSE(field->GetCompassBase()->IsHidden());
    EXPECT_TRUE(Logged("Compass clicked"));
    Click(351, 450);
    EXPECT_EQ(listener.Count("Win"), 0);
    Click(357, 550);
    EXPECT_EQ(listener.Count("Win"), 1);
    EXPECT_TRUE(field->GetCompassBase()->IsHidden());
    EXPECT_TRUE(field->GetTasks().GetClues().empty());
}

// Each content-keyed rule of the play field, with the scene that switches it on and its effect.
TEST_F(PlayFieldTest, ContentKeyedRulesTakeEffect) {
    const std::string task = Unit(1, "Task");
    const struct {
        const char* rule;
        std::string attributes, body;
        std::function<void()> check;
    } rules[] = {
        {"flashlight", " res_file=\"data\\Scenes\\25_Underground_1.res\"", task,
         [this] {
             ASSERT_NE(field->GetFlashlight(), nullptr);
             MoveMouse(200, 150);
             Frame();
             EXPECT_FLOAT_EQ(field->GetFlashlight()->GetX(), 200);
             EXPECT_FLOAT_EQ(field->GetFlashlight()->GetDepth(), 15);
             // Its small mask (8 px wide here) is stretched to cover twice the screen.
             EXPECT_FLOAT_EQ(field->GetFlashlight()->GetScaleX(), 200);
             EXPECT_FLOAT_EQ(field->GetFlashlight()->GetScaleY(), 200);
         }},
        {"no flashlight elsewhere", "", task, [this] { EXPECT_EQ(field->GetFlashlight(), nullptr); }},
        {"the jigsaw on the first focus", " res_file=\"data\\Scenes\\Crime_place_nostatue_measure.res\"", task,
         [this] {
             field->Activate();
             field->Activate();
             EXPECT_EQ(listener.Count("MiniGame"), 1);
             EXPECT_TRUE(listener.Has("MiniGame", "data/MiniGames/15.2.xml"));
             EXPECT_TRUE(Logged("Play field gained focus"));
         }},
        {"a lock until the key is picked", "",
         task + Object(1, "fish1_03_Fish_and_go_1", 100, 100, 1) +
             Object(1, "sp_dverca_03_Fish_and_go_1", 300, 100, 1) +
             Task("Fish", "And", {"fish1_03_Fish_and_go_1", "sp_dverca_03_Fish_and_go_1"}),
         [this] {
             ClickScene(305, 105);
             EXPECT_EQ(Picked(), std::vector<std::string>{"sp_dverca_03_Fish_and_go_1"});
             EXPECT_NE(Find("sp_dverca_03_Fish_and_go_1"), nullptr);
             ClickScene(105, 105);
             Frames(80, 0.05f);  // the lock opens when the key reaches the list
             ClickScene(305, 105);
             EXPECT_EQ(Find("sp_dverca_03_Fish_and_go_1"), nullptr);
         }},
        {"one key, two doors, one unlock", "",
         task + Object(1, "klJuch_25_Underground_1", 100, 100, 1) +
             Object(1, "dver_zakrytaya_25_Underground_1", 300, 100, 1) +
             Object(1, "dver_25_Underground_1", 500, 100, 1),
         [this] {
             TaskEngine& tasks = field->GetTasks();
             EXPECT_TRUE(tasks.IsLocked("dver_zakrytaya_25_Underground_1"));
             EXPECT_TRUE(tasks.IsLocked("dver_25_Underground_1"));
         }},
        {"the stoker's link", "", task + Object(1, "mock_Stokers_corner_1", 100, 100, 1),
         [this] {
             EXPECT_TRUE(field->GetTasks().IsDestroyTarget("mock_Stokers_corner_1"));
             ClickScene(105, 105);
             EXPECT_EQ(Picked(), std::vector<std::string>{"mock_Stokers_corner_1"});
         }},
        {"the balloon drifts", " res_file=\"data\\Scenes\\15_Go_there.res\"",
         task + Object(1, "balloon_15_Go_there_1", 451, 100, 1),
         [this] {
             Frames(150, 1.0f);
             EXPECT_NEAR(Find("balloon_15_Go_there_1")->GetX(), 574, 1.5);
             Frames(300, 1.0f);
             EXPECT_NEAR(Find("balloon_15_Go_there_1")->GetX(), 574, 1.5);  // on its way back
         }},
        {"the suitcase sparkles", "", task + Object(1, "chemadan_11_View_to_the_sea_1", 100, 100, 1),
         [this] { EXPECT_NE(Find("chemadan_11_View_to_the_sea_1")->GetHighlight(), nullptr); }},
        {"the bag closed until the lumber is found", " res_file=\"data\\Scenes\\09_Make_fire_warehouse.res\"",
         task + Object(1, "plank", 100, 100, 1) + Task("Lumber", "And", {"plank"}),
         [this] { EXPECT_TRUE(field->GetInventory()->IsClosed()); }},
        {"the bag open without a lumber clue", " res_file=\"data\\Scenes\\09_Make_fire_warehouse.res\"",
         task + Object(1, "plank", 100, 100, 1) + Task("Wood", "And", {"plank"}),
         [this] { EXPECT_FALSE(field->GetInventory()->IsClosed()); }},
        {"the magic eye keeps the cursor out", "", Unit(2, "MagicEye") + Object(2, "eye", 100, 100, 1),
         [this] {
             field->OnMouseOver(false);
             field->OnMouseOver(true);
             EXPECT_TRUE(field->IsCursorHidden());
             EXPECT_TRUE(engine->cursorVisible);
         }},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.rule);
        listener.messages.clear();
        Open(WriteScene(r.body, r.attributes));
        r.check();
        Close();
    }
}

// The jigsaw of the measured scene is not started again when the level resumes from its snapshot.
TEST_F(PlayFieldTest, TheJigsawRuleSkipsTheProfilesResumeScene) {
    GameManager& game = GameManager::Instance();
    const std::string path =
        WriteScene(Unit(1, "Task"), " res_file=\"data\\Scenes\\Crime_place_nostatue_measure.res\"");
    game.players.clear();
    game.players.push_back(std::make_unique<PlayerProfile>("Ann", "ann.xml", PlayerPreferences{}));
    game.players.back()->IsActive = true;
    game.players.back()->resumeScene = path;
    Open(path);
    field->Activate();
    EXPECT_EQ(listener.Count("MiniGame"), 0);
    game.players.clear();
}

}  // namespace
