#pragma once
// The built program run under the test's X server with a script, and the snapshots it saves, compared as a
// player would see them.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "support/FileText.h"
#include "support/TempFolder.h"

// Runs the program with the options and the script (in the storage folder of that name, by default the run's
// own), at a fixed frame time; returns both logs.
inline std::string RunGame(const TempFolder& temp, const std::string& name, const std::string& options,
                           const std::string& script, const std::string& storageName = {},
                           const char* frameTime = "0.02") {
    const std::string storage = temp.Path("storage-" + (storageName.empty() ? name : storageName));
    std::ofstream(temp.Path(name + ".txt")) << script;
    const std::string command = "timeout 280 " + std::string(WANDERLORN_PATH) + " --storage " + storage +
                                " --windowed --fixed-dt " + frameTime + " --script " + temp.Path(name + ".txt") + " " +
                                options + " > " + temp.Path(name + ".out") + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadText(temp.Path(name + ".out"));
    return ReadText(storage + "/app.log") + ReadText(storage + "/Log.html");
}

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
    const unsigned char* At(int x, int y) const { return rgb.get() + (y * w + x) * 3; }
};

inline Picture Load(const std::string& path) {
    Picture picture;
    int channels = 0;
    picture.rgb.reset(stbi_load(path.c_str(), &picture.w, &picture.h, &channels, 3));
    return picture;
}

// The summed colour difference of two pictures over a rectangle.
inline long Difference(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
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
