// Under a real X server (Xvfb): the jigsaw and the two-slot puzzle opened alone with `--minigame`, as a content
// author would. A first run reads from the log where each piece starts, how far it is turned, where it belongs
// and where a press picks it (a fixed frame time repeats the same start); a second run closes the help page,
// drags every piece to its place (turning the jigsaw's with the right button), presses "Ok" and reads the answer
// the program prints. Both runs take snapshots, at the start and when solved; with WANDERLORN_MINIGAME_SNAPSHOTS
// naming a folder they are copied there as minigame-<name>-start.png and minigame-<name>-solved.png
// (scripts/minigame-snapshots.sh writes docs/ that way).
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    const std::string command = "timeout 180 " + std::string(WANDERLORN_PATH) + " --storage " + storage +
                                " --windowed --minigame " + file + " --fixed-dt 0.02 --script " + temp.Path("run.txt") +
                                " > " + temp.Path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(temp.Path("out.txt"));
    return {ReadAll(storage + "/app.log"), ReadAll(temp.Path("out.txt"))};
}

struct Piece {
    std::string name;
    int x, y, turned, homeX, homeY, grabX, grabY;
};

std::vector<Piece> Pieces(const std::string& log) {
    std::vector<Piece> pieces;
    const std::regex line(R"(Piece (\S+): at (-?\d+) (-?\d+) turned (\d+) home (-?\d+) (-?\d+) grab (-?\d+) (-?\d+))");
    std::set<std::string> seen;
    for (std::sregex_iterator it(log.begin(), log.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (seen.insert(m[1]).second) {
            pieces.push_back({m[1], std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6]),
                              std::stoi(m[7]), std::stoi(m[8])});
        }
    }
    return pieces;
}

// Presses where the piece is picked, carries it so that its position ends at (toX, toY), lets go.
std::string Drag(const Piece& p, int toX, int toY) {
    const int dx = toX - p.x, dy = toY - p.y;
    std::string script = "move " + std::to_string(p.grabX) + " " + std::to_string(p.grabY) + "\nwait 2\ndown left " +
                         std::to_string(p.grabX) + " " + std::to_string(p.grabY) + "\nwait 2\n";
    for (int step = 1; step <= 6; ++step) {
        script += "move " + std::to_string(p.grabX + dx * step / 6) + " " + std::to_string(p.grabY + dy * step / 6) +
                  "\nwait 1\n";
    }
    return script + "up left " + std::to_string(p.grabX + dx) + " " + std::to_string(p.grabY + dy) + "\nwait 5\n";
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

// The help page opens as the game fades in; Enter closes it.
const char* const kAfterHelp = "wait 40\nkey Enter\nwait 30\n";

bool Built(const std::string& file) {
    return fs::exists(fs::path(WANDERLORN_PATH).parent_path() / file);
}

TEST(DisplayMinigame, TheJigsawIsSolvedByDraggingAndTurningItsPieces) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    const std::string file = "data/MiniGames/15.2.xml";
    if (!WANDERLORN_CONTENT_BUILT || !Built(file)) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    TempFolder temp;
    const std::vector<Piece> pieces = Pieces(RunMinigame(temp, file, "wait 3\nquit\n", 1).log);
    ASSERT_EQ(pieces.size(), 6u);
    std::string script = std::string(kAfterHelp) + "snapshot " + temp.Path("start.png") + "\nwait 2\n";
    for (const Piece& p : pieces) {
        script += Drag(p, p.homeX, p.homeY);
        // Each right click turns the piece a quarter about its middle, which lies on its picture.
        for (int turn = (360 - p.turned) % 360; turn > 0; turn -= 90) {
            const std::string at = std::to_string(p.homeX) + " " + std::to_string(p.homeY);
            script += "move " + at + "\nwait 2\ndown right " + at + "\nwait 1\nup right " + at + "\nwait 20\n";
        }
    }
    script +=
        "wait 150\nsnapshot " + temp.Path("solved.png") + "\nmove 470 560\nwait 2\nclick 470 560\nwait 60\nquit\n";
    const Outcome solved = RunMinigame(temp, file, script, 2);
    EXPECT_NE(solved.out.find("MiniGameFinished " + file), std::string::npos) << solved.out << solved.log;
    Keep(temp.Path("start.png"), "15.2-start");
    Keep(temp.Path("solved.png"), "15.2-solved");
}

TEST(DisplayMinigame, TheTwoSlotPuzzleIsSolvedByHangingEveryItemAtTheFirstTry) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    const std::string file = "data/MiniGames/2.2.xml";
    if (!WANDERLORN_CONTENT_BUILT || !Built(file)) {
        GTEST_SKIP() << "the game's content is not built beside the program";
    }
    TempFolder temp;
    const std::string first = RunMinigame(temp, file, "wait 3\nquit\n", 1).log;
    const std::vector<Piece> pieces = Pieces(first);
    ASSERT_EQ(pieces.size(), 4u);
    std::vector<std::pair<int, int>> slots[2];  // left, right
    const std::regex slot(R"(Slot (left|right): (-?\d+) (-?\d+))");
    for (std::sregex_iterator it(first.begin(), first.end(), slot), end; it != end; ++it) {
        const std::pair<int, int> at{std::stoi((*it)[2]), std::stoi((*it)[3])};
        auto& side = slots[(*it)[1] == "right" ? 1 : 0];
        if (std::find(side.begin(), side.end(), at) == side.end()) {
            side.push_back(at);
        }
    }
    std::string script = std::string(kAfterHelp) + "snapshot " + temp.Path("start.png") + "\nwait 2\n";
    std::size_t used[2] = {0, 0};
    for (const Piece& p : pieces) {
        const bool left = p.name.find("furazhko") != std::string::npos || p.name.find("svistko") != std::string::npos ||
                          p.name.find("dubinko") != std::string::npos;
        auto& side = slots[left ? 0 : 1];
        ASSERT_LT(used[left ? 0 : 1], side.size()) << p.name;
        const auto [sx, sy] = side[used[left ? 0 : 1]++];
        script += Drag(p, sx, sy);
    }
    script += "wait 60\nsnapshot " + temp.Path("solved.png") +
              "\nwait 40\nmove 449 550\nwait 2\nclick 449 550\n"
              "wait 60\nquit\n";
    const Outcome solved = RunMinigame(temp, file, script, 2);
    EXPECT_NE(solved.out.find("MiniGameFinished " + file), std::string::npos) << solved.out << solved.log;
    // Four first tries: a thousand each.
    std::size_t scores = 0;
    for (std::size_t at = solved.log.find("AddItemScore \"1000\""); at != std::string::npos;
         at = solved.log.find("AddItemScore \"1000\"", at + 1)) {
        ++scores;
    }
    EXPECT_EQ(scores, 4u) << solved.log;
    Keep(temp.Path("start.png"), "2.2-start");
    Keep(temp.Path("solved.png"), "2.2-solved");
}

}  // namespace
