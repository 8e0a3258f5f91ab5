// SDL keys to Windows virtual-key codes, and text to Windows-1252.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/Cp1252.h"
#include "engine/KeyNames.h"
#include "engine/Orb.h"
#include "engine/backend/sdl/SdlKeyMap.h"

namespace {

using orb::backend::SdlKeyToVk;

TEST(SdlKeyMap, MapsEveryKeyGroupToItsVirtualKey) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode sc;
        int vk;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 'A'},
        {SDLK_z, SDL_SCANCODE_Z, 'Z'},
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_9, SDL_SCANCODE_9, '9'},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_UP, SDL_SCANCODE_UP, 0x26},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 0x6A},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0x6B},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0x6E},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0x6F},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 9},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
        {SDLK_LALT, SDL_SCANCODE_LALT, 18},
        {SDLK_RALT, SDL_SCANCODE_RALT, 18},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0x13},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0x14},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0x22},
        {SDLK_END, SDL_SCANCODE_END, 0x23},
        {SDLK_HOME, SDL_SCANCODE_HOME, 0x24},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0x2D},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, 0x5B},
        {SDLK_RGUI, SDL_SCANCODE_RGUI, 0x5C},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 0x5D},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
        {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 0x91},
        {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA},
        {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0xBB},
        {SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
        {SDLK_SLASH, SDL_SCANCODE_SLASH, 0xBF},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0xC0},
        {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0xDB},
        {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC},
        {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0xDD},
        {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE},
        // Layouts: the keycode's letter wins (AZERTY "a" on the Q position) ...
        {SDLK_a, SDL_SCANCODE_Q, 'A'},
        // ... and a key the US table does not know falls back to its position (German "ö").
        {0xF6, SDL_SCANCODE_SEMICOLON, 0xBA},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlKeyToVk(c.sym, c.sc), c.vk) << "SDL key " << c.sym;
}

TEST(SdlKeyMap, EveryNamedKeyCanBeTyped) {
    // Each virtual-key code with a name (other than the mouse buttons) is produced by some SDL key.
    bool produced[256] = {};
    for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
        const int vk = SdlKeyToVk(SDL_SCANCODE_TO_KEYCODE(sc), sc);
        if (vk > 0 && vk < 256)
            produced[vk] = true;
    }
    for (int c = 'a'; c <= 'z'; ++c)
        produced[SdlKeyToVk(c, 0)] = true;
    for (int c = '0'; c <= '9'; ++c)
        produced[SdlKeyToVk(c, 0)] = true;
    const int printable[] = {'\r', '\b', '\t', 27, ' ', 127, ';', '=', ',', '-', '.', '/', '`', '[', '\\', ']', '\''};
    for (const int c : printable)
        produced[SdlKeyToVk(c, 0)] = true;
    for (int vk = 5; vk < 256; ++vk) {
        if (std::string(orb::KeyName(vk)) != "?") {
            EXPECT_TRUE(produced[vk]) << "no SDL key gives " << vk;
        }
    }
}

TEST(SdlKeyMap, ControlKeysTypeTheirWindowsCharacters) {
    using orb::backend::ControlCharForVk;
    EXPECT_EQ(ControlCharForVk(ORBK_ENTER), 13);
    EXPECT_EQ(ControlCharForVk(ORBK_BACKSPACE), 8);
    EXPECT_EQ(ControlCharForVk(ORBK_ESCAPE), 27);
    EXPECT_EQ(ControlCharForVk(ORBK_TAB), 9);
    EXPECT_EQ(ControlCharForVk(ORBK_A), 0);
    EXPECT_EQ(ControlCharForVk(ORBK_SPACE), 0) << "space types through text input";
}

TEST(Cp1252, KeepsWhatTheCodePageHoldsAndDropsTheRest) {
    struct Case {
        const char* utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"Hello", "Hello"},
        {"caf\xC3\xA9", "caf\xE9"},  // é
        {"\xE2\x82\xAC"
         "5",
         "\x80"
         "5"},                                       // € is 0x80
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},  // curly quotes
        {"\xC5\xB8", "\x9F"},                        // Ÿ
        {"\xE4\xB8\xAD!", "!"},                      // a CJK character has no place
        {"\xF0\x9F\x98\x80x", "x"},                  // nor an emoji
        {"\xC3", ""},                                // cut-off sequence
        {"\xFF\xFEz", "z"},                          // invalid bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(orb::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(Cp1252, RoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;  // unassigned
        all += static_cast<char>(b);
    }
    EXPECT_EQ(orb::Utf8ToCp1252(orb::Cp1252ToUtf8(all)), all);
}

// Players' names keep their accents: every letter of the code page counts, and upper-cases within it.
TEST(Cp1252, LettersIncludeAccentsAndUpperCaseWithinTheCodePage) {
    struct Case {
        int byte, upper;
    };
    const Case letters[] = {
        {'a', 'A'},   {'Z', 'Z'},   {0xFC, 0xDC},  // ü -> Ü
        {0xDC, 0xDC}, {0xE9, 0xC9},                // é -> É
        {0xDF, 0xDF},                              // ß has no capital here
        {0xFF, 0x9F},                              // ÿ -> Ÿ
        {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E},  // š œ ž
        {0xF8, 0xD8}, {0xFE, 0xDE},                // ø þ
    };
    for (const Case& c : letters) {
        EXPECT_TRUE(orb::IsCp1252Letter(c.byte)) << std::hex << c.byte;
        EXPECT_EQ(orb::Cp1252ToUpper(c.byte), c.upper) << std::hex << c.byte;
    }
    for (const int other :
         {int{'0'}, int{'9'}, int{' '}, int{'!'}, 0xD7, 0xF7, 0x80, 0x83, 0xAA, 0xB5, 0xBA, 0xA0, 0x81, 0, 27, 8}) {
        EXPECT_FALSE(orb::IsCp1252Letter(other)) << std::hex << other;
        EXPECT_EQ(orb::Cp1252ToUpper(other), other) << std::hex << other;
    }
}

}  // namespace
