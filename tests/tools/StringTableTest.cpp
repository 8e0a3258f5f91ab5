#include "strtab/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, ReadsEntriesLikeTheGame) {
    auto t = StringTable::Parse(
        "[ORBSTRINGTABLE]\n"
        "; a comment\n"
        "A = \"one\"\n"
        "B=\"line\\nbreak \\\"quoted\\\" \\\\ end\"\n"
        "C = \"spread   \n        over two\"\n"
        "A = \"later wins\"\n");
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(*t.Find("A"), "later wins");
    EXPECT_EQ(*t.Find("B"), "line\nbreak \"quoted\" \\ end");
    EXPECT_EQ(*t.Find("C"), "spread over two");
    EXPECT_EQ(t.Find("a"), nullptr);  // names are case-sensitive
}

TEST(StringTable, ReportsWhatTheGameWouldStopAtOrCut) {
    struct Case {
        const char* text;
        const char* problem;
        std::size_t entriesKept;
    };
    const Case cases[] = {
        {"no header\nA = \"x\"", "header", 0},
        {"[ORBSTRINGTABLE]\nA = \"x\"\nB \"y\"\nC = \"z\"", "without '='", 1},
        {"[ORBSTRINGTABLE]\nA = x\"", "opening quote", 0},
        {"[ORBSTRINGTABLE]\nA = \"never closed", "unterminated", 1},
        {"[ORBSTRINGTABLE]\nABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ12345 = \"x\"", "64", 1},
    };
    for (const auto& c : cases) {
        auto t = StringTable::Parse(c.text);
        ASSERT_FALSE(t.ok()) << c.text;
        EXPECT_NE(t.problems[0].find(c.problem), std::string::npos) << t.problems[0];
        EXPECT_EQ(t.entries.size(), c.entriesKept) << c.text;
    }
}

TEST(StringTable, CompilesUtf8SourceToWindows1252) {
    auto c = StringTable::Compile(
        "[ORBSTRINGTABLE]\nWELCOME = \"Willkommen zur\xC3\xBC"
        "ck, %s!\"\nEURO = \"5 \xE2\x82\xAC\"\n");
    ASSERT_TRUE(c.ok()) << c.problems[0];
    auto t = StringTable::Parse(c.bytes);
    EXPECT_EQ(*t.Find("WELCOME"),
              "Willkommen zur\xFC"
              "ck, %s!");
    EXPECT_EQ(*t.Find("EURO"), "5 \x80");
}

TEST(StringTable, CompileRefusesUnsafeOrAmbiguousSources) {
    const char* bad[] = {
        "[ORBSTRINGTABLE]\nA = \"\xE4\xB8\xAD\"\n",       // outside the code page
        "[ORBSTRINGTABLE]\nA = \"x\"\nA = \"y\"\n",       // defined twice
        "[ORBSTRINGTABLE]\nWELCOME = \"Hi %s, %s\"\n",    // two names for one argument
        "[ORBSTRINGTABLE]\nWELCOME = \"Hi %s, 100%\"\n",  // a stray conversion
        "[ORBSTRINGTABLE]\nWELCOME = \"Hi there\"\n",     // no place for the name
        "[ORBSTRINGTABLE]\nWELCOME_NEW = \"Hi %d\"\n",    // the new player's welcome, the same rule
    };
    for (const char* text : bad)
        EXPECT_FALSE(StringTable::Compile(text).ok()) << text;
    EXPECT_TRUE(StringTable::Compile("[ORBSTRINGTABLE]\nWELCOME = \"100%% sure, %s\"\n").ok());
}
