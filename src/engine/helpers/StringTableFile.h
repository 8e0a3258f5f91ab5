#pragma once
// The named-string file: the tag "[ORBSTRINGTABLE]", one more character, then entries
//   NAME = "value"        ; comment
// Values may span lines (each line break with the blanks around it becomes one space); "\n" is a line
// break and a backslash before any other character stands for that character.
// Parsed here into plain data so that loading can be tested without an engine.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

constexpr std::size_t kStringTableMaxName = 64;     // longer names are cut
constexpr std::size_t kStringTableMaxValue = 8191;  // longer values are cut

using StringTableEntries = std::vector<std::pair<std::string, std::string>>;

// What the reader takes otherwise than it is written, which the game accepts without a word: a name or
// a value over its limit is cut, and a value without its closing quote runs to the end of the text.
// Offset: where the entry begins in the data.
struct StringTableNote {
    enum Kind { LongName, LongValue, Unclosed } kind;
    std::size_t offset;
};

// Appends the entries in file order (a later one shadows an earlier one of the same name). False when
// the tag is missing or an entry is malformed; the entries before the fault are kept, and faultOffset
// (when given) receives the offset in the data where the faulty entry begins (0 without the tag).
// notes (when given) receives what was read otherwise than written, for the content checker.
bool ParseStringTable(const char* data, std::size_t size, StringTableEntries& out, std::size_t* faultOffset = nullptr,
                      std::vector<StringTableNote>* notes = nullptr);
