// Under a real X server (Xvfb): the engine demo runs a script that clicks and takes a snapshot of what
// the player sees, through the SDL platform and the OpenGL device.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/FileText.h"

namespace {

TEST(DisplayDemo, ScriptClicksAndTakesASnapshot) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    const auto dir = std::filesystem::temp_directory_path() / ("orb-display-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "run.txt";
    const auto shot = dir / "shot.png";
    std::ofstream(script) << "wait 5\n"
                             "click 400 300\n"
                             "wait 10\n"
                             "snapshot "
                          << shot.string()
                          << "\n"
                             "quit\n";

    const std::string command = std::string(ORB_DEMO_PATH) + " --windowed --fixed-dt 0.016 --script " +
                                script.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadText(dir / "out.txt");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << output;

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Not blank: a demo frame has many colours.
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + i * 4;
        colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u);
    std::filesystem::remove_all(dir);
}

}  // namespace
