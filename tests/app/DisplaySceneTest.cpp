// Under a real X server (Xvfb): each demo scene opened alone with `--scene`, as a content author would.
// A first run reads from the log where a click picks a task object and where a click finds nothing; a
// second run clicks there, takes a snapshot, and leaves the log to check: the object's pick reached the
// play field's listener, the other click was a miss, and the scene is a picture.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

// Runs the program on the scene with the script; returns both logs.
std::string RunScene(const TempFolder& temp, const std::string& scene, const std::string& script, int run,
                     const std::string& options, const char* frameSeconds = "0.02") {
    const std::string storage = temp.Path("storage" + std::to_string(run));
    std::ofstream(temp.Path("run.txt")) << script;
    const std::string command = "timeout 120 " + std::string(WANDERLORN_PATH) + " --storage " + storage +
                                " --windowed --scene " + scene + " --fixed-dt " + frameSeconds + " --script " +
                                temp.Path("run.txt") + " " + options + " > " + temp.Path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(temp.Path("out.txt"));
    return ReadText(storage + "/app.log") + ReadText(storage + "/Log.html");
}

// Opens the scene twice (see the top of the file) and checks the pick, the miss and the snapshot.
void PickAndMiss(const std::string& scene, const std::string& options = {}) {
    TempFolder temp;
    const std::string first = RunScene(temp, scene, "wait 3\nquit\n", 1, options);
    std::smatch pick, miss;
    ASSERT_TRUE(std::regex_search(first, pick, std::regex("Pick point of (\\S+): (\\d+) (\\d+)"))) << first;
    ASSERT_TRUE(std::regex_search(first, miss, std::regex("Miss point: (\\d+) (\\d+)"))) << first;
    const std::string object = pick[1], px = pick[2], py = pick[3], mx = miss[1], my = miss[2];
    const std::string shot = temp.Path("shot.png");
    // The scene takes clicks once its title is gone; each run draws the title's style anew, so the wait
    // covers the longest (12 s, in frames of 0.05 s).
    const std::string log =
        RunScene(temp, scene,
                 "wait 240\nmove " + px + " " + py + "\nwait 2\nclick " + px + " " + py + "\nwait 5\nmove " + mx + " " +
                     my + "\nwait 2\nclick " + mx + " " + my + "\nwait 5\nsnapshot " + shot + "\nwait 2\nquit\n",
                 2, options, "0.05");
    ASSERT_NE(log.find("Scene message: ShowPanel"), std::string::npos) << log;
    EXPECT_NE(log.find("Scene message: OnObjectClick \"" + object + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("Play field: a click on nothing at (" + mx + ", " + my + ")"), std::string::npos) << log;

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << log;
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 1000u) << scene << " looks blank";
}

class DisplayScene : public ::testing::TestWithParam<const char*> {};

TEST_P(DisplayScene, OpensAloneAndAClickPicksATaskObjectAndAnotherMisses) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    const std::string scene = GetParam();
    const std::filesystem::path data = std::filesystem::path(WANDERLORN_PATH).parent_path();
    if (!std::filesystem::exists(data / scene)) {
        GTEST_SKIP() << scene << " is not in the built data yet (its pictures come with the scene art)";
    }
    PickAndMiss(scene);
}

// A game folder of its own: the built data (linked), plus a small scene included from its resource script.
// It runs whatever scene art exists: the play field alone, its pick points, a pick and a miss.
TEST(DisplaySceneTool, AGameFolderSceneOpensAloneAndTakesClicks) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    if (!WANDERLORN_CONTENT_BUILT) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    namespace fs = std::filesystem;
    const fs::path built = fs::path(WANDERLORN_PATH).parent_path();
    TempFolder game;
    const fs::path data = game.Path("data");
    fs::create_directories(data / "Resource");
    fs::create_directories(data / "Scenes");
    fs::copy_file(built / "app.ini", game.Path("app.ini"));
    for (const auto& entry : fs::directory_iterator(built / "data")) {
        if (entry.path().filename() != "Resource" && entry.path().filename() != "Scenes") {
            fs::create_directory_symlink(entry.path(), data / entry.path().filename());
        }
    }
    for (const auto& entry : fs::directory_iterator(built / "data" / "Resource")) {
        if (entry.path().filename() != "main.res") {
            fs::create_symlink(entry.path(), data / "Resource" / entry.path().filename());
        }
    }
    std::ofstream(data / "Resource" / "main.res")
        << ReadText((built / "data" / "Resource" / "main.res").string()) << "\nInclude \"data\\Scenes\\Tool.res\"\n";

    // A shaded floor and three round things, two of them wanted.
    std::vector<unsigned char> floor(1024 * 768 * 3);
    for (int i = 0; i < 1024 * 768; ++i) {
        floor[i * 3] = static_cast<unsigned char>(i % 1024 / 8);
        floor[i * 3 + 1] = static_cast<unsigned char>(i / 1024 / 6);
        floor[i * 3 + 2] = 90;
    }
    stbi_write_png((data / "Scenes" / "floor.png").c_str(), 1024, 768, 3, floor.data(), 1024 * 3);
    std::vector<unsigned char> disc(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            unsigned char* p = &disc[(y * 64 + x) * 4];
            const int d = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            p[0] = static_cast<unsigned char>(200 - d / 8);
            p[1] = 150;
            p[2] = static_cast<unsigned char>(x * 4);
            p[3] = d < 900 ? 255 : 0;
        }
    }
    stbi_write_png((data / "Scenes" / "disc.png").c_str(), 64, 64, 4, disc.data(), 64 * 4);
    std::ofstream(data / "Scenes" / "Tool.res")
        << "Texture \"ToolFloor\" { filename = \"data/Scenes/floor.png\" resgroup = 150 }\n"
           "Sprite \"ToolFloor\" { texture = \"ToolFloor\" rect = 0,0,1024,768 resgroup = 150 }\n"
           "Texture \"ToolDisc\" { filename = \"data/Scenes/disc.png\" resgroup = 150 }\n"
           "Sprite \"ToolDisc\" { texture = \"ToolDisc\" rect = 0,0,64,64 resgroup = 150 }\n";
    std::ofstream(data / "Scenes" / "Tool.xml")
        << "<Scene res_file=\"data\\Scenes\\Tool.res\" res_group=\"150\" type=\"FindAll\">\n"
           "<unit><sprite>ToolFloor</sprite><id>1</id></unit><unit><sprite>ToolDisc</sprite><id>2</id></unit>\n"
           "<object><id>1</id><name>floor</name><z>0</z></object>\n"
           "<object><id>2</id><name>plate</name><x>300</x><y>200</y><z>1</z></object>\n"
           "<object><id>2</id><name>coin</name><x>700</x><y>500</y><z>1</z></object>\n"
           "<object><id>2</id><name>stone</name><x>500</x><y>600</y><z>1</z></object>\n"
           "<task name=\"Things\" type=\"And\" text_singular=\"A\" text_plural=\"B\"><object name=\"plate\"/>"
           "<object name=\"coin\"/></task>\n</Scene>\n";
    PickAndMiss("data/Scenes/Tool.xml", "--data " + game.Path());
}

INSTANTIATE_TEST_SUITE_P(DisplayDemo, DisplayScene,
                         ::testing::Values("data/Scenes/01_Reception_No_way_out.xml",
                                           "data/Scenes/02_Spot_the_change.xml",
                                           "data/Scenes/03_Crime_place_measure.xml", "data/Scenes/04_Bottle_cellar.xml",
                                           "data/Scenes/05_Warehouse.xml", "data/Scenes/06_Pier_Final.xml"));

}  // namespace
