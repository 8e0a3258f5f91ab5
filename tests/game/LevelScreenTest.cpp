// The level screen on small scenes: what it builds from the scene's settings, its commands, its answers to
// the play field and to the windows over it, its scene-keyed rules, and the ways out of a level.
#include "game/play/LevelScreen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LevelFixture.h"
#include "content/ContentNames.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/layout/Dialog.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/play/MinigameOpener.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskList.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/story/CMenuScreen.h"
#include "game/story/CPauseScreen.h"
#include "game/story/HelpScreen.h"
#include "game/story/OptionsScreen.h"
#include "game/story/OutroScreen.h"
#include "support/FileText.h"

using namespace KorbitFramework;

namespace {

// Helpers over the level fixture; the `level` and `opened` members they use are filled by
// OpenLevel.
class LevelScreenTest : public LevelFixture {
protected:
    // Three roses and two books to find, a key (an "Or" task), and what the test adds.
    std::string Scene(const std::string& rootAttributes = {}, const std::string& more = {}) {
        std::string body = Unit(1, "Task");
        // Because of the pre-increment, the six objects lie at x = 260, 320, 380, 440, 500 and
        // 560, all at y = 300.
        float x = 200;
        for (const char* name : {"r1", "r2", "r3", "b1", "b2", "key"}) {
            body += Object(1, name, x += 60, 300, 5);
        }
        // The "Key" task borrows the rose texts; only the And tasks feed the clue counter in the
        // cases below.
        body += R"(<task name="Roses" type="And" text_singular="ROSE_S" text_plural="ROSE_P">)"
                R"(<object name="r1"/><object name="r2"/><object name="r3"/></task>)"
                R"(<task name="Books" type="And" text_singular="BOOK_S" text_plural="BOOK_P">)"
                R"(<object name="b1"/><object name="b2"/></task>)"
                R"(<task name="Key" type="Or" text_singular="ROSE_S" text_plural="ROSE_P">)"
                R"(<object name="key"/></task>)";
        return WriteScene(body + more, rootAttributes);
    }
    template <typename T>
    T* Top() const {
        // nullptr when the active screen is of another type, so a test can check which screen has
        // the focus.
        return dynamic_cast<T*>(engine->GetEntityManager()->GetActiveScreen());
    }
    template <typename T>
    T* Child() const {
        for (CEntity* child : level->GetChildren()) {
            // Dead children are skipped, so a window that has been killed but is still in the
            // child list is not found.
            if (auto* found = dynamic_cast<T*>(child); found && !found->IsDead()) {
                return found;
            }
        }
        return nullptr;
    }
    void PickAt(const std::string& object) {
        const SceneObject* picked = level->GetPlayField()->FindObject(object);
        ASSERT_NE(picked, nullptr) << object;
        // Clicks 8 pixels right of and below the object's position, then lets the pick finish.
        ClickScene(picked->GetX() + 8, picked->GetY() + 8);
        Frames(200);  // whatever flies to the list has arrived
    }
    // A whole-screen minigame scene shows its help page as it comes up: waits for it and closes it.
    void CloseFirstHelpPage() {
        // Gives the page up to ten frames to reach the top of the stack before the test fails.
        for (int i = 0; i < 10 && !Top<HelpScreen>(); ++i) {
            Frame();
        }
        ASSERT_NE(Top<HelpScreen>(), nullptr);
        Top<HelpScreen>()->OnCommand("Exit");
        Frame();
    }
    // Takes every screen off the stack and the level away.
    void CloseLevel() {
        // Pops the top screen until the stack is empty and kills each one; the two frames let the
        // kills take effect before the pointers are cleared.
        while (CScreenEntity* screen = Manager().GetActiveScreen()) {
            Manager().RemoveScreen(screen);
            screen->Kill();
        }
        Frames(2);
        level = nullptr;
        opened.clear();
    }
    std::string CaptionOf(const ButtonExEntity* button) const {
        // Gives an empty string when the layout left the button out or the button has no caption.
        return button && button->GetCaption() ? button->GetCaption()->GetText() : std::string();
    }
};

// ---- Construction ----------------------------------------------------------------------------------------

TEST_F(LevelScreenTest, BuildsThePanelThePlayFieldTheButtonsAndTheHeading) {
    OpenLevel(Scene());
    EXPECT_EQ(Top<LevelScreen>(), level);
    EXPECT_EQ(level->GetPanel()->GetName(), "Panel");
    EXPECT_EQ(level->GetPanel()->GetSprite(), "InGamePanel");
    EXPECT_FLOAT_EQ(level->GetPanel()->GetDepth(), -3);
    ASSERT_NE(level->GetPlayField(), nullptr);
    EXPECT_EQ(level->GetPlayField()->GetParent(), level);
    EXPECT_FLOAT_EQ(level->GetPlayField()->GetDepth(), -200);
    // The shipped layout's buttons and the clue counter, on the panel.
    for (const ButtonExEntity* button : {level->GetExitButton(), level->GetHelpButton(), level->GetHintButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetParent(), static_cast<CEntity*>(level->GetPanel()));
    }
    EXPECT_EQ(level->GetExitButton()->GetName(), "Exit");
    EXPECT_EQ(level->GetHelpButton()->GetName(), "Help");
    EXPECT_EQ(level->GetHintButton()->GetName(), "Hint");
    EXPECT_NE(level->GetCluesLeft(), nullptr);
    // The hint works only once the vase is full; the OK button waits for a skipped scene.
    EXPECT_TRUE(level->GetHintButton()->IsPaused());
    // The hint starts uncharged: its recharge is still above 24 when the level opens.
    EXPECT_GT(level->GetRecharge(), 24.0f);
    ButtonExEntity* ok = level->GetOkButton();
    EXPECT_TRUE(ok->IsHidden());
    EXPECT_TRUE(ok->IsPaused());
    EXPECT_EQ(ok->GetName(), "Ok");
    EXPECT_FLOAT_EQ(ok->GetX(), 479);
    EXPECT_FLOAT_EQ(ok->GetY(), 570);
    EXPECT_EQ(CaptionOf(ok), "Ok");
    // The "ITEMS" heading is found by name among the panel's children; its text comes from the
    // string table.
    const auto heading = std::find_if(level->GetPanel()->GetChildren().begin(), level->GetPanel()->GetChildren().end(),
                                      [](CEntity* e) { return e->GetName() == "ITEMS"; });
    ASSERT_NE(heading, level->GetPanel()->GetChildren().end());
    EXPECT_EQ(static_cast<TextEntity*>(*heading)->GetText(), "To find");
    EXPECT_FLOAT_EQ((*heading)->GetX(), 72);
    EXPECT_FLOAT_EQ((*heading)->GetY(), 80);
    EXPECT_FLOAT_EQ((*heading)->GetLayer(), 6);
}

// Each case is opened on a fresh scene file and closed again before the next.
TEST_F(LevelScreenTest, TheScenesSettingsChooseTheHelpTheCounterAndTheButton) {
    const struct {
        const char* attributes;
        const char* help;
        int sceneType, extraType;
        const char* counter;  // the clue counter's text
        bool skip;            // the hint button skips from the start
    } kCases[] = {
        {"", "HELP_FIND_ALL", 0, -1, "", false},
        {R"( type="FindDifferences")", "HELP_FIND_DIFFERENCES", 1, -1, "5 differences left", false},
        {R"( type="FindAll" extra_type="UseItems")", "HELP_USE_INVENTORY_ITEMS", 0, 2, "Use the bag", false},
        {R"( type="FindAll" extra_type="Measure")", "HELP_MEASURE", 0, 3, "Use the bag", false},
        {R"( res_file="data\Scenes\01_MiniGame.res")", "HELP_MINIGAME_01_MINIGAME", 0, -1, "", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.attributes);
        OpenLevel(Scene(c.attributes));
        EXPECT_EQ(level->GetHelpAlias(), c.help);
        EXPECT_EQ(level->GetSceneType(), c.sceneType);
        EXPECT_EQ(level->GetExtraType(), c.extraType);
        EXPECT_EQ(level->GetCluesLeft()->GetText(), c.counter);
        EXPECT_EQ(level->IsSkipMode(), c.skip);
        EXPECT_EQ(level->GetHintButton()->GetName(), c.skip ? "Skip" : "Hint");
        EXPECT_EQ(CaptionOf(level->GetHintButton()), c.skip ? "Skip" : "Hint");
        CloseLevel();
    }
}

TEST_F(LevelScreenTest, AFreshSceneStartsTheScoresAtNothingAResumedOneKeepsThem) {
    PlayerProfile& player = *GameManager::Instance().currentPlayer();
    const std::string scene = Scene();
    for (const bool resumed : {false, true}) {
        // All four counters start at 100; only a scene that matches the player's resume scene
        // keeps them, giving 400, and any other scene zeroes them.
        player.ScoreItems = player.ScoreSpeed = player.ScoreMiniGames = player.ScoreNode = 100;
        player.resumeScene = resumed ? scene : "data/Scenes/Other.xml";
        OpenLevel(scene);
        EXPECT_EQ(player.ScoreItems + player.ScoreSpeed + player.ScoreMiniGames + player.ScoreNode, resumed ? 400 : 0);
        CloseLevel();
    }
}

TEST_F(LevelScreenTest, TheMapsLevelKeepsTheRunningTotalItPasses) {
    PlayerProfile& player = *GameManager::Instance().currentPlayer();
    player.resumeScene.clear();  // as the map leaves it on its way to the next scene
    player.ScoreNode = 1234;
    player.ScoreItems = 50;
    const GameManager& game = GameManager::Instance();
    ASSERT_TRUE(game.makeLevelScreen);
    // The level is made through the game's hook with a running total of 1234 rather than through
    // OpenLevel, so `level` stays null here.
    CScreenEntity* made = game.makeLevelScreen(Scene(), "data/GlobalMapScreen.xml", 1234);
    Manager().Add(made);
    ASSERT_NE(dynamic_cast<LevelScreen*>(made), nullptr);
    // The passed total lands in ScoreNode while the item score starts again at zero.
    EXPECT_EQ(player.ScoreNode, 1234);
    EXPECT_EQ(player.ScoreItems, 0);
}

// ---- The list and the counter as the play field reports ------------------------------------------------------

TEST_F(LevelScreenTest, TaskChangedRewritesTheRowFromTheClueList) {
    OpenLevel(Scene());
    // The row is held across the picks because its text is rewritten in place: 3 gives "3 roses",
    // 2 gives "2 roses", 1 gives the bare singular "rose", and none strikes the row.
    const TextEntity* roses = level->GetTaskList().Row("Roses");
    EXPECT_EQ(roses->GetText(), "3 roses");
    PickAt("r1");
    EXPECT_EQ(roses->GetText(), "2 roses");
    PickAt("r2");
    EXPECT_EQ(roses->GetText(), "rose");
    PickAt("r3");
    EXPECT_TRUE(level->GetTaskList().IsStruck("Roses"));
}

TEST_F(LevelScreenTest, TheCounterOfADifferencesSceneCountsPairsOnceAndHidesAtNone) {
    std::string body = Unit(1, "Task");
    float x = 200;
    for (const char* name : {"a_up", "a_low", "b_up", "b_low", "c"}) {
        body += Object(1, name, x += 60, 100, 5);
    }
    // The two pairs make two differences: picking either half of a pair counts the whole pair, and
    // "c" in the Or task is not counted.
    body += R"(<task name="Differences" type="And" text_singular="ROSE_S" text_plural="ROSE_P">)"
            R"(<object name="a_up"/><object name="a_low"/><object name="b_up"/><object name="b_low"/></task>)"
            R"(<task name="Other" type="Or" text_singular="ROSE_S" text_plural="ROSE_P"><object name="c"/></task>)"
            R"(<pair name1="a_up" name2="a_low"/><pair name1="b_up" name2="b_low"/>)";
    OpenLevel(WriteScene(body, R"( type="FindDifferences")"));
    TextEntity* counter = level->GetCluesLeft();
    EXPECT_EQ(counter->GetText(), "2 differences left");
    PickAt("a_up");
    EXPECT_EQ(counter->GetText(), "1 difference left");
    EXPECT_FALSE(counter->IsHidden());
    // Two differences less one picked pair less the other leaves none, and at none the counter
    // hides rather than reading "0".
    PickAt("b_low");
    EXPECT_TRUE(counter->IsHidden());
}

// ---- Commands --------------------------------------------------------------------------------------------

TEST_F(LevelScreenTest, HelpOpensTheScenesHelpPageOverThePlayField) {
    OpenLevel(Scene());
    // Sounds are cleared so that only the help button's own sound is compared.
    engine->sounds.clear();
    level->OnCommand("Help");
    auto* page = Child<HelpScreen>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetText()->GetText(), "Find all");
    EXPECT_FLOAT_EQ(page->GetLayer(), 15000);
    EXPECT_FLOAT_EQ(page->GetX(), 70);
    EXPECT_EQ(engine->sounds, std::vector<std::string>{"OnButtonPress"});
    // The scene's cursor is hidden as soon as the page opens; the page only reaches the top of the
    // stack after Settle.
    EXPECT_TRUE(level->GetPlayField()->IsCursorHidden());
    Settle();
    EXPECT_EQ(Top<HelpScreen>(), page);
    EXPECT_TRUE(level->GetPanel()->IsPaused());
    // Closed, the level has the focus again and the scene takes clicks.
    page->OnCommand("Exit");
    Frame();
    EXPECT_EQ(Top<LevelScreen>(), level);
    EXPECT_FALSE(level->GetPanel()->IsPaused());
    EXPECT_FALSE(level->GetPlayField()->IsPaused());
}

TEST_F(LevelScreenTest, ExitOpensTheInGameOptionsUnlessExitIsBarredOrThePanelIsAway) {
    OpenLevel(Scene());
    // Exit is refused first while barred, then while the panel is hidden; after 70 frames the
    // panel's hiding is over and Exit opens the options.
    level->OnAnswer("DisableExit", "");
    level->OnCommand("Exit");
    EXPECT_EQ(Top<OptionsScreen>(), nullptr);
    level->OnAnswer("EnableExit", "");
    level->OnAnswer("HidePanel", "1.0");
    level->OnCommand("Exit");
    EXPECT_EQ(Top<OptionsScreen>(), nullptr);
    Frames(70);
    level->OnCommand("Exit");
    auto* options = Top<OptionsScreen>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetName(), OptionsScreen::kInGameLayout);
    EXPECT_FLOAT_EQ(options->GetLayer(), 15000);
    EXPECT_FLOAT_EQ(options->GetDepth(), 50000);
    EXPECT_FLOAT_EQ(options->GetX(), 70);
    EXPECT_TRUE(level->GetPanel()->IsPaused());
    // "OK" resumes the level.
    options->OnCommand("OK");
    Settle();
    EXPECT_EQ(Top<LevelScreen>(), level);
    EXPECT_FALSE(level->GetPanel()->IsPaused());
}

TEST_F(LevelScreenTest, PauseHoldsTheLevelUntilThePauseScreenSaysSo) {
    OpenLevel(Scene());
    // The pause screen sits on layer 50000 and holds the whole level until space is pressed.
    level->OnCommand("Pause");
    auto* pause = Top<CPauseScreen>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FLOAT_EQ(pause->GetLayer(), 50000);
    EXPECT_TRUE(level->IsPaused());
    Frames(3);
    Key(ORBK_SPACE);
    EXPECT_FALSE(level->IsPaused());
    Settle();
    EXPECT_EQ(Top<LevelScreen>(), level);
}

TEST_F(LevelScreenTest, CommandsWaitForTheSceneAndEndWithTheLevel) {
    const std::string scene = Scene(R"( SceneName="SCENE_TITLE")");
    // The level is built by hand, not through OpenLevel, so that it can be checked while its title
    // still holds input off.
    level = new LevelScreen(scene, "data/GlobalMapScreen.xml");
    Manager().Add(level);
    Frames(2);
    ASSERT_FALSE(level->GetPlayField()->IsInputEnabled());  // the title is up
    EXPECT_GT(level->GetPanelHiddenTime(), 0);
    // Commands are ignored before the scene takes input and again once "Ok" has finished the
    // level.
    level->OnCommand("Help");
    EXPECT_EQ(Child<HelpScreen>(), nullptr);
    for (int i = 0; i < 600 && !level->GetPlayField()->IsInputEnabled(); ++i) {
        Frame();
    }
    level->OnCommand("Ok");
    EXPECT_TRUE(level->IsLevelFinished());
    level->OnCommand("Help");
    EXPECT_EQ(Child<HelpScreen>(), nullptr);
}

TEST_F(LevelScreenTest, SkipOutsideAMinigameShowsTheOkButtonWhichEndsTheLevel) {
    OpenLevel(Scene(R"( res_file="data\Scenes\01_MiniGame.res")"));
    CloseFirstHelpPage();
    // The skip button needs a minute of play.
    level->OnCommand("Skip");
    EXPECT_TRUE(level->GetOkButton()->IsHidden());
    Frames(62, 1.0f);
    EXPECT_FALSE(level->GetHintButton()->IsPaused());
    level->OnCommand("Skip");
    ButtonExEntity* ok = level->GetOkButton();
    EXPECT_FALSE(ok->IsHidden());
    EXPECT_FALSE(ok->IsPaused());
    // With the OK button up, the scene is paused and the help button is paused through its parent.
    EXPECT_TRUE(level->GetPlayField()->IsPaused());
    EXPECT_TRUE(level->GetHelpButton()->IsPausedInTree());
    // After 120 frames the button has risen to y 570 at full scale.
    Frames(120);  // it rises from below the screen, swells and settles
    EXPECT_FLOAT_EQ(ok->GetY(), 570);
    EXPECT_FLOAT_EQ(ok->GetScaleX(), 1.0f);
    level->OnCommand("Ok");
    EXPECT_TRUE(level->IsLevelFinished());
}

// ---- Answers ---------------------------------------------------------------------------------------------

TEST_F(LevelScreenTest, ScoresGrowTheActivePlayersCounters) {
    OpenLevel(Scene());
    PlayerProfile& player = *GameManager::Instance().currentPlayer();
    // Scores add up: two item scores of 500 give 1000.
    level->OnAnswer("AddItemScore", "500");
    level->OnAnswer("AddItemScore", "500");
    level->OnAnswer("AddSpeedScore", "1000");
    level->OnAnswer("AddMinigameScore", "5000");
    EXPECT_EQ(player.ScoreItems, 1000);
    EXPECT_EQ(player.ScoreSpeed, 1000);
    EXPECT_EQ(player.ScoreMiniGames, 5000);
}

TEST_F(LevelScreenTest, AnAnswerItDoesNotKnowIsLoggedOnceAndTheLevelGoesOn) {
    OpenLevel(Scene());
    logRows.clear();
    level->OnAnswer("NoSuchAction", "x/y");
    // An unknown action gives exactly one log row, and the listed actions give none, which the
    // size check of one row proves.
    EXPECT_EQ(Logged("NoSuchAction"), 1);
    for (const char* quiet : {"ShowPanel", "AddMagicEye", "InventoryOpen", "InventoryClose", "AddCigars"}) {
        level->OnAnswer(quiet, "1");
    }
    EXPECT_EQ(logRows.size(), 1u);
    Frame();
    EXPECT_EQ(Top<LevelScreen>(), level);
}

TEST_F(LevelScreenTest, TutorialRequestsReadTheirPointsInHexadecimalOrDecimal) {
    const struct {
        const char* request;
        const char* alias;
        int first, second;
    } kCases[] = {
        {"TUTORIAL_INVENTORY/0x02190064", "TUTORIAL_INVENTORY", 0x02190064, 0},
        {"TUTORIAL_LIST_OF_CLUES/11141220/24576617", "TUTORIAL_LIST_OF_CLUES", 11141220, 24576617},
        {"TIP/0x00C8012C/12", "TIP", 0x00C8012C, 12},
        {"TIP", "TIP", 0, 0},
    };
    for (const auto& c : kCases) {
        // An alias, then up to two numbers separated by '/', each read as hexadecimal after "0x"
        // and as decimal otherwise; a missing number reads as 0.
        const LevelScreen::Tutorial tutorial = LevelScreen::ParseTutorial(c.request);
        EXPECT_EQ(tutorial.alias, c.alias) << c.request;
        EXPECT_EQ(tutorial.first, c.first) << c.request;
        EXPECT_EQ(tutorial.second, c.second) << c.request;
    }
}

TEST_F(LevelScreenTest, TheRuinsFadeTheColumnAndThenTheShutter) {
    // Both objects exist only in this scene's data; 24_Ruins is the scene that brings the
    // column-and-shutter rule.
    std::string more = Object(1, "sp_koll_24_Ruins_1", 700, 500, 5) + Object(1, "zaslonka_24_Ruins_1", 760, 500, 5);
    OpenLevel(Scene(R"( res_file="data\Scenes\24_Ruins.res")", more));
    PlayField& field = *level->GetPlayField();
    // The column leaves the moment its task changes, and the shutter only after 70 more frames.
    level->OnAnswer("TaskChanged", "Pieces of column");
    EXPECT_EQ(field.FindObject("sp_koll_24_Ruins_1"), nullptr);
    EXPECT_NE(field.FindObject("zaslonka_24_Ruins_1"), nullptr);
    Frames(70);
    EXPECT_EQ(field.FindObject("zaslonka_24_Ruins_1"), nullptr);
}

// ---- The minigame hand-over ----------------------------------------------------------------------------------

TEST_F(LevelScreenTest, AMinigameStartsOverTheLevelAsItsChildInSkipMode) {
    OpenLevel(Scene());
    // The minigame waits as pending with the scene paused; the next frame opens it.
    level->OnAnswer("MiniGame", "data/MiniGames/chemodan.xml");
    EXPECT_EQ(level->GetPendingMinigame(), "data/MiniGames/chemodan.xml");
    EXPECT_TRUE(level->GetPlayField()->IsPaused());
    Frame();
    ASSERT_EQ(opened.size(), 1u);
    TestMinigame* game = opened[0];
    EXPECT_EQ(openedPaths[0], "data/MiniGames/chemodan.xml");
    EXPECT_EQ(game->listener, level);
    EXPECT_EQ(level->GetActiveMinigame(), game);
    EXPECT_TRUE(level->GetPendingMinigame().empty());
    EXPECT_EQ(game->GetParent(), level);
    // The minigame is a child of the level on layer 2000, and the help alias follows its file
    // name.
    EXPECT_FLOAT_EQ(game->GetLayer(), 2000);
    EXPECT_EQ(Top<TestMinigame>(), game);
    EXPECT_EQ(level->GetHelpAlias(), "HELP_MINIGAME_CHEMODAN");
    EXPECT_TRUE(level->IsSkipMode());
    EXPECT_EQ(CaptionOf(level->GetHintButton()), "Skip");
    // Its buttons stay in use over the minigame, but the level is not left from inside one.
    EXPECT_FALSE(level->GetPanel()->IsPaused());
    // Over a minigame the panel stays live but its exit button is paused.
    EXPECT_TRUE(level->GetExitButton()->IsPaused());
    // A minigame covering the whole screen leaves its help and skip buttons in sight.
    EXPECT_GT(level->GetHintButton()->GetEffectiveLayer(), game->GetLayer());
    EXPECT_GT(level->GetHelpButton()->GetEffectiveLayer(), game->GetLayer());
    // Help shows the minigame's page.
    level->OnCommand("Help");
    ASSERT_NE(Top<HelpScreen>(), nullptr);
    EXPECT_EQ(Top<HelpScreen>()->GetText()->GetText(), "Suitcase");
}

TEST_F(LevelScreenTest, EachResultOfAMinigameGivesTheLevelBack) {
    const struct {
        const char* result;
        bool pendingKept;  // a minigame asked for meanwhile is still to start
    } kCases[] = {{"MiniGameFinished", true}, {"MiniGameSkip", true}, {"MiniGameSolveLater", false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.result);
        OpenLevel(Scene());
        level->OnAnswer("MiniGame", "data/MiniGames/chemodan.xml");
        Frame();
        ASSERT_EQ(opened.size(), 1u);
        level->OnAnswer("MiniGame", "data/MiniGames/5.2.xml");  // the task side asks for another meanwhile
        opened[0]->Answer(c.result);
        EXPECT_EQ(level->GetActiveMinigame(), nullptr);
        EXPECT_FALSE(level->IsSkipMode());
        EXPECT_EQ(CaptionOf(level->GetHintButton()), "Hint");
        // After any result the hint is charged at once, skip mode ends and the panel is hidden for
        // 0.2.
        EXPECT_FLOAT_EQ(level->GetRecharge(), 0);  // the hint is ready at once after a minigame
        EXPECT_FLOAT_EQ(level->GetPanelHiddenTime(), 0.2f);
        EXPECT_EQ(level->GetPendingMinigame().empty(), !c.pendingKept);
        EXPECT_EQ(Top<LevelScreen>(), level);
        EXPECT_FALSE(level->GetExitButton()->IsPaused());
        EXPECT_FALSE(level->GetPanel()->IsPaused());
        EXPECT_FLOAT_EQ(level->GetHintButton()->GetEffectiveLayer(), level->GetPanel()->GetEffectiveLayer());
        EXPECT_FLOAT_EQ(level->GetHelpButton()->GetEffectiveLayer(), level->GetPanel()->GetEffectiveLayer());
        // The scene is checked only when nothing is pending, because a kept minigame pauses it
        // again.
        if (!c.pendingKept) {
            EXPECT_FALSE(level->GetPlayField()->IsPaused());
        }
        EXPECT_EQ(level->GetHelpAlias(), "HELP_FIND_ALL");
        CloseLevel();
    }
}

TEST_F(LevelScreenTest, AMinigameAskedForDuringTheTitleWaitsUntilTheTitleIsGone) {
    OpenLevel(Scene());
    // With the panel hidden for 3.5, the requested minigame waits: 3 × 64 frames are not enough,
    // and 40 more open it.
    level->OnAnswer("HidePanel", "3.5");
    level->OnAnswer("MiniGame", "data/MiniGames/chemodan.xml");
    Frames(3 * 64);
    EXPECT_TRUE(opened.empty());
    Frames(40);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LevelScreenTest, SkipGoesToTheMinigameOnceChargedAndHintDoesNothingDuringOne) {
    OpenLevel(Scene());
    level->OnAnswer("MiniGame", "data/MiniGames/chemodan.xml");
    Frame();
    ASSERT_EQ(opened.size(), 1u);
    level->OnCommand("Skip");
    // An uncharged Skip is not passed on to the minigame.
    EXPECT_TRUE(opened[0]->pressed.empty());  // a minute first
    Frames(62, 1.0f);
    EXPECT_FALSE(level->GetHintButton()->IsPaused());
    // Hint during a minigame neither reaches the minigame nor writes a log line.
    level->OnCommand("Hint");
    EXPECT_TRUE(opened[0]->pressed.empty());
    EXPECT_EQ(Logged("hints are not part"), 0);
    level->OnCommand("Skip");
    // Once charged, Skip reaches the minigame as a "Skip" button press.
    EXPECT_EQ(opened[0]->pressed, std::vector<std::string>{"Skip"});
}

// The measured scene's jigsaw, asked for by the play field's first focus, opens over the scene once it has come up
// (not over its white flash and title, held by the paused play field), shows its help page over the minigame and
// gives the panel's skip button to it.
TEST_F(LevelScreenTest, TheJigsawOfTheFirstFocusOpensOverTheSceneWithItsHelpAndSkip) {
    // This res_file is the one for which the first focus asks for the 15.2 jigsaw, opened only
    // after the scene's input is on.
    OpenLevel(Scene(R"( SceneName="SCENE_TITLE" res_file="data\Scenes\Crime_place_nostatue_measure.res")"));
    ASSERT_TRUE(level->GetPlayField()->IsInputEnabled());
    Frames(2);
    ASSERT_EQ(openedPaths, std::vector<std::string>{"data/MiniGames/15.2.xml"});
    TestMinigame* game = opened[0];
    EXPECT_EQ(level->GetActiveMinigame(), game);
    // The minigame asks for its help through the level's listener, and the page shows the jigsaw's
    // "Photograph" text.
    game->listener->OnAnswer("ShowHelp", "");  // its fade-in is over
    Frame();
    ASSERT_NE(Top<HelpScreen>(), nullptr);
    EXPECT_EQ(Top<HelpScreen>()->GetText()->GetText(), "Photograph");
    Top<HelpScreen>()->OnCommand("Exit");
    Frames(62, 1.0f);
    EXPECT_EQ(CaptionOf(level->GetHintButton()), "Skip");
    EXPECT_FALSE(level->GetHintButton()->IsPaused());
    level->OnCommand("Skip");
    EXPECT_EQ(game->pressed, std::vector<std::string>{"Skip"});
}

// A minigame whose file cannot be played answers as skipped: its task is done and the level plays on.
TEST_F(LevelScreenTest, AMinigameThatCannotBePlayedCountsAsSkippedAndTheLevelPlaysOn) {
    OpenLevel(Scene());
    // The real opener is used here; the minigame file is not in the test folder, so the opener
    // logs the file and answers MiniGameSkip.
    level->SetMinigameOpener(MinigameOpener::Open);
    logRows.clear();
    level->OnAnswer("MiniGame", "data/MiniGames/chemodan.xml");
    Frames(3);
    EXPECT_EQ(level->GetActiveMinigame(), nullptr);
    EXPECT_TRUE(level->GetPendingMinigame().empty());
    EXPECT_FALSE(level->IsSkipMode());
    EXPECT_EQ(Logged("data/MiniGames/chemodan.xml: the minigame file"), 1);  // not in the test's folder
    EXPECT_EQ(Logged("MiniGameSkip data/MiniGames/chemodan.xml"), 1);
    EXPECT_EQ(Top<LevelScreen>(), level);
}

TEST_F(LevelScreenTest, LeavingForTheMenuPutsARunningMinigameOff) {
    OpenLevel(Scene());
    level->OnAnswer("MiniGame", "data/MiniGames/chemodan.xml");
    Frame();
    ASSERT_EQ(opened.size(), 1u);
    TestMinigame* game = opened[0];
    // Leaving for the menu kills the minigame and takes it off the stack at once; the menu is on
    // top two frames later.
    level->OnAnswer("EXIT_TO_MENU", "");
    EXPECT_TRUE(game->IsDead());
    EXPECT_EQ(std::count(Manager().GetScreens().begin(), Manager().GetScreens().end(), game), 0);
    EXPECT_EQ(level->GetActiveMinigame(), nullptr);
    Frames(2);
    EXPECT_NE(Top<CMenuScreen>(), nullptr);
}

TEST_F(LevelScreenTest, AMinigameSceneShowsItsHelpOnceAsItComesUp) {
    OpenLevel(Scene(R"( res_file="data\Scenes\01_MiniGame.res")"));
    // The page that came up with the scene is closed; 20 more frames must open no second one.
    CloseFirstHelpPage();
    Frames(20);
    EXPECT_EQ(Top<LevelScreen>(), level);
    // The closed page stays, faded out, a child of the level; no second one opened.
    EXPECT_EQ(std::count_if(level->GetChildren().begin(), level->GetChildren().end(),
                            [](CEntity* child) { return dynamic_cast<HelpScreen*>(child) != nullptr; }),
              1);
}

// ---- Leaving the level ----------------------------------------------------------------------------------

TEST_F(LevelScreenTest, AWonLevelGoesThroughTheMapToItsNextSceneWhichBecomesTheResumePoint) {
    const std::string next = Scene();
    // The next scene is another file written by Scene, so the following level is a new screen on
    // the same content.
    OpenLevel(Scene(" SceneToLoadOnFinish=\"" + next + "\""));
    level->OnAnswer("Win", "");
    EXPECT_TRUE(level->IsLevelFinished());
    Frames(4);
    LevelScreen* following = TopLevel();
    ASSERT_NE(following, nullptr);
    EXPECT_NE(following, level);
    EXPECT_EQ(following->GetSceneFile(), next);
    EXPECT_EQ(GameManager::Instance().currentPlayer()->resumeScene, next);
    // After four frames the following level is the only screen on the stack and the player's new
    // resume point.
    EXPECT_EQ(Manager().GetScreens(), std::vector<CScreenEntity*>{following});
}

TEST_F(LevelScreenTest, AWonLevelWithoutALevelToFollowOpensTheWorldMap) {
    const struct {
        const char* attributes;
        const char* resume;  // the player's resume scene afterwards
    } kCases[] = {
        {"", ""},
        // A story follows: the map travels to it (and stays while the game has no story screen).
        {R"( SceneToLoadOnFinish="data\Scenes\01_MapStone.xml")", R"(data\Scenes\01_MapStone.xml)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.attributes);
        OpenLevel(Scene(c.attributes));
        level->OnAnswer("Win", "");
        Frames(4);
        EXPECT_NE(Top<GlobalMapScreen>(), nullptr);
        EXPECT_EQ(TopLevel(), nullptr);
        EXPECT_EQ(GameManager::Instance().currentPlayer()->resumeScene, c.resume);
        CloseLevel();
    }
}

TEST_F(LevelScreenTest, AFinishedLevelAddsItsPointsToTheTotalAndRecordsItsNode) {
    PlayerProfile& player = *GameManager::Instance().currentPlayer();
    const std::string follower = Scene();
    const struct {
        std::string attributes;
        int nodeScore;       // the node's score afterwards
        const char* solved;  // LastSolvedNode afterwards
        std::string completed;
    } kCases[] = {
        {"", 1150, "NodeA", ""},  // the node's last scene: the node takes the total
        {" SceneToLoadOnFinish=\"" + follower + "\"", 0, "", follower},  // more of the node follows
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.attributes);
        const std::string scene = Scene(c.attributes);
        // The resume scene matches, so the 100, 50, 0 and 1000 are kept, and the win adds them
        // into ScoreNode: 1150.
        player.resumeScene = scene;  // a level in progress keeps its points
        player.ScoreItems = 100;
        player.ScoreSpeed = 50;
        player.ScoreMiniGames = 0;
        player.ScoreNode = 1000;
        player.currentNode = "NodeA";
        player.nodeScores = {{"NodeA", 0}};
        player.LastSolvedNode = "Earlier";
        OpenLevel(scene);
        level->OnAnswer("Win", "");
        Frame();
        EXPECT_EQ(player.ScoreNode, 1150);
        EXPECT_EQ(player.nodeScores["NodeA"], c.nodeScore);
        EXPECT_EQ(player.LastSolvedNode, c.solved);
        EXPECT_EQ(player.completedScene, c.completed);
        CloseLevel();
    }
}

TEST_F(LevelScreenTest, WithoutAScoreScreenTheSharedTimersPendingCallsAreDropped) {
    OpenLevel(Scene(R"( AllowShowScoreScreen="false")"));
    bool ran = false;
    // A call due half a second later on the shared timer; with the score screen barred the win
    // drops it unrun and goes straight to the map.
    GameManager::Instance().GetTimer().Schedule(0.5f, [&] { ran = true; });
    level->OnAnswer("Win", "");
    Frames(64);
    EXPECT_FALSE(ran);
    EXPECT_NE(Top<GlobalMapScreen>(), nullptr);
}

TEST_F(LevelScreenTest, WinWithANumberTakesThatSceneOfTheListAndAMinigameSceneScores) {
    const std::string listed = Scene();
    // Win with "1" picks index 1 of this list, the `listed` scene; the list is cleared at the end
    // because the game object is shared.
    GameManager::Instance().sceneFiles = {"data/Scenes/Zero.xml", listed};
    OpenLevel(Scene(R"( res_file="data\Scenes\01_MiniGame.res")"));
    CloseFirstHelpPage();
    level->OnAnswer("Win", "1");
    // A minigame scene's win adds 5000 to the minigame score.
    EXPECT_EQ(GameManager::Instance().currentPlayer()->ScoreMiniGames, 5000);
    Frames(4);
    ASSERT_NE(TopLevel(), nullptr);
    EXPECT_EQ(TopLevel()->GetSceneFile(), listed);
    GameManager::Instance().sceneFiles.clear();
}

TEST_F(LevelScreenTest, ExitToMenuWritesTheSnapshotAndOpensTheMenu) {
    OpenLevel(Scene());
    int snapshots = 0;
    // The shutdown hook stands for writing the snapshot; it runs once, and the test resets it
    // because the game object is shared.
    GameManager::Instance().shutdownAction = [&] { ++snapshots; };
    level->OnAnswer("EXIT_TO_MENU", "");
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(std::count(Manager().GetScreens().begin(), Manager().GetScreens().end(), level), 0);
    Frames(2);
    EXPECT_NE(Top<CMenuScreen>(), nullptr);
    GameManager::Instance().shutdownAction = nullptr;
}

// The first level's inventory tutorial is keyed on its file: a level resumed from its snapshot still
// brings it when the key is found.
TEST_F(LevelScreenTest, AResumedFirstLevelStillTeachesTheBagWhenTheKeyIsFound) {
    const std::string first(ContentNames::kFirstScene);
    // The scene is copied under the first level's file name, since the tutorial is keyed on that
    // file.
    WriteFile(first, ReadText(Path(Scene())));
    OpenLevel(first);
    level->OnAnswer("EXIT_TO_MENU", "");
    CloseLevel();
    const std::string resumed = GameManager::Instance().currentPlayer()->resumeScene;
    // Leaving for the menu resumes from a snapshot file, not from the first scene's own file.
    ASSERT_NE(resumed, first);
    OpenLevel(resumed);
    // Opening the snapshot brings no tutorial; picking the key brings it exactly once.
    EXPECT_EQ(Logged("TUTORIAL_INVENTORY"), 0);
    PickAt("key");
    EXPECT_EQ(Logged("TUTORIAL_INVENTORY"), 1);
}

TEST_F(LevelScreenTest, TheOptionsMainMenuAnsweredYesLeavesTheLevelForTheMenu) {
    OpenLevel(Scene());
    level->OnCommand("Exit");
    auto* options = Top<OptionsScreen>();
    ASSERT_NE(options, nullptr);
    // "EXIT" in the options asks first; only "YES" in that dialog leaves for the menu, which is
    // then the only screen.
    options->OnCommand("EXIT");
    auto* ask = Top<Dialog>();
    ASSERT_NE(ask, nullptr);
    ask->OnCommand("YES");
    Settle();
    EXPECT_NE(Top<CMenuScreen>(), nullptr);
    EXPECT_EQ(Manager().GetScreens().size(), 1u);
}

TEST_F(LevelScreenTest, TheLastSceneGathersItsLettersAndEndsWithTheOutro) {
    // The letter objects for this rule are added to the scene; "Final" as the follower marks the
    // game's last scene.
    std::string more = Object(1, "W_13_Have_a_seat_1", 472, 264, 5) + Object(1, "P_13_Have_a_seat_1", 811, 375, 5);
    OpenLevel(Scene(R"( SceneToLoadOnFinish="Final")", more));
    PlayerProfile& player = *GameManager::Instance().currentPlayer();
    player.Save = true;
    int snapshots = 0;
    GameManager::Instance().shutdownAction = [&] { ++snapshots; };
    level->OnAnswer("Win", "");
    Frames(3);
    // The win writes the snapshot once, clears Save and resets the resume scene, but the outro
    // waits.
    EXPECT_EQ(snapshots, 1);
    EXPECT_FALSE(player.Save);
    EXPECT_EQ(player.resumeScene, "data/Scenes/01_Reception_No_way_out.xml");
    EXPECT_EQ(Top<OutroScreen>(), nullptr);
    // After 4 × 64 + 4 frames the letter has moved from 472, 264 to 458, 330 at double scale and
    // the outro is on top.
    Frames(4 * 64 + 4);
    const SceneObject* w = level->GetPlayField()->FindObject("W_13_Have_a_seat_1");
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(w->GetX(), 458);
    EXPECT_FLOAT_EQ(w->GetY(), 330);
    EXPECT_FLOAT_EQ(w->GetScaleX(), 2);
    EXPECT_NE(Top<OutroScreen>(), nullptr);
    GameManager::Instance().shutdownAction = nullptr;
}

// ---- Bad data ----------------------------------------------------------------------------------------------

TEST_F(LevelScreenTest, ASceneThatCannotBeReadStillLetsThePlayerLeave) {
    // An unreadable scene file still gives a play field, one that reports not loaded and an empty
    // task list.
    OpenLevel("data/Scenes/NoSuchScene.xml");
    ASSERT_FALSE(level->GetPlayField()->IsLoaded());
    EXPECT_TRUE(level->GetTaskList().Ordered().empty());
    level->OnCommand("Exit");
    EXPECT_NE(Top<OptionsScreen>(), nullptr);
}

TEST_F(LevelScreenTest, ALayoutWithoutItsButtonsLeavesThemOutWithOneLogLine) {
    // The layout is replaced by one with only a help button, so hint and exit are left out with a
    // single log line.
    WriteFile("data/Screens/LevelScreen.xml", "<LevelScreen><button_help message=\"Help\"/></LevelScreen>");
    logRows.clear();
    OpenLevel(Scene());
    EXPECT_EQ(level->GetHintButton(), nullptr);
    EXPECT_EQ(level->GetExitButton(), nullptr);
    EXPECT_EQ(Logged("LevelScreen.xml has no"), 1);
    level->OnAnswer("MiniGame", "data/MiniGames/chemodan.xml");
    Frame();
    ASSERT_EQ(opened.size(), 1u);
    opened[0]->Answer("MiniGameFinished");
    // Skip and Exit still go through without those buttons, and Exit still opens the options.
    level->OnCommand("Skip");
    Frames(20);
    level->OnCommand("Exit");
    Frame();
    EXPECT_NE(Top<OptionsScreen>(), nullptr);
}

}  // namespace
