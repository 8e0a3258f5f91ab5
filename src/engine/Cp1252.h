#pragma once
// The game's text is Windows-1252; the desktop speaks UTF-8. These convert at the platform edge.

#include <string>
#include <string_view>

namespace orb {

// The Windows-1252 byte for a Unicode code point, or 0 when the code page has no such character.
int CodePointToCp1252(char32_t cp);

// The Unicode code point of a Windows-1252 byte, or 0 for the five bytes the code page leaves unassigned.
char32_t Cp1252ToCodePoint(unsigned char byte);

// Decodes the first UTF-8 sequence of text; returns its length in bytes (at least 1 for non-empty text,
// so a caller always moves on) and stores the code point, or U+FFFD for a malformed sequence.
std::size_t DecodeUtf8(std::string_view text, char32_t& cp);

// The Unicode code point of a Windows-1252 byte, or 0 for the five bytes the code page leaves unassigned.
char32_t Cp1252ToCodePoint(unsigned char byte);

// Every character of the UTF-8 text that Windows-1252 can hold, in order; the others are dropped.
std::string Utf8ToCp1252(std::string_view text);

// The UTF-8 form of Windows-1252 text (unassigned bytes become U+FFFD).
std::string Cp1252ToUtf8(std::string_view text);

// Whether the Windows-1252 byte is a letter: A-Z and a-z, the accented and other Latin letters of
// 0xC0-0xFF (not the signs × and ÷) and Š, Œ, Ž, š, œ, ž, Ÿ.
bool IsCp1252Letter(int byte);

// The upper-case form of a Windows-1252 letter (ß and letters already upper-case stay as they are);
// any other byte comes back unchanged.
int Cp1252ToUpper(int byte);

// Text for a UTF-8 file or screen whose source may be either: valid UTF-8 (a path from the disk)
// stays as it is, anything else is taken as the game's Windows-1252.
std::string AnyTextToUtf8(std::string_view text);

}  // namespace orb
