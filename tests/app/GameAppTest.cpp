// The game's application object on the headless engine: start-up and shutdown with their log lines,
// the settings it reads and writes, the closing rules, the exit answer, the pause overlay and the cursor.
#include "app/GameApp.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameLog.h"
#include "content/CAudioManager.h"
#include "content/CStringManager.h"
#include "content/ContentNames.h"
#include "content/FilePaths.h"
#include "content/orbResourceManager.h"
#include "engine/EngineControl.h"
#include "engine/GfxState.h"
#include "engine/backend/headless/HeadlessDevice.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/entities/CCountBase.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "framework/screens/CScreenEntity.h"
#include "game/GameManager.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;
using orb::backend::EventType;
using orb::backend::HeadlessDevice;
using orb::backend::HeadlessPlatform;
using Lines = std::vector<std::string>;

namespace {

// Writes a w by h picture of opaque white pixels, every byte 255 and four bytes per pixel, after
// making the folders on its path; a row is w * 4 bytes, so a 4 by 4 picture holds 64 bytes.
void WritePng(const std::string& path, int w, int h) {
    files::CreateFolders(path);
    const std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
}

// An audio device that opens (or not) and notes when the game pauses and resumes it.
class FakeAudioDevice final : public orb::backend::IAudioDevice {
public:
    FakeAudioDevice(bool opens, Lines& calls) : opens_(opens), calls_(calls) {}
    bool Open() override { return opens_; }
    // Effects and streams share one counter: the first load of either kind gets handle 1, the next
    // gets 2.
    Handle LoadEffect(const std::vector<std::uint8_t>&) override { return ++next_; }
    Handle OpenStream(std::vector<std::uint8_t>) override { return ++next_; }
    void Free(Handle) override {}
    void Play(Handle) override {}
    void Stop(Handle) override {}
    bool IsPlaying(Handle) override { return false; }
    void SetRepeat(Handle, bool) override {}
    void SetVolume(Handle, float) override {}
    float GetVolume(Handle) override { return 0; }
    void Service(float) override {}
    // Only pause and resume are recorded, in call order; these are the calls the focus test
    // compares.
    void SetPaused(bool paused) override { calls_.push_back(paused ? "pause" : "resume"); }

private:
    // What Open reports; false makes the start go on without audio, which the failures test
    // checks.
    bool opens_;
    // Held by reference, so the list must outlive the device; the fixture's audioCalls does,
    // because app is declared after it and is destroyed first.
    Lines& calls_;
    Handle next_ = 0;
};

// The game on a fake audio device, with an exit question that is "shown" at once.
class TestApp : public GameApp {
public:
    TestApp(const LaunchOptions& options, bool audioOpens, Lines& audioCalls)
        : GameApp(options), audioOpens_(audioOpens), audioCalls_(audioCalls) {}
    // Each call hands the game a new fake device built from the test's choice of whether it opens.
    std::unique_ptr<orb::backend::IAudioDevice> CreateAudioDevice() override {
        return std::make_unique<FakeAudioDevice>(audioOpens_, audioCalls_);
    }
    // Reports the exit question as shown without building any dialog, so the tests can answer it
    // through OnAnswer alone.
    bool CreateExitDialog() override { return true; }

private:
    bool audioOpens_;
    Lines& audioCalls_;
};

// A counted object outside the entity manager: what the shutdown's leak count is for.
struct Leak : CCountBase {};

class GameAppTest : public ::testing::Test {
protected:
    // Builds a minimal game folder: a settings file, a resource script with the cursor texture and
    // sprite in group 1, two string tables and the fonts. contentRoot_ keeps the global content
    // root as it was, so the destructor can put it back after a start changes it.
    GameAppTest() : contentRoot_(files::ContentRoot()) {
        WriteText(game.Path("app.ini"), "[SYSTEM]\nWindowed=1\n");
        WriteText(game.Path("data/Resource/main.res"),
                  "Texture \"Cursor\" { filename = \"data/Texture/Cursor.png\" resgroup = 1 }\n"
                  "Sprite \"Cursor\" { texture = \"Cursor\" rect = 0,0,4,4 hotspot = 1,1 resgroup = 1 }\n");
        WritePng(game.Path("data/Texture/Cursor.png"), 4, 4);
        WriteText(game.Path("data/Text/English.txt"),
                  "[ORBSTRINGTABLE]\nPAUSE = \"Paused\"\nPAUSE_CONTINUE = \"Click to go on\"\n");
        WriteText(game.Path("data/Text/German.txt"), "[ORBSTRINGTABLE]\nPAUSE = \"Pause\"\n");
        WritePng(game.Path("data/Font/glyphs.png"), 8, 8);
        WriteText(game.Path("data/Font/default.fnt"),
                  "[ORBFONT]\nBitmap = glyphs.png\nChar = \"P\", 0, 0, 4, 4, 0, 0\nChar = \"a\", 4, 0, 4, 4, 0, 0\n");
        WritePng(game.Path("data/Font/lines.png"), 8, 8);
        WriteText(game.Path("data/Font/Tasklist.fnt"),
                  "[ORBFONT]\nBitmap = lines.png\nChar = \"C\", 0, 0, 4, 4, 0, 0\n");
        // Baked as the game's fonts drawn at tracking -8 are: 8 px of advance added to every letter.
        WriteText(game.Path("data/Font/main.fnt"), "[ORBFONT]\nBitmap = glyphs.png\nChar = \"A\", 0, 0, 4, 4, 0, 8\n");
        // Every other registered font: one letter will do.
        for (const ContentNames::FontName& font : ContentNames::kFonts) {
            // The registered file name is made into a path under the game folder; the exists check
            // keeps main.fnt, written above with its 8 px advance, from being replaced by the
            // plain one-letter font.
            const std::string path = game.Path(files::ToSlashes(std::string(font.file)));
            if (!std::filesystem::exists(path)) {
                WriteText(path, "[ORBFONT]\nBitmap = glyphs.png\nChar = \"A\", 0, 0, 4, 4, 0, 0\n");
            }
        }
        // The game reads its data from the game folder and writes everything else into storage;
        // both are fresh temporary folders for each test.
        options.storageFolder = storage.Path();
        options.contentFolder = game.Path();
    }
    // Undoes the process-wide state a run leaves behind. The app goes first so its shutdown rows
    // still reach the game log file; then the log file is cleared, the start-up flag set back, the
    // content root restored and the game manager's flags reset, so the next test starts as if the
    // process were new.
    ~GameAppTest() override {
        app.reset();
        GameLog().SetFile({});
        startupPhase = true;
        files::SetContentRoot(contentRoot_);
        GameManager::Instance().quit = false;
        GameManager::Instance().saveFailed = false;
    }

    // Starts the game on a fresh headless platform; Init's result is returned.
    bool Start(bool audioOpens = true) {
        // The raw pointer is taken before ownership moves to the engine through SetNextPlatform;
        // it is only usable while that engine lives, so tests read it before resetting app.
        auto headless = std::make_unique<HeadlessPlatform>();
        platform = headless.get();
        platform->SetExecutableFolder(game.Path());
        orb::backend::SetNextPlatform(std::move(headless));
        // The new app is built before any earlier one is released, so callers reset app before
        // starting again; each test here does.
        app = std::make_unique<TestApp>(options, audioOpens, audioCalls);
        return app->Init();
    }
    // The headless device records every draw as a batch; the reference cast throws std::bad_cast
    // if the engine runs another device.
    HeadlessDevice& Device() { return dynamic_cast<HeadlessDevice&>(*EngineControl::GraphicsDevice()); }

    // One pass of the frame loop: the frame and render functions, then the loop ends.
    void RunOneFrame() {
        // A fixed step of 0.01 s gives every frame the same time, so runs repeat exactly.
        EngineControl::SetFixedDelta(0.01f);
        int polls = 0;
        // The first empty poll lets the frame and render functions run once; the second pushes a
        // default event, so Run returns after exactly one frame.
        platform->OnEmptyPoll([&] {
            if (++polls == 2) {
                platform->Push(orb::backend::PlatformEvent{});  // the platform goes away
            }
        });
        app->Run();
        // The handler captures polls, a local of this call, so it is removed before the call
        // returns.
        platform->OnEmptyPoll(nullptr);
    }

    // Any key moves on from a logo: after the first frame (the publisher's logo joins the entities), two
    // keys pass both logos and open the loading screen, which ends the start-up phase and shows the
    // game's cursor.
    void PassTheLogos() {
        // One frame is needed before any key, since the logo joins the entities only in the first
        // frame.
        RunOneFrame();
        for (int i = 0; i < 2; ++i) {
            // Each key gets its own frame, so each of the two logos sees one key.
            platform->PushKey(ORBK_SPACE, true);
            RunOneFrame();
        }
    }

    // The engine log's step lines ("----HINT: ", "-WARNING: ", "ERORR: ").
    Lines StepLines() const {
        // The whole engine log is read on each call, so lines of earlier runs in the same storage
        // folder count too; tests that need only one run's lines delete app.log first.
        Lines lines;
        std::istringstream log(ReadText(storage.Path("app.log")));
        for (std::string line; std::getline(log, line);) {
            if (line.starts_with("----HINT: ") || line.starts_with("-WARNING: ") || line.starts_with("ERORR: ")) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    // The game log's rows as "Level: text".
    Lines Rows() const {
        Lines rows;
        const std::string page = ReadText(storage.Path("Log.html"));
        // Matches the HTML the game log writes for each row: group 1 is the level and group 2 the
        // text up to the first tab. Being static, the pattern is built once for the process.
        static const std::regex row(R"(>(Info|Debug|Warning|Error):</FONT>\n\t\t</STRONG></FONT>([^\t]*)\t</FONT>)");
        for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator(); ++it) {
            rows.push_back((*it)[1].str() + ": " + (*it)[2].str());
        }
        return rows;
    }

    TempFolder game;     // the folder that holds data/ and the shipped app.ini
    TempFolder storage;  // the storage folder
    LaunchOptions options;
    // What the fake audio device records, in call order, across every app a test starts.
    Lines audioCalls;
    HeadlessPlatform* platform = nullptr;  // owned by the engine
    std::unique_ptr<TestApp> app;

private:
    // The content root before the test, restored by the destructor.
    std::string contentRoot_;
};

// Every item of `expected` appears in `actual`, in this order.
::testing::AssertionResult InOrder(const Lines& actual, const Lines& expected) {
    // Each expected line is searched for from just past the last match, so other lines may lie
    // between them but none may come earlier. Example: actual {a, x, b} with expected {a, b}
    // succeeds; expected {b, a} finds b at index 2, then runs off the end and fails on a.
    std::size_t at = 0;
    for (const std::string& line : expected) {
        while (at < actual.size() && actual[at] != line) {
            ++at;
        }
        if (at == actual.size()) {
            return ::testing::AssertionFailure() << "missing or out of order: " << line;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(GameAppTest, StartUpAndShutdownWritePairedLinesInOrder) {
    ASSERT_TRUE(Start());
    app.reset();
    // Each manager made at start-up is destroyed in the reverse order at shutdown, with the engine
    // first to come and last to go; the number after EntityManager is the count of counted objects
    // still alive, as the next test shows.
    EXPECT_EQ(StepLines(), (Lines{
                               "----HINT: ORB is created.",
                               "----HINT: ResourceManager is created. Resource file: data\\Resource\\main.res",
                               "----HINT: Init resource group is loaded.",
                               "----HINT: AudioManager is created.",
                               "----HINT: Audio device is created.",
                               "----HINT: EntityManager is created.",
                               "----HINT: StringManager is created.",
                               "----HINT: StringManager is destroyed.",
                               "----HINT: EntityManager is destroyed (0).",
                               "----HINT: AudioManager is destroyed (0).",
                               "----HINT: ResourceManager is destroyed.",
                               "----HINT: ORB is destroyed.",
                           }));
    // The engine's release must be the last line, so nothing is logged once the engine is gone.
    const std::string log = ReadText(storage.Path("app.log"));
    EXPECT_TRUE(log.ends_with("----HINT: ORB is destroyed.\n"));

    // The game log holds more rows than the engine log, so only their order is checked; the
    // storage path and the players file appear between start-up and shutdown, and players are
    // saved at shutdown even with none created.
    EXPECT_TRUE(InOrder(Rows(), {
                                    "Info: ORB is created.",
                                    "Info: ResourceManager is created. Resource file: data\\Resource\\main.res",
                                    "Info: Init resource group is loaded.",
                                    "Info: AudioManager is created.",
                                    "Info: Audio device is created.",
                                    "Info: EntityManager is created.",
                                    "Info: StringManager is created.",
                                    "Debug: Storage path is " + storage.Path(),
                                    "Info: Loading players from " + storage.Path("data/users.xml"),
                                    "Info: Saving players to " + storage.Path("data/users.xml"),
                                    "Info: StringManager is destroyed.",
                                    "Info: EntityManager is destroyed: 0",
                                    "Info: AudioManager is destroyed: 0",
                                    "Info: ResourceManager is destroyed.",
                                    "Info: ORB is destroyed.",
                                }));
    const std::string page = ReadText(storage.Path("Log.html"));
    // The headless device's description of itself is written into the game log page at start-up.
    EXPECT_NE(page.find("Video: Headless recording, GL Vendor: Wanderlorn, Version: none, MaxSimultaneousTextures: 2"),
              std::string::npos);
    // The start creates the map folder in storage and, when storage has no settings, copies the
    // shipped app.ini there.
    EXPECT_TRUE(std::filesystem::is_directory(storage.Path("data/Map")));
    EXPECT_EQ(ReadText(storage.Path("app.ini")), "[SYSTEM]\nWindowed=1\n");  // the shipped settings, copied
}

TEST_F(GameAppTest, TheLeakCountShowsOnlyWhatOutlivesTheEntities) {
    ASSERT_TRUE(Start());
    GameManager::Instance().GetTimer();  // the shared timer lives for the process and is not a leak
    // The Leak lives on the test's stack, so it is still alive when the app is reset and is the
    // one object the shutdown counts, 1 instead of 0.
    Leak leak;
    app.reset();
    EXPECT_TRUE(InOrder(StepLines(), {"----HINT: EntityManager is destroyed (1)."}));
    EXPECT_TRUE(InOrder(Rows(), {"Info: EntityManager is destroyed: 1"}));
}

TEST_F(GameAppTest, FailuresAreReportedAndOnlyTheEngineStopsTheStart) {
    // A group-1 texture whose file is no picture, and no audio device: warnings, and the game goes on.
    WriteText(game.Path("data/Resource/main.res"), "Texture \"Bad\" { filename = \"bad.png\" resgroup = 1 }\n");
    WriteText(game.Path("bad.png"), "not a picture");
    ASSERT_TRUE(Start(false));
    app.reset();
    // Each failure becomes a warning in both logs, and shutdown still reaches the engine's
    // release.
    EXPECT_TRUE(InOrder(StepLines(), {"-WARNING: Init resource group is NOT loaded.",
                                      "-WARNING: Audio device is NOT created.", "----HINT: ORB is destroyed."}));
    EXPECT_TRUE(
        InOrder(Rows(), {"Warning: Init resource group is NOT loaded.", "Warning: Audio device is NOT created."}));

    // No window: the start fails, and only the engine is released.
    std::filesystem::remove(storage.Path("app.log"));
    auto headless = std::make_unique<HeadlessPlatform>();
    // The next window the platform opens fails, and the start reports it as an error creating the
    // engine.
    headless->FailOpenWindow(true);
    orb::backend::SetNextPlatform(std::move(headless));
    app = std::make_unique<TestApp>(options, true, audioCalls);
    EXPECT_FALSE(app->Init());
    app.reset();
    // Nothing but the engine was made, so the error is followed only by the engine's release.
    EXPECT_EQ(StepLines(), (Lines{"ERORR: Error ORB creating.", "----HINT: ORB is destroyed."}));
    EXPECT_TRUE(InOrder(Rows(), {"Error: Error ORB creating.", "Info: ORB is destroyed."}));
}

// A game folder without what the start-up reads stops before any window opens, and says what is
// missing (the first eight, then how many more) and how to list every problem of the data.
TEST_F(GameAppTest, MissingStartUpContentStopsTheStartAndNamesWhatIsMissing) {
    struct Case {
        const char* what;
        std::vector<const char*> removed;
        std::vector<const char*> named;
    };
    // Both cases share one game folder, so the second starts with the first case's files already
    // gone; in the second only two names are checked, with the count line that follows the first
    // eight.
    const Case cases[] = {
        {"a picture, a font and the text",
         {"data/Texture/Cursor.png", "data/Font/main.fnt", "data/Text/English.txt"},
         {"  data/Texture/Cursor.png\n", "  data/Font/main.fnt\n", "  data/Text/English.txt\n"}},
        {"an empty data folder",
         {"data"},
         {"  data/Resource/main.res\n", "  data/Font/default.fnt\n", "  and 5 more\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : c.removed) {
            // remove_all takes a file or a whole folder; the data folder is then made again so
            // only its contents are missing.
            std::filesystem::remove_all(game.Path(name));
        }
        std::filesystem::create_directories(game.Path("data"));
        std::filesystem::remove(storage.Path("app.log"));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Start());
        const std::string message = ::testing::internal::GetCapturedStderr();
        // platform is read before app is reset, while the engine that owns it still lives.
        EXPECT_FALSE(platform->WindowOpen());
        EXPECT_TRUE(message.starts_with("Wanderlorn cannot start: the game folder " + game.Path() + " lacks"))
            << message;
        for (const char* line : c.named) {
            EXPECT_NE(message.find(line), std::string::npos) << line << "\n" << message;
        }
        EXPECT_TRUE(message.ends_with("run: wanderlorn --check-data " + game.Path() + "\n")) << message;
        app.reset();
        const Lines steps = StepLines();
        // Exactly three lines: the missing content, the stop, and the engine's release, since no
        // manager was created.
        ASSERT_EQ(steps.size(), 3u);
        EXPECT_TRUE(steps[0].starts_with("ERORR: Missing start-up content: ")) << steps[0];
        EXPECT_EQ(steps[1], "ERORR: Start-up content is missing.");
        EXPECT_EQ(steps[2], "----HINT: ORB is destroyed.");
    }
}

// A settings file that is none at all reads as no settings: the defaults apply, and one line says so.
TEST_F(GameAppTest, AGarbageSettingsFileIsReportedOnce) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;  // null: a settings file
    };
    const Case cases[] = {
        {"words", "this is not\nan ini file\n", "line 1 is no setting"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11), "it holds binary data"},
        {"a key outside any section", "; shipped\nWindowed=1\n", "line 2 is no setting"},
        {"settings with comments", "; shipped\n[SYSTEM]\n  Windowed = 1\n\n# more\n[LANGUAGES]\n", nullptr},
        // What the game itself leaves after writing its window mode into a garbage file: read as settings.
        {"words with settings after them", "this is not\nan ini file\n[SYSTEM]\nWindowed=1\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the storage copy makes each start copy the shipped app.ini again, and removing
        // Log.html keeps rows of earlier cases out of the count.
        std::filesystem::remove(storage.Path("app.ini"));
        std::filesystem::remove(storage.Path("Log.html"));
        WriteText(game.Path("app.ini"), c.text);
        ASSERT_TRUE(Start());
        app.reset();
        // The warning names the storage copy, since that is the file the game reads after copying
        // it.
        const std::string line = storage.Path("app.ini") + " is not a settings file (" + (c.problem ? c.problem : "") +
                                 "): the defaults apply.";
        const Lines rows = Rows();
        // Every row holding the phrase is counted, so a second report of the same problem fails
        // the check even with identical text.
        const auto said = std::count_if(rows.begin(), rows.end(), [](const std::string& row) {
            return row.find("is not a settings file") != std::string::npos;
        });
        EXPECT_EQ(said, c.problem ? 1 : 0);
        if (c.problem) {
            EXPECT_TRUE(InOrder(rows, {"Warning: " + line}));
            EXPECT_TRUE(InOrder(StepLines(), {"-WARNING: " + line}));
        }
    }
}

// Nothing can be written in the storage folder (here a "folder" under a file; the same for a read-only
// folder or a full disk): the game plays on, says why on stderr, and once a screen is up the player is
// told on screen, once. A save failing later in the run is told the same way.
TEST_F(GameAppTest, AStorageFolderThatTakesNothingIsToldOnScreenOnce) {
    struct Case {
        const char* what;
        bool writable;
    };
    // The first case points storage under a regular file, so no folder can be made there; the
    // second uses a real folder and marks a save as failed by hand.
    for (const Case c : {Case{"unwritable from the start", false}, Case{"a save fails later", true}}) {
        SCOPED_TRACE(c.what);
        WriteText(storage.Path("file"), "a file, not a folder");
        std::filesystem::create_directories(storage.Path("ok"));
        // The trailing slash stays in the option, and the stderr line quotes the folder as given.
        options.storageFolder = c.writable ? storage.Path("ok") + "/" : storage.Path("file/storage") + "/";
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(Start());
        const std::string said = ::testing::internal::GetCapturedStderr();
        CEntityManager& manager = *app->GetEntityManager();
        if (!c.writable) {
            EXPECT_EQ(said, "wanderlorn: Progress cannot be saved: nothing can be written in " +
                                *options.storageFolder + " (Not a directory).\n");
        }
        RunOneFrame();
        EXPECT_EQ(manager.GetActiveScreen(), nullptr) << "told only once a screen is up";

        auto* menu = new CScreenEntity("MenuScreen");
        // The menu is added and pushed so it becomes the active screen the notice can cover.
        manager.Add(menu);
        manager.PushScreen(menu);
        RunOneFrame();
        if (c.writable) {
            EXPECT_EQ(manager.GetActiveScreen(), menu) << "nothing to tell yet";
            // Setting saveFailed stands for a save failing during the run; the next frame shows
            // the notice.
            GameManager::Instance().saveFailed = true;
            RunOneFrame();
        }
        auto* notice = dynamic_cast<Dialog*>(manager.GetActiveScreen());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->GetName(), "CANT_SAVE");
        EXPECT_EQ(notice->GetText(), "CANT_SAVE");
        // Answering YES closes the notice; after two more frames the menu is active again.
        notice->OnCommand("YES");
        RunOneFrame();
        RunOneFrame();
        EXPECT_EQ(manager.GetActiveScreen(), menu) << "the game goes on";
        // A second failure after the notice was shown opens no new one, in either case.
        GameManager::Instance().saveFailed = true;
        RunOneFrame();
        EXPECT_EQ(manager.GetActiveScreen(), menu) << "told once";
        app.reset();
        // saveFailed belongs to the process-wide game manager, so it is cleared before the next
        // case.
        GameManager::Instance().saveFailed = false;
    }
}

TEST_F(GameAppTest, SettingsChooseWindowCursorVolumesAndLanguage) {
    struct Case {
        const char* ini;
        bool windowed, hideMouse;
        float music, sound;
        const char* pause;
    };
    // First: the keys sit under an unknown section, so defaults apply: full screen, hidden system
    // cursor, both volumes 0.5, English. Second: every key is read from SYSTEM, and Language=1
    // picks the German table listed under LANGUAGES. Third: Language=3 has no entry, so English
    // stays.
    const Case cases[] = {
        {"[OTHER]\nWindowed=1\n", false, true, 0.5f, 0.5f, "Paused"},
        {"[SYSTEM]\nWindowed=1\nSysCursor=1\nMusicVolume=0.25\nSoundVolume=0.75\nLanguage=1\n"
         "[LANGUAGES]\n1=data\\Text\\German.txt\n",
         true, false, 0.25f, 0.75f, "Pause"},
        {"[SYSTEM]\nLanguage=3\n[LANGUAGES]\n1=data\\Text\\German.txt\n", false, true, 0.5f, 0.5f, "Paused"},
    };
    for (const Case& c : cases) {
        // The settings are written straight into storage, so the shipped app.ini is not copied
        // over them.
        WriteText(storage.Path("app.ini"), c.ini);
        ASSERT_TRUE(Start());
        ORB& orb = *app->GetOrb();
        EXPECT_EQ(orb.System_GetStateBool(ORB_WINDOWED), c.windowed) << c.ini;
        EXPECT_EQ(orb.System_GetStateBool(ORB_HIDEMOUSE), c.hideMouse) << c.ini;
        EXPECT_FLOAT_EQ(app->GetAudioManager()->GetMusicVolume(), c.music) << c.ini;
        EXPECT_FLOAT_EQ(app->GetAudioManager()->GetSoundVolume(), c.sound) << c.ini;
        EXPECT_STREQ(app->GetStringManager()->GetText("PAUSE"), c.pause) << c.ini;
        EXPECT_EQ(ReadText(storage.Path("app.ini")), c.ini) << "the storage copy is never overwritten";
        app.reset();
    }
}

TEST_F(GameAppTest, TheCommandLineWindowModeHoldsForOneRunOnly) {
    WriteText(storage.Path("app.ini"), "[SYSTEM]\nWindowed=0\n");
    // The option outranks the stored Windowed=0 for this run, and shutdown writes the stored value
    // back unchanged.
    options.windowed = true;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(app->GetOrb()->System_GetStateBool(ORB_WINDOWED));
    app.reset();
    EXPECT_EQ(ReadText(storage.Path("app.ini")), "[SYSTEM]\nWindowed=0\n");

    // Switching to full screen during the run is the player's choice: it is stored.
    options.windowed.reset();
    WriteText(storage.Path("app.ini"), "[SYSTEM]\nWindowed=1\n");
    ASSERT_TRUE(Start());
    app->GetOrb()->System_SetState(ORB_WINDOWED, false);
    app.reset();
    EXPECT_EQ(ReadText(storage.Path("app.ini")), "[SYSTEM]\nWindowed=0\n");
}

TEST_F(GameAppTest, ShutdownRunsTheRegisteredActionOnce) {
    int runs = 0;
    ASSERT_TRUE(Start());
    // The action sits on the shared game manager; shutdown runs it and then clears it, so a second
    // shutdown would not run it again.
    GameManager::Instance().shutdownAction = [&] { ++runs; };
    app.reset();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(GameManager::Instance().shutdownAction);
}

TEST_F(GameAppTest, TheGameOpensOnThePublishersLogoAndRefusesToCloseUntilTheLoadingScreen) {
    ASSERT_TRUE(Start());
    RunOneFrame();
    std::vector<const CScreenEntity*> screens;
    for (CEntity* e : app->GetEntityManager()->GetEntities()) {
        if (auto* screen = dynamic_cast<CScreenEntity*>(e)) {
            screens.push_back(screen);
        }
    }
    // After one frame the only screen entity is the publisher's logo, on layer 1.
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->GetName(), "OstrelLogo");
    EXPECT_EQ(screens[0]->GetLayer(), 1.0f);
    EXPECT_EQ(app->GetEntityManager()->GetActiveScreen(), nullptr) << "a logo takes no focus";
    EXPECT_TRUE(startupPhase);
    EXPECT_FALSE(app->cursorVisible);
    // While startupPhase is set the close is refused; once the loading screen opens, ExitFunction
    // returns true.
    EXPECT_FALSE(CEngine::ExitFunction());

    PassTheLogos();
    EXPECT_FALSE(startupPhase);
    EXPECT_TRUE(app->cursorVisible);
    EXPECT_TRUE(CEngine::ExitFunction());
}

TEST_F(GameAppTest, OnlyATrueAnswerToTheExitQuestionEndsTheGame) {
    struct Case {
        const char* question;
        const char* answer;
        bool stillOpen, quits;
    };
    // In these cases an answer to Q_EXIT closes the question: false and close without quitting,
    // true with quitting; an answer to another question such as Q_DELETE leaves it open.
    const Case cases[] = {
        {"Q_EXIT", "false", false, false},
        {"Q_EXIT", "close", false, false},
        {"Q_DELETE", "true", true, false},
        {"Q_EXIT", "true", false, true},
    };
    WriteText(storage.Path("app.ini"), "[SYSTEM]\nWindowed=0\n");
    ASSERT_TRUE(Start());
    // The mode is switched during the run so the check after the loop can see it written.
    app->GetOrb()->System_SetState(ORB_WINDOWED, true);
    for (const Case& c : cases) {
        // The question is asked each round because an answer closes it; in the Q_DELETE round it
        // is still open when asked.
        app->AskExit();
        EXPECT_TRUE(app->exitDialogOpen);
        app->OnAnswer(c.question, c.answer);
        EXPECT_EQ(app->exitDialogOpen, c.stillOpen) << c.question << " " << c.answer;
        EXPECT_EQ(app->quitRequested, c.quits) << c.question << " " << c.answer;
        EXPECT_EQ(GameManager::Instance().quit, c.quits) << c.question << " " << c.answer;
    }
    EXPECT_EQ(ReadText(storage.Path("app.ini")), "[SYSTEM]\nWindowed=1\n");  // stored with the answer
    EXPECT_TRUE(app->Frame());                                               // the frame loop ends after this frame
}

TEST_F(GameAppTest, PlayersAreSavedOnACloseInTheStartUpPhaseOnExitAndAtShutdown) {
    const std::string users = storage.Path("data/users.xml");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(GameManager::Instance().createPlayer("ANN"));
    EXPECT_FALSE(std::filesystem::exists(users));  // creating writes nothing

    // Forcing the start-up phase makes ExitFunction refuse the close, and that refusal still saves
    // the players.
    startupPhase = true;
    EXPECT_FALSE(CEngine::ExitFunction());
    EXPECT_NE(ReadText(users).find("Name=\"ANN\""), std::string::npos);

    std::filesystem::remove(users);
    // A false answer saves nothing, and a true answer to Q_EXIT writes the players file.
    app->OnAnswer("Q_EXIT", "false");
    EXPECT_FALSE(std::filesystem::exists(users));
    app->OnAnswer("Q_EXIT", "true");
    EXPECT_TRUE(std::filesystem::exists(users));

    // The file is removed once more so the check after reset shows shutdown writing it by itself.
    std::filesystem::remove(users);
    app.reset();
    EXPECT_NE(ReadText(users).find("Name=\"ANN\""), std::string::npos);
}

TEST_F(GameAppTest, TheActivePlayerComesBackAndLeavesWithItsVolumesAndWindowMode) {
    WriteText(storage.Path("app.ini"), "[SYSTEM]\nWindowed=1\n");
    // The users file marks ANN as active with its save in slot 1; the save's preferences differ
    // from the defaults, so reading them is visible.
    WriteText(storage.Path("data/users.xml"), "<Players><Player Name=\"ANN\" SaveFile=\"" +
                                                  storage.Path("data/Map/1.xml") + "\" IsActive=\"1\"/></Players>");
    WriteText(storage.Path("data/Map/1.xml"),
              "<profile><Data><Preferences><MusicVolume>0.25</MusicVolume><SoundVolume>0.75</SoundVolume>"
              "<Fullscreen>0</Fullscreen><CustomCursor>1</CustomCursor></Preferences></Data></profile>");
    ASSERT_TRUE(Start());
    PlayerProfile* ann = GameManager::Instance().currentPlayer();
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->Name, "ANN");
    EXPECT_FLOAT_EQ(ann->preferences.SoundVolume, 0.75f);

    // Alt+Enter is the player's choice of window mode: the profile follows it.
    platform->PushKey(ORBK_ENTER, true, false, true);
    RunOneFrame();
    EXPECT_FALSE(app->GetOrb()->System_GetStateBool(ORB_WINDOWED));
    EXPECT_TRUE(ann->preferences.Fullscreen);

    // Volumes changed through the audio manager during the run reach both the profile's save and
    // the settings file at shutdown.
    app->GetAudioManager()->SetMusicVolume(0.375f, false);
    app->GetAudioManager()->SetSoundVolume(0.625f);
    app.reset();
    const std::string save = ReadText(storage.Path("data/Map/1.xml"));
    EXPECT_NE(save.find("<MusicVolume>0.375</MusicVolume>"), std::string::npos) << save;
    EXPECT_NE(save.find("<SoundVolume>0.625</SoundVolume>"), std::string::npos) << save;
    EXPECT_NE(save.find("<Fullscreen>1</Fullscreen>"), std::string::npos) << save;
    const std::string ini = ReadText(storage.Path("app.ini"));
    EXPECT_NE(ini.find("MusicVolume=0.375"), std::string::npos) << ini;
    EXPECT_NE(ini.find("SoundVolume=0.625"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Windowed=0"), std::string::npos) << ini;

    // A window asked for on the command line holds for this run, over the player's full screen too.
    options.windowed = true;
    ASSERT_TRUE(Start());
    ASSERT_TRUE(GameManager::Instance().setActivePlayer("ANN"));
    EXPECT_TRUE(app->GetOrb()->System_GetStateBool(ORB_WINDOWED));
    app.reset();
    EXPECT_NE(ReadText(storage.Path("data/Map/1.xml")).find("<Fullscreen>1</Fullscreen>"), std::string::npos);
}

TEST_F(GameAppTest, TheMainFontSetsItsLettersSideBySide) {
    // Button captions, list rows and layout texts use "Main" at its registered tracking.
    ASSERT_TRUE(Start());
    CTextFont* main = FindFont("Main");
    ASSERT_NE(main, nullptr);
    // Drawing happens between the scene's begin and end; the batches are cleared first so only
    // this text's quads are read.
    app->GetOrb()->Gfx_BeginScene(0);
    Device().ClearBatches();
    main->Render(100, 100, ORBTEXT_LEFT, "AAA");
    app->GetOrb()->Gfx_EndScene();
    std::vector<float> lefts;
    for (const auto& b : Device().Batches()) {
        // Each letter is one quad of four vertices, so every fourth vertex is a letter's first
        // corner, its left edge.
        for (std::size_t v = 0; v < b.vertices.size(); v += 4) {
            lefts.push_back(b.vertices[v].x);
        }
    }
    // 4 px letters plus the 8 px of advance baked into main.fnt, less the tracking of 8, step 4 px
    // each: 100, 104, 108.
    EXPECT_EQ(lefts, (std::vector<float>{100, 104, 108})) << "each letter right after the one before";
}

TEST_F(GameAppTest, LosingTheFocusDrawsThePauseOverlayAndSilencesTheGame) {
    ASSERT_TRUE(Start());
    Device().ClearBatches();
    // OnFocusLost draws the overlay at once and pauses the audio device; no frame is run before
    // the checks.
    app->OnFocusLost();
    EXPECT_FALSE(app->active);
    EXPECT_EQ(audioCalls, Lines{"pause"});

    const auto& batches = Device().Batches();
    // The overlay is the last untextured quad: the logo screen's white background comes before it.
    const auto last = std::find_if(batches.rbegin(), batches.rend(), [](const HeadlessDevice::Batch& b) {
        return b.texture == 0 && b.primitive == ORBPRIM_QUADS && b.count == 1;
    });
    ASSERT_NE(last, batches.rend());
    // last is a reverse iterator whose base points one past its element, so std::prev gives the
    // overlay batch itself.
    const auto overlay = std::prev(last.base());
    EXPECT_EQ(overlay->blendMode, BLEND_COLORADD | BLEND_ALPHABLEND);
    // The corners run clockwise from the top left over the 800 by 600 screen.
    const float corners[4][2] = {{0, 0}, {800, 0}, {800, 600}, {0, 600}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(overlay->vertices[i].col, 0x99000000u);  // the pause screen's dimmer
        EXPECT_EQ(overlay->vertices[i].x, corners[i][0]);
        EXPECT_EQ(overlay->vertices[i].y, corners[i][1]);
    }
    // The pause card's look: "Paused" in the font Default (it has "P" and "a"), centred on x = 400, and
    // under it the line that says how to go on, in Tasklist (it has the "C").
    struct Text {
        const char* font;
        int quads = 0;
        // Each bound starts at the far side of the 800 by 600 screen, so the first vertex seen
        // replaces it.
        float left = 800, right = 0, top = 600;
    };
    Text texts[] = {{"Default"}, {"Tasklist"}};
    for (Text& text : texts) {
        // A font's glyph texture id picks out its batches; only batches after the overlay are
        // counted, so text drawn before it is ignored.
        const auto glyphs = reinterpret_cast<orb::TextureRec*>(FindFont(text.font)->GetTexture())->id;
        for (auto b = overlay + 1; b != batches.end(); ++b) {
            if (b->texture == glyphs) {
                text.quads += b->count;
                for (const orbVertex& v : b->vertices) {
                    text.left = std::min(text.left, v.x);
                    text.right = std::max(text.right, v.x);
                    text.top = std::min(text.top, v.y);
                }
            }
        }
    }
    EXPECT_EQ(texts[0].quads, 2);  // the other letters are not in the font
    // The midpoint of the leftmost and rightmost vertex x must lie within 8 px of 400.
    EXPECT_NEAR((texts[0].left + texts[0].right) / 2, 400, 8);
    EXPECT_EQ(texts[1].quads, 1);
    // A larger top lies lower on screen, so the Tasklist line sits under the title.
    EXPECT_GT(texts[1].top, texts[0].top);

    app->OnFocusGain();
    EXPECT_TRUE(app->active);
    EXPECT_EQ(audioCalls, (Lines{"pause", "resume"}));
    Device().ClearBatches();
    // After the focus comes back a render draws no batch whose first vertex has the overlay's
    // colour.
    app->Render();
    for (const auto& b : Device().Batches()) {
        EXPECT_NE(b.vertices.empty() ? 0u : b.vertices[0].col, 0x99000000u) << "no overlay with the focus";
    }
}

TEST_F(GameAppTest, TheCursorSpriteFollowsTheMouseWhenTheSystemCursorIsHidden) {
    struct Case {
        const char* ini;
        bool inside;
        bool drawn;
    };
    // Of these cases only the first draws the sprite: hidden system cursor and the mouse inside
    // the window.
    const Case cases[] = {
        {"[SYSTEM]\nWindowed=1\n", true, true},
        {"[SYSTEM]\nWindowed=1\n", false, false},
        {"[SYSTEM]\nWindowed=1\nSysCursor=1\n", true, false},
    };
    for (const Case& c : cases) {
        WriteText(storage.Path("app.ini"), c.ini);
        ASSERT_TRUE(Start());
        // The game's cursor shows only after the logos, so they are passed first.
        PassTheLogos();
        // The sprite's texture id picks out the cursor's batch from the frame.
        const auto cursor = reinterpret_cast<orb::TextureRec*>(app->GetResourceManager()->GetTexture("Cursor"))->id;
        platform->SetMouseInClient(c.inside);
        // A move to (100, 50) puts the sprite's first vertex at (100 - 1, 50 - 1), the hot spot
        // declared in main.res.
        platform->PushMouse(EventType::MouseMove, 0, 100, 50);
        Device().ClearBatches();
        RunOneFrame();
        int drawn = 0;
        for (const auto& b : Device().Batches()) {
            if (b.texture == cursor) {
                ++drawn;
                EXPECT_EQ(b.vertices[0].x, 99.0f);  // the hot spot (1, 1) on the mouse
                EXPECT_EQ(b.vertices[0].y, 49.0f);
            }
        }
        // Only the one frame after ClearBatches is counted, so a drawn cursor shows up as exactly
        // one batch.
        EXPECT_EQ(drawn, c.drawn ? 1 : 0) << c.ini << " inside " << c.inside;
        app.reset();
    }
}

}  // namespace

TEST_F(GameAppTest, DeeplyNestedPlayerFilesAreSetAsideAndTheGameStarts) {
    const auto nested = [](const std::string& root) {
        std::string text = "<" + root + ">";
        // 50000 unclosed Player elements make a file nested too deep to read; the first case nests
        // the users file, the second a profile save.
        for (int i = 0; i < 50000; ++i) {
            text += "<Player>";
        }
        return text;  // cut off, as a file that deep would be anyway
    };
    const std::string users = storage.Path("data/users.xml");
    const std::string slot = storage.Path("data/Map/1.xml");
    struct Case {
        std::string users, save, setAside;
    };
    const Case cases[] = {
        {nested("Players"), "", users},
        {"<Players><Player Name=\"ANN\" SaveFile=\"" + slot + "\" IsActive=\"1\"/></Players>", nested("profile"), slot},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty data folder in storage.
        std::filesystem::remove_all(storage.Path("data"));
        WriteText(users, c.users);
        if (!c.save.empty()) {
            WriteText(slot, c.save);
        }
        ASSERT_TRUE(Start());
        PassTheLogos();
        // The unreadable file is renamed with .bak added, and the game log names the new path.
        EXPECT_TRUE(std::filesystem::exists(c.setAside + ".bak")) << c.setAside;
        EXPECT_NE(ReadText(storage.Path("Log.html")).find(c.setAside + ".bak"), std::string::npos);
        app.reset();
    }
    // The player whose save file was set aside is still there, with a fresh save.
    EXPECT_NE(ReadText(users).find("Name=\"ANN\""), std::string::npos);
    EXPECT_NE(ReadText(slot).find("<profile>"), std::string::npos);
}

TEST_F(GameAppTest, WhatKilledSavesLeftBehindIsRemovedAtStartAndNoTemporaryNameIsRandom) {
    // Earlier runs were killed while writing: their temporary files, and the randomly named settings
    // copies of earlier versions, are still there.
    const std::string leftovers[] = {"app.ini.tmp", "app.ini.Xy3k9Q", "Log.html.tmp", "data/users.xml.tmp",
                                     "data/Map/4.xml.tmp"};
    // The settings file itself is valid, so the start reads it and shutdown leaves its text
    // unchanged.
    WriteText(storage.Path("app.ini"), "[SYSTEM]\nWindowed=1\n");
    for (const std::string& name : leftovers) {
        WriteText(storage.Path(name), "half");
    }
    WriteText(storage.Path("app.ini.notes"), "the player's own");  // not a name the game writes
    ASSERT_TRUE(Start());
    ASSERT_TRUE(GameManager::Instance().createPlayer("ANN"));
    app.reset();  // saves the settings and the players
    for (const std::string& name : leftovers) {
        // Every leftover is gone, the randomly named copy included.
        EXPECT_FALSE(std::filesystem::exists(storage.Path(name))) << name;
    }
    EXPECT_EQ(ReadText(storage.Path("app.ini.notes")), "the player's own");
    EXPECT_EQ(ReadText(storage.Path("app.ini")), "[SYSTEM]\nWindowed=1\n");
    std::vector<std::string> files;
    // Listing every regular file shows the saves left no temporary names behind: only the logs,
    // the settings, the players and the one slot made for ANN.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storage.Path())) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), storage.Path()).string());
        }
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (Lines{"Log.html", "app.ini", "app.ini.notes", "app.log", "data/Map/1.xml", "data/users.xml"}));
}
