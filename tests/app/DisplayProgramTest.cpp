// Under a real X server (Xvfb): the program itself, started as a player would with a portable storage
// folder and scripted input, runs some frames, is closed by the script and leaves complete logs.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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

TEST(DisplayProgram, ScriptedRunEndsWithCompleteLogs) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
    TempFolder temp;
    const std::string storage = temp.Path("storage");
    const std::string shot = temp.Path("shot.png");
    std::ofstream(temp.Path("run.txt")) << "wait 10\nmove 400 300\nwait 2\nsnapshot " << shot << "\nwait 2\nquit\n";

    const std::string command = std::string(WANDERLORN_PATH) + " --storage " + storage +
                                " --windowed --fixed-dt 0.02 --script " + temp.Path("run.txt") + " > " +
                                temp.Path("out.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string output = ReadText(temp.Path("out.txt"));
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;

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

    // The frames were drawn: the cleared screen, black, apart from the cursor at most.
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << output;
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    int black = 0;
    for (int i = 0; i < w * h; ++i) {
        black += pixels[i * 3] == 0 && pixels[i * 3 + 1] == 0 && pixels[i * 3 + 2] == 0;
    }
    stbi_image_free(pixels);
    EXPECT_GT(black, w * h - 32 * 32);
}

}  // namespace
