// Scripted input: parsing (good and bad lines) and what a script does to the frames it runs in.
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/ScriptPlayer.h"

namespace orbtest {
namespace {

// Uses each command form once, along with a comment, a blank line, a CRLF line, a key name with a
// space, escaped quotes and backslashes in text, and UTF-8 bytes.
TEST(ScriptParse, AcceptsEveryCommand) {
    std::string error;
    const auto player = orb::ScriptPlayer::Parse(
        "# a comment\n"
        "\n"
        "wait 3\n"
        "move 10 20.5\n"
        "down left 1 2\r\n"
        "up right 799 599\n"
        "click 400 300\n"
        "key Left Arrow\n"
        "key escape\n"
        "text \"He said \\\"hi\\\" \\\\ caf\xC3\xA9\"\n"
        "snapshot out/shot.PNG\n"
        "quit\n",
        "good.txt", error);
    // A null player means parsing failed, and error then holds the reason.
    EXPECT_NE(player, nullptr) << error;
}

TEST(ScriptParse, BadLinesAreNamedWithTheirNumber) {
    struct Case {
        const char* line;
        const char* why;
    };
    const Case cases[] = {
        {"jump 1 2", "unknown command"},
        {"wait", "expected: wait FRAMES"},
        {"wait -1", "expected: wait FRAMES"},
        {"wait 2 frames", "expected: wait FRAMES"},
        {"move 10", "expected: move X Y"},
        {"move 10 y", "expected: move X Y"},
        {"move inf 0", "expected: move X Y"},  // the pointer stays on a screen
        {"click 1 -infinity", "expected: click X Y"},
        {"click 1 2 3", "expected: click X Y"},
        {"down middle 1 2", "expected: down|up left|right X Y"},
        {"up left 1", "expected: down|up left|right X Y"},
        {"key Hyperspace", "unknown key name"},
        {"key", "unknown key name"},
        {"text unquoted", "expected: text \"...\""},
        {"text \"open", "expected: text \"...\""},
        {"snapshot shot.bmp", "expected: snapshot FILE.png"},
        {"snapshot", "expected: snapshot FILE.png"},
        {"quit now", "expected: quit"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto player =
            orb::ScriptPlayer::Parse(std::string("wait 1\n# fine\n") + c.line + "\nquit\n", "s.txt", error);
        EXPECT_EQ(player, nullptr) << c.line;
        EXPECT_EQ(error, std::string("s.txt line 3: ") + c.why + ": " + c.line);
    }
}

// The clock is faked and the frame step fixed before any script runs, so every run sees the same
// sequence of frames.
class Script : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform_->UseFakeClock(1000, 0);
        Initiate();
        impl_->SetFixedDelta(0.01f);
    }
};

TEST_F(Script, DrivesInputFrameByFrame) {
    WriteFile("run.txt",
              "move 10 20\n"
              "wait 2\n"
              "click 100 200\n"
              "key Escape\n"
              "text \"h\xC3\xA9\"\n"
              "quit\n");
    ASSERT_TRUE(impl_->LoadScript(Path("run.txt").c_str()));
    struct Frame {
        float x, y;
        bool lDown, lUp, escDown, escUp;
        int key, chr;
    };
    std::vector<Frame> frames;
    // Each frame samples the mouse position, the left-button and Escape edges, and the key and
    // character queues. Returning false keeps the run going until the script's quit.
    RunFrames(20, [&](int) {
        Frame f{};
        orb_->Input_GetMousePos(&f.x, &f.y);
        f.lDown = orb_->Input_KeyDown(ORBK_LBUTTON);
        f.lUp = orb_->Input_KeyUp(ORBK_LBUTTON);
        f.escDown = orb_->Input_KeyDown(ORBK_ESCAPE);
        f.escUp = orb_->Input_KeyUp(ORBK_ESCAPE);
        f.key = orb_->Input_GetKey();
        f.chr = orb_->Input_GetChar();
        frames.push_back(f);
        return false;
    });
    // Frames: 0-1 wait (moved), 2 click down, 3 click up + Escape down, 4 Escape up + 'h', 5 'é', 6 quit.
    ASSERT_EQ(frames.size(), 7u) << "the quit ends the run after its frame";
    EXPECT_FLOAT_EQ(frames[0].x, 10);
    EXPECT_FLOAT_EQ(frames[0].y, 20);
    EXPECT_FALSE(frames[1].lDown);
    EXPECT_TRUE(frames[2].lDown);
    EXPECT_FALSE(frames[2].lUp);
    EXPECT_FLOAT_EQ(frames[2].x, 100);
    EXPECT_FLOAT_EQ(frames[2].y, 200);
    EXPECT_TRUE(frames[3].lUp);
    EXPECT_TRUE(frames[3].escDown);
    EXPECT_EQ(frames[3].key, ORBK_ESCAPE);
    // Escape also arrives as character 27.
    EXPECT_EQ(frames[3].chr, 27);
    EXPECT_TRUE(frames[4].escUp);
    EXPECT_EQ(frames[4].chr, 'h');
    // The two UTF-8 bytes of é arrive as a single character 0xE9, one frame after 'h'.
    EXPECT_EQ(frames[5].chr, 0xE9);
}

// The script's quit consults the exit hook once. A false return vetoes the quit, so all 4
// requested frames still run.
TEST_F(Script, QuitRespectsTheExitFunction) {
    WriteFile("quit.txt", "quit\n");
    ASSERT_TRUE(impl_->LoadScript(Path("quit.txt").c_str()));
    int asked = 0;
    hooks_.exit = [&] {
        ++asked;
        return false;
    };
    int frames = 0;
    RunFrames(4, [&](int) {
        ++frames;
        return false;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(frames, 4) << "vetoed: the game keeps running";
}

// A parse error is reported as "Script: " followed by the path and the parser's message. It
// appears both as the error message and in the log file. A missing script file also fails.
TEST_F(Script, BadScriptIsDroppedWithAClearMessage) {
    orb_->System_SetState(ORB_LOGFILE, "app.log");
    WriteFile("bad.txt", "move 1 2\nclick here\n");
    EXPECT_FALSE(impl_->LoadScript(Path("bad.txt").c_str()));
    const std::string expected = "Script: " + Path("bad.txt") + " line 2: expected: click X Y: click here";
    EXPECT_EQ(orb_->System_GetErrorMessage(), expected);
    EXPECT_NE(ReadText(Path("app.log")).find(expected), std::string::npos);
    EXPECT_FALSE(impl_->LoadScript(Path("none.txt").c_str()));

    // Nothing of the bad script runs.
    float x = -1, y = -1;
    RunFrames(2, [&](int) {
        orb_->Input_GetMousePos(&x, &y);
        return false;
    });
    // The mouse stays at 0, 0, so the move 1 2 before the bad line was never played.
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
}

}  // namespace
}  // namespace orbtest
