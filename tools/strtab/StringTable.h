#pragma once
// Reading and compiling "[ORBSTRINGTABLE]" files: the sources are UTF-8, the game reads Windows-1252.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace StringTable {

struct Entry {
    std::string name;
    std::string value;  ///< unescaped text, in the same encoding as the input
    int line = 0;
};

/// Result of reading a table: entries in file order and the first problem found, if any.
struct Parsed {
    std::vector<Entry> entries;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
    /// The value of an alias (a later entry wins), or null.
    const std::string* Find(std::string_view name) const;
};

/// Reads table text exactly as the game does; anything the game would stop at, or silently cut (names over
/// 64 characters, values over 8191), is reported as a problem.
Parsed Parse(std::string_view text);

/// Compiles a UTF-8 source into Windows-1252 bytes after checking it: well-formed, every character in
/// the code page, no alias defined twice, "WELCOME" and "WELCOME_NEW" safe formats with exactly one "%s".
struct Compiled {
    std::string bytes;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};
Compiled Compile(std::string_view utf8Source);

/// Number of "%s" in a text, and whether any other "%" conversion appears ("%%" counts as text).
struct FormatUse {
    int strings = 0;
    bool other = false;
};
FormatUse Conversions(std::string_view text);

}  // namespace StringTable
