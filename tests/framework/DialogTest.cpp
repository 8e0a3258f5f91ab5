/*
 * Exercises Dialog and OKScreen. Each test writes a layout into the test content and opens it
 * through Open, then drives it with simulated clicks, key presses and frames. It checks the
 * answers recorded by rec, the sounds the engine played, the screen stack and what was drawn. Open
 * leaves the dialog fully faded in with the sound list cleared, so checks see only the effects of
 * each test's own actions. SharedState's dimmerShown flag is shared by all open dialogs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestContent.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/core/SharedState.h"
#include "framework/layout/Dialog.h"
#include "framework/layout/OKScreen.h"
#include "framework/visuals/CSpriteEntity.h"

using namespace KorbitFramework;
using Calls = std::vector<std::string>;

namespace {

// The window's centre is at (400, 300); the yes button at (350, 340), the other at (450, 340).
std::string DialogXml(const std::string& rootExtra, const std::string& cancelMessage = "NO") {
    // rootExtra is spliced into the root tag's attributes. cancelMessage becomes the cancel
    // button's name, and "CLOSE" turns its answer into close. Button offsets are relative to the
    // window: 400 - 50 = 350 and 300 + 40 = 340.
    return "<Dialog text_offset_x=\"100\" text_offset_y=\"60\" text_width=\"200\" text_height=\"40\" " + rootExtra +
           ">\n"
           "  <window x=\"400\" y=\"300\" z=\"-1\" texture=\"Window\"/>\n"
           "  <button_ok message=\"YES\" sprite_up=\"BtnUp\" sprite_over=\"BtnOver\" sprite_down=\"BtnDown\" "
           "x=\"-50\" y=\"40\" z=\"2\"/>\n"
           "  <button_cancel message=\"" +
           cancelMessage +
           "\" sprite_up=\"BtnUp\" sprite_over=\"BtnOver\" sprite_down=\"BtnDown\" x=\"50\" y=\"40\" z=\"2\"/>\n"
           "</Dialog>\n";
}

class DialogTest : public ContentFixture {
protected:
    // Built, added as the exit question is, and faded in completely.
    template <class T = Dialog>
    T* Open(const std::string& name, const std::string& xml) {
        content.WriteFile(name + ".xml", xml);
        auto* dialog = new T(name, content.Path(name + ".xml"), &rec);
        dialog->SetText("Q_QUIT");
        dialog->SetLayer(102400);
        dialog->SetDepth(500000);
        Manager().Add(dialog);
        // Thirty-three frames finish the fade-in, which the layout test sees as an alpha of 1.
        // Their sounds are then dropped, so each case compares only its own.
        Frames(33);
        engine->sounds.clear();
        return dialog;
    }

    // The key goes down on one frame and up on the next, so an update sees each change separately.
    void Key(int vk) {
        PressKey(vk);
        Frame();
        ReleaseKey(vk);
        Frame();
    }
};

}  // namespace

TEST_F(DialogTest, AnswersEachWayThroughButtonsAndKeys) {
    struct Case {
        const char* what;
        std::string rootExtra, cancelMessage;
        std::function<void()> act;
        const char* answer;
        Calls sounds;
    };
    auto clickYes = [this] { Click(350, 340); };
    auto clickCancel = [this] { Click(450, 340); };
    auto enter = [this] { Key(ORBK_ENTER); };
    auto escape = [this] { Key(ORBK_ESCAPE); };
    // A click first moves the mouse onto the button, which plays the hover sound before the press.
    // A key plays only the press.
    const Calls clickSounds{"MouseOver", "OnButtonPress"}, keySounds{"OnButtonPress"};
    const Case cases[] = {
        {"yes button", "", "NO", clickYes, "true", clickSounds},
        {"no button", "", "NO", clickCancel, "false", clickSounds},
        {"close button", "", "CLOSE", clickCancel, "close", clickSounds},
        {"Enter", "", "NO", enter, "true", keySounds},
        {"Escape", "", "NO", escape, "false", keySounds},
        {"Escape, CloseOnEscape", "CloseOnEscape=\"true\"", "NO", escape, "close", keySounds},
        {"Escape, CloseOnEscape 1", "CloseOnEscape=\"1\"", "NO", escape, "close", keySounds},
        {"Escape, CloseOnEscape false", "CloseOnEscape=\"false\"", "NO", escape, "false", keySounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MoveMouse(0, 0);
        Dialog* dialog = Open("Q_EXIT", DialogXml(c.rootExtra, c.cancelMessage));
        EXPECT_EQ(Manager().GetActiveScreen(), dialog);
        c.act();
        EXPECT_EQ(rec.Take(), Calls{std::string("answer:Q_EXIT=") + c.answer});
        EXPECT_EQ(engine->sounds, c.sounds);
        // Closed at once, faded out over half a second, then gone.
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
        EXPECT_TRUE(dialog->IsFadingOut());
        // Forty frames outlast the fade-out. After that the dialog can no longer be found by name
        // and the dimmer flag is cleared.
        Frames(40);
        EXPECT_EQ(Manager().FindByName("Q_EXIT"), nullptr);
        EXPECT_FALSE(SharedState::Instance().dimmerShown);
        // Nothing answers twice, whatever the player keeps pressing.
        Key(ORBK_ENTER);
        Click(350, 340);
        EXPECT_TRUE(rec.Take().empty());
    }
}

// An unknown command closes the dialog without answering, but plays the press sound. The YES that
// follows reaches a dialog that is already closing, so it neither answers nor plays a second
// sound.
TEST_F(DialogTest, AnyCommandClosesButOnlyKnownOnesAnswerAndOnlyOnce) {
    Dialog* dialog = Open("Q_DELETE", DialogXml(""));
    dialog->OnCommand("HELP");
    dialog->OnCommand("YES");
    EXPECT_TRUE(rec.Take().empty());
    EXPECT_EQ(engine->sounds, Calls{"OnButtonPress"});
    EXPECT_TRUE(dialog->IsFadingOut());
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
}

TEST_F(DialogTest, BuildsItsWindowButtonsAndDimmerFromTheLayout) {
    Dialog* dialog = Open("Q_EXIT", DialogXml("scale=\"0.5\" text_scale=\"2\""));
    CWindowEntity* window = dialog->GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), dialog);
    EXPECT_EQ(window->GetSprite(), "Window");
    EXPECT_EQ(window->GetDepth(), -1);
    ASSERT_NE(dialog->GetOkButton(), nullptr);
    ASSERT_NE(dialog->GetCancelButton(), nullptr);
    EXPECT_EQ(dialog->GetOkButton()->GetParent(), window);
    EXPECT_EQ(dialog->GetCancelButton()->GetName(), "NO");
    EXPECT_EQ(dialog->GetScaleX(), 0.5f);
    EXPECT_EQ(dialog->GetAlpha(), 1);

    CSpriteEntity* dimmer = dialog->GetDimmer();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_TRUE(SharedState::Instance().dimmerShown);
    EXPECT_EQ(dimmer->GetParent(), dialog);
    // The dimmer is a textureless sprite behind the window (depth -10 against -1), moved to x -100
    // and stretched 1000 by 600 in translucent black.
    EXPECT_EQ(dimmer->GetDepth(), -10);
    EXPECT_EQ(dimmer->GetX(), -100);
    EXPECT_EQ(dimmer->GetScaleX(), 1000);
    EXPECT_EQ(dimmer->GetScaleY(), 600);
    EXPECT_EQ(dimmer->GetColour(), 0x99000000u);
    ASSERT_NE(dimmer->GetSprite(), nullptr);
    EXPECT_EQ(dimmer->GetSprite()->GetTexture(), 0u);

    // Drawn by depth: dimmer, window, question text (font "Dialog", scaled by text_scale, centred at
    // the top of the box left of and above the window's centre by the offsets), buttons.
    ClearDrawn();
    Frame();
    std::vector<orbVertex> corners;
    // Each quad is four vertices, so every fourth vertex is one quad's first corner, in drawing
    // order.
    for (const auto& batch : Drawn()) {
        for (std::size_t i = 0; i < batch.vertices.size(); i += 4) {
            corners.push_back(batch.vertices[i]);
        }
    }
    ASSERT_EQ(corners.size(), 1u + 1 + 5 + 2);  // "Quit?" has five glyphs
    EXPECT_EQ(corners[0].x, -100);
    EXPECT_EQ(corners[0].col, 0x99000000u);
    // Worked numbers: the window's corner is 400 - 120 * 0.5 = 340. The text starts at the box's
    // left edge, 400 - 100 = 300, plus (200 - 5 * 12) / 2 = 70 for five glyphs 12 wide, and at y
    // 300 - 60 = 240. The yes button's corner is 350 - 16 * 0.5 = 342.
    EXPECT_EQ(corners[1].x, 400 - 120 * 0.5f);
    EXPECT_EQ(corners[2].x, 300 + (200 - 5 * 12) / 2);
    EXPECT_EQ(corners[2].y, 240);
    EXPECT_EQ(corners[2].col, 0xFFFFFFFFu);
    EXPECT_EQ(corners[7].x, 350 - 16 * 0.5f);
}

// The first dialog set dimmerShown, so the second builds no dimmer. The first window stays paused
// until the second has faded out, and the flag stays set until the first closes too.
TEST_F(DialogTest, ASecondDialogAddsNoDimmerAndPausesTheFirst) {
    Dialog* first = Open("Q_FIRST", DialogXml(""));
    Dialog* second = Open("Q_SECOND", DialogXml(""));
    EXPECT_NE(first->GetDimmer(), nullptr);
    EXPECT_EQ(second->GetDimmer(), nullptr);
    EXPECT_TRUE(first->GetWindow()->IsPaused());

    // The second is on top: Enter and the shared button position answer it only.
    Key(ORBK_ENTER);
    EXPECT_EQ(rec.Take(), Calls{"answer:Q_SECOND=true"});
    Frames(40);
    EXPECT_FALSE(first->GetWindow()->IsPaused());
    EXPECT_TRUE(SharedState::Instance().dimmerShown);
    Click(450, 340);
    EXPECT_EQ(rec.Take(), Calls{"answer:Q_FIRST=false"});
    Frames(40);
    EXPECT_FALSE(SharedState::Instance().dimmerShown);
}

// A button listed before the window is not parented to it, so its own x and y are absolute. Moving
// the window leaves it at 350, and clicking it still answers.
TEST_F(DialogTest, AButtonBeforeTheWindowStaysWithTheDialogButNotTheWindow) {
    Dialog* dialog = Open("Q_EXIT",
                          "<Dialog>\n"
                          "  <button_ok message=\"YES\" sprite_up=\"BtnUp\" x=\"350\" y=\"340\"/>\n"
                          "  <window x=\"400\" y=\"300\" texture=\"Window\"/>\n"
                          "</Dialog>\n");
    ButtonExEntity* ok = dialog->GetOkButton();
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(ok->GetParent(), dialog->GetWindow());
    dialog->GetWindow()->SetPosition(100, 100);
    EXPECT_EQ(ok->GetAbsX(), 350);
    Click(350, 340);
    EXPECT_EQ(rec.Take(), Calls{"answer:Q_EXIT=true"});
    Frames(40);
    EXPECT_TRUE(Manager().GetEntities().empty());
}

// The unclosed root tag fails to load, which logs one row and leaves no window. Enter then does
// nothing, but Escape still answers close.
TEST_F(DialogTest, WithoutItsLayoutEscapeStillClosesIt) {
    logRows.clear();
    Dialog* dialog = Open("Q_EXIT", "<Dialog>");
    EXPECT_EQ(dialog->GetWindow(), nullptr);
    EXPECT_EQ(logRows.size(), 1u);
    Key(ORBK_ENTER);
    EXPECT_EQ(Manager().GetActiveScreen(), dialog);
    Key(ORBK_ESCAPE);
    EXPECT_EQ(rec.Take(), Calls{"answer:Q_EXIT=close"});
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
}

TEST_F(DialogTest, OKScreenSendsItsNameAsAMessage) {
    for (bool click : {true, false}) {
        SCOPED_TRACE(click ? "click" : "Enter");
        // An OKScreen reports through OnMessage with its own name and 1, whether a button is
        // clicked or Enter is pressed.
        Open<OKScreen>("CANTCREATE", DialogXml(""));
        if (click) {
            Click(450, 340);  // any of its buttons
        } else {
            Key(ORBK_ENTER);
        }
        EXPECT_EQ(rec.Take(), Calls{"message:CANTCREATE=1"});
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
        Frames(40);
    }
}
