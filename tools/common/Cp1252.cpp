/*
 * Converts between Windows-1252 bytes and Unicode code points. Bytes outside 0x80..0x9F equal
 * their code point, and those 32 bytes go through one lookup table that is used in both
 * directions. FromUtf8 decodes UTF-8 one sequence at a time, validates it and maps it through
 * FromUnicode, stopping at the first failure with its line and keeping the bytes converted so far.
 */
#include "common/Cp1252.h"

#include <array>

namespace Cp1252 {
namespace {

// 0x80-0x9F are the only bytes that differ from Latin-1; 0 marks the undefined ones.
constexpr std::array<char32_t, 32> kHigh{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

char32_t ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return byte;
}

std::optional<std::uint8_t> FromUnicode(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<std::uint8_t>(cp);
    if (cp == 0)
        return std::nullopt;
    // Reached only for code points 0x80..0x9F or above 0xFF, never 0, so the table's zero entries
    // cannot match.
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

Conversion FromUtf8(std::string_view in) {
    Conversion out;
    int line = 1;
    std::size_t i = 0;
    auto fail = [&](char32_t cp, std::string why) {
        out.ok = false;
        out.badCodePoint = cp;
        out.badLine = line;
        out.error = std::move(why);
        return out;
    };
    while (i < in.size()) {
        auto b0 = static_cast<unsigned char>(in[i]);
        char32_t cp = 0;
        int extra = 0;
        // The lead byte fixes the length: 110xxxxx starts two bytes, 1110xxxx three and 11110xxx
        // four. A stray continuation byte, or 0xF8 and above, is malformed.
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            cp = b0 & 0x1F;
            extra = 1;
        } else if ((b0 & 0xF0) == 0xE0) {
            cp = b0 & 0x0F;
            extra = 2;
        } else if ((b0 & 0xF8) == 0xF0) {
            cp = b0 & 0x07;
            extra = 3;
        } else {
            return fail(b0, "malformed UTF-8");
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= in.size())
                return fail(cp, "truncated UTF-8");
            auto b = static_cast<unsigned char>(in[i + k]);
            if ((b & 0xC0) != 0x80)
                return fail(cp, "malformed UTF-8");
            cp = (cp << 6) | (b & 0x3F);
        }
        // The smallest value each length may encode, which rejects overlong forms: 0xC0 0x80
        // decodes to 0 with one extra byte, below 0x80, so it fails. Values beyond 0x10FFFF and
        // surrogate halves fail too.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return fail(cp, "malformed UTF-8");
        i += static_cast<std::size_t>(extra) + 1;
        // Skipped only while nothing has been output yet; a later byte-order mark is converted
        // like any other character.
        if (cp == 0xFEFF && out.bytes.empty())
            continue;  // a leading byte-order mark is not text
        auto byte = FromUnicode(cp);
        if (!byte)
            return fail(cp, "character outside Windows-1252");
        out.bytes.push_back(static_cast<char>(*byte));
        // The count goes up after the newline is stored, so errors report 1-based lines.
        if (cp == '\n')
            ++line;
    }
    return out;
}

}  // namespace Cp1252
