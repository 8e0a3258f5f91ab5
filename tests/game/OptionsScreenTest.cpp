// The options window: live volumes, the window mode, the tabs, closing, and the in-game variant's way
// back to the main menu.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "StoryFixture.h"
#include "content/CAudioManager.h"
#include "content/CStringManager.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CSliderEntity.h"
#include "framework/controls/TriggerEntity.h"
#include "framework/layout/Dialog.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/story/OptionsScreen.h"

using namespace KorbitFramework;
using Calls = std::vector<std::string>;

namespace {

// Records each answer as "question:answer". An empty answer shows as "Resume:".
struct Owner : CQuestionListener {
    void OnAnswer(const std::string& q, const std::string& a) override { calls.push_back(q + ":" + a); }
    Calls calls;
};

class OptionsScreenTest : public StoryFixture {
protected:
    // Both volumes start at 0.5 so that each slider begins halfway along its track.
    OptionsScreenTest() : audio(UseAudio()) {
        audio.SetMusicVolume(0.5f, false);
        audio.SetSoundVolume(0.5f);
    }

    // The window is added and the manager is settled before it is returned, so the tests click a
    // window that is already in place.
    OptionsScreen* Open(const char* layout = OptionsScreen::kMainMenuLayout) {
        auto* options = new OptionsScreen(layout, &owner);
        options->SetLayer(15000);
        options->SetDepth(50000);
        Manager().Add(options);
        Settle();
        return options;
    }

    CAudioManager& audio;
    Owner owner;
};

// The window's centre is (400, 280); the sliders' tracks are 244 px wide about x = 400.
TEST_F(OptionsScreenTest, SlidersStartAtTheVolumesAndChangeThemAsTheyMove) {
    OptionsScreen* options = Open();
    EXPECT_EQ(options->GetName(), OptionsScreen::kMainMenuLayout);
    EXPECT_FLOAT_EQ(options->GetMusicSlider()->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(options->GetSoundSlider()->GetValue(), 0.5f);

    struct Case {
        const char* what;
        float x, y;
        float music, sound;
    };
    // The track runs from 278 to 522 (400 ± 122). A click at 278 + 61 gives 61 / 244 = 0.25, and
    // 278 + 183 gives 0.75. Music is at y 310 and sound at y 230. The cases run in order, so each
    // one keeps the other slider's earlier value.
    const Case cases[] = {
        {"music at a quarter", 278 + 61, 310, 0.25f, 0.5f},
        {"sound at three quarters", 278 + 183, 230, 0.25f, 0.75f},
        {"music at the left end", 279, 310, 1.0f / 244, 0.75f},
    };
    for (const Case& c : cases) {
        Click(c.x, c.y);
        EXPECT_NEAR(audio.GetMusicVolume(), c.music, 1e-4) << c.what;
        EXPECT_NEAR(audio.GetSoundVolume(), c.sound, 1e-4) << c.what;
    }
}

TEST_F(OptionsScreenTest, TheBoxSwitchesTheWindowModeAndFollowsIt) {
    OptionsScreen* options = Open();
    // The box is checked for full screen, so it starts unchecked while ORB_WINDOWED is true. Each
    // click at (530, 370) switches the engine state and the box together.
    TriggerEntity* box = options->GetScreenBox();
    ASSERT_TRUE(Orb().System_GetStateBool(ORB_WINDOWED));
    EXPECT_FALSE(box->IsChecked());

    Click(530, 370);
    EXPECT_FALSE(Orb().System_GetStateBool(ORB_WINDOWED)) << "full screen";
    EXPECT_TRUE(box->IsChecked());
    Click(530, 370);
    EXPECT_TRUE(Orb().System_GetStateBool(ORB_WINDOWED));
    EXPECT_FALSE(box->IsChecked());

    // Alt+Enter changes the mode behind the window's back: the box shows it in the next frame.
    Orb().System_SetState(ORB_WINDOWED, false);
    // One frame is enough for the box to catch up with a mode changed outside the window, and
    // doing so does not set the mode back.
    Frame();
    EXPECT_TRUE(box->IsChecked());
    EXPECT_FALSE(Orb().System_GetStateBool(ORB_WINDOWED)) << "following is not switching back";
    // Restores window mode so that nothing after this test starts in full screen.
    Orb().System_SetState(ORB_WINDOWED, true);
}

TEST_F(OptionsScreenTest, TabsShowOnePageAtATime) {
    OptionsScreen* options = Open();
    EXPECT_FALSE(options->GetOptionsPage()->IsHidden());
    EXPECT_TRUE(options->GetScoresPage()->IsHidden());

    // Switching tabs hides the page that is left and also pauses it, so its controls stop taking
    // input.
    Click(470, 32);  // the high-score tab
    EXPECT_TRUE(options->GetOptionsPage()->IsHidden());
    EXPECT_TRUE(options->GetOptionsPage()->IsPaused());
    EXPECT_FALSE(options->GetScoresPage()->IsHidden());
    Click(322, 32);  // the options tab
    EXPECT_FALSE(options->GetOptionsPage()->IsHidden());
    EXPECT_TRUE(options->GetScoresPage()->IsHidden());
}

TEST_F(OptionsScreenTest, OkClosesAndTellsTheOwner) {
    struct Case {
        const char* what;
        const char* layout;
        int key;  // 0: the OK button
    };
    // Key 0 stands for a click on the OK button at (400, 450). Escape is checked only in the
    // in-game layout.
    const Case cases[] = {
        {"OK button", OptionsScreen::kMainMenuLayout, 0},
        {"Enter", OptionsScreen::kMainMenuLayout, ORBK_ENTER},
        {"Escape in a level", OptionsScreen::kInGameLayout, ORBK_ESCAPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.calls.clear();
        OptionsScreen* options = Open(c.layout);
        // No dimmer was shown before, so the window brings its own, and GameManager records that
        // one is shown.
        EXPECT_NE(options->GetDimmer(), nullptr);
        EXPECT_TRUE(GameManager::Instance().dimmerShown);
        if (c.key) {
            Key(c.key);
        } else {
            Click(400, 450);
        }
        // Closing tells the owner "Resume:" at once and gives up the active screen before the
        // fade. After 40 frames the window is gone from the manager, and the dimmerShown flag is
        // cleared with it.
        EXPECT_EQ(owner.calls, Calls{"Resume:"});
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
        Frames(40);
        EXPECT_EQ(Manager().FindByName(c.layout), nullptr);
        EXPECT_FALSE(GameManager::Instance().dimmerShown) << "its dimmer went with it";
    }
}

TEST_F(OptionsScreenTest, ExitInALevelAsksFirstAndOnlyYesLeaves) {
    for (const char* answer : {"NO", "YES"}) {
        SCOPED_TRACE(answer);
        owner.calls.clear();
        OptionsScreen* options = Open(OptionsScreen::kInGameLayout);
        // "EXIT" at (500, 450) opens the "EXIT_TO_MENU" question over the window. It brings no
        // dimmer of its own.
        Click(500, 450);  // "EXIT"
        auto* ask = dynamic_cast<Dialog*>(Manager().GetActiveScreen());
        ASSERT_NE(ask, nullptr);
        EXPECT_EQ(ask->GetName(), "EXIT_TO_MENU");
        EXPECT_EQ(ask->GetText(), "Q_QUIT");
        EXPECT_EQ(ask->GetDimmer(), nullptr) << "the options' dimmer is already there";
        Settle();
        ask->OnCommand(answer);
        // Only YES tells the owner and kills the options window. NO tells nothing and leaves it
        // open, so it is then closed with "OK" to start the next round clean.
        if (std::string(answer) == "YES") {
            EXPECT_EQ(owner.calls, Calls{"EXIT_TO_MENU:"});
            EXPECT_TRUE(options->IsDead());
        } else {
            EXPECT_EQ(owner.calls, Calls{});
            EXPECT_FALSE(options->IsDead());
            options->OnCommand("OK");
        }
        Frames(40);
    }
}

TEST_F(OptionsScreenTest, NoSecondDimmerOverOneAlreadyShown) {
    // Another screen's dimmer is already up, so the window makes none. Closing it must leave the
    // flag set, because the dimmer is not the window's own.
    GameManager::Instance().dimmerShown = true;
    OptionsScreen* options = Open();
    EXPECT_EQ(options->GetDimmer(), nullptr);
    options->OnCommand("OK");
    Frames(40);
    EXPECT_TRUE(GameManager::Instance().dimmerShown) << "not its own to take down";
}

TEST_F(OptionsScreenTest, HighScoresListThePlayersByTotal) {
    // Totals are DAN 45, ANN 30, BOB 30, and CID has none, so CID is left out. The list is sorted
    // by total, highest first.
    const std::pair<const char*, std::map<std::string, int>> players[] = {
        {"ANN", {{"NodeA", 10}, {"NodeB", 20}}},
        {"BOB", {{"NodeA", 30}}},
        {"CID", {}},  // never played: not listed
        {"DAN", {{"NodeA", 45}, {"NodeB", 0}}},
    };
    for (const auto& [name, scores] : players) {
        AddPlayer(name, false).nodeScores = scores;
    }
    OptionsScreen* options = Open();
    std::vector<std::string> rows;
    // Each listed player gives two cells, "rank.name" at x -150 and the total at x 50. Rows start
    // at y -100 and step 30 down. Every cell has alignment 0.
    for (CEntity* child : options->GetScoresPage()->GetChildren()) {
        auto* cell = dynamic_cast<TextEntity*>(child);
        ASSERT_NE(cell, nullptr);
        rows.push_back(cell->GetText() + " @" + std::to_string(static_cast<int>(cell->GetX())) + "," +
                       std::to_string(static_cast<int>(cell->GetY())));
        EXPECT_EQ(cell->GetAlignment(), 0);
    }
    // Equal totals: the later name first.
    EXPECT_EQ(rows, (std::vector<std::string>{"1.DAN @-150,-100", "45 @50,-100", "2.BOB @-150,-70", "30 @50,-70",
                                              "3.ANN @-150,-40", "30 @50,-40"}));
}

// With no player to list, the page holds exactly one wrapped "NO_SCORES" line and nothing else.
TEST_F(OptionsScreenTest, HighScoresSayWhenNoCaseIsClosedYet) {
    AddPlayer("CID", true);  // never played: nobody to list
    OptionsScreen* options = Open();
    const auto& children = options->GetScoresPage()->GetChildren();
    ASSERT_EQ(children.size(), 1u);
    const auto* line = dynamic_cast<TextEntity*>(children.front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetTextAlias(), "NO_SCORES");
    EXPECT_GT(line->GetBoxWidth(), 0);  // wrapped into its box on the page
}

TEST_F(OptionsScreenTest, LanguagesOfTheIniAreOfferedAndSwitchAtOnce) {
    WriteFile("en.txt", "[ORBSTRINGTABLE]\nLANGUAGE_NAME = \"English\"\nOK = \"Ok\"\n");
    WriteFile("de.txt", "[ORBSTRINGTABLE]\nLANGUAGE_NAME = \"Deutsch\"\nOK = \"Gut\"\n");
    WriteFile("app.ini", "[SYSTEM]\nLanguage=0\n[LANGUAGES]\n0=" + Path("en.txt") + "\n1=" + Path("de.txt") + "\n");
    // Points the engine at app.ini, so the window offers the files listed under [LANGUAGES] and
    // writes its choice there.
    orb->System_SetState(ORB_INIFILE, Path("app.ini").c_str());
    engine->GetStringManager()->Load(Path("en.txt"));
    OptionsScreen* options = Open();

    // One button a language, named by its own table; the language shown cannot be chosen again.
    auto buttons = [&] {
        // Collects the live "LANGUAGE_<index>" buttons, each with its caption (taken from that
        // table's LANGUAGE_NAME) and whether it is paused. The paused one is the language already
        // shown.
        std::map<std::string, std::pair<std::string, bool>> found;  // command -> caption, paused
        for (CEntity* child : options->GetOptionsPage()->GetChildren()) {
            auto* button = dynamic_cast<ButtonExEntity*>(child);
            if (button && !button->IsDead() && button->GetName().starts_with("LANGUAGE_")) {
                found[button->GetName()] = {button->GetCaption()->GetText(), button->IsPaused()};
            }
        }
        return found;
    };
    using Buttons = std::map<std::string, std::pair<std::string, bool>>;
    EXPECT_EQ(buttons(), (Buttons{{"LANGUAGE_0", {"English", true}}, {"LANGUAGE_1", {"Deutsch", false}}}));
    auto okCaption = [&] {
        // Scans every entity in the manager for a text with the alias OK, to see the caption the
        // current table gives it.
        for (CEntity* entity : Manager().GetEntities()) {
            if (auto* text = dynamic_cast<TextEntity*>(entity); text && text->GetTextAlias() == "OK") {
                return text->GetText();
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(okCaption(), "Ok");

    // Choosing the German language loads de.txt, writes Language=1 under [SYSTEM], re-reads shown
    // texts ("Ok" becomes "Gut") and moves the pause to the English button.
    options->OnCommand("LANGUAGE_1");
    Settle();
    // The table is the German one, the choice is kept in app.ini, and the texts shown changed with it.
    EXPECT_EQ(engine->GetStringManager()->GetFile(), Path("de.txt"));
    EXPECT_EQ(orb->Ini_GetInt("SYSTEM", "Language", -1), 1);
    EXPECT_EQ(okCaption(), "Gut");
    EXPECT_EQ(buttons(), (Buttons{{"LANGUAGE_0", {"English", false}}, {"LANGUAGE_1", {"Deutsch", true}}}));
}

TEST_F(OptionsScreenTest, OkStoresTheVolumesAndWindowModeInTheActivePlayer) {
    PlayerProfile& player = AddPlayer("ANN7");
    // The preference says full screen while the engine runs windowed, so opening the window must
    // not switch the mode to match it.
    player.preferences.Fullscreen = true;                // as when the command line asked for a window
    // Saved first so that a save file exists for OK to write into and for the reread below to
    // load.
    ASSERT_TRUE(GameManager::Instance().savePlayers());  // its save file exists from now on
    audio.SetMusicVolume(0.5f, false);
    OptionsScreen* options = Open();
    EXPECT_TRUE(Orb().System_GetStateBool(ORB_WINDOWED)) << "opening the options switches nothing";
    EXPECT_FALSE(options->GetScreenBox()->IsChecked());
    Click(278 + 61, 310);  // music at a quarter
    Click(400, 450);       // OK
    // OK stores the live volumes (music 0.25 from the click, sound still 0.5) and takes Fullscreen
    // from the current window mode, not from the old preference.
    EXPECT_NEAR(player.preferences.MusicVolume, 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(player.preferences.SoundVolume, 0.5f);
    EXPECT_FALSE(player.preferences.Fullscreen) << "the game runs in a window";

    // A fresh profile loaded from the same save file shows that the values were written to disk,
    // not only kept in memory.
    PlayerProfile reread("ANN7", player.SaveFile, PlayerPreferences{});
    GameManager::Instance().loadPreferences(reread);
    EXPECT_NEAR(reread.preferences.MusicVolume, 0.25f, 1e-4);
    EXPECT_FALSE(reread.preferences.Fullscreen);
}

}  // namespace
