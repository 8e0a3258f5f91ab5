/*
 * Maps Windows virtual-key codes 0..255 to display names through one table built on first use, and
 * maps names back to codes with a case-insensitive linear search over the same table. Codes
 * without a name hold "?", so KeyName never returns null. Both directions read the one table, so a
 * name added in the constructor can be both printed and parsed.
 */
#include "engine/KeyNames.h"

#include <array>

#include "engine/DiskPath.h"

namespace orb {

namespace {

struct NameTable {
    // Each slot points at a string literal or an element of a static array, so the returned
    // pointers stay valid for the whole program.
    std::array<const char*, 256> names{};

    NameTable() {
        names.fill("?");
        static const char* const kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        static const char* const kLetters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                 "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
        static const char* const kNumPad[10] = {"NumPad 0", "NumPad 1", "NumPad 2", "NumPad 3", "NumPad 4",
                                                "NumPad 5", "NumPad 6", "NumPad 7", "NumPad 8", "NumPad 9"};
        static const char* const kFKeys[12] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                               "F7", "F8", "F9", "F10", "F11", "F12"};
        names[1] = "Left Mouse Button";
        names[2] = "Right Mouse Button";
        names[4] = "Middle Mouse Button";
        names[8] = "Backspace";
        names[9] = "Tab";
        names[13] = "Enter";
        names[16] = "Shift";
        names[17] = "Ctrl";
        names[18] = "Alt";
        names[19] = "Pause";
        names[20] = "Caps Lock";
        names[27] = "Escape";
        names[32] = "Space";
        names[33] = "Page Up";
        names[34] = "Page Down";
        names[35] = "End";
        names[36] = "Home";
        names[37] = "Left Arrow";
        names[38] = "Up Arrow";
        names[39] = "Right Arrow";
        names[40] = "Down Arrow";
        names[45] = "Insert";
        names[46] = "Delete";
        // Digits and letters use their ASCII codes as key codes: the loops fill 48..57 with
        // "0".."9" and 65..90 with "A".."Z", so key 65 is "A".
        for (int i = 0; i < 10; ++i)
            names[48 + i] = kDigits[i];
        for (int i = 0; i < 26; ++i)
            names[65 + i] = kLetters[i];
        names[91] = "Left Win";
        names[92] = "Right Win";
        names[93] = "Application";
        for (int i = 0; i < 10; ++i)
            names[96 + i] = kNumPad[i];
        names[106] = "Multiply";
        names[107] = "Add";
        names[109] = "Subtract";
        names[110] = "Decimal";
        names[111] = "Divide";
        for (int i = 0; i < 12; ++i)
            names[112 + i] = kFKeys[i];
        names[144] = "Num Lock";
        names[145] = "Scroll Lock";
        names[186] = "Semicolon";
        names[187] = "Equals";
        names[188] = "Comma";
        names[189] = "Minus";
        names[190] = "Period";
        names[191] = "Slash";
        names[192] = "Grave";
        names[219] = "Left bracket";
        names[220] = "Backslash";
        names[221] = "Right bracket";
        names[222] = "Apostrophe";
    }
};

const NameTable& Table() {
    // A function-local static, so the table is built once, on the first call from either function.
    static const NameTable table;
    return table;
}

}  // namespace

const char* KeyName(int key) {
    if (key < 0 || key > 255)
        return "?";
    return Table().names[static_cast<std::size_t>(key)];
}

int KeyFromName(std::string_view name) {
    // Rejecting "?" here keeps the unnamed slots from ever matching.
    if (name.empty() || name == "?")
        return 0;
    // The search starts at 1, so 0 is returned only when nothing matches. The lowest matching code
    // wins; for example, "enter" returns 13.
    for (int key = 1; key < 256; ++key) {
        if (EqualsNoCase(Table().names[static_cast<std::size_t>(key)], name))
            return key;
    }
    return 0;
}

}  // namespace orb
