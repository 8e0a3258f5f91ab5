/*
 * Converts text where it leaves the program. Cp1252ToUtf8 maps each byte through Cp1252CodePoint
 * and encodes the result with AppendUtf8. EscapeHtml copies ASCII, turning four characters into
 * entities, and writes every other character as a decimal reference. At each non-ASCII byte it
 * first tries a strict UTF-8 sequence with Utf8SequenceAt, and only a byte that starts none is
 * read as Windows-1252. Mixed input from both sources therefore comes out as the characters meant.
 */
#include "app/TextEncoding.h"

#include <cstdint>

namespace KorbitFramework {

namespace {

// 0x80..0x9F of Windows-1252; the five unassigned bytes keep their own value.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Only 0x80..0x9F need the table; every other byte is its own code point, since Windows-1252
// agrees with Latin-1 there.
char32_t Cp1252CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) {
        return kCp1252High[byte - 0x80];
    }
    return byte;
}

// Encodes one code point in 1 to 4 bytes: U+00E9 is below 0x800, so it becomes 0xC0|3 = 0xC3 and
// 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence of two or more bytes at text[i], or 0.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    char32_t min = 0;
    // C0 and C1 could only start overlong forms of ASCII and F5 and above would pass U+10FFFF, so
    // they, like any continuation byte used as a lead, return 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is rejected, and its bytes are then read as
    // Windows-1252 one at a time.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values above U+10FFFF and
    // UTF-16 surrogates, so only well-formed UTF-8 is read as UTF-8.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            switch (byte) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                default:
                    out += static_cast<char>(byte);
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        std::size_t length = Utf8SequenceAt(text, i, cp);
        // A byte that starts no valid sequence is taken alone as Windows-1252 and consumes one
        // position.
        if (length == 0) {
            cp = Cp1252CodePoint(byte);
            length = 1;
        }
        // Decimal references: the UTF-8 pair C3 A9 and a lone byte E9 both give "&#233;".
        out += "&#" + std::to_string(static_cast<std::uint32_t>(cp)) + ";";
        i += length;
    }
    return out;
}

}  // namespace KorbitFramework
