#pragma once
// Small helpers shared by the recipe readers: reading files, splitting lines into words and key=value pairs.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TextLines {

/// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> ReadFile(const std::string& path);

/// Writes bytes to a file, creating its parent folders; false when that fails.
bool WriteFile(const std::string& path, std::string_view bytes);

/// Splits text into lines (LF or CRLF) with comments ("#" starting a line, or "# " after a blank) and
/// surrounding blanks removed; blank lines are dropped; keeps line numbers.
struct Line {
    int number = 0;
    std::string text;
};
std::vector<Line> RecipeLines(std::string_view text);

/// Splits at runs of blanks; a word in double quotes may contain blanks (the quotes are removed).
std::vector<std::string> Words(std::string_view line);

/// Parses a number; a trailing "d" means degrees and is converted to radians.
std::optional<double> Number(std::string_view word);

/// Splits "key=value" words; words without "=" are returned in `plain`.
struct KeyValues {
    std::map<std::string, std::string> values;
    std::vector<std::string> plain;
};
KeyValues SplitKeyValues(const std::vector<std::string>& words, std::size_t first);

}  // namespace TextLines
