#pragma once
// Conversions that loaders use to turn attribute text into numbers. They never fail: text that is not
// a number gives 0 (false for ToBool).

#include <sstream>
#include <string>
#include <type_traits>

// A trailing "d" (when it is the text's only "d") means degrees, converted to radians; otherwise the
// leading decimal number of the text.
float ToFloat(const std::string& text);

// "0x" followed by hexadecimal digits gives that 32-bit pattern; otherwise the leading decimal integer
// (clamped to the int range).
int ToInt(const std::string& text);

// "true" and "false" exactly; otherwise the leading integer, non-zero meaning true.
bool ToBool(const std::string& text);

// Typed reading of attribute values. Strings come back whole, spaces and all.
template <class T>
T FromText(const std::string& text) {
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToBool(text);
    } else if constexpr (std::is_same_v<T, float>) {
        return ToFloat(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return ToFloat(text);
    } else if constexpr (std::is_same_v<T, int>) {
        return ToInt(text);
    } else {
        std::istringstream stream(text);
        stream.imbue(std::locale::classic());
        T value{};
        stream >> value;
        return value;
    }
}
