#pragma once
// Compiling "[ORBSTRINGTABLE]" sources: the sources are UTF-8, the game reads Windows-1252.
#include <string>
#include <string_view>
#include <vector>

namespace StringTable {

/// Compiles a UTF-8 source into Windows-1252 bytes: every character must be in the code page, the
/// game's own reader must take the result whole and as written (nothing cut, every text closed), and
/// no alias may be defined twice. Problems name their line where they have one.
struct Compiled {
    std::string bytes;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};
Compiled Compile(std::string_view utf8Source);

}  // namespace StringTable
