// The engine object: reference count, states and their timing rules, start-up, the log and errors.
#include <cstdlib>
#include <filesystem>

#include "engine/EngineFixture.h"
#include "engine/backend/GraphicsDevice.h"
#include "support/FullDisk.h"

namespace orbtest {
namespace {

using System = EngineTest;

// orbCreate gives null for any version but ORB_VERSION, including 0, and those failed calls must
// add no reference. A matching call returns the fixture's own object with one more reference.
// Releasing that reference must still leave the same singleton instance alive.
TEST_F(System, WrongVersionGivesNullAndAddsNoReference) {
    EXPECT_EQ(orbCreate(ORB_VERSION + 1), nullptr);
    EXPECT_EQ(orbCreate(0), nullptr);
    ORB* second = orbCreate(ORB_VERSION);
    EXPECT_EQ(second, orb_);
    second->Release();
    EXPECT_EQ(ORB_Impl::Instance(), impl_) << "still one reference left";
}

// These are the values a fresh engine reports before any System_SetState call. String and handle
// states that were never set read as null.
TEST_F(System, DefaultsOfTheStates) {
    EXPECT_FALSE(orb_->System_GetState(ORB_WINDOWED));
    EXPECT_FALSE(orb_->System_GetState(ORB_ZBUFFER));
    EXPECT_TRUE(orb_->System_GetState(ORB_TEXTUREFILTER));
    EXPECT_TRUE(orb_->System_GetState(ORB_USESOUND));
    EXPECT_FALSE(orb_->System_GetState(ORB_DONTSUSPEND));
    EXPECT_TRUE(orb_->System_GetState(ORB_HIDEMOUSE));
    EXPECT_TRUE(orb_->System_GetState(ORB_SHOWSPLASH));
    EXPECT_FALSE(orb_->System_GetState(ORB_TEXTURECLAMP));
    EXPECT_EQ(orb_->System_GetState(ORB_SCREENWIDTH), 800);
    EXPECT_EQ(orb_->System_GetState(ORB_SCREENHEIGHT), 600);
    EXPECT_EQ(orb_->System_GetState(ORB_SCREENBPP), 32);
    EXPECT_EQ(orb_->System_GetState(ORB_SAMPLERATE), 44100);
    EXPECT_EQ(orb_->System_GetState(ORB_FXVOLUME), 100);
    EXPECT_EQ(orb_->System_GetState(ORB_FPS), 0);
    EXPECT_EQ(orb_->System_GetState(ORB_POWERSTATUS), ORBPWR_UNSUPPORTED);
    EXPECT_STREQ(orb_->System_GetState(ORB_TITLE), "ORB");
    EXPECT_EQ(orb_->System_GetState(ORB_INIFILE), nullptr);
    EXPECT_EQ(orb_->System_GetState(ORB_LOGFILE), nullptr);
    EXPECT_EQ(orb_->System_GetState(ORB_HWND), nullptr);
}

bool SomeCallback() {
    return true;
}

// Every function state is set to the same callback, but the getter returns it only for five of
// them. The restore state and both toggle states read as null even though they were set.
TEST_F(System, CallbackGetterAnswersOnlyForFrameRenderFocusAndExit) {
    const orbFuncState all[] = {ORB_FRAMEFUNC,      ORB_RENDERFUNC, ORB_FOCUSLOSTFUNC,   ORB_FOCUSGAINFUNC,
                                ORB_GFXRESTOREFUNC, ORB_EXITFUNC,   ORB_AFTERTOGGLEFUNC, ORB_BEFORETOGGLEFUNC};
    for (const orbFuncState id : all)
        orb_->System_SetState(id, &SomeCallback);
    for (const orbFuncState id : all) {
        const bool readable = id == ORB_FRAMEFUNC || id == ORB_RENDERFUNC || id == ORB_FOCUSLOSTFUNC ||
                              id == ORB_FOCUSGAINFUNC || id == ORB_EXITFUNC;
        EXPECT_EQ(orb_->System_GetState(id), readable ? &SomeCallback : nullptr) << "state " << id;
    }
}

// Width can change freely before the device exists. It is put back to 800 so the device is made at
// 800 x 600. After that, width, height and the z-buffer flag ignore new values.
TEST_F(System, SizeAndDepthStatesAreFixedOnceTheDeviceExists) {
    orb_->System_SetState(ORB_SCREENWIDTH, 1024);
    EXPECT_EQ(orb_->System_GetState(ORB_SCREENWIDTH), 1024);
    orb_->System_SetState(ORB_SCREENWIDTH, 800);
    Initiate();
    orb_->System_SetState(ORB_SCREENWIDTH, 640);
    orb_->System_SetState(ORB_SCREENHEIGHT, 480);
    orb_->System_SetState(ORB_ZBUFFER, true);
    EXPECT_EQ(orb_->System_GetState(ORB_SCREENWIDTH), 800);
    EXPECT_EQ(orb_->System_GetState(ORB_SCREENHEIGHT), 600);
    EXPECT_FALSE(orb_->System_GetState(ORB_ZBUFFER));
}

TEST_F(System, TitleIsCutAt255Characters) {
    orb_->System_SetState(ORB_TITLE, std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(orb_->System_GetState(ORB_TITLE)).size(), 255u);
}

TEST_F(System, LogStartsEmptyKeepsThePreviousRunsAsOldAndTakesOneLinePerCall) {
    WriteFile("app.log", "old contents\n");
    WriteFile("app.old.log", "older contents\n");
    // Naming the log file moves its current contents into app.old.log, replacing what that file
    // held, and starts app.log empty.
    orb_->System_SetState(ORB_LOGFILE, "app.log");
    EXPECT_EQ(ReadText(Path("app.log")), "");
    EXPECT_EQ(ReadText(Path("app.old.log")), "old contents\n");
    orb_->System_Log("first %d", 1);
    orb_->System_Log("second");
    // Each System_Log call formats its arguments printf-style and writes exactly one line, adding
    // the newline itself.
    EXPECT_EQ(ReadText(Path("app.log")), "first 1\nsecond\n");
    // The getter returns the full path under the test folder, not the name as it was given.
    EXPECT_STREQ(orb_->System_GetState(ORB_LOGFILE), Path("app.log").c_str());

    // A run that wrote nothing does not push out the log that is kept.
    orb_->System_SetState(ORB_LOGFILE, "app.log");
    // Trace: the first call moves the two lines into app.old.log and leaves app.log empty. This
    // second call finds app.log empty, so it leaves app.old.log as it is.
    orb_->System_SetState(ORB_LOGFILE, "app.log");
    EXPECT_EQ(ReadText(Path("app.old.log")), "first 1\nsecond\n");
}

TEST_F(System, OnAFullDiskTheLogKeepsThePreviousRunsAndEndsOnAWholeLine) {
    WriteFile("app.log", "the previous run\n");
    // EXPECT_EXIT runs the block in a child process, so the filled disk and the engine state stay
    // out of the parent. std::_Exit(0) ends the child without running destructors, and the parent
    // then reads what was written.
    EXPECT_EXIT(
        {
            orb_->System_SetState(ORB_LOGFILE, "app.log");
            FillTheDiskAt(32);
            orb_->System_Log("a line that fits");                  // 17 bytes
            orb_->System_Log("and one that does not fit at all");  // 17 more would pass 32
            orb_->System_Log("short");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadText(Path("app.old.log")), "the previous run\n");
    // The line that did not fit leaves no partial bytes, and logging goes on after it. The short
    // line's 6 bytes bring the total to 17 + 6 = 23, still under 32.
    EXPECT_EQ(ReadText(Path("app.log")), "a line that fits\nshort\n");
}

// The expected text has the first line converted and the second passed through unchanged, so any
// change to the conversion must keep both behaviours.
TEST_F(System, LogIsUtf8WhetherTheTextIsTheGamesOrTheDisks) {
    orb_->System_SetState(ORB_LOGFILE, "app.log");
    orb_->System_Log("Wanderlorn \x99 caf\xE9");            // the game's Windows-1252
    orb_->System_Log("data/Caf\xC3\xA9/\xEF\xBF\xBD.png");  // already UTF-8, kept byte for byte
    EXPECT_EQ(ReadText(Path("app.log")),
              "Wanderlorn \xE2\x84\xA2 caf\xC3\xA9\n"
              "data/Caf\xC3\xA9/\xEF\xBF\xBD.png\n");
}

TEST_F(System, LogFileThatCannotBeCreatedTurnsLoggingOff) {
    // A path whose folder does not exist leaves logging off. The state reads null again, later log
    // calls do nothing, and no folder is created for the path.
    orb_->System_SetState(ORB_LOGFILE, "no/such/folder/app.log");
    EXPECT_EQ(orb_->System_GetState(ORB_LOGFILE), nullptr);
    orb_->System_Log("nothing happens");
    EXPECT_FALSE(std::filesystem::exists(Path("no")));
}

TEST_F(System, StartUpLogsItsLinesInOrder) {
    orb_->System_SetState(ORB_LOGFILE, "app.log");
    orb_->System_SetState(ORB_TITLE, "Wanderlorn");
    Initiate();
    orb_->System_Shutdown();
    const std::string log = ReadText(Path("app.log"));
    const char* expected[] = {"ORB Started..\n", "ORB version: 1.80", "Date: ",       "Application: Wanderlorn",
                              "OS: Linux",       "Memory: ",          "Init done.\n", "\nFinishing..",
                              "The End."};
    // at moves to the start of each match, so each expected piece must appear at or after where
    // the previous one began. The pieces are fragments, so the date and memory figures between
    // them do not matter.
    std::size_t at = 0;
    for (const char* line : expected) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\nlog:\n" << log;
        at = found;
    }
}

TEST_F(System, AdapterIsKnownOnceTheDeviceRuns) {
    orb::backend::AdapterInfo info;
    // Before Initiate there is no device, so the adapter query fails.
    EXPECT_FALSE(impl_->GfxAdapter(info));
    Initiate();
    ASSERT_TRUE(impl_->GfxAdapter(info));
    EXPECT_EQ(info.renderer, "Headless recording");
    EXPECT_EQ(info.textureUnits, 2);
}

TEST_F(System, StartWithoutInitiateOrFrameFunctionFails) {
    // System_Start checks that Initiate was called before it checks for a frame function. Each
    // failure sets the error message and returns false.
    EXPECT_FALSE(orb_->System_Start());
    EXPECT_STREQ(orb_->System_GetErrorMessage(), "System_Start: System_Initiate wasn't called");
    Initiate();
    orb_->System_SetState(ORB_FRAMEFUNC, static_cast<orbCallback>(nullptr));
    EXPECT_FALSE(orb_->System_Start());
    EXPECT_STREQ(orb_->System_GetErrorMessage(), "System_Start: No frame function defined");
}

TEST_F(System, WindowThatCannotBeCreatedFailsStartUp) {
    platform_->FailOpenWindow(true);
    orb_->System_SetState(ORB_SHOWSPLASH, false);
    // With window creation forced to fail, System_Initiate returns false with that message and
    // leaves no window open.
    EXPECT_FALSE(orb_->System_Initiate());
    EXPECT_STREQ(orb_->System_GetErrorMessage(), "Can't create window");
    EXPECT_FALSE(platform_->WindowOpen());
}

TEST_F(System, LastReleaseShutsTheWindowDown) {
    Initiate();
    EXPECT_TRUE(platform_->WindowOpen());
    // A second orbCreate adds a reference. Releasing it keeps the count above zero, so the window
    // stays open.
    ORB* extra = orbCreate(ORB_VERSION);
    extra->Release();
    EXPECT_TRUE(platform_->WindowOpen());
    // The fixture's Release is the last one; the platform goes with the engine, so check the order
    // through the log instead.
    orb_->System_SetState(ORB_LOGFILE, "app.log");
    // This Release drops the last reference and shuts down, which writes the closing line into the
    // log set just above. orb_ is cleared so the fixture holds no pointer to the released engine.
    orb_->Release();
    orb_ = nullptr;
    EXPECT_NE(ReadText(Path("app.log")).find("The End."), std::string::npos);
}

TEST_F(System, LaunchAsksTheDesktop) {
    EXPECT_TRUE(orb_->System_Launch("https://example.org/wanderlorn"));
    // An empty target is refused and never reaches the platform, so only the first call is
    // recorded.
    EXPECT_FALSE(orb_->System_Launch(""));
    ASSERT_EQ(platform_->OpenedUrls().size(), 1u);
    EXPECT_EQ(platform_->OpenedUrls()[0], "https://example.org/wanderlorn");
}

TEST_F(System, SoundOperationsAnswerAsWithSoundOff) {
    // Each call answers as it does with sound off: loads give handle 0, numeric queries give -1,
    // and state queries give false.
    EXPECT_EQ(orb_->Effect_Load("data/Sound/click.ogg"), 0u);
    EXPECT_EQ(orb_->Music_Load("x.mod"), 0u);
    EXPECT_EQ(orb_->Stream_Load("x.ogg"), 0u);
    EXPECT_EQ(orb_->Effect_PlayEx(1, 50, 0, 1.0f, true), 0u);
    EXPECT_EQ(orb_->Music_GetAmplification(1), -1);
    EXPECT_EQ(orb_->Music_GetLength(1), -1);
    EXPECT_EQ(orb_->Music_GetChannelVolume(1, 0), -1);
    int order = 7, row = 7;
    EXPECT_FALSE(orb_->Music_GetPos(1, &order, &row));
    EXPECT_FALSE(orb_->Channel_IsPlaying(1));
    EXPECT_FALSE(orb_->Channel_IsSliding(1));
    EXPECT_EQ(orb_->Channel_GetLength(1), -1.0f);
    EXPECT_EQ(orb_->Channel_GetPos(1), -1.0f);
}

TEST_F(System, SnapshotNamesCountExistingShotsAndNeverOverwrite) {
    struct Case {
        std::vector<std::string> existing;
        std::string expected;
    };
    // Traces of the naming rule: the number starts from a count of the files matching shotNNN.bmp
    // and moves on when that name is taken. One shot005.bmp counts 1, giving shot001.bmp. One
    // shot001.bmp also counts 1, which is taken, so the result is shot002.bmp. shot0001.bmp and
    // shotabc.txt do not match, so the result is shot000.bmp.
    const Case cases[] = {
        {{}, "shot000.bmp"},
        {{"shot000.bmp", "shot001.bmp"}, "shot002.bmp"},
        {{"shot005.bmp"}, "shot001.bmp"},
        {{"shot001.bmp"}, "shot002.bmp"},  // counting gives 1, which is taken
        {{"shot0001.bmp", "shotabc.txt"}, "shot000.bmp"},
    };
    Initiate();
    for (const Case& c : cases) {
        // The folder is emptied before each case so that earlier snapshots do not change the
        // count.
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            std::filesystem::remove(entry);
        for (const std::string& name : c.existing)
            WriteFile(name, "keep");
        orb_->System_Snapshot();
        EXPECT_TRUE(std::filesystem::exists(Path(c.expected))) << c.expected;
        // Existing files must keep their contents, which shows the snapshot never wrote over one.
        for (const std::string& name : c.existing)
            EXPECT_EQ(ReadText(Path(name)), "keep") << name;
    }
}

}  // namespace
}  // namespace orbtest
