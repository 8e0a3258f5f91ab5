// The engine demo's command line, and, under a real X server (Xvfb), a script that clicks and takes a
// snapshot of what the player sees, through the SDL platform and the OpenGL device.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/FileText.h"

namespace {

// status stays -1 when the pipe cannot be opened or the demo does not exit normally.
struct DemoRun {
    int status = -1;
    std::string output;
};

DemoRun RunDemo(const std::string& arguments) {
    DemoRun run;
    // Runs through the shell with 2>&1, so output holds stderr as well as stdout.
    std::FILE* pipe = popen((std::string(ORB_DEMO_PATH) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[256];
    // fgets reads at most 255 characters at a time, appending until end of file.
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        run.output += buffer;
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, which is decoded into the exit code.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// No window is needed to learn the controls; a wrong option still fails.
TEST(Demo, HelpPrintsTheOptionsAndControlsWithoutStarting) {
    const DemoRun help = RunDemo("--help");
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_TRUE(help.output.starts_with("usage: orb-demo ")) << help.output;
    for (const char* line : {"--windowed", "Alt+Enter", "Escape", "left click"}) {
        EXPECT_NE(help.output.find(line), std::string::npos) << line;
    }
    const DemoRun wrong = RunDemo("--bogus");
    // An unknown option exits with status 2 rather than starting.
    EXPECT_EQ(wrong.status, 2);
    EXPECT_TRUE(wrong.output.starts_with("orb-demo: unknown option '--bogus'\n")) << wrong.output;
}

TEST(DisplayDemo, ScriptClicksAndTakesASnapshot) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    // One directory per process id, so concurrent runs do not share the script or the snapshot.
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

    // The demo's output goes to a file so that a failing assertion can show it.
    const std::string command = std::string(ORB_DEMO_PATH) + " --windowed --fixed-dt 0.016 --script " +
                                script.string() + " > " + (dir / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadText(dir / "out.txt");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_EQ(WEXITSTATUS(status), 0) << output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << output;

    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb_image return RGBA whatever the PNG holds.
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // Not blank: a demo frame has many colours.
    std::set<std::uint32_t> colours;
    // Sampling every 97th of 480,000 pixels gives about 4,950 samples; alpha is left out of each
    // packed colour.
    for (int i = 0; i < w * h; i += 97) {
        const unsigned char* p = pixels + i * 4;
        colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u);
    // Reached only when every assertion above passed, so a failed run leaves its files behind.
    std::filesystem::remove_all(dir);
}

}  // namespace
