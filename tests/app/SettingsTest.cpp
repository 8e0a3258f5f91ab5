#include "app/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

using namespace KorbitFramework;

namespace {
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

TEST(Settings, ShippedDefaultsAreCopiedOnceAndNeverOverwritten) {
    TempFolder temp;
    std::ofstream(temp.Path("app.ini")) << "[SYSTEM]\nWindowed=1\n";
    const std::string stored = temp.Path("storage.ini");

    EXPECT_TRUE(Settings::CopyDefaults(temp.Path("app.ini"), stored));
    EXPECT_EQ(ReadText(stored), "[SYSTEM]\nWindowed=1\n");

    std::ofstream(stored) << "[SYSTEM]\nWindowed=0\n";  // the player's own settings since
    EXPECT_FALSE(Settings::CopyDefaults(temp.Path("app.ini"), stored));
    EXPECT_EQ(ReadText(stored), "[SYSTEM]\nWindowed=0\n");

    EXPECT_FALSE(Settings::CopyDefaults(temp.Path("missing.ini"), temp.Path("other.ini")));
}
