#pragma once
// The text of an XML file before the parser sees it and after the serialiser made it: the encoding on
// disk (UTF-8 with a declaration; files without one that are not valid UTF-8 are Windows-1252, as
// earlier versions wrote them), the game's own Windows-1252 in memory, and the nesting limit that
// keeps the parser's recursion far from the end of the stack.

#include <cstddef>
#include <string>
#include <string_view>

namespace xmltext {

// Far above any file of the game (a handful of levels) and far below what the parser's recursion
// survives: a file nested deeper is refused before it is parsed.
inline constexpr std::size_t kMaxDepth = 1000;

inline constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The bytes of a file as UTF-8 for the parser: without a byte-order mark, Windows-1252 bytes (text
// that is not valid UTF-8) converted, line ends as "\n", and cut at the first NUL as the parser would.
std::string FileToUtf8(std::string_view bytes);

// How deeply elements nest in UTF-8 text, counted as the parser will read it (comments, CDATA,
// declarations, other markup and quoted attribute values hide what looks like tags). An element counts
// from its "<", so a truncated tag counts too. Counting stops once it passes stopAbove, or where the
// parser would stop at a fault. line: where the deepest (or the first too deep) element starts.
struct Nesting {
    std::size_t depth = 0;
    int line = 0;
};
Nesting MeasureNesting(std::string_view utf8, std::size_t stopAbove = kMaxDepth);

// UTF-8 (as the parser hands it out) to the game's Windows-1252: a character the code page lacks
// becomes the replacement; the five code points of its unassigned bytes come back as those bytes.
std::string ToGameText(std::string_view utf8, char replacement = '?');
// The game's Windows-1252 to UTF-8 for a file. Every byte maps to one character, so ToGameText gives
// the same bytes back; control characters that XML cannot hold become "?".
std::string ToFileText(std::string_view game);

}  // namespace xmltext
