// Under a real X server (Xvfb): the program itself, started as a player would with a portable storage
// folder and scripted input, goes from the logos through the menus to its exit question and leaves
// complete logs, the new player's files and its settings.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/ContentNames.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

// Every element the page uses is closed as often as it is opened.
::testing::AssertionResult Balanced(const std::string& page) {
    for (const char* tag : {"html", "head", "title", "body", "TABLE", "TBODY", "TR", "TD", "P", "FONT", "STRONG"}) {
        const std::string name(tag);
        const int opened = Count(page, "<" + name + ">") + Count(page, "<" + name + " ");
        const int closed = Count(page, "</" + name + ">");
        if (opened != closed) {
            return ::testing::AssertionFailure() << name << ": " << opened << " opened, " << closed << " closed";
        }
    }
    return ::testing::AssertionSuccess();
}

// Runs the program under the script (with "{shot}" replaced by the snapshot path) and a fresh storage
// folder inside `temp`; the process's output is returned. A run that misses its way out would wait for
// input for ever: it is stopped after two minutes.
struct ProgramRun {
    std::string storage, shot, output;
    int status = -1;
};
ProgramRun RunProgram(const TempFolder& temp, std::string script, const std::string& options,
                      const std::string& fixedDt = "0.02") {
    ProgramRun run{temp.Path("storage"), temp.Path("shot.png"), {}, -1};
    if (const auto at = script.find("{shot}"); at != std::string::npos) {
        script.replace(at, 6, run.shot);
    }
    std::ofstream(temp.Path("run.txt")) << script;
    const std::string command = "timeout 120 " + std::string(WANDERLORN_PATH) + " --storage " + run.storage + " " +
                                options + " --fixed-dt " + fixedDt + " --script " + temp.Path("run.txt") + " > " +
                                temp.Path("out.txt") + " 2>&1";
    run.status = std::system(command.c_str());
    run.output = ReadText(temp.Path("out.txt"));
    return run;
}

// Both logs end as a finished run leaves them, with nothing left over.
void ExpectCompleteLogs(const std::string& storage) {
    const std::string log = ReadText(storage + "/app.log");
    EXPECT_TRUE(log.ends_with("----HINT: ORB is destroyed.\n")) << log;
    EXPECT_NE(log.find("----HINT: ORB is created.\n"), std::string::npos) << log;

    const std::string page = ReadText(storage + "/Log.html");
    EXPECT_TRUE(page.starts_with("<html>\n<head>\n<title>Game log</title></head>\n<body>\n"));
    EXPECT_TRUE(page.ends_with("</TBODY></TABLE></FONT><FONT color=\"#999999\"></P></FONT></body></html>"));
    EXPECT_TRUE(Balanced(page));
    EXPECT_EQ(Count(page, "Computername:"), 1);
    EXPECT_EQ(Count(page, "</STRONG></FONT>EntityManager is destroyed: 0\t"), 1);
    EXPECT_EQ(Count(page, "Video: Unknown"), 0) << "the graphics device describes itself";
}

// The least a game folder holds for the start-up to go on: the resource script with one picture in
// resource group 1, every registered font and the English text.
void WriteSmallestGame(const std::string& folder) {
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder + name).parent_path());
        std::ofstream(folder + name, std::ios::binary) << text;
    };
    write("app.ini", "[SYSTEM]\nWindowed=1\n");
    write("data/Resource/main.res",
          "Texture \"Cursor\" { filename = \"data/Font/glyphs.png\" resgroup = 1 }\n"
          "Sprite \"Cursor\" { texture = \"Cursor\" rect = 0,0,4,4 hotspot = 1,1 resgroup = 1 }\n");
    const std::vector<unsigned char> rgba(8 * 8 * 4, 255);
    std::filesystem::create_directories(folder + "data/Font");
    stbi_write_png((folder + "data/Font/glyphs.png").c_str(), 8, 8, 4, rgba.data(), 8 * 4);
    for (const ContentNames::FontName& font : ContentNames::kFonts) {
        std::string name(font.file);
        std::replace(name.begin(), name.end(), '\\', '/');
        write(name, "[ORBFONT]\nBitmap = glyphs.png\nChar = \"A\", 0, 0, 4, 4, 0, 0\n");
    }
    write("data/Text/English.txt", "[ORBSTRINGTABLE]\nLOADING = \"Loading\"\n");
}

// With the game's content, or else with the smallest game folder: keys pass both logos and the loading
// bar, then the close box ends the game (it is refused only before the loading screen).
TEST(DisplayProgram, ScriptedRunEndsWithCompleteLogs) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    TempFolder temp;
    std::string options = "--windowed";
    if (!WANDERLORN_CONTENT_BUILT) {
        WriteSmallestGame(temp.Path("game/"));
        options += " --data " + temp.Path("game");
    }
    std::string script;
    for (int i = 0; i < 200; ++i) {
        script += "key Space\n";
    }
    const ProgramRun run = RunProgram(temp, script + "snapshot {shot}\nwait 2\nquit\n", options);
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    ExpectCompleteLogs(run.storage);

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(run.shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << run.output;
    stbi_image_free(pixels);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

// The player's first visit, as scripted input: both logos skipped with a key, the loading bar, a key
// for the menu, the name "Ann7" typed into the prompt, the music slider moved to a quarter in the
// options, the credits opened and closed, and Exit answered with "Yes". The program ends by itself.
constexpr const char* kFirstVisit = R"(wait 5
key Space
wait 5
key Space
wait 200
key Space
wait 150
text "Ann7"
key Enter
wait 150
move 400 300
wait 2
snapshot {shot}
click 306 516
wait 80
click 339 310
wait 5
click 400 450
wait 100
click 494 516
wait 100
click 400 458
wait 100
click 682 516
wait 60
click 305 352
wait 2
)";

TEST(DisplayProgram, FirstVisitFromTheLogosThroughTheMenusToExit) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    if (!WANDERLORN_CONTENT_BUILT) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    TempFolder temp;
    // The window mode comes from the shipped settings this time, so that it is stored on exit.
    const ProgramRun run = RunProgram(temp, kFirstVisit, "");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    ExpectCompleteLogs(run.storage);

    // The new player, active, in the first save slot, with the music at a quarter.
    const std::string users = ReadText(run.storage + "/data/users.xml");
    EXPECT_NE(users.find("<Player Name=\"ANN7\" SaveFile=\"" + run.storage + "/data/Map/1.xml\" IsActive=\"1\""),
              std::string::npos)
        << users;
    EXPECT_EQ(Count(users, "<Player "), 1) << users;
    const std::string save = ReadText(run.storage + "/data/Map/1.xml");
    for (const char* preference :
         {"<MusicVolume>0.25</MusicVolume>", "<SoundVolume>0.5</SoundVolume>", "<Fullscreen>0</Fullscreen>"}) {
        EXPECT_NE(save.find(preference), std::string::npos) << preference << "\n" << save;
    }
    const std::string ini = ReadText(run.storage + "/app.ini");
    for (const char* setting : {"\nMusicVolume=0.25", "\nSoundVolume=0.5", "\nWindowed=1\n"}) {
        EXPECT_NE(ini.find(setting), std::string::npos) << setting << "\n" << ini;
    }

    // The menu as the player saw it: a picture, not a cleared screen.
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(run.shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << run.output;
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 1000u);
}

// The intro and the outro alone, as authors run them: a picture from the middle of each, then Escape,
// which ends the show and with it the program (the script never quits).
TEST(DisplayProgram, TheIntroAndTheOutroPlayAloneAndEndTheProgramWhenSkipped) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    if (!WANDERLORN_CONTENT_BUILT) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    struct Show {
        const char* option;
        int frames;  // a quarter of a second each
    };
    for (const Show& show : {Show{"--intro", 230}, Show{"--outro", 40}}) {
        SCOPED_TRACE(show.option);
        TempFolder temp;
        // Were Escape lost, the show would play on and the late snapshot would be taken.
        const std::string script = "wait " + std::to_string(show.frames) + "\nsnapshot {shot}\nkey Escape\nwait 20\n" +
                                   "snapshot " + temp.Path("late.png") + "\nwait 600\n";
        const ProgramRun run = RunProgram(temp, script, std::string("--windowed ") + show.option, "0.25");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
        ExpectCompleteLogs(run.storage);
        EXPECT_FALSE(std::filesystem::exists(temp.Path("late.png"))) << "the program ended with the show";

        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(run.shot.c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr) << run.output;
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
        std::set<std::uint32_t> colours;
        for (int i = 0; i < w * h; ++i) {
            colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
        }
        stbi_image_free(pixels);
        EXPECT_GT(colours.size(), 1000u) << "pictures, not blank panels";
    }
}

// The ink and the parchment in the first comic bubble's text room of a snapshot (the page puts the
// bubble's centre at (330, 105)), and the room's pixels.
struct Bubble {
    int ink = 0, paper = 0;
    std::vector<unsigned char> room;
};
Bubble FirstBubble(const std::string& picture) {
    Bubble bubble;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(picture.c_str(), &w, &h, &n, 3);
    if (!pixels || w != 800 || h != 600) {
        stbi_image_free(pixels);
        return bubble;
    }
    for (int y = 105 - 68; y < 105 - 68 + 102; ++y) {
        for (int x = 330 - 136; x < 330 - 136 + 272; ++x) {
            const unsigned char* p = pixels + (y * w + x) * 3;
            bubble.room.insert(bubble.room.end(), p, p + 3);
            bubble.ink += p[0] < 110 && p[1] < 90 && p[2] < 80;
            bubble.paper += p[0] > 220 && p[1] > 210 && p[2] > 180;
        }
    }
    stbi_image_free(pixels);
    return bubble;
}

// `--comic`: the first comic page alone, in each shipped language (app.ini in the storage folder chooses
// it). Both characters and both bubbles are up after a second; a click on OK closes the page, which
// ends the run by itself. The bubbles hold dark text on parchment, and the languages differ there.
TEST(DisplayProgram, ComicPageAloneIsClickedThroughInEnglishAndGerman) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    if (!WANDERLORN_CONTENT_BUILT) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    const std::string shipped = ReadText(std::filesystem::path(WANDERLORN_PATH).parent_path() / "app.ini");
    ASSERT_NE(shipped.find("Language=0"), std::string::npos);
    std::vector<std::vector<unsigned char>> bubbles;  // the first bubble's pixels, by language
    for (const char* language : {"0", "1"}) {
        TempFolder temp;
        std::filesystem::create_directories(temp.Path("storage"));
        std::string ini = shipped;
        ini.replace(ini.find("Language=0"), 10, std::string("Language=") + language);
        std::ofstream(temp.Path("storage/app.ini")) << ini;
        const ProgramRun run = RunProgram(temp, "wait 50\nsnapshot {shot}\nclick 400 560\nwait 200\n",
                                          "--windowed --comic data/Comics/00_MapStone.xml");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        ASSERT_EQ(WEXITSTATUS(run.status), 0) << language << ": the page did not end the run\n" << run.output;
        ExpectCompleteLogs(run.storage);
        EXPECT_EQ(ReadText(run.storage + "/Log.html").find("Comic page"), std::string::npos) << "a fault was logged";

        Bubble bubble = FirstBubble(run.shot);
        EXPECT_GT(bubble.ink, 500) << language << ": no text in the bubble";
        EXPECT_GT(bubble.paper, 272 * 102 / 2) << language << ": the bubble is not behind its text";
        bubbles.push_back(std::move(bubble.room));
    }
    EXPECT_NE(bubbles[0], bubbles[1]) << "both languages show the same bubble";
}

// ---- The road into the game --------------------------------------------------------------------------

// The logos and the loading bar passed with keys, on to the menu.
constexpr const char* kToTheMenu = R"(wait 5
key Space
wait 5
key Space
wait 200
key Space
wait 150
)";

// The average colour of a square of the picture (9 x 9 about x, y), as red, green and blue.
struct Colour {
    int r = 0, g = 0, b = 0;
};
Colour AverageAround(const std::string& picture, int x, int y) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(picture.c_str(), &w, &h, &n, 3);
    Colour sum;
    if (!pixels || w != 800 || h != 600) {
        stbi_image_free(pixels);
        return sum;
    }
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const unsigned char* p = pixels + ((y + dy) * w + (x + dx)) * 3;
            sum.r += p[0], sum.g += p[1], sum.b += p[2];
        }
    }
    stbi_image_free(pixels);
    return {sum.r / 81, sum.g / 81, sum.b / 81};
}

// A new player signs the guest book and presses Play: the intro plays, Escape skips it after three
// seconds, the first story's comic is up at once (in English and in German), and its OK leads on to the
// first level with its panel.
TEST(DisplayProgram, PlayLeadsANewPlayerThroughTheIntroAndTheFirstStoryIntoTheFirstLevel) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    if (!WANDERLORN_CONTENT_BUILT) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    const std::string shipped = ReadText(std::filesystem::path(WANDERLORN_PATH).parent_path() / "app.ini");
    std::vector<std::vector<unsigned char>> bubbles;  // by language
    for (const char* language : {"0", "1"}) {
        SCOPED_TRACE(language);
        TempFolder temp;
        std::filesystem::create_directories(temp.Path("storage"));
        std::string ini = shipped;
        ini.replace(ini.find("Language=0"), 10, std::string("Language=") + language);
        std::ofstream(temp.Path("storage/app.ini")) << ini;
        const ProgramRun run = RunProgram(temp, std::string(kToTheMenu) + R"(text "Ann7"
key Enter
wait 150
click 118 516
wait 150
key Escape
wait 50
snapshot )" + temp.Path("comic.png") + R"(
click 400 560
wait 150
snapshot {shot}
quit
)",
                                          "--windowed");
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
        ExpectCompleteLogs(run.storage);
        const std::string log = ReadText(run.storage + "/Log.html");
        EXPECT_EQ(Count(log, "Play: a new game begins with the intro."), 1);
        EXPECT_EQ(Count(log, "IntroScreen is over"), 1);
        EXPECT_EQ(Count(log, "data/Comics/00_MapStone.xmlScreen entity destroy"), 1) << "the comic was closed";
        EXPECT_EQ(Count(log, "data/Scenes/00_MapStone.xmlScreen entity destroy"), 1) << "and the story after it";
        EXPECT_EQ(Count(log, "Play field loading - data/Scenes/01_Reception_No_way_out.xml"), 1) << log;
        EXPECT_GE(Count(log, "Level screen gained focus"), 1);

        // The comic's first bubble holds dark text on parchment.
        Bubble bubble = FirstBubble(temp.Path("comic.png"));
        EXPECT_GT(bubble.ink, 500) << "no text in the bubble";
        EXPECT_GT(bubble.paper, 272 * 102 / 2) << "the bubble is not behind its text";
        bubbles.push_back(std::move(bubble.room));

        // Then the first level: the panel's notepad on the left.
        const Colour paper = AverageAround(run.shot, 73, 250);
        EXPECT_GT(paper.r + paper.g + paper.b, 3 * 190) << paper.r << " " << paper.g << " " << paper.b;

        // The first place is the only one open, and the game is saved in the level: the level's snapshot,
        // made from the first scene, is where it resumes.
        const std::string save = ReadText(run.storage + "/data/Map/1.xml");
        EXPECT_NE(save.find("<node name=\"NodeSheriffsHouse\" score=\"0\"/>"), std::string::npos) << save;
        EXPECT_EQ(Count(save, "<node "), 1) << save;
        EXPECT_NE(save.find("1.xml_playfield.xml"), std::string::npos) << save;
        const std::string snapshot = ReadText(run.storage + "/data/Map/1.xml_playfield.xml");
        EXPECT_NE(snapshot.find("SourceScene=\"data/Scenes/01_Reception_No_way_out.xml\""), std::string::npos)
            << snapshot;
    }
    EXPECT_NE(bubbles[0], bubbles[1]) << "both languages show the same bubble";
}

// A player saved inside the last level continues ("Q_CONTINUE", yes): the map passes straight on to the
// level, a click on the ring finishes it, the letters gather, and the outro plays; Escape skips it to
// the credits over the main menu, and Escape there leaves the player on the menu. The game is over: no
// game in progress, and a new one would start at the first scene.
TEST(DisplayProgram, TheLastLevelLeadsToTheOutroTheCreditsAndTheMenu) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    if (!WANDERLORN_CONTENT_BUILT) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    TempFolder temp;
    const std::string storage = temp.Path("storage");
    const std::string level = temp.Path("last-level.xml");
    std::filesystem::create_directories(storage + "/data/Map");
    std::filesystem::copy_file(std::string(WANDERLORN_SOURCE_DIR) + "/tests/app/last-level.xml", level);
    std::ofstream(storage + "/data/users.xml")
        << "<Players><Player Name=\"ANN7\" SaveFile=\"" << storage
        << "/data/Map/1.xml\" IsActive=\"1\" ScoreItems=\"0\" ScoreSpeed=\"0\" ScoreMiniGames=\"0\" "
           "ScoreNode=\"9000\" LastSolvedNode=\"\" Save=\"1\"/></Players>";
    std::ofstream(storage + "/data/Map/1.xml")
        << "<profile><play_field path=\"" << level << "\" node=\"NodeFinal\"/><global_map>"
        << "<node name=\"NodeSheriffsHouse\" score=\"5000\"/><node name=\"NodeHarbour\" score=\"4000\"/>"
           "<node name=\"NodeFinal\" score=\"0\"/></global_map><Data/>"
           "<tutorials><tutorial name=\"TUTORIAL_GLOBALMAP\"/></tutorials></profile>";
    const ProgramRun run = RunProgram(temp, std::string(kToTheMenu) + R"(click 118 516
wait 60
click 305 352
wait 400
move 392 426
wait 5
click 392 426
wait 150
snapshot )" + temp.Path("letters.png") + R"(
wait 600
snapshot )" + temp.Path("outro.png") + R"(
key Escape
wait 100
snapshot {shot}
key Escape
wait 100
snapshot )" + temp.Path("menu.png") + R"(
quit
)",
                                      "--windowed");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    ExpectCompleteLogs(run.storage);
    const std::string log = ReadText(run.storage + "/Log.html");
    EXPECT_EQ(Count(log, "The last scene is done: the outro begins."), 1) << log;
    EXPECT_EQ(Count(log, "Outro started"), 1);
    EXPECT_EQ(Count(log, "IntroScreen is over"), 1) << "the outro, skipped";

    // The outro's picture, the credits' window over the menu, then the menu alone.
    for (const std::string& picture : {temp.Path("outro.png"), run.shot, temp.Path("menu.png")}) {
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(picture.c_str(), &w, &h, &n, 3);
        ASSERT_NE(pixels, nullptr) << picture;
        std::set<std::uint32_t> colours;
        for (int i = 0; i < w * h; ++i) {
            colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
        }
        stbi_image_free(pixels);
        EXPECT_GT(colours.size(), 1000u) << picture << ": a picture, not a cleared screen";
    }

    // The game is over: nothing in progress, and the next game starts at the first scene.
    EXPECT_NE(ReadText(run.storage + "/data/users.xml").find("Save=\"0\""), std::string::npos);
    EXPECT_NE(ReadText(run.storage + "/data/Map/1.xml").find(std::string(ContentNames::kFirstScene)),
              std::string::npos);
}

// A player whose first place is completed continues: "Q_CONTINUE" is answered with yes, and the map
// plants the flag on the sheriff's house and glides to the harbour square that has just opened.
TEST(DisplayProgram, ContinueBringsThePlayerBackToTheMapWithTheFlag) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    if (!WANDERLORN_CONTENT_BUILT) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    TempFolder temp;
    const std::string storage = temp.Path("storage");
    std::filesystem::create_directories(storage + "/data/Map");
    std::ofstream(storage + "/data/users.xml")
        << "<Players><Player Name=\"ANN7\" SaveFile=\"" << storage
        << "/data/Map/1.xml\" IsActive=\"1\" ScoreItems=\"0\" ScoreSpeed=\"0\" ScoreMiniGames=\"0\" "
           "ScoreNode=\"5000\" LastSolvedNode=\"NodeSheriffsHouse\" Save=\"1\"/></Players>";
    std::ofstream(storage + "/data/Map/1.xml")
        << "<profile><global_map><node name=\"NodeHarbour\" score=\"0\"/>"
           "<node name=\"NodeSheriffsHouse\" score=\"5000\"/></global_map><Data/>"
           "<tutorials><tutorial name=\"TUTORIAL_GLOBALMAP\"/></tutorials></profile>";
    const ProgramRun run = RunProgram(temp, std::string(kToTheMenu) + R"(click 118 516
wait 60
click 305 352
wait 160
snapshot {shot}
quit
)",
                                      "--windowed");
    ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
    ASSERT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    ExpectCompleteLogs(run.storage);
    EXPECT_EQ(Count(ReadText(run.storage + "/Log.html"), "Play: the game goes on on the world map."), 1);

    // The view rests on the harbour square; the sheriff's house, lower left, flies its red banner.
    const Colour banner = AverageAround(run.shot, 121, 406);
    EXPECT_GT(banner.r, banner.g + 50) << "the banner is sealing-wax red";
    EXPECT_GT(banner.r, banner.b + 50);
    const Colour plaque = AverageAround(run.shot, 337, 360);
    EXPECT_GT(plaque.r + plaque.g + plaque.b, 3 * 190) << "the square's caption plaque in the middle";

    // Saved on the way out: the game is still in progress, the flag planted once.
    EXPECT_NE(ReadText(run.storage + "/data/users.xml").find("LastSolvedNode=\"\" Save=\"1\""), std::string::npos);
}

}  // namespace
