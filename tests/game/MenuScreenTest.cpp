// The main menu: its board, its commands and keys, the welcome line, and "Play" into the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MapFixture.h"
#include "StoryFixture.h"
#include "engine/GfxState.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/layout/Dialog.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/GameManager.h"
#include "game/progress/CPNameScreen.h"
#include "game/progress/LevelNode.h"
#include "game/progress/PlayersScreen.h"
#include "game/story/CMenuBGScreen.h"
#include "game/story/CMenuScreen.h"
#include "game/story/ComicScreen.h"
#include "game/story/CreditsScreen.h"
#include "game/story/IntroScreen.h"
#include "game/story/OptionsScreen.h"

using namespace KorbitFramework;

namespace {

// Each test starts with one player named ANN7, so the change-player button is live unless a test
// clears the players.
class MenuScreenTest : public StoryFixture {
protected:
    MenuScreenTest() { AddPlayer("ANN7"); }

    // Waits 64 frames of fade and 48 of the board sliding up. It then clears the sound list so
    // that sounds.back() shows only what the test triggers.
    CMenuScreen* OpenMenu() {
        auto* menu = new CMenuScreen("MenuScreen");
        Manager().Add(menu);
        Frames(64 + 48);  // faded in, and the board has slid up
        engine->sounds.clear();
        return menu;
    }
};

TEST_F(MenuScreenTest, TheBoardSlidesInAfterASecondAndOutWhileAnotherScreenIsOnTop) {
    auto* menu = new CMenuScreen("MenuScreen");
    Manager().Add(menu);
    EXPECT_EQ(Manager().GetActiveScreen(), menu);
    // A fresh menu is on top at layer 1, with its board still at the hidden position.
    EXPECT_EQ(menu->GetLayer(), 1.0f);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelHiddenY);
    EXPECT_NE(dynamic_cast<CMenuBGScreen*>(menu->GetBackground()), nullptr);
    for (const char* command : {"Play", "Options", "Credits", "Exit"}) {
        ASSERT_NE(menu->GetButton(command), nullptr) << command;
        EXPECT_EQ(menu->GetButton(command)->GetParent(), menu->GetPanel()) << command;
    }
    // Unlike the four commands, the change-player button hangs from the background, not from the
    // sliding board.
    ButtonExEntity* select = menu->GetButton("SelectPlayer");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetParent(), menu->GetBackground());
    EXPECT_FALSE(select->IsHidden() || select->IsPaused()) << "there is a player to change";

    // The board stays hidden for the first 64 frames and has reached its shown position 40 frames
    // later.
    Frames(64);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelHiddenY);
    Frames(40);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelShownY);

    // Another screen on top: the buttons stop at once, the board leaves half a second later.
    auto* other = new CScreenEntity("Other");
    Manager().Add(other);
    Manager().PushScreen(other);
    // Losing the top pauses the menu's buttons at once, while the board is only back at the hidden
    // position 64 frames later.
    EXPECT_FALSE(menu->IsActive());
    EXPECT_TRUE(menu->GetButton("Play")->IsPaused());
    Frames(64);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelHiddenY);
    // Removing the other screen gives the menu back its buttons immediately; the board returns
    // within 100 frames.
    Manager().RemoveScreen(other);
    EXPECT_TRUE(menu->IsActive());
    EXPECT_FALSE(menu->GetButton("Play")->IsPaused());
    Frames(100);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelShownY);
}

TEST_F(MenuScreenTest, CommandsOpenTheirScreensAndKeysAreBound) {
    struct Case {
        const char* what;
        int key;  // or 0: click the button of the command
        const char* command;
        const char* opened;  // the screen on top afterwards, or null
        int exitQuestions;
    };
    // Both Exit paths only raise the exit question and leave the menu on top. Options is found by
    // its layout name, the others by their screen names.
    const Case cases[] = {
        {"Options button", 0, "Options", OptionsScreen::kMainMenuLayout, 0},
        {"Credits button", 0, "Credits", "Credits", 0},
        {"Exit button", 0, "Exit", nullptr, 1},
        {"Escape", ORBK_ESCAPE, "Exit", nullptr, 1},
        {"Change-player button", 0, "SelectPlayer", "PlayersScreen", 0},
        {"P", ORBK_P, "SelectPlayer", "PlayersScreen", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMenuScreen* menu = OpenMenu();
        // The counter is reset each round so that a question from an earlier case does not count.
        engine->exitQuestions = 0;
        // A nonzero key is pressed; otherwise the command's button is clicked at its absolute
        // position.
        if (c.key) {
            Key(c.key);
        } else {
            ButtonExEntity* button = menu->GetButton(c.command);
            Click(button->GetAbsX(), button->GetAbsY());
        }
        // Keys and clicks alike end with the button-press sound, since OpenMenu emptied the list.
        EXPECT_EQ(engine->sounds.back(), "OnButtonPress");
        EXPECT_EQ(engine->exitQuestions, c.exitQuestions);
        CScreenEntity* top = Manager().GetActiveScreen();
        if (c.opened) {
            ASSERT_NE(top, menu);
            EXPECT_EQ(top->GetName(), c.opened);
        } else {
            EXPECT_EQ(top, menu);
        }
        // Each opened screen has its own layer, and Options and Credits also their own depth.
        if (std::string(c.command) == "Options") {
            EXPECT_EQ(top->GetLayer(), 15000);
            EXPECT_EQ(top->GetDepth(), 50000);
        } else if (std::string(c.command) == "Credits") {
            EXPECT_NE(dynamic_cast<CreditsScreen*>(top), nullptr);
            EXPECT_EQ(top->GetLayer(), 15);
            EXPECT_EQ(top->GetDepth(), 70000);
        } else if (std::string(c.command) == "SelectPlayer") {
            EXPECT_NE(dynamic_cast<PlayersScreen*>(top), nullptr);
            EXPECT_EQ(top->GetLayer(), 10);
        }
        // Everything is killed and one frame run, so the next round's menu starts alone.
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
    }
}

TEST_F(MenuScreenTest, WithoutAPlayerItAsksForANameOnceAndWelcomesTheNewPlayer) {
    GameManager::Instance().players.clear();
    auto* menu = new CMenuScreen("MenuScreen");
    Manager().Add(menu);
    ButtonExEntity* select = menu->GetButton("SelectPlayer");
    // The prompt comes in the frame where the background becomes fully shown, not before.
    for (int frame = 0; frame < 300 && menu->GetBackground()->GetAbsAlpha() < 1.0f; ++frame) {
        ASSERT_EQ(Manager().GetActiveScreen(), menu) << "frame " << frame;
        Frame();
    }
    // The name prompt is on top right after that frame, at layer 15.
    auto* prompt = dynamic_cast<CPNameScreen*>(Manager().GetActiveScreen());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetLayer(), 15);
    Frames(10);
    // Ten frames later the same prompt is still on top, so no second prompt was opened.
    EXPECT_EQ(Manager().GetActiveScreen(), prompt) << "asked once";
    EXPECT_TRUE(select->IsHidden() && select->IsPaused()) << "no player to change yet";
    // With no player, Play neither leaves the prompt nor writes any log row starting with Play.
    menu->OnCommand("Play");
    EXPECT_EQ(Manager().GetActiveScreen(), prompt) << "Play waits for a player";
    EXPECT_TRUE(
        std::none_of(logRows.begin(), logRows.end(), [](const LogRow& row) { return row.text.starts_with("Play"); }));

    // Answering the NP prompt with a name makes that name the current player.
    menu->OnAnswer("NP", "ANN7");
    ASSERT_NE(GameManager::Instance().currentPlayer(), nullptr);
    EXPECT_EQ(GameManager::Instance().currentPlayer()->Name, "ANN7");
    prompt->OnCommand("NO");  // the prompt leaves a second later
    Frames(70);
    EXPECT_EQ(Manager().GetActiveScreen(), menu);
    // Once the prompt has gone, the change-player button is shown and active again.
    EXPECT_FALSE(select->IsHidden() || select->IsPaused());
}

// Names read from an old players file may hold anything; "%" must not act as a format. A player who
// signed in during this run is welcomed; one who comes back from the players file, welcomed back.
TEST_F(MenuScreenTest, TheWelcomeLineShowsTheNameAsItIsAndWelcomesBackOnlyAReturningPlayer) {
    struct Case {
        const char* name;
        bool returning;
        std::size_t glyphs;  // "Hello " / "Hi " + name + "!", one glyph each ("%" is drawn as "?")
    };
    // Returning players get "Hello " and new ones "Hi ". That gives 6 + 4 + 1 = 11 glyphs for ANN7
    // returning, 6 + 7 + 1 = 14 for the name with percent signs, and 3 + 4 + 1 = 8 for ANN7 made
    // in this run.
    for (const Case c : {Case{"ANN7", true, 11}, Case{"A%s%n%d", true, 14}, Case{"ANN7", false, 8}}) {
        GameManager::Instance().players.clear();
        // createdThisRun is set only for the case that expects the shorter greeting.
        AddPlayer(c.name).createdThisRun = !c.returning;
        auto* menu = new CMenuScreen("MenuScreen");
        Manager().Add(menu);
        Frames(40);
        // After 40 frames for the line to appear, only the single frame after ClearDrawn is
        // captured.
        ClearDrawn();
        Frame();
        // Only batches drawn with the Menu font's texture are counted.
        const auto glyphTexture = reinterpret_cast<orb::TextureRec*>(FindFont("Menu")->GetTexture())->id;
        std::size_t glyphs = 0;
        for (const auto& batch : Drawn()) {
            if (batch.texture == glyphTexture) {
                // Each glyph is a quad of four vertices.
                glyphs += batch.vertices.size() / 4;
            }
        }
        EXPECT_EQ(glyphs, c.glyphs) << c.name << (c.returning ? " returning" : " new");
        // The menu is killed and a frame run before the next case builds a new one.
        menu->Kill();
        Frame();
    }
}

// ---- Play: the road into the game --------------------------------------------------------------------

class MenuPlayTest : public MapFixture {
protected:
    // Same wait as the other fixture's menu, but the sound list is kept.
    CMenuScreen* OpenMenu() {
        auto* menu = new CMenuScreen("MenuScreen");
        Manager().Add(menu);
        Frames(64 + 48);  // faded in, and the board has slid up
        return menu;
    }
    // The story file written for the new game's road.
    static constexpr const char* kFirstStory = "data/Scenes/00_MapStone.xml";

    void PressPlay(CMenuScreen* menu) { Click(menu->GetButton("Play")->GetAbsX(), menu->GetButton("Play")->GetAbsY()); }
    // An entity counts as alive only while the manager still lists it and it is not marked dead.
    bool Alive(const CEntity* entity) {
        const auto& all = Manager().GetEntities();
        return std::find(all.begin(), all.end(), entity) != all.end() && !entity->IsDead();
    }
};

// The new game's road, each screen shown and then gone: the intro (skipped), the first story's comic,
// then the first level; nothing of the way stays behind.
TEST_F(MenuPlayTest, ANewGameRunsTheIntroThenTheFirstStoryThenTheFirstLevel) {
    WriteStory(kFirstStory, "data/Comics/00_MapStone.xml", GameManager::kFirstScene);
    // With Save false there is no game in progress, so Play starts over without asking; the
    // progress set here is there to be wiped.
    player->Save = false;
    player->nodeScores = {{kHarbour, 500}};
    player->medals = {1};
    player->currentNode = kHarbour;
    CMenuScreen* menu = OpenMenu();
    PressPlay(menu);

    // Started over without a question, and the intro plays.
    EXPECT_EQ(player->nodeScores, (std::map<std::string, int>{{kSheriffsHouse, 0}}));
    EXPECT_TRUE(player->medals.empty());
    auto* intro = dynamic_cast<IntroScreen*>(Manager().GetActiveScreen());
    ASSERT_NE(intro, nullptr);
    // Three seconds into the intro, the menu is gone and still no level has started.
    Seconds(3);
    EXPECT_FALSE(Alive(menu));
    EXPECT_TRUE(started.empty());

    // Escape skips the intro straight to the first story's comic, fully opaque at once.
    Key(ORBK_ESCAPE);
    auto* comic = dynamic_cast<ComicScreen*>(Manager().GetActiveScreen());
    ASSERT_NE(comic, nullptr) << "the first story's comic";
    EXPECT_EQ(comic->GetName(), "data/Comics/00_MapStone.xml");
    EXPECT_EQ(comic->GetAlpha(), 1);
    Seconds(1);
    EXPECT_FALSE(Alive(intro));
    EXPECT_TRUE(started.empty()) << "no level under the comic";

    // Enter leaves the comic. 0.6 s later exactly one level has started with the first scene, as a
    // level rather than a story.
    Key(ORBK_ENTER);
    Seconds(0.6f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].scene, GameManager::kFirstScene);
    EXPECT_FALSE(started[0].story);
    EXPECT_EQ(player->currentNode, kSheriffsHouse) << "the level plays for the first place";
    EXPECT_EQ(player->resumeScene, GameManager::kFirstScene);
    EXPECT_TRUE(player->Save) << "a game in progress from now on";
    // After another 0.6 s the level screen is the only screen left.
    Seconds(0.6f);
    EXPECT_EQ(Manager().GetScreens(), (std::vector<CScreenEntity*>{started[0].screen}));
    for (CEntity* e : Manager().GetEntities()) {
        // Any other screen still in the entity list must already be dead.
        EXPECT_EQ(dynamic_cast<CScreenEntity*>(e) && e != started[0].screen && !e->IsDead(), false)
            << "a screen of the way is left: " << e->GetName();
    }
}

// A story that cannot start its level leaves the player on the map (for a new player, the first look).
TEST_F(MenuPlayTest, ANewGameWhoseFirstLevelCannotStartEndsOnTheMapsFirstLook) {
    // Without a level factory the first level cannot start, so the road ends on the map.
    GameManager::Instance().makeLevelScreen = nullptr;
    WriteStory(kFirstStory, "data/Comics/00_MapStone.xml", GameManager::kFirstScene);
    player->Save = false;
    CMenuScreen* menu = OpenMenu();
    PressPlay(menu);
    Seconds(1);
    Key(ORBK_ESCAPE);
    Seconds(1);
    Key(ORBK_ENTER);
    Seconds(0.6f);
    auto* map = dynamic_cast<GlobalMapScreen*>(Manager().GetActiveScreen());
    ASSERT_NE(map, nullptr);
    // The map shows just the first place, with the prompt a new player sees first.
    ASSERT_EQ(map->GetNodes().size(), 1u);
    EXPECT_EQ(map->GetNodes()[0]->GetNodeName(), kSheriffsHouse);
    EXPECT_NE(map->GetPrompt(), nullptr) << "a new player sees the whole town first";
    Seconds(0.6f);
    // Space dismisses the prompt. 0.9 s later the map is at full scale, the place is shown and the
    // first tutorial is on top.
    Key(ORBK_SPACE);
    Seconds(0.9f);
    EXPECT_EQ(map->GetScaleX(), 1);
    EXPECT_FALSE(map->GetNodes()[0]->IsHidden());
    EXPECT_EQ(Manager().GetActiveScreen()->GetName(), "FirstTutorial");
}

TEST_F(MenuPlayTest, AGameInProgressIsContinuedWhereItWasLeftOrStartedOver) {
    struct Case {
        const char* answer;
        bool mapWithFlag;  // on the map, the first place completed
        bool intro;        // started over: the intro
    };
    // YES resumes on the map with the first place flagged and both scores kept. NO starts over
    // with the intro and one score left. CLOSE keeps the menu and the scores.
    const Case cases[] = {{"YES", true, false}, {"NO", false, true}, {"CLOSE", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        started.clear();
        // Save true marks a game in progress, so Play asks whether to continue instead of starting
        // over.
        player->Save = true;
        player->tutorialsSeen = {"TUTORIAL_GLOBALMAP"};
        player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
        player->resumeScene.clear();
        CMenuScreen* menu = OpenMenu();
        // A shared timer call due in five seconds must never run, whichever answer is given.
        int sharedCalls = 0;
        GameManager::Instance().GetTimer().Schedule(5, [&] { ++sharedCalls; });
        PressPlay(menu);
        auto* ask = dynamic_cast<Dialog*>(Manager().GetActiveScreen());
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->GetName(), "CONT");
        EXPECT_EQ(ask->GetText(), "Q_CONTINUE");
        EXPECT_EQ(ask->GetLayer(), 15);
        EXPECT_EQ(ask->GetDepth(), 70000);
        Settle();
        ask->OnCommand(c.answer);
        Settle();
        auto* map = dynamic_cast<GlobalMapScreen*>(Manager().GetActiveScreen());
        if (c.mapWithFlag) {
            ASSERT_NE(map, nullptr);
            EXPECT_TRUE(map->GetNodes()[0]->IsFlagShown());
            EXPECT_EQ(player->nodeScores.size(), 2u);
            EXPECT_TRUE(started.empty());
        } else if (c.intro) {
            EXPECT_NE(dynamic_cast<IntroScreen*>(Manager().GetActiveScreen()), nullptr);
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(player->nodeScores.size(), 1u);
        } else {
            EXPECT_EQ(Manager().GetActiveScreen(), menu) << "the menu stays";
            EXPECT_EQ(player->nodeScores.size(), 2u);
            EXPECT_TRUE(started.empty());
        }
        Seconds(5);
        EXPECT_EQ(sharedCalls, 0) << "pending shared calls are dropped";
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
    }
}

}  // namespace
