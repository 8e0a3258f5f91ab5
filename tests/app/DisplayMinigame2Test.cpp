// Under a real X server (Xvfb): the shell game, the suitcase lock and the cellar's bottle pairs opened alone
// with `--minigame` and solved by clicking as a player would: each brass lid dragged into its recess, the key
// of the symbol that comes next pressed after each demonstration, and the bottles opened two by two (the labels
// read from the log of a first run; a fixed frame time repeats the same deal), front bottles first. "Ok" then
// answers "MiniGameFinished". Snapshots at the start and when solved; with WANDERLORN_MINIGAME_SNAPSHOTS naming
// a folder they are copied there as minigame-<name>-start.png and minigame-<name>-solved.png.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/minigames/ElementGameData.h"
#include "game/minigames/ElementSceneFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Outcome {
    std::string log;  // app.log
    std::string out;  // what the program printed
};

Outcome RunMinigame(const TempFolder& temp, const std::string& file, const std::string& script, int run) {
    const std::string storage = temp.Path("storage" + std::to_string(run));
    std::ofstream(temp.Path("run.txt")) << script;
    const std::string command = "timeout 300 " + std::string(WANDERLORN_PATH) + " --storage " + storage +
                                " --windowed --minigame " + file + " --fixed-dt 0.02 --script " + temp.Path("run.txt") +
                                " > " + temp.Path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(temp.Path("out.txt"));
    return {ReadAll(storage + "/app.log"), ReadAll(temp.Path("out.txt"))};
}

std::string At(int x, int y) {
    return std::to_string(x) + " " + std::to_string(y);
}

std::string Click(int x, int y) {
    return "move " + At(x, y) + "\nwait 2\nclick " + At(x, y) + "\nwait 3\n";
}

std::string Drag(int fromX, int fromY, int toX, int toY) {
    std::string script = "move " + At(fromX, fromY) + "\nwait 2\ndown left " + At(fromX, fromY) + "\nwait 2\n";
    for (int step = 1; step <= 6; ++step) {
        script += "move " + At(fromX + (toX - fromX) * step / 6, fromY + (toY - fromY) * step / 6) + "\nwait 1\n";
    }
    return script + "up left " + At(toX, toY) + "\nwait 15\n";
}

// The snapshot is a picture (many colours), and the copy the caller asked for.
void Keep(const std::string& shot, const std::string& name) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << shot;
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 1000u) << shot << " looks blank";
    if (const char* folder = std::getenv("WANDERLORN_MINIGAME_SNAPSHOTS")) {
        fs::copy_file(shot, fs::path(folder) / ("minigame-" + name + ".png"), fs::copy_options::overwrite_existing);
    }
}

const char* const kAfterHelp = "wait 40\nkey Enter\nwait 30\n";
const char* const kOk = "move 470 560\nwait 2\nclick 470 560\nwait 60\nquit\n";

fs::path Data() {
    return fs::path(WANDERLORN_PATH).parent_path();
}

bool Built(const std::string& file) {
    return fs::exists(Data() / file);
}

class DisplayMinigame2 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh"; }
};

TEST_F(DisplayMinigame2, TheShellGameIsSolvedByDraggingEveryLidIntoItsRecess) {
    if (!WANDERLORN_CONTENT_BUILT || !Built("data/scenes/minigame/Shell.xml")) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    const ElementSceneFile scene = ReadElementSceneFile((Data() / "data/scenes/minigame/Shell.xml").string());
    ASSERT_TRUE(scene.usable());
    TempFolder temp;
    std::string script = std::string(kAfterHelp) + "snapshot " + temp.Path("start.png") + "\nwait 2\n";
    // A wrong drop first: the lid slides back, and the game goes on.
    const ElementSceneItem* first = nullptr;
    std::size_t piece = 0;
    for (const ElementSceneItem& item : scene.items) {
        if (item.kind != ElementSceneItem::Kind::Piece) {
            continue;
        }
        first = first ? first : &item;
        // The lid's middle (its hot spot) to the middle of its home area.
        const auto& area = ElementGames::kShell.pieces[piece++].area;
        float x = 0, y = 0;
        for (const auto& p : area) {
            x += p.x / static_cast<float>(area.size());
            y += p.y / static_cast<float>(area.size());
        }
        if (&item == first) {
            script += Drag(static_cast<int>(item.x), static_cast<int>(item.y), 150, 300);
        }
        script += Drag(static_cast<int>(item.x), static_cast<int>(item.y), static_cast<int>(std::lround(x)),
                       static_cast<int>(std::lround(y)));
    }
    script += "wait 40\nsnapshot " + temp.Path("solved.png") + "\nwait 60\n" + kOk;
    const Outcome solved = RunMinigame(temp, "data/MiniGames/Shell.xml", script, 1);
    EXPECT_NE(solved.out.find("MiniGameFinished data/MiniGames/Shell.xml"), std::string::npos)
        << solved.out << solved.log;
    Keep(temp.Path("start.png"), "Shell-start");
    Keep(temp.Path("solved.png"), "Shell-solved");
}

TEST_F(DisplayMinigame2, TheSuitcaseLockOpensAfterThreeRoundsAnsweredByItsKeys) {
    const std::string file = "data/MiniGames/chemodan.xml";
    if (!WANDERLORN_CONTENT_BUILT || !Built(file)) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    TempFolder temp;
    // The keys of the cloud, the sun and the dollar (keys "0", "4" and "3": cloud, smile, omega in the upper row,
    // dollar, sun, note in the lower), from the background's centre (449, 300); each demonstration is over (and
    // the key works) well within 20 seconds.
    const int keys[][2] = {{449 + 34, 300 - 50}, {449 + 114, 300 + 40}, {449 + 34, 300 + 40}};
    std::string script = std::string(kAfterHelp) + "wait 200\nsnapshot " + temp.Path("start.png") + "\n";
    for (const auto& key : keys) {
        script += "wait 1000\n" + Click(key[0], key[1]);
    }
    script += "wait 150\nsnapshot " + temp.Path("solved.png") + "\nwait 2\n" + kOk;
    const Outcome solved = RunMinigame(temp, file, script, 1);
    EXPECT_NE(solved.out.find("MiniGameFinished " + file), std::string::npos) << solved.out << solved.log;
    Keep(temp.Path("start.png"), "chemodan-start");
    Keep(temp.Path("solved.png"), "chemodan-solved");
}

TEST_F(DisplayMinigame2, TheBottlePairsAreClearedByOpeningMatchingBottles) {
    const std::string file = "data/MiniGames/6.2.xml";
    if (!WANDERLORN_CONTENT_BUILT || !Built(file)) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    TempFolder temp;
    struct Bottle {
        int x, y, z;
        char label;
        bool gone = false;
    };
    std::vector<Bottle> bottles;
    const std::string log = RunMinigame(temp, file, "wait 3\nquit\n", 1).log;
    const std::regex line(R"(Bottle at (-?\d+) (-?\d+) depth (-?\d+): label (\S))");
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
        bottles.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[4].str()[0]});
    }
    ASSERT_EQ(bottles.size(), 8u) << log;
    auto free = [&](const Bottle& b) {
        for (const Bottle& o : bottles) {
            if (&o != &b && !o.gone && o.z > b.z && std::abs(o.x - b.x) < 40 && std::abs(o.y - b.y) < 130) {
                return false;
            }
        }
        return true;
    };
    std::string script = std::string(kAfterHelp) + "wait 40\nsnapshot " + temp.Path("start.png") + "\n";
    for (int round = 0; round < 4; ++round) {
        bool found = false;
        for (Bottle& a : bottles) {
            for (Bottle& b : bottles) {
                if (!found && &a != &b && !a.gone && !b.gone && a.label == b.label && free(a) && free(b)) {
                    // Each on the part no other bottle hides: its top.
                    script += Click(a.x, a.y - 50) + Click(b.x, b.y - 50) + "wait 80\n";
                    a.gone = b.gone = true;
                    found = true;
                }
            }
        }
        ASSERT_TRUE(found) << "no free pair in round " << round;
    }
    script += "wait 30\nsnapshot " + temp.Path("solved.png") +
              "\nwait 2\nmove 449 550\nwait 2\nclick 449 550\n"
              "wait 60\nquit\n";
    const Outcome solved = RunMinigame(temp, file, script, 2);
    EXPECT_NE(solved.out.find("MiniGameFinished " + file), std::string::npos) << solved.out << solved.log;
    Keep(temp.Path("start.png"), "6.2-start");
    Keep(temp.Path("solved.png"), "6.2-solved");
}

}  // namespace
