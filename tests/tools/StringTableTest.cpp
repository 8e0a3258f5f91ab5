/*
 * Checks StringTable::Compile against the game's own reader. A UTF-8 source with the
 * [ORBSTRINGTABLE] header and ALIAS = "text" lines must come out, once read back by
 * ParseStringTable, as the same aliases with their text in single Windows-1252 bytes. Each kind of
 * bad source must be refused with a message that names its line where it has one.
 */
#include "strtab/StringTable.h"

#include <gtest/gtest.h>

#include "engine/helpers/StringTableFile.h"

namespace {

// The compiled table as the game reads it.
StringTableEntries Read(const std::string& bytes) {
    StringTableEntries entries;
    // A parse failure is recorded, but the partly filled entries are still returned, so the
    // caller's comparison fails too and shows the difference.
    EXPECT_TRUE(ParseStringTable(bytes.data(), bytes.size(), entries));
    return entries;
}

}  // namespace

TEST(StringTable, CompilesUtf8SourceToWindows1252) {
    auto c = StringTable::Compile(
        "\xEF\xBB\xBF[ORBSTRINGTABLE]\nWELCOME = \"Willkommen zur\xC3\xBC"
        "ck, %s!\"\nEURO = \"5 \xE2\x82\xAC \xE2\x80\x94 Gr\xC3\xBC\xC3\x9F"
        "e\"\n");
    // Streaming problems[0] relies on a failed compile reporting at least one problem.
    ASSERT_TRUE(c.ok()) << c.problems[0];
    const StringTableEntries expected = {{"WELCOME",
                                          "Willkommen zur\xFC"
                                          "ck, %s!"},
                                         {"EURO",
                                          "5 \x80 \x97 Gr\xFC\xDF"
                                          "e"}};
    EXPECT_EQ(Read(c.bytes), expected);
}

TEST(StringTable, RefusesWhatTheGameWouldReadOtherwiseAndSaysWhere) {
    struct Case {
        std::string source;
        const char* problem;  // a part of the first problem
    };
    // The two length cases sit one past each limit: a 65-character alias and an 8192-character
    // text are refused, which makes 64 and 8191 the largest sizes accepted.
    const Case cases[] = {
        {"[ORBSTRINGTABLE]\nA = \"ok\"\nB = \"\xE4\xB8\xAD\"\n", "line 3: character outside Windows-1252 (U+4E2D)"},
        {"[ORBSTRINGTABLE]\nA = \"\xC0\x80\"\n", "line 2: malformed UTF-8"},     // overlong NUL
        {"[ORBSTRINGTABLE]\nA = \"x\"\nB = \"\xC3", "line 3: malformed UTF-8"},  // cut-off sequence
        {"[ORBSTRINGTABLE]\n\xFF", "line 2: malformed UTF-8"},
        {"no header\nA = \"x\"\n", "missing [ORBSTRINGTABLE] header"},
        {"[ORBSTRINGTABLE]\nA = \"x\"\nB \"y\"\n", "line 3: malformed entry"},
        {"[ORBSTRINGTABLE]\nA = \"x\"\nB = \"never closed\n", "line 3: text without its closing quote"},
        {"[ORBSTRINGTABLE]\n" + std::string(65, 'N') + " = \"x\"\n", "line 2: alias longer than 64 characters"},
        {"[ORBSTRINGTABLE]\nA = \"" + std::string(8192, 'v') + "\"\n", "line 2: text longer than 8191 characters"},
        {"[ORBSTRINGTABLE]\nA = \"x\"\nA = \"y\"\n", "alias defined twice: A"},
    };
    for (const Case& c : cases) {
        auto compiled = StringTable::Compile(c.source);
        ASSERT_FALSE(compiled.ok()) << c.problem;
        EXPECT_NE(compiled.problems[0].find(c.problem), std::string::npos) << compiled.problems[0];
        // A refused source yields no bytes at all, not a partial table.
        EXPECT_TRUE(compiled.bytes.empty());
    }
}
