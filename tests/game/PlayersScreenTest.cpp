// The player list driven by clicks and keys on the headless engine: choosing, deleting after the
// question, creating through the name prompt, and the limits and refusals.
#include "game/progress/PlayersScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProfileScreenFixture.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CListboxEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "game/progress/CPNameScreen.h"

using namespace KorbitFramework;
using Names = std::vector<std::string>;

namespace {

class PlayersScreenTest : public ProfileScreenFixture {
protected:
    // The screen over the given players (the one marked active is active), faded in.
    PlayersScreen* Open(const Names& names, const std::string& active = {}) {
        for (const std::string& name : names) {
            EXPECT_TRUE(game.createPlayer(name));
        }
        if (!active.empty()) {
            game.setActivePlayer(active);
        }
        auto* screen = new PlayersScreen("PlayersScreen");
        screen->SetLayer(10);
        Manager().Add(screen);
        Seconds(0.6f);
        engine->sounds.clear();
        return screen;
    }
    Names Listed(const PlayersScreen* screen) const {
        Names names;
        for (const auto& item : screen->GetList()->GetItems()) {
            names.push_back(item.text);
        }
        return names;
    }
    Names Profiles() const {
        Names names;
        for (const auto& profile : game.players) {
            names.push_back(profile->Name);
        }
        return names;
    }
    void ClickRow(int row) { Click(400, kFirstRowY + kRowHeight * static_cast<float>(row)); }
    CScreenEntity* Top() const { return engine->GetEntityManager()->GetActiveScreen(); }
    bool OnStack(const CScreenEntity* screen) const {
        const auto& screens = engine->GetEntityManager()->GetScreens();
        return std::find(screens.begin(), screens.end(), screen) != screens.end();
    }
    // A name typed into the prompt that "NP" opened, then Enter; the prompt is gone afterwards.
    void EnterName(const std::string& name) {
        ASSERT_NE(dynamic_cast<CPNameScreen*>(Top()), nullptr);
        Seconds(1.1f);
        TypeText(name);
        Type(ORBK_ENTER);
        Seconds(1.1f);
    }
};

}  // namespace

TEST_F(PlayersScreenTest, ListsThePlayersWithTheActiveOneSelectedOverADimmer) {
    PlayersScreen* screen = Open({"ANN", "BOB", "CAT"}, "BOB");
    EXPECT_EQ(Listed(screen), (Names{"ANN", "BOB", "CAT"}));
    EXPECT_EQ(screen->GetList()->GetSelected(), 1);
    EXPECT_EQ(Top(), screen);
    EXPECT_TRUE(game.dimmerShown);

    Type(ORBK_ENTER);  // OK
    EXPECT_FALSE(OnStack(screen));
    Frame();
    EXPECT_FALSE(game.dimmerShown);
    EXPECT_TRUE(Manager().GetEntities().empty());
}

TEST_F(PlayersScreenTest, OkMakesTheChosenPlayerActiveAndCloses) {
    struct Case {
        const char* what;
        int row;  // clicked before OK; -1 for none
        bool byKey;
        const char* active;  // afterwards; null for none
    };
    const Case cases[] = {
        {"row clicked, OK clicked", 1, false, "BOB"},
        {"row clicked, Enter", 0, true, "ANN"},
        {"nothing chosen", -1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.players.clear();
        PlayersScreen* screen = Open({"ANN", "BOB"});
        if (c.row >= 0) {
            ClickRow(c.row);
        }
        if (c.byKey) {
            Type(ORBK_ENTER);
        } else {
            Click(400, 470);
        }
        EXPECT_FALSE(OnStack(screen));
        EXPECT_NE(std::find(engine->sounds.begin(), engine->sounds.end(), "OnButtonPress"), engine->sounds.end());
        const PlayerProfile* active = game.currentPlayer();
        if (c.active) {
            ASSERT_NE(active, nullptr);
            EXPECT_EQ(active->Name, c.active);
        } else {
            EXPECT_EQ(active, nullptr);
        }
        Frame();
    }
}

TEST_F(PlayersScreenTest, DeleteAsksFirstAndRemovesOnlyOnYes) {
    PlayersScreen* screen = Open({"ANN", "BOB", "CAT"}, "BOB");
    Click(480, 430);  // DL with BOB selected
    auto* ask = dynamic_cast<Dialog*>(Top());
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetName(), "DL");
    EXPECT_EQ(ask->GetText(), "Q_DELETE");
    EXPECT_EQ(ask->GetDimmer(), nullptr);  // the list's dimmer serves
    EXPECT_TRUE(screen->GetWindow()->IsPaused());
    Seconds(0.6f);
    Click(450, 340);  // no
    Seconds(0.6f);
    EXPECT_EQ(Profiles(), (Names{"ANN", "BOB", "CAT"}));
    EXPECT_EQ(Top(), screen);
    EXPECT_FALSE(screen->GetWindow()->IsPaused());

    Click(480, 430);
    Seconds(0.6f);
    Type(ORBK_ENTER);  // yes: the dialog's, not the list's OK
    Seconds(0.6f);
    EXPECT_EQ(Profiles(), (Names{"ANN", "CAT"}));
    EXPECT_EQ(Listed(screen), (Names{"ANN", "CAT"}));
    EXPECT_EQ(Top(), screen);

    // Without a selection there is nothing to ask about.
    Type(ORBK_ENTER);
    game.players.clear();
    PlayersScreen* bare = Open({"ANN"});
    Click(480, 430);
    EXPECT_EQ(Top(), bare);
}

// Somebody is always playing while anybody is listed: deleting the active player hands over to the
// first one left, selected, so that OK keeps a player; deleting another one changes nothing else.
TEST_F(PlayersScreenTest, DeletingTheActivePlayerHandsOverToTheFirstOneLeft) {
    struct Case {
        const char* what;
        const char* active;
        int deleted;  // row
        Names left;
        const char* activeAfter;
        int selectedAfter;
    };
    const Case cases[] = {
        {"the active one, in the middle", "BOB", 1, {"ANN", "CAT"}, "ANN", 0},
        {"the active one, first", "ANN", 0, {"BOB", "CAT"}, "BOB", 0},
        {"another one", "CAT", 0, {"BOB", "CAT"}, "CAT", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.players.clear();
        PlayersScreen* screen = Open({"ANN", "BOB", "CAT"}, c.active);
        ClickRow(c.deleted);
        Click(480, 430);  // DL
        Seconds(0.6f);
        Type(ORBK_ENTER);  // yes
        Seconds(0.6f);
        EXPECT_EQ(Listed(screen), c.left);
        ASSERT_NE(game.currentPlayer(), nullptr);
        EXPECT_EQ(game.currentPlayer()->Name, c.activeAfter);
        EXPECT_EQ(screen->GetList()->GetSelected(), c.selectedAfter);

        Type(ORBK_ENTER);  // OK
        EXPECT_FALSE(OnStack(screen));
        ASSERT_NE(game.currentPlayer(), nullptr);
        EXPECT_EQ(game.currentPlayer()->Name, c.activeAfter);
        Frame();
    }
}

TEST_F(PlayersScreenTest, NewPlayerIsTypedInAndListedLastSelectedButNotActive) {
    PlayersScreen* screen = Open({"ANN"}, "ANN");
    Click(320, 430);  // NP
    EnterName("bob2");
    EXPECT_EQ(Profiles(), (Names{"ANN", "BOB2"}));
    EXPECT_EQ(Listed(screen), (Names{"ANN", "BOB2"}));
    EXPECT_EQ(screen->GetList()->GetSelected(), 1);
    EXPECT_EQ(game.currentPlayer()->Name, "ANN");
    EXPECT_EQ(Top(), screen);

    Click(400, 470);  // OK picks the new one
    EXPECT_EQ(game.currentPlayer()->Name, "BOB2");
}

// Escape in the prompt comes back to the list, which takes clicks again; the "New" button that opened
// the prompt is not left pressed.
TEST_F(PlayersScreenTest, EscapeInThePromptGoesBackToTheListWithNothingPressed) {
    PlayersScreen* screen = Open({"ANN"}, "ANN");
    ButtonExEntity* newButton = nullptr;
    for (CEntity* entity : Manager().GetEntities()) {
        if (auto* button = dynamic_cast<ButtonExEntity*>(entity); button && button->GetName() == "NP") {
            newButton = button;
        }
    }
    ASSERT_NE(newButton, nullptr);
    Click(320, 430);  // NP
    ASSERT_NE(dynamic_cast<CPNameScreen*>(Top()), nullptr);
    Seconds(1.1f);
    TypeText("bob");
    Type(ORBK_ESCAPE);
    Seconds(1.1f);
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Profiles(), Names{"ANN"});
    EXPECT_FALSE(screen->GetWindow()->IsPaused());
    EXPECT_FALSE(newButton->IsPressed());

    Click(320, 430);  // and it opens the prompt again
    EXPECT_NE(dynamic_cast<CPNameScreen*>(Top()), nullptr);
}

TEST_F(PlayersScreenTest, ANameAlreadyListedGetsTheNotice) {
    PlayersScreen* screen = Open({"ANN"});
    Click(320, 430);
    EnterName("ann");
    auto* notice = dynamic_cast<Dialog*>(Top());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetName(), "CANTCREATE");
    EXPECT_EQ(notice->GetText(), "CANTCREATE");
    EXPECT_EQ(notice->GetLayer(), 1500);
    EXPECT_EQ(Profiles(), Names{"ANN"});

    Type(ORBK_ENTER);
    Seconds(0.6f);
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Listed(screen), Names{"ANN"});
}

TEST_F(PlayersScreenTest, NoNewPlayerOnceSixAreListed) {
    PlayersScreen* screen = Open({"P1", "P2", "P3", "P4", "P5", "P6"});
    Click(320, 430);
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(game.players.size(), 6u);
}
