/*
 * Reads numbers and flags from attribute text with std::from_chars, which ignores the locale,
 * after skipping what stream extraction would skip; text that does not read as a number gives zero
 * rather than an error.
 */
#include "content/TextConversions.h"

#include <charconv>
#include <climits>
#include <cstdint>

#include "engine/HexDigit.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// Skips what stream extraction would skip before a number: leading white space and a plus sign.
const char* NumberStart(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') {
        ++p;
    }
    // from_chars accepts no plus sign, so one is skipped; before a minus it stays, so "+-5" fails
    // to read and gives 0 rather than -5.
    if (*p == '+' && p[1] != '-') {
        ++p;
    }
    return p;
}

float LeadingFloat(const std::string& text) {
    const char* begin = NumberStart(text);
    const char* end = text.c_str() + text.size();
    float value = 0.0f;
    if (std::from_chars(begin, end, value).ec != std::errc()) {
        return 0.0f;
    }
    return value;
}

int LeadingInt(const std::string& text) {
    const char* begin = NumberStart(text);
    const char* end = text.c_str() + text.size();
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars fails this way for numbers beyond long long, and the sign picks the end of the
    // int range: "-99999999999999999999" gives INT_MIN.
    if (ec == std::errc::result_out_of_range) {
        return *begin == '-' ? INT_MIN : INT_MAX;
    }
    if (ec != std::errc()) {
        return 0;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

float ToFloat(const std::string& text) {
    const auto d = text.find('d');
    // Example: "90d" reads 90 from "90" and gives about 1.5708.
    if (d != std::string::npos && d + 1 == text.size()) {
        return LeadingFloat(text.substr(0, d)) * kRadiansPerDegree;
    }
    return LeadingFloat(text);
}

int ToInt(const std::string& text) {
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        std::uint32_t value = 0;
        // Digits are read until HexDigitValue rejects a character with a negative value; "0x"
        // alone gives 0.
        for (std::size_t i = 2; i < text.size(); ++i) {
            const int digit = orb::HexDigitValue(text[i]);
            if (digit < 0) {
                break;
            }
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        return static_cast<int>(value);
    }
    return LeadingInt(text);
}

bool ToBool(const std::string& text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    // Any other text counts by its leading integer: "2" is true, while "yes" and "" read as 0 and
    // are false.
    return LeadingInt(text) != 0;
}
