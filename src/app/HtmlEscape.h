#pragma once

#include <string>

// Text safe inside an HTML page whatever charset a browser guesses: &, <, > and " as entities, and
// every non-ASCII character as a numeric reference. Valid UTF-8 sequences (paths from the system) are
// read as UTF-8, any other byte as Windows-1252 (the program's own text, such as the title's 0x99 "™").
std::string EscapeHtml(const std::string& text);
