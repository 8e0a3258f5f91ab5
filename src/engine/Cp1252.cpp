/*
 * Converts between Unicode and Windows-1252 bytes, which equal their code points except in
 * 0x80-0x9F, where kHighControls supplies the code points. DecodeUtf8 reads one UTF-8 sequence at
 * a time for Utf8ToCp1252 and AnyTextToUtf8, and Cp1252ToUtf8 encodes the other way. The letter
 * and upper-case helpers work on bytes directly.
 */
#include "engine/Cp1252.h"

namespace orb {

namespace {
// Code points of the bytes 0x80..0x9F; 0 where the byte is unassigned.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}  // namespace

int CodePointToCp1252(char32_t cp) {
    if (cp == 0)
        return 0;
    // Code points 0x80-0x9F are not mapped to themselves, because those bytes hold other
    // characters; they fall through to the table search.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp)
            return 0x80 + i;
    }
    return 0;
}

char32_t Cp1252ToCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

bool IsCp1252Letter(int byte) {
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
        return true;
    if (byte >= 0xC0 && byte <= 0xFF)
        return byte != 0xD7 && byte != 0xF7;
    switch (byte) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
        case 0x9A:  // š
        case 0x9C:  // œ
        case 0x9E:  // ž
        case 0x9F:  // Ÿ
            return true;
        default:
            return false;
    }
}

int Cp1252ToUpper(int byte) {
    if (byte >= 'a' && byte <= 'z')
        return byte - 'a' + 'A';
    // Lower-case letters here sit 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is a sign,
    // and 0xFF is left to the switch because its capital is 0x9F.
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)
        return byte - 0x20;
    switch (byte) {
        case 0x9A:
            return 0x8A;
        case 0x9C:
            return 0x8C;
        case 0x9E:
            return 0x8E;
        case 0xFF:
            return 0x9F;
        default:
            return byte;
    }
}

std::size_t DecodeUtf8(std::string_view text, char32_t& cp) {
    if (text.empty()) {
        cp = 0;
        return 0;
    }
    const auto b0 = static_cast<unsigned char>(text[0]);
    int extra = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        cp = 0xFFFD;
        return 1;
    }
    if (text.size() < static_cast<std::size_t>(extra) + 1) {
        cp = 0xFFFD;
        return 1;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // On a bad continuation byte only the lead byte is consumed, so this byte is read afresh
        // as the start of the next sequence.
        if ((b & 0xC0) != 0x80) {
            cp = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The min check rejects overlong forms: C0 80 yields 0, which is below 0x80, so it becomes
    // U+FFFD while both bytes are still consumed. Surrogate code points are rejected as well.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    return static_cast<std::size_t>(extra) + 1;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(text, cp);
        text.remove_prefix(n);
        // A zero result means either NUL or a character the code page lacks, and both are dropped.
        if (const int c = CodePointToCp1252(cp))
            out.push_back(static_cast<char>(c));
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t cp = Cp1252ToCodePoint(b);
        if (cp == 0 && b != 0)
            cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string AnyTextToUtf8(std::string_view text) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    for (std::string_view rest = text; !rest.empty();) {
        char32_t cp = 0;
        const std::size_t n = DecodeUtf8(rest, cp);
        // A U+FFFD result counts as malformed only when its bytes are not kReplacement. At the
        // first such sequence the whole text, including the part already scanned, is converted
        // from Windows-1252.
        if (cp == 0xFFFD && rest.substr(0, n) != kReplacement)
            return Cp1252ToUtf8(text);
        rest.remove_prefix(n);
    }
    return std::string(text);
}

}  // namespace orb
