/*
 * Checks where the game's data folder is placed and how failure is reported. FindStorageFolder
 * turns a backslash-separated relative path into a slash-terminated folder under XDG_DATA_HOME, or
 * under HOME/.local/share when that is unset. It creates that folder and returns it. When it
 * cannot, it returns an empty string and passes a text and a caption to the notice callback. Each
 * test sets its environment through ScopedEnv so that no case leaks into the next.
 */
#include "app/StorageFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/DesktopServices.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

TEST(StorageFolder, IsCreatedUnderTheXdgDataHome) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.Path("share").c_str());
    int notices = 0;
    // The callback accepts any arguments so it can just count calls; a successful search must not
    // call it at all.
    const std::string folder = FindStorageFolder("Quillon\\Wanderlorn\\", [&](auto&&...) { ++notices; });
    EXPECT_EQ(folder, temp.Path("share/Quillon/Wanderlorn/"));
    EXPECT_TRUE(fs::is_directory(folder));
    // No file named writetest.dat may remain in the returned folder.
    EXPECT_FALSE(fs::exists(folder + "writetest.dat"));
    EXPECT_EQ(notices, 0);
}

TEST(StorageFolder, FallsBackToHomeLocalShare) {
    TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", temp.Path().c_str());
    // Without a trailing backslash, the result still ends in a slash.
    EXPECT_EQ(FindStorageFolder("Quillon\\Wanderlorn"), temp.Path(".local/share/Quillon/Wanderlorn/"));
}

TEST(StorageFolder, UnwritableFolderGivesTheNoticeAndTheWorkingFolder) {
    TempFolder temp;
    std::ofstream(temp.Path("not-a-folder")) << "x";  // folders cannot be made inside a file, even by root
    // Pointing the data home at a plain file makes every folder creation beneath it fail.
    ScopedEnv xdg("XDG_DATA_HOME", temp.Path("not-a-folder").c_str());
    std::vector<std::pair<std::string, std::string>> notices;
    const std::string folder = FindStorageFolder(
        "Quillon\\Wanderlorn\\",
        [&](const std::string& text, const std::string& caption) { notices.emplace_back(text, caption); });
    EXPECT_EQ(folder, "");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, "Unable to find suitable folder to save data");
    EXPECT_EQ(notices[0].second, "Storage path error");
}

TEST(StorageFolder, DefaultNoticeNeverBlocksATestOrAHeadlessRun) {
    TempFolder temp;
    std::ofstream(temp.Path("not-a-folder")) << "x";
    ScopedEnv xdg("XDG_DATA_HOME", temp.Path("not-a-folder").c_str());
    // With this variable set, the default notice must return without waiting for a user.
    ScopedEnv noBox("WANDERLORN_NO_MESSAGEBOX", "1");
    EXPECT_EQ(FindStorageFolder("Quillon\\Wanderlorn\\"), "");  // would hang here if a box were shown
}

TEST(StorageFolder, MessageBoxOnlyWithADisplayAndOutsideTests) {
    const struct {
        const char* display;
        const char* wayland;
        const char* headless;
        const char* noBox;
        bool allowed;
    } cases[] = {
        {":0", nullptr, nullptr, nullptr, true},     {nullptr, "wayland-0", nullptr, nullptr, true},
        {nullptr, nullptr, nullptr, nullptr, false}, {":0", nullptr, "1", nullptr, false},
        {":0", nullptr, nullptr, "1", false},        {"", nullptr, nullptr, "0", false},
    };
    for (const auto& c : cases) {
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        ScopedEnv headless("WANDERLORN_HEADLESS", c.headless);
        ScopedEnv noBox("WANDERLORN_NO_MESSAGEBOX", c.noBox);
        // The failure message shows the case's display, headless and no-box values. An empty
        // DISPLAY with the no-box variable at 0 is still expected to refuse.
        EXPECT_EQ(orb::MessageBoxAllowed(), c.allowed)
            << (c.display ? c.display : "-") << ' ' << (c.headless ? c.headless : "-") << ' '
            << (c.noBox ? c.noBox : "-");
    }
}

TEST(StorageFolder, CreateFoldersMakesEveryLevel) {
    TempFolder temp;
    // Backslashes count as separators, and both data and data/Map are made.
    CreateFolders(temp.Path("data\\Map\\"));
    EXPECT_TRUE(fs::is_directory(temp.Path("data/Map")));
    CreateFolders(temp.Path("data\\Map\\"));  // existing folders are fine
    // The part after the last separator is taken as a file name and is not created.
    CreateFolders(temp.Path("saves/slot/1.xml"));
    EXPECT_TRUE(fs::is_directory(temp.Path("saves/slot")));
    EXPECT_FALSE(fs::exists(temp.Path("saves/slot/1.xml")));
}
