#pragma once
// The program's text is Windows-1252 (the window title carries its trade-mark byte 0x99); paths from
// the system are UTF-8. These conversions happen where text leaves the program.

#include <string>

namespace KorbitFramework {

// Windows-1252 to UTF-8 ("Wanderlorn \x99" becomes "Wanderlorn ™").
std::string Cp1252ToUtf8(const std::string& text);

// Text safe inside an HTML page whatever charset a browser guesses: &, <, > and " as entities, and
// every non-ASCII character as a numeric reference. Valid UTF-8 sequences are read as UTF-8, any
// other byte as Windows-1252, so both a UTF-8 path and the Windows-1252 title come out right.
std::string EscapeHtml(const std::string& text);

}  // namespace KorbitFramework
