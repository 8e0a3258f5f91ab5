// The main menu: its board, its commands and keys, the welcome line.
#include <gtest/gtest.h>

#include <string>

#include "StoryFixture.h"
#include "framework/ButtonExEntity.h"
#include "framework/SpriteExEntity.h"
#include "game/story/CMenuBGScreen.h"
#include "game/story/CMenuScreen.h"
#include "game/story/CreditsScreen.h"
#include "game/story/OptionsScreen.h"

using namespace KorbitFramework;

namespace {

class MenuScreenTest : public StoryFixture {
protected:
    CMenuScreen* OpenMenu() {
        auto* menu = new CMenuScreen("MenuScreen");
        Manager().Add(menu);
        Frames(64 + 48);  // faded in, and the board has slid up
        engine->sounds.clear();
        return menu;
    }
};

TEST(WelcomeLine, TheNameTakesThePlaceOfTheFormatAndIsShownAsItIs) {
    struct Case {
        const char* text;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {"Welcome back, %s!", "ANN7", "Welcome back, ANN7!"},
        {"Welcome back, %s!", "50%s%d%n", "Welcome back, 50%s%d%n!"},  // a name is never a format
        {"%s, 100%% ready", "BOB", "BOB, 100% ready"},
        {"%s and %s", "BOB", "BOB and %s"},  // one name only: a stray %s stays text
        {"Hello %d", "BOB", "Hello %d BOB"},  // a translation that lost the name still shows it
        {"Hi %", "BOB", "Hi % BOB"},
        {"", "BOB", "BOB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMenuScreen::WelcomeLine(c.text, c.name), c.line) << c.text << " / " << c.name;
    }
}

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
    EXPECT_TRUE(select->IsHidden() && select->IsPaused()) << "no player to change yet";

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
        int key;               // or 0: click the button of the command
        const char* command;
        const char* opened;    // the screen on top afterwards, or null
        int exitQuestions;
    };
    const Case cases[] = {
        {"Options button", 0, "Options", OptionsScreen::kMainMenuLayout, 0},
        {"Credits button", 0, "Credits", "Credits", 0},
        {"Exit button", 0, "Exit", nullptr, 1},
        {"Escape", ORBK_ESCAPE, "Exit", nullptr, 1},
        {"Play without players", 0, "Play", nullptr, 0},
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
        }
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
    }
}

}  // namespace
