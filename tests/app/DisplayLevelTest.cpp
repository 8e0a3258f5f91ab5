// Under a real X server (Xvfb): the first demo level opened with `--level` and played by a script, as a
// tester would. A first run with `--scene` reads from the log where a click picks each object; the second
// run opens the level, closes its tips, snapshots it once its title is gone, picks the cigar, the three roses and the
// key, rests the pointer on the bag and snapshots it again.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

constexpr const char* kLevel = "data/Scenes/01_Reception_No_way_out.xml";

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the program with the options and the script; returns both logs.
std::string RunGame(const TempFolder& temp, const std::string& name, const std::string& options,
                    const std::string& script) {
    const std::string storage = temp.Path("storage-" + name);
    std::ofstream(temp.Path(name + ".txt")) << script;
    const std::string command = "timeout 120 " + std::string(WANDERLORN_PATH) + " --storage " + storage +
                                " --windowed --fixed-dt 0.02 --script " + temp.Path(name + ".txt") + " " + options +
                                " > " + temp.Path(name + ".out") + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(temp.Path(name + ".out"));
    return ReadAll(storage + "/app.log") + ReadAll(storage + "/Log.html");
}

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const { return rgb.get() + (y * w + x) * 3; }
};

Picture Load(const std::string& path) {
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(path.c_str(), &picture.w, &picture.h, &channels, 3));
    return picture;
}

// The summed colour difference of two pictures over a rectangle.
long Difference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            for (int c = 0; c < 3; ++c) {
                sum += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
            }
        }
    }
    return sum;
}

TEST(DisplayLevel, TheFirstLevelOpensAloneAndShowsTheCluesFoundOnItsPanel) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    const std::filesystem::path data = std::filesystem::path(WANDERLORN_PATH).parent_path();
    if (!std::filesystem::exists(data / kLevel)) {
        GTEST_SKIP() << kLevel << " is not in the built data";
    }
    TempFolder temp;
    const std::string scene = RunGame(temp, "scene", std::string("--scene ") + kLevel, "wait 3\nquit\n");
    std::map<std::string, std::string> pick;  // object -> "x y"
    const std::regex point("Pick point of (\\S+): (\\d+ \\d+)");
    for (auto it = std::sregex_iterator(scene.begin(), scene.end(), point); it != std::sregex_iterator(); ++it) {
        pick[(*it)[1]] = (*it)[2];
    }
    for (const char* object : {"cigar_01", "rose_a_01", "rose_b_01", "rose_magic_01", "key_01"}) {
        ASSERT_TRUE(pick.count(object)) << object << " has no pick point:\n" << scene;
    }

    const std::string start = temp.Path("start.png"), bag = temp.Path("bag.png");
    // The title is gone after six seconds; then the cigar (the scene locks the rest until it is found), the roses and
    // the key.
    // Two tips come up first, one after the other (Enter closes each); the last rose brings the tip of the vase.
    std::string script =
        "wait 300\nkey Enter\nwait 10\nkey Enter\nwait 10\nmove 610 450\nwait 2\nsnapshot " + start + "\n";
    for (const char* object : {"cigar_01", "rose_a_01", "rose_b_01", "rose_magic_01", "key_01"}) {
        if (std::string(object) == "key_01") {
            script += "key Enter\nwait 10\n";
        }
        script += "move " + pick[object] + "\nwait 5\nclick " + pick[object] + "\nwait 60\n";
    }
    script += "wait 60\nmove 100 538\nwait 20\nsnapshot " + bag + "\nwait 2\nquit\n";
    const std::string log = RunGame(temp, "level", std::string("--level ") + kLevel, script);
    EXPECT_NE(log.find("Level screen gained focus"), std::string::npos) << log;
    EXPECT_NE(log.find("Level: task Hints changed, 0 left"), std::string::npos) << log;
    EXPECT_EQ(log.find("ERORR"), std::string::npos) << log;

    const Picture before = Load(start), after = Load(bag);
    ASSERT_TRUE(before.rgb && after.rgb) << log;
    ASSERT_EQ(before.w, 800);
    ASSERT_EQ(before.h, 600);
    // The panel's notepad is on the left, under the rows.
    for (const Picture* picture : {&before, &after}) {
        const unsigned char* paper = picture->At(73, 250);
        EXPECT_GT(paper[0], 190);
        EXPECT_GT(paper[1], 180);
    }
    // The row of the roses ("Hints", the second clue) changed when the last rose was found; the first row
    // (the books) did not.
    EXPECT_GT(Difference(before, after, 14, 112, 134, 130), 2000);
    EXPECT_EQ(Difference(before, after, 14, 92, 134, 108), 0);
}

}  // namespace
