/*
 * Tests ParseStringTable on in-memory text. It covers the required header line, name = "value"
 * entries with comments and escapes, values folded across lines, length limits, notes on what was
 * altered, and how far parsing gets on malformed input. The function returns success, fills the
 * entries in file order, and can also set a fault offset and collect notes that carry the byte
 * offset where each affected entry begins.
 */
#include "engine/helpers/StringTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Checks the return value against expectOk and passes back whatever entries were filled, even when
// parsing failed.
StringTableEntries Parse(const std::string& text, bool expectOk = true) {
    StringTableEntries entries;
    EXPECT_EQ(ParseStringTable(text.data(), text.size(), entries), expectOk) << text;
    return entries;
}

// \x is not a known escape and reads as a plain x. A ; after a closed value starts a comment that
// is ignored.
TEST(StringTableFile, ReadsEntriesCommentsAndEscapes) {
    const auto entries = Parse(
        "[ORBSTRINGTABLE]\r\n"
        "; a comment line\n"
        "OK = \"OK\"   ; trailing comment\n"
        "\tQUOTE=\"say \\\"hi\\\"\"\n"
        "TWO_LINES = \"first\\nsecond\"\n"
        "BACKSLASH = \"a\\\\b\\x\"\n"
        "EMPTY = \"\"\n");
    const StringTableEntries expected = {
        {"OK", "OK"}, {"QUOTE", "say \"hi\""}, {"TWO_LINES", "first\nsecond"}, {"BACKSLASH", "a\\bx"}, {"EMPTY", ""}};
    EXPECT_EQ(entries, expected);
}

// A line break inside a value, together with the blanks around it, folds into one space, even
// across \r\n and an empty line.
TEST(StringTableFile, ValueOverTwoIndentedLinesBecomesOneLine) {
    const auto entries = Parse("[ORBSTRINGTABLE]\nTIP = \"Click the   \r\n        highlighted\n\n  objects\"\n");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].second, "Click the highlighted objects");
}

// Names keep 64 characters and values keep 8191. The rest is dropped and the following entry still
// parses.
TEST(StringTableFile, CutsLongNamesAndValues) {
    const std::string name(70, 'N');
    const std::string value(9000, 'v');
    const auto entries = Parse("[ORBSTRINGTABLE]\n" + name + " = \"" + value + "\"\nNEXT = \"x\"\n");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, std::string(64, 'N'));
    EXPECT_EQ(entries[0].second.size(), 8191u);
    EXPECT_EQ(entries[1].second, "x");
}

TEST(StringTableFile, NotesWhatItReadsOtherwiseThanWritten) {
    struct Case {
        std::string text;
        std::vector<std::pair<StringTableNote::Kind, std::size_t>> notes;  // kind, where the entry begins
    };
    const std::string longName(65, 'N');
    const std::string fullValue(8191, 'v');
    // Offsets count from the start of the text. The header and its newline take 17 bytes, and A =
    // "x" with its newline takes 8 more, so the second entry begins at 25. Exactly 64 and 8191
    // characters produce no note.
    const Case cases[] = {
        {"[ORBSTRINGTABLE]\nA = \"x\"\n" + std::string(64, 'N') + " = \"" + fullValue + "\"\n", {}},
        {"[ORBSTRINGTABLE]\nA = \"x\"\n" + longName + " = \"x\"\n", {{StringTableNote::LongName, 25}}},
        {"[ORBSTRINGTABLE]\nA = \"" + fullValue + "v\"\n", {{StringTableNote::LongValue, 17}}},
        {"[ORBSTRINGTABLE]\nA = \"x\"\nB = \"never closed\n", {{StringTableNote::Unclosed, 25}}},
        {"[ORBSTRINGTABLE]\n" + longName + " = \"" + fullValue + "\\",
         {{StringTableNote::LongName, 17}, {StringTableNote::Unclosed, 17}}},
    };
    for (const Case& c : cases) {
        StringTableEntries entries;
        std::vector<StringTableNote> notes;
        EXPECT_TRUE(ParseStringTable(c.text.data(), c.text.size(), entries, nullptr, &notes));
        std::vector<std::pair<StringTableNote::Kind, std::size_t>> found;
        for (const StringTableNote& n : notes) {
            found.emplace_back(n.kind, n.offset);
        }
        EXPECT_EQ(found, c.notes) << c.text.substr(0, 60);
    }
}

TEST(StringTableFile, KeepsEveryEntryInFileOrder) {
    // Shadowing is the table's job: the parser hands both entries over, the later one last.
    const auto entries = Parse("[ORBSTRINGTABLE]\nA = \"1\"\nA = \"2\"\n");
    const StringTableEntries expected = {{"A", "1"}, {"A", "2"}};
    EXPECT_EQ(entries, expected);
}

// The header must match exactly, so a lower-case header fails. Unterminated values still succeed,
// with the entry kept.
TEST(StringTableFile, MalformedInputKeepsWhatCameBefore) {
    struct Case {
        std::string text;
        bool ok;
        std::size_t entries;
        std::size_t fault;  // where the faulty entry begins
    } cases[] = {
        {"", false, 0, 0},
        {"[ORBSTRING", false, 0, 0},
        {"[orbstringtable]\nA = \"1\"", false, 0, 0},
        {"[ORBSTRINGTABLE]", true, 0, 0},
        {"[ORBSTRINGTABLE]\nA = \"1\"\nB \"2\"\nC = \"3\"", false, 1, 25},  // no "="
        {"[ORBSTRINGTABLE]\nA = \"1\"\n  B = 2\n", false, 1, 27},           // no opening quote
        {"[ORBSTRINGTABLE]\nA = \"1\"\nB", false, 1, 25},                   // name at the end of the text
        {"[ORBSTRINGTABLE]\nA = \"unterminated", true, 1, 0},
        {"[ORBSTRINGTABLE]\nA = \"ends in a backslash\\", true, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Parse(c.text, c.ok).size(), c.entries) << c.text;
        StringTableEntries entries;
        std::size_t fault = 99;
        // fault starts at 99, which shows it is always written. It is 0 when no entry is at fault,
        // including a missing header. Otherwise it is where the faulty entry's name begins, so 27
        // for the B indented by two blanks after offset 25.
        ParseStringTable(c.text.data(), c.text.size(), entries, &fault);
        EXPECT_EQ(fault, c.fault) << c.text;
    }
}

}  // namespace
