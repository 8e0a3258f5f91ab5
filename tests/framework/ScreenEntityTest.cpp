/*
 * Tests the screen entity's fades, window sound, shown callback, destruction after a fade,
 * key-to-command bindings and embedded timer. TestScreen records each command and each shown call,
 * and can report its own deletion through a flag. Show adds, pushes and admits a screen at a given
 * alpha with one frame. Each frame here runs at dt 1/64, so a fade step changes alpha by 1/32 and
 * a full fade takes 32 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/screens/CScreenEntity.h"

using namespace KorbitFramework;

namespace {

class TestScreen : public CScreenEntity {
public:
    // playWindowSound_ is set after the base constructor, which takes only the name.
    TestScreen(const std::string& name, bool windowSound, bool* deleted = nullptr)
        : CScreenEntity(name), deleted_(deleted) {
        playWindowSound_ = windowSound;
    }
    // Writing through the optional flag lets a test see when the manager actually deletes the
    // screen.
    ~TestScreen() override {
        if (deleted_) {
            *deleted_ = true;
        }
    }
    void OnCommand(const std::string& command) override { commands.push_back(command); }
    void OnShown() override { ++shown; }

    std::vector<std::string> commands;
    int shown = 0;

private:
    bool* deleted_;
};

class ScreenEntityTest : public FrameworkFixture {
protected:
    // Added, pushed and admitted, at the given alpha: the next Frame() updates it.
    TestScreen* Show(const std::string& name, float alpha, bool windowSound = false, bool* deleted = nullptr) {
        auto* s = new TestScreen(name, windowSound, deleted);
        Manager().Add(s);
        s->SetAlpha(alpha);
        Manager().PushScreen(s);
        Frame();
        return s;
    }
};

}  // namespace

TEST_F(ScreenEntityTest, FadeInTakesHalfASecondAndSoundsOnceAbove200) {
    for (bool windowSound : {true, false}) {
        // Sounds from the previous pass are cleared, so each pass starts with none.
        engine->sounds.clear();
        TestScreen* s = Show("menu", 0, windowSound);
        s->FadeIn();
        int soundFrame = 0;
        for (int frame = 1; frame <= 40; ++frame) {
            Frame();
            // dt = 1/64 adds exactly 1/32 of alpha per frame until it is full.
            EXPECT_EQ(s->GetAlpha(), std::min(frame / 32.0f, 1.0f)) << frame;
            if (!engine->sounds.empty() && soundFrame == 0) {
                soundFrame = frame;
            }
            // OnShown fires once, on frame 32, when alpha first reaches 1.
            EXPECT_EQ(s->shown, frame >= 32 ? 1 : 0) << frame;
        }
        // 25/32 is still below 200/255; 26/32 is the first value above it.
        if (windowSound) {
            EXPECT_EQ(engine->sounds, std::vector<std::string>{"OnWindow"});
            EXPECT_EQ(soundFrame, 26);
        } else {
            EXPECT_TRUE(engine->sounds.empty());
        }
        EXPECT_FALSE(s->IsFadingIn());
        s->Kill();
        Frame();
    }
}

TEST_F(ScreenEntityTest, FadeOutAndDestroyHidesLogsAndKills) {
    bool deleted = false;
    TestScreen* s = Show("Options", 1, false, &deleted);
    s->FadeOutAndDestroy();
    // Taking it off the screen stack leaves no active screen, yet it keeps fading and stays in the
    // render list.
    Manager().RemoveScreen(s);
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
    for (int frame = 1; frame < 32; ++frame) {
        Frame();
        EXPECT_EQ(s->GetAlpha(), 1 - frame / 32.0f);
        EXPECT_TRUE(s->IsInRenderList());
    }
    EXPECT_TRUE(logRows.empty());
    Frame();  // alpha reaches 0: hidden, logged, killed
    EXPECT_EQ(s->GetAlpha(), 0);
    EXPECT_FALSE(s->IsInRenderList());
    EXPECT_TRUE(s->IsDead());
    ASSERT_EQ(logRows.size(), 1u);
    EXPECT_EQ(logRows[0].level, LogLevel::Info);
    EXPECT_EQ(logRows[0].text, "OptionsScreen entity destroy");
    // Killing only marks the screen; it is deleted on the following frame.
    EXPECT_FALSE(deleted);
    Frame();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(logRows.size(), 1u);
}

TEST_F(ScreenEntityTest, FadeInCancelsAFadeOutAndSoundsAgain) {
    TestScreen* s = Show("pause", 1, true);
    // Thirty-one fade-out frames leave 1/32 of alpha.
    s->FadeOut();
    Frames(31);
    EXPECT_FLOAT_EQ(s->GetAlpha(), 1 / 32.0f);
    // Fading in from 1/32 then adds 1/32 per frame: two frames give 3/32, and thirty more reach
    // full alpha. The fade crosses 200/255 once on the way, hence the single window sound.
    s->FadeIn();
    Frames(2);
    EXPECT_FLOAT_EQ(s->GetAlpha(), 3 / 32.0f);
    EXPECT_FALSE(s->IsFadingOut());
    Frames(30);
    EXPECT_EQ(s->GetAlpha(), 1);
    EXPECT_EQ(engine->sounds, std::vector<std::string>{"OnWindow"});
    EXPECT_EQ(s->shown, 1);

    // A plain fade-out hides the screen but keeps it alive.
    s->FadeOut();
    Frames(32);
    EXPECT_TRUE(s->IsHidden());
    EXPECT_FALSE(s->IsDead());
    EXPECT_TRUE(logRows.empty());
}

TEST_F(ScreenEntityTest, KeyBindingsNeedFocusAndTheLowestKeyWins) {
    TestScreen* below = Show("below", 1);
    below->BindKey(ORBK_ENTER, "YES");
    TestScreen* top = Show("top", 1);
    top->BindKey(ORBK_ESCAPE, "NO");
    top->BindKey(ORBK_ENTER, "YES");
    top->BindKey(ORBK_ENTER, "AGAIN");  // a bound key keeps its first command

    PressKey(ORBK_ESCAPE);
    // Both keys go down in the same frame, but only one command results.
    PressKey(ORBK_ENTER);
    Frame();
    EXPECT_EQ(top->commands, std::vector<std::string>{"YES"});
    EXPECT_TRUE(below->commands.empty());  // no focus

    ReleaseKey(ORBK_ESCAPE);
    ReleaseKey(ORBK_ENTER);
    Frame();  // keys held or released: only a key going down counts
    PressKey(ORBK_ESCAPE);
    Frame();
    EXPECT_EQ(top->commands, (std::vector<std::string>{"YES", "NO"}));

    // Taking the top screen off the stack passes focus to the one below.
    Manager().RemoveScreen(top);
    PressKey(ORBK_ENTER);
    Frame();
    EXPECT_EQ(below->commands, std::vector<std::string>{"YES"});
    EXPECT_EQ(top->commands.size(), 2u);
}

TEST_F(ScreenEntityTest, EmbeddedTimerRunsWithTheScreen) {
    TestScreen* s = Show("level", 1);
    int runs = 0;
    s->GetTimer().Schedule(0, [&runs] { ++runs; });
    // A paused screen does not run its timer, even for a task due at 0.
    s->Pause();
    Frame();
    EXPECT_EQ(runs, 0);
    s->Resume();
    Frame();
    EXPECT_EQ(runs, 1);
}
