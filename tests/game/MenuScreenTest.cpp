// The main menu: its board, its commands and keys, the welcome line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryFixture.h"
#include "engine/GfxState.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/layout/Dialog.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/GameManager.h"
#include "game/progress/CPNameScreen.h"
#include "game/progress/PlayersScreen.h"
#include "game/story/CMenuBGScreen.h"
#include "game/story/CMenuScreen.h"
#include "game/story/CreditsScreen.h"
#include "game/story/OptionsScreen.h"

using namespace KorbitFramework;

namespace {

class MenuScreenTest : public StoryFixture {
protected:
    MenuScreenTest() { AddPlayer("ANN7"); }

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
    EXPECT_EQ(menu->GetLayer(), 1.0f);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelHiddenY);
    EXPECT_NE(dynamic_cast<CMenuBGScreen*>(menu->GetBackground()), nullptr);
    for (const char* command : {"Play", "Options", "Credits", "Exit"}) {
        ASSERT_NE(menu->GetButton(command), nullptr) << command;
        EXPECT_EQ(menu->GetButton(command)->GetParent(), menu->GetPanel()) << command;
    }
    ButtonExEntity* select = menu->GetButton("SelectPlayer");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetParent(), menu->GetBackground());
    EXPECT_FALSE(select->IsHidden() || select->IsPaused()) << "there is a player to change";

    Frames(64);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelHiddenY);
    Frames(40);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelShownY);

    // Another screen on top: the buttons stop at once, the board leaves half a second later.
    auto* other = new CScreenEntity("Other");
    Manager().Add(other);
    Manager().PushScreen(other);
    EXPECT_FALSE(menu->IsActive());
    EXPECT_TRUE(menu->GetButton("Play")->IsPaused());
    Frames(64);
    EXPECT_EQ(menu->GetPanel()->GetY(), CMenuScreen::kPanelHiddenY);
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
        engine->exitQuestions = 0;
        if (c.key) {
            Key(c.key);
        } else {
            ButtonExEntity* button = menu->GetButton(c.command);
            Click(button->GetAbsX(), button->GetAbsY());
        }
        EXPECT_EQ(engine->sounds.back(), "OnButtonPress");
        EXPECT_EQ(engine->exitQuestions, c.exitQuestions);
        CScreenEntity* top = Manager().GetActiveScreen();
        if (c.opened) {
            ASSERT_NE(top, menu);
            EXPECT_EQ(top->GetName(), c.opened);
        } else {
            EXPECT_EQ(top, menu);
        }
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
    auto* prompt = dynamic_cast<CPNameScreen*>(Manager().GetActiveScreen());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetLayer(), 15);
    Frames(10);
    EXPECT_EQ(Manager().GetActiveScreen(), prompt) << "asked once";
    EXPECT_TRUE(select->IsHidden() && select->IsPaused()) << "no player to change yet";
    menu->OnCommand("Play");
    EXPECT_EQ(Manager().GetActiveScreen(), prompt) << "Play waits for a player";
    EXPECT_TRUE(
        std::none_of(logRows.begin(), logRows.end(), [](const LogRow& row) { return row.text.starts_with("Play"); }));

    menu->OnAnswer("NP", "ANN7");
    ASSERT_NE(GameManager::Instance().currentPlayer(), nullptr);
    EXPECT_EQ(GameManager::Instance().currentPlayer()->Name, "ANN7");
    prompt->OnCommand("NO");  // the prompt leaves a second later
    Frames(70);
    EXPECT_EQ(Manager().GetActiveScreen(), menu);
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
    for (const Case c : {Case{"ANN7", true, 11}, Case{"A%s%n%d", true, 14}, Case{"ANN7", false, 8}}) {
        GameManager::Instance().players.clear();
        AddPlayer(c.name).createdThisRun = !c.returning;
        auto* menu = new CMenuScreen("MenuScreen");
        Manager().Add(menu);
        Frames(40);
        ClearDrawn();
        Frame();
        const auto glyphTexture = reinterpret_cast<orb::TextureRec*>(FindFont("Menu")->GetTexture())->id;
        std::size_t glyphs = 0;
        for (const auto& batch : Drawn()) {
            if (batch.texture == glyphTexture) {
                glyphs += batch.vertices.size() / 4;
            }
        }
        EXPECT_EQ(glyphs, c.glyphs) << c.name << (c.returning ? " returning" : " new");
        menu->Kill();
        Frame();
    }
}

TEST_F(MenuScreenTest, PlayAsksToContinueOnlyAGameInProgress) {
    CMenuScreen* menu = OpenMenu();
    // A new game: straight on (the hand-over itself comes with the intro), nothing is asked.
    Click(menu->GetButton("Play")->GetAbsX(), menu->GetButton("Play")->GetAbsY());
    EXPECT_EQ(Manager().GetActiveScreen(), menu);
    EXPECT_EQ(std::count_if(logRows.begin(), logRows.end(),
                            [](const LogRow& row) { return row.text.starts_with("Play (new game)"); }),
              1)
        << "one line says that nothing follows yet";

    GameManager::Instance().currentPlayer()->Save = true;
    int sharedCalls = 0;
    GameManager::Instance().GetTimer().Schedule(5, [&] { ++sharedCalls; });
    menu->OnCommand("Play");
    auto* ask = dynamic_cast<Dialog*>(Manager().GetActiveScreen());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetName(), "CONT");
    EXPECT_EQ(ask->GetText(), "Q_CONTINUE");
    EXPECT_EQ(ask->GetLayer(), 15);
    EXPECT_EQ(ask->GetDepth(), 70000);
    Settle();
    ask->OnCommand("CLOSE");  // put aside: the menu stays, the pending shared calls are dropped
    EXPECT_EQ(Manager().GetActiveScreen(), menu);
    EXPECT_TRUE(GameManager::Instance().GetTimer().IsEmpty());
    EXPECT_EQ(GameManager::Instance().currentPlayer()->Save, true) << "nothing started over";
}

}  // namespace
