#include "engine/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/FileText.h"
#include "support/TempFolder.h"

TEST(AtomicFile, ReplacesTheFile) {
    TempFolder temp;
    const std::string path = temp.Path("save.xml");
    std::ofstream(path) << "old and longer";
    ASSERT_TRUE(orb::WriteFileAtomically(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_FALSE(std::filesystem::exists(orb::TemporaryPathFor(path)));
}

TEST(AtomicFile, ACrashBeforeTheRenameLeavesTheOldFile) {
    TempFolder temp;
    const std::string path = temp.Path("save.xml");
    std::ofstream(path) << "old";

    // The process dies with the new data complete in the temporary file but not yet renamed.
    EXPECT_EXIT(orb::WriteFileAtomically(path, "new", [] { std::_Exit(3); }), testing::ExitedWithCode(3), "");
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(ReadText(orb::TemporaryPathFor(path)), "new");

    // The leftover temporary file does not get in the way of the next save.
    ASSERT_TRUE(orb::WriteFileAtomically(path, "newer"));
    EXPECT_EQ(ReadText(path), "newer");
}
