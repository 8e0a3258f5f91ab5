#pragma once
// The value of a hexadecimal digit, as the readers of fonts, resource scripts and layout numbers take it.

namespace orb {

// 0-15, or -1 for anything but 0-9, a-f and A-F.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace orb
