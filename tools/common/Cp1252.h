#pragma once
// Windows-1252 <-> Unicode, the byte encoding of every text the game reads (string tables, fonts).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Cp1252 {

/// Unicode code point of a Windows-1252 byte, or 0 for the five bytes the code page leaves undefined.
char32_t ToUnicode(std::uint8_t byte);

/// The Windows-1252 byte of a code point, or nothing when the code page cannot hold it.
std::optional<std::uint8_t> FromUnicode(char32_t cp);

/// Result of converting UTF-8 text: the bytes, or the first offending code point and its line.
struct Conversion {
    std::string bytes;
    bool ok = true;
    char32_t badCodePoint = 0;
    int badLine = 0;
    std::string error;
};

/// Converts UTF-8 text to Windows-1252 bytes; fails on malformed UTF-8 or a character outside the code page.
Conversion FromUtf8(std::string_view utf8);

}  // namespace Cp1252
