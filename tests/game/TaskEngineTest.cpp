// The task engine on small scenes, frame by frame: each task kind and condition, the clue list, tool
// gating, destroy links, locking tasks, minigames that wait for their answer (finished, skipped, put off),
// "OnWin", and the mends for bad data.
#include "game/play/TaskEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixture.h"
#include "framework/visuals/CSpriteEntity.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

namespace {

// Scene tests over a fixed row of six objects, with helpers that build task XML, click objects by
// name and read clues and listener messages.
class TaskEngineTest : public SceneFixture {
protected:
    // Objects "a", "b", "c", "d", "key", "door" in a row, 60 scene pixels apart, over a background.
    std::string Scene(const std::string& tasks, const std::string& rootAttributes = {}) {
        // The background object is placed at the origin before the row, so the task objects are
        // added on top of it.
        std::string body = Unit(1, "Task") + Unit(2, "Bg") + Object(2, "bg", 0, 0, 0);
        // The row runs a at 200, b at 260, c at 320, d at 380, key at 440 and door at 500, all at
        // y 300.
        float x = 200;
        for (const char* name : {"a", "b", "c", "d", "key", "door"}) {
            body += Object(1, name, x, 300, 1);
            x += 60;
        }
        // The task XML is appended after the objects, inside the same scene body.
        return WriteScene(body + tasks, rootAttributes);
    }
    void Pick(const std::string& name) {
        // Clicks 8 pixels right of and below the object's origin: Pick("key") has Index 4, x =
        // 440, and clicks at 448,308. An unknown name gives Index 6 and a click at 568, past the
        // door.
        const float x = 200 + 60 * static_cast<float>(Index(name));
        ClickScene(x + 8, 308);
    }
    static int Index(const std::string& name) {
        const char* names[] = {"a", "b", "c", "d", "key", "door"};
        return static_cast<int>(std::find(std::begin(names), std::end(names), name) - std::begin(names));
    }
    // Long enough for every flight (the bag's waits 1.2 s first).
    void Settle() { Frames(120, 0.05f); }
    // Gives -1 when the task has no clue entry; Or tasks and IgnoreAdding tasks get none, as the
    // tests below check.
    int Left(const std::string& task) {
        const TaskEngine::ClueEntry* clue = field->GetTasks().FindClue(task);
        return clue ? clue->objectsLeft : -1;
    }
    // Clicks the bag: the top item into the hand.
    void ClickBag() { Click(Inventory::kBagX, Inventory::kBagY); }
    // For example Condition({"Three"}, {{"AddToBag", "EV_LETTER"}}) yields one task_condition
    // holding finished_task name="Three" then action type="AddToBag" name="EV_LETTER". With no
    // finished tasks the condition lists only actions.
    static std::string Condition(const std::vector<std::string>& finished,
                                 const std::vector<std::pair<std::string, std::string>>& actions) {
        std::string text = "<task_condition>";
        for (const std::string& task : finished) {
            text += "<finished_task name=\"" + task + "\"/>";
        }
        for (const auto& [type, name] : actions) {
            text += "<action type=\"" + type + "\" name=\"" + name + "\"/>";
        }
        return text + "</task_condition>\n";
    }
    // A single-object "Use" task whose tool sprite is the tool name plus "_tool": tool "key" gives
    // tool_sprite "key_tool", which the bag item then reports as its tool name.
    static std::string UseTask(const std::string& name, const std::string& object, const std::string& tool) {
        return Task(name, "Use", {object}, " tool_to_find=\"" + tool + "\" tool_sprite=\"" + tool + "_tool\"");
    }
    bool Logged(const std::string& part) const {
        return std::any_of(logRows.begin(), logRows.end(),
                           [&](const LogRow& row) { return row.text.find(part) != std::string::npos; });
    }
    // The position of the first message of that name, or -1.
    int At(const std::string& name, const std::string& text) const {
        // Exact match on both name and text, in arrival order, so two results of At can be
        // compared to check which message came first.
        for (std::size_t i = 0; i < listener.messages.size(); ++i) {
            if (listener.messages[i] == std::pair{name, text}) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

// "Other" keeps the level open after "Three" is done, so Win can only come with d.
TEST_F(TaskEngineTest, AnAndTaskCountsDownAndItsConditionFiresWithTheLastObject) {
    Open(Scene(Task("Three", "And", {"a", "b", "c"}) + Task("Other", "And", {"d"}) +
               Condition({"Three"}, {{"AddToBag", "EV_LETTER"}})));
    EXPECT_EQ(Left("Three"), 3);
    EXPECT_EQ(field->GetTasks().GetInitialClues().at("Three").objectsLeft, 3);
    // The count drops at the click, but TaskChanged only follows once each object has flown to the
    // list and Settle has run.
    for (const auto& [object, left] : {std::pair{"a", 2}, std::pair{"b", 1}, std::pair{"c", 0}}) {
        Pick(object);
        EXPECT_EQ(Left("Three"), left) << object;
        EXPECT_EQ(listener.Count("AddToBag"), left == 0 ? 1 : 0) << object;
        Settle();
        EXPECT_EQ(listener.Count("TaskChanged"), 3 - left) << "one on each arrival";
    }
    EXPECT_EQ(Find("a"), nullptr);
    EXPECT_EQ(listener.Count("Win"), 0);
    Pick("d");
    EXPECT_EQ(listener.Count("Win"), 0) << "not while the last object is on its way";
    Settle();
    EXPECT_EQ(listener.Count("Win"), 1);
    // One item score per object picked for an And task: a, b, c and d.
    EXPECT_EQ(listener.Count("AddItemScore"), 4);
}

// "Rest" keeps the level from being won when the Or task finishes.
TEST_F(TaskEngineTest, AnOrTaskFinishesOnItsFirstObjectWhichStaysInThePicture) {
    Open(Scene(Task("Either", "Or", {"a", "b"}) + Task("Rest", "And", {"c"}) +
               Condition({"Either"}, {{"ShowComics", "data/Comics/x.xml"}})));
    EXPECT_EQ(field->GetTasks().FindClue("Either"), nullptr) << "only And tasks are listed";
    Pick("a");
    EXPECT_TRUE(listener.Has("ShowComics", "data/Comics/x.xml"));
    EXPECT_NE(Find("a"), nullptr);
    // Once "Either" is done its other object is no longer a task object, so picking b fires
    // nothing more.
    EXPECT_FALSE(field->GetTasks().IsTaskObject("b"));
    Pick("b");
    EXPECT_EQ(listener.Count("ShowComics"), 1);
    Pick("c");
    Settle();
    EXPECT_EQ(listener.Count("Win"), 1);
}

TEST_F(TaskEngineTest, AConditionOfTwoTasksFiresWhenTheSecondFinishes) {
    Open(Scene(Task("One", "Or", {"a"}) + Task("Two", "Or", {"b"}) + Task("Keep", "And", {"c"}) +
               Condition({"One", "Two"}, {{"ShowHint", "H/1"}})));
    // The objects are picked in the opposite order of the condition's list; the hint waits until
    // both are done.
    Pick("b");
    EXPECT_EQ(listener.Count("ShowHint"), 0);
    Pick("a");
    EXPECT_EQ(listener.Count("ShowHint"), 1);
}

// The key goes into the bag; the door takes a pick only with the key in hand, which the use spends.
TEST_F(TaskEngineTest, AToolTaskTakesThePickOnlyWithItsToolInHandAndUsesItUp) {
    // The destroy link ties d to the door, so using the key on the door also removes d.
    Open(Scene(Task("Key", "Or", {"key"}) + UseTask("Door", "door", "key") + Task("Keep", "And", {"a"}) +
               "<destroy_link name1=\"door\" name2=\"d\"/>"));
    EXPECT_TRUE(field->GetTasks().IsToolTarget("door"));
    Pick("door");
    EXPECT_NE(Find("door"), nullptr) << "no tool in hand";
    Pick("key");
    EXPECT_TRUE(listener.Has("InventoryOpen", "DoNotCloseAutomatically") == false) << "only once it flies";
    Settle();
    EXPECT_TRUE(listener.Has("InventoryOpen", "DoNotCloseAutomatically"));
    EXPECT_TRUE(listener.Has("TaskChanged", "Key")) << "on arrival in the bag";
    Inventory& bag = *field->GetInventory();
    ASSERT_EQ(bag.GetItems().size(), 1u);
    EXPECT_EQ(bag.GetItems()[0]->GetToolName(), "key_tool");
    ClickBag();
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorTool);
    EXPECT_EQ(field->GetToolInHand(), "key");
    EXPECT_TRUE(bag.GetItems().empty());
    Pick("door");
    EXPECT_EQ(Find("door"), nullptr);
    EXPECT_EQ(Find("d"), nullptr) << "the destroy link";
    // The tool use plays OnToolUsed exactly once.
    EXPECT_EQ(std::count(engine->sounds.begin(), engine->sounds.end(), "OnToolUsed"), 1);
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    Settle();
    EXPECT_TRUE(bag.GetItems().empty()) << "used up, not put back";
    Pick("a");
    Settle();
    EXPECT_EQ(listener.Count("Win"), 1);
}

// Runs twice with the same key: once missing on an object no task wants, once with a right click
// away from the row.
TEST_F(TaskEngineTest, AToolInHandGoesBackOnAMissAndOnTheRightButton) {
    Open(Scene(Task("Key", "Or", {"key"}) + UseTask("Door", "door", "key")));
    Pick("key");
    Settle();
    for (const bool right : {false, true}) {
        ClickBag();
        ASSERT_EQ(field->GetCursorType(), PlayField::kCursorTool);
        if (right) {
            RightClickScene(900, 100);
        } else {
            Pick("a");  // no task wants it: a miss
        }
        EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
        Settle();
        ASSERT_EQ(field->GetInventory()->GetItems().size(), 1u) << right;
        EXPECT_EQ(field->GetInventory()->GetItems()[0]->GetObjectName(), "key");
        // Both the item list and the item count show the key back in the bag, not doubled.
        EXPECT_EQ(field->GetInventory()->GetItemCount(), 1);
    }
}

// An item that an And task also lists goes to one place: the list, unless the task is "IgnoreAdding".
TEST_F(TaskEngineTest, AnItemOfAnAndTaskGoesEitherToTheListOrIntoTheBag) {
    // Runs once plain and once with IgnoreAdding on "Coin"; the key is also the tool of the Till
    // task.
    for (const bool ignored : {false, true}) {
        Open(Scene(Task("Coin", "And", {"key"}) + UseTask("Till", "door", "key") +
                   (ignored ? Condition({"Coin"}, {{"IgnoreAdding", ""}}) : "")));
        EXPECT_EQ(field->GetTasks().FindClue("Coin") != nullptr, !ignored);
        Pick("key");
        Settle();
        EXPECT_EQ(field->GetInventory()->GetItems().size(), ignored ? 1u : 0u) << ignored;
        EXPECT_EQ(Left("Coin"), ignored ? -1 : 0);
        // The field is killed and a frame run, and the messages cleared, so the second run opens a
        // fresh scene.
        field->Kill();
        Frame();
        listener.messages.clear();
    }
}

// One parameter set: the task kind holding the minigame and which answer the minigame gives.
struct MinigameCase {
    const char* name;
    bool toolTask;
    const char* answer;  // "finished", "skipped", "later"
};

// Uses every helper of TaskEngineTest and takes a MinigameCase per instantiation.
class TaskEngineMinigameTest : public TaskEngineTest, public ::testing::WithParamInterface<MinigameCase> {};

// A task whose condition starts a minigame waits for it; a finished (or skipped) one completes the task
// (for a tool task too, whose object could not be picked again without the spent tool), one put off
// returns the object, marked, and the next pick starts the minigame again.
TEST_P(TaskEngineMinigameTest, ATaskWaitsForItsMinigame) {
    const MinigameCase& c = GetParam();
    const std::string game = "data/MiniGames/g.xml";
    // "Box" launches the minigame and then shows a hint; "Keep" is picked first so that Box is the
    // last task and Win depends on it.
    std::string tasks = Task("Keep", "And", {"a"}) + Condition({"Box"}, {{"MiniGame", game}, {"ShowHint", "after"}});
    // The tool variant needs the key picked, carried to the bag and taken in hand before the door
    // can be picked.
    tasks += c.toolTask ? Task("Key", "Or", {"key"}) + UseTask("Box", "door", "key") : Task("Box", "Or", {"door"});
    Open(Scene(tasks));
    Pick("a");
    if (c.toolTask) {
        Pick("key");
        Settle();
        ClickBag();
    }
    Pick("door");
    EXPECT_TRUE(listener.Has("MiniGame", game));
    EXPECT_EQ(listener.Count("ShowHint"), 0) << "the actions after the minigame wait";
    // The pick parks the task until the minigame answers.
    EXPECT_EQ(field->GetTasks().GetParked().size(), 1u);
    Settle();
    EXPECT_EQ(listener.Count("Win"), 0) << "not while the minigame runs";
    if (c.toolTask) {
        EXPECT_EQ(Find("door"), nullptr) << "out of play";
        EXPECT_TRUE(field->GetInventory()->GetItems().empty());
    }
    const std::string answer = c.answer;
    // Putting it off returns the door to play, marks it and, for the tool task, returns the key to
    // the bag, so the tool must be taken again before the repeat pick.
    if (answer == "later") {
        field->GetTasks().MiniGameSolveLater();
        EXPECT_NE(Find("door"), nullptr);
        EXPECT_EQ(field->GetTasks().GetSolveLaterObjects().count("door"), 1u);
        EXPECT_EQ(field->GetInventory()->GetItems().size(), c.toolTask ? 1u : 0u) << "the tool is back";
        if (c.toolTask) {
            ClickBag();
        }
        Pick("door");
        EXPECT_EQ(listener.Count("MiniGame"), 2) << "picked again, the minigame starts again";
    }
    // The second argument is true only for a skipped game, which completes the task but earns no
    // minigame score.
    field->GetTasks().MiniGameFinished(game, answer == "skipped");
    if (c.toolTask) {
        // It fades out of the picture and dies: never back among the objects in play.
        EXPECT_EQ(field->FindAnyObject("door"), nullptr);
    }
    EXPECT_EQ(listener.Count("ShowHint"), 1);
    EXPECT_EQ(listener.Count("AddMinigameScore"), answer == "skipped" ? 0 : 1);
    EXPECT_TRUE(field->GetTasks().GetParked().empty());
    EXPECT_TRUE(field->GetTasks().GetSolveLaterObjects().empty());
    Settle();
    EXPECT_EQ(listener.Count("Win"), 1);
    EXPECT_EQ(listener.Count("MiniGame"), answer == "later" ? 2 : 1);
}

// The lambda turns each case's name into the test name suffix, such as
// Answers/TaskEngineMinigameTest.ToolPutOff/…
INSTANTIATE_TEST_SUITE_P(
    Answers, TaskEngineMinigameTest,
    ::testing::Values(MinigameCase{"OrFinished", false, "finished"}, MinigameCase{"OrSkipped", false, "skipped"},
                      MinigameCase{"OrPutOff", false, "later"}, MinigameCase{"ToolFinished", true, "finished"},
                      MinigameCase{"ToolSkipped", true, "skipped"}, MinigameCase{"ToolPutOff", true, "later"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskEngineTest, ALockingTaskAtTheStartPointsAtItsObjectUntilItIsPicked) {
    // A condition with no finished tasks runs at the start; "Cigar^30" names the locking task and
    // the arrow angle in degrees.
    Open(Scene(Task("Cigar", "Or", {"c"}) + Task("Keep", "And", {"a"}) + Condition({"Cigar"}, {{"AddCigars", "1"}}) +
               Condition({}, {{"LockingTask", "Cigar^30"}})));
    EXPECT_EQ(field->GetTasks().GetLockingTask(), "Cigar");
    EXPECT_TRUE(listener.Has("ShowExtraCigarTutorial", ""));
    ASSERT_NE(field->GetLockingArrow(), nullptr);
    // 30 degrees in radians, as the arrow keeps its angle.
    EXPECT_FLOAT_EQ(field->GetLockingArrow()->GetAngle(), 30 * 0.017453292f);
    Pick("a");
    // While the lock holds, picking another task's object does nothing.
    EXPECT_NE(Find("a"), nullptr) << "locked out";
    Pick("c");
    EXPECT_TRUE(field->GetTasks().GetLockingTask().empty());
    EXPECT_EQ(field->GetLockingArrow(), nullptr);
    Settle();
    EXPECT_TRUE(listener.Has("AddCigars", "1"));
    Pick("a");
    Settle();
    EXPECT_EQ(listener.Count("Win"), 1);
}

// Cigar tasks are optional: a level whose only tasks left hand out cigars is complete, and the "OnWin"
// conditions run just before "Win".
TEST_F(TaskEngineTest, OnlyCigarTasksLeftCompleteTheLevelAfterTheOnWinConditions) {
    // Only "Keep" is picked; "Cigar" stays open and the level is still won.
    Open(Scene(Task("Cigar", "Or", {"c"}) + Task("Keep", "And", {"a"}) + Condition({"Cigar"}, {{"AddCigars", "1"}}) +
               Condition({"OnWin"}, {{"ShowComics", "End"}})));
    Pick("a");
    Settle();
    ASSERT_EQ(listener.Count("Win"), 1);
    // The OnWin actions are sent before Win.
    EXPECT_LT(At("ShowComics", "End"), At("Win", ""));
    EXPECT_EQ(listener.Count("AddCigars"), 0);
}

TEST_F(TaskEngineTest, ActionsTakeTheirPathFromTheDatabaseOrKeepTheirName) {
    // Only the MiniGame group is looked up: "Baby" maps to its path, and "Self", having no path,
    // keeps its name.
    WriteFile("data/Database/Actions.xml",
              "<actions><group type=\"MiniGame\"><action name=\"Baby\" path=\"data/MiniGames/Baby.xml\"/>"
              "<action name=\"Self\"/></group></actions>");
    Open(Scene(Condition({}, {{"MiniGame", "Baby"}, {"MiniGame", "Self"}, {"ShowHint", "Baby"}}) +
               Task("Keep", "And", {"a"})));
    EXPECT_TRUE(listener.Has("MiniGame", "data/MiniGames/Baby.xml"));
    EXPECT_TRUE(listener.Has("MiniGame", "Self"));
    EXPECT_TRUE(listener.Has("ShowHint", "Baby")) << "another type's name is not looked up";
}

// Bad data: one log line each, and the level can still be won.
TEST_F(TaskEngineTest, UnknownObjectsAndActionTypesAreLoggedAndTheLevelGoesOn) {
    // "ghost" is not in the scene, so the task counts only a, and Left starts at 1 instead of 2.
    Open(Scene(Task("Two", "And", {"a", "ghost"}) + Condition({"Two"}, {{"Dance", "x"}})));
    EXPECT_TRUE(Logged("names object \"ghost\""));
    EXPECT_TRUE(Logged("action type \"Dance\""));
    EXPECT_EQ(Left("Two"), 1);
    Pick("a");
    Settle();
    // The unknown action type is still passed on to the listener with its name.
    EXPECT_TRUE(listener.Has("Dance", "x"));
    EXPECT_EQ(listener.Count("Win"), 1);
}

// Between picks: 0.5 s earns 1000, 1.5 s earns 500, and 3 s earns no speed score; the first pick
// has nothing before it to time.
TEST_F(TaskEngineTest, SpeedScoresRewardQuickPicksButNotTheFirst) {
    Open(Scene(Task("Four", "And", {"a", "b", "c", "d"})));
    Pick("a");
    Frames(10, 0.05f);  // 0.5 s
    Pick("b");
    Frames(30, 0.05f);  // 1.5 s
    Pick("c");
    Frames(60, 0.05f);
    Pick("d");
    std::vector<std::string> speed;
    for (const auto& [name, text] : listener.messages) {
        if (name == "AddSpeedScore") {
            speed.push_back(text);
        }
    }
    EXPECT_EQ(speed, (std::vector<std::string>{"1000", "500"}));
    EXPECT_EQ(listener.Count("AddItemScore"), 4);
}

}  // namespace
