/*
 * Tests orbStringTable on files written by the fixture. Entries are read only after an
 * "[ORBSTRINGTABLE]" line. A later entry replaces an earlier one with the same key, and lookup is
 * case-sensitive. A missing file, a missing header or a malformed line is logged, and entries read
 * before the bad line are kept.
 */
#include "engine/helpers/orbStringTable.h"

#include "HelperFixture.h"

namespace {

using StringTableTest = HelperFixture;

TEST_F(StringTableTest, LaterEntriesShadowEarlierOnes) {
    WriteFile("data/Text/English.txt", "[ORBSTRINGTABLE]\nOK = \"OK\"\nWELCOME = \"Welcome, %s!\"\nOK = \"Fine\"\n");
    // The backslash path still finds the file written with forward slashes.
    orbStringTable table("data\\Text\\English.txt");
    EXPECT_STREQ(table.GetString("OK"), "Fine");
    EXPECT_STREQ(table.GetString("WELCOME"), "Welcome, %s!");
    EXPECT_EQ(table.GetString("ok"), nullptr);
    EXPECT_EQ(table.GetString(nullptr), nullptr);
}

TEST_F(StringTableTest, BadFilesKeepWhatWasReadAndSaySo) {
    WriteFile("notag.txt", "OK = \"OK\"\n");
    WriteFile("broken.txt", "[ORBSTRINGTABLE]\nOK = \"OK\"\nBROKEN \"x\"\nLATER = \"y\"\n");
    orbStringTable missing("missing.txt");
    orbStringTable notag("notag.txt");
    orbStringTable broken("broken.txt");
    EXPECT_EQ(missing.GetString("OK"), nullptr);
    EXPECT_EQ(notag.GetString("OK"), nullptr);
    EXPECT_STREQ(broken.GetString("OK"), "OK");
    // Reading stops at the line without "=", so LATER is never stored.
    EXPECT_EQ(broken.GetString("LATER"), nullptr);
    EXPECT_TRUE(LogHas("Can't load resource: missing.txt"));
    EXPECT_TRUE(LogHas("String table notag.txt has incorrect format."));
    EXPECT_TRUE(LogHas("String table broken.txt has incorrect format."));
}

}  // namespace
