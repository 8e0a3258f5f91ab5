// The screens that open over others: pause and help (opened directly, as the level screen will) and
// the scrolling credits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryFixture.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/visuals/TextEntity.h"
#include "game/story/CPauseScreen.h"
#include "game/story/CreditsScreen.h"
#include "game/story/HelpScreen.h"

using namespace KorbitFramework;
using Calls = std::vector<std::string>;

namespace {

// Records answers as "question:answer", messages as "message:true" or "message:false", and presses
// as "pressed name", all in one list so their order can be checked.
struct Listener : CQuestionListener, CButtonListener {
    void OnAnswer(const std::string& q, const std::string& a) override { calls.push_back(q + ":" + a); }
    void OnMessage(const std::string& m, bool flag) override { calls.push_back(m + (flag ? ":true" : ":false")); }
    void OnButtonPressed(const std::string& name) override { calls.push_back("pressed " + name); }
    Calls calls;
};

class OverlayScreensTest : public StoryFixture {
protected:
    Listener listener;
};

TEST_F(OverlayScreensTest, PauseHoldsTheMouseAndAnyKeyOrClickResumes) {
    // A button of the level below, under the middle of the screen.
    auto* below = new ButtonExEntity("LargeDecoratedButtonUp", "LargeDecoratedButtonOver", "LargeDecoratedButtonDown",
                                     "Below", &listener);
    // This button lies right under the middle of the pause screen, so a click there shows whether
    // the pause lets the mouse through.
    below->SetPosition(400, 400);
    Manager().Add(below);

    // Each round opens a new pause on layer 50000, which becomes the active screen. Either a key
    // or a click resumes it with only "SetPaused:false"; the button below is not pressed. After 40
    // frames the pause has faded and is removed.
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "click" : "key");
        listener.calls.clear();
        auto* pause = new CPauseScreen(&listener);
        pause->SetLayer(50000);
        Manager().Add(pause);
        pause->FadeIn();
        EXPECT_EQ(Manager().GetActiveScreen(), pause);
        EXPECT_EQ(pause->GetName(), "PauseScreen");
        Settle();
        EXPECT_TRUE(pause->IsActive());

        if (click) {
            Click(400, 400);
        } else {
            Key(ORBK_A);
        }
        EXPECT_EQ(listener.calls, Calls{"SetPaused:false"}) << "nothing below takes the mouse";
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
        Frames(40);
        EXPECT_EQ(Manager().FindByName("PauseScreen"), nullptr) << "faded out and gone";
    }
    // With the pause gone, the same click now reaches the button below.
    Click(400, 400);
    EXPECT_EQ(listener.calls, (Calls{"SetPaused:false", "pressed Below"}));
}

TEST_F(OverlayScreensTest, HelpShowsItsTextAndItsButtonClosesIt) {
    auto* help = new HelpScreen("Help", &listener);
    // The text is given as an alias and is shown through the loaded string table, so "HELP_TEXT"
    // appears as "Find the clues".
    help->SetText("HELP_TEXT");
    help->SetLayer(15001);
    Manager().Add(help);
    help->FadeIn();
    EXPECT_EQ(help->GetText()->GetText(), "Find the clues");
    EXPECT_EQ(help->GetOkButton()->GetCaption()->GetText(), "Ok");
    EXPECT_EQ(Manager().GetActiveScreen(), help);
    Settle();

    struct Case {
        const char* what;
        bool click;
    };
    for (const Case c : {Case{"button", true}, Case{"Enter", false}}) {
        SCOPED_TRACE(c.what);
        listener.calls.clear();
        // After the first round the help screen is only hidden, not killed, so the second round
        // fades it in and pushes it back before closing it again.
        if (Manager().GetActiveScreen() != help) {  // opened again, as its level does
            help->FadeIn();
            Manager().PushScreen(help);
            Settle();
        }
        if (c.click) {
            // The button hangs from the window (400, 280) at (-20, 150).
            Click(380, 430);
        } else {
            Key(ORBK_ENTER);
        }
        EXPECT_EQ(listener.calls, Calls{"SetPaused:false"});
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
        Frames(40);
        EXPECT_TRUE(help->IsHidden());
        EXPECT_FALSE(help->IsDead()) << "it stays with its owner";
    }
}

TEST_F(OverlayScreensTest, CreditsScrollUpAndStartAgainFromBelow) {
    auto* credits = new CreditsScreen("Credits", "data/Screens/Credits.xml");
    Manager().Add(credits);
    // The list starts 370 px down and scrolls up at 30 px a second.
    EXPECT_EQ(credits->GetScrollPosition(), 370);
    Frames(64);  // one second
    // Over 64 frames the drop is 30 × (1 − kDt), one frame's step short of a full second, because
    // one of the frames does not move the list.
    EXPECT_NEAR(credits->GetScrollPosition(), 370 - 30 * (1 - kDt), 1e-3);

    // Half a pixel above -1600: the next frame moves one normal step, and the frame after that
    // passes -1600. The list then restarts at 520, not at its first position of 370.
    credits->SetScrollPosition(-1599.5f);
    Frame();
    EXPECT_NEAR(credits->GetScrollPosition(), -1599.5f - 30 * kDt, 1e-3) << "-1600 itself is not passed yet";
    Frame();
    EXPECT_EQ(credits->GetScrollPosition(), 520);
}

TEST_F(OverlayScreensTest, CreditsDrawInTheirBandAndLeaveTheFontAsTheyFoundIt) {
    CTextFont* font = FindFont("Tasklist");
    font->SetScale(0.5f);
    font->SetColor(0xFF123456);
    auto* credits = new CreditsScreen("Credits", "data/Screens/Credits.xml");
    Manager().Add(credits);
    Settle();
    ClearDrawn();
    Frame();
    // Credits change the shared "Tasklist" font while drawing, but the scale and colour set
    // beforehand must be restored once the frame is drawn.
    EXPECT_EQ(font->GetScale(), 0.5f);
    EXPECT_EQ(font->GetColor(), 0xFF123456u);
    // The list is clipped to 600 x 225 about the window (400, 290) less 10 px, and lies over the window
    // (692 x 342), not under it.
    int clipped = 0;
    bool windowDrawn = false;
    for (const auto& batch : Drawn()) {
        // Quads come in groups of four vertices. The window is the quad 692 wide and 342 tall.
        // windowDrawn stays true once the window is seen, so a clipped batch drawn before it fails
        // the check.
        for (std::size_t v = 0; v + 3 < batch.vertices.size(); v += 4) {
            windowDrawn |= batch.vertices[v + 1].x - batch.vertices[v].x == 692 &&
                           batch.vertices[v + 2].y - batch.vertices[v].y == 342;
        }
        if (batch.clip.w == 600) {
            ++clipped;
            // The clip's x of 90 is 400 − 600 / 2 − 10.
            EXPECT_EQ(batch.clip.x, 90);
            EXPECT_EQ(batch.clip.y, 185);
            EXPECT_EQ(batch.clip.h, 225);
            EXPECT_TRUE(windowDrawn) << "the list is drawn before the window, which hides it";
        }
    }
    EXPECT_TRUE(windowDrawn);
    EXPECT_GT(clipped, 0);
}

TEST_F(OverlayScreensTest, CreditsCloseAtOnceOnAnyCommand) {
    struct Case {
        const char* what;
        int key;
        float x, y;  // a click when key is 0
    };
    const Case cases[] = {
        {"Escape", ORBK_ESCAPE, 0, 0},
        {"Enter", ORBK_ENTER, 0, 0},
        {"OK button", 0, 400, 458},
        {"close button", 0, 726, 139},
    };
    // A key is held for one frame and then released. A click is a move, a frame, a press, a frame
    // and a release. Every command kills the credits in that same frame with no fade, and within
    // two frames they are removed from the manager.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* credits = new CreditsScreen("Credits", "data/Screens/Credits.xml");
        Manager().Add(credits);
        Settle();
        if (c.key) {
            PressKey(c.key);
            Frame();
            ReleaseKey(c.key);
        } else {
            MoveMouse(c.x, c.y);
            Frame();
            MouseDown();
            Frame();
            MouseUp();
        }
        EXPECT_TRUE(credits->IsDead()) << "no fade";
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
        Frames(2);
        EXPECT_EQ(Manager().FindByName("Credits"), nullptr);
    }
}

}  // namespace
