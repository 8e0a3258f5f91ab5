// SDL keys to Windows virtual-key codes.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/KeyNames.h"
#include "engine/Orb.h"
#include "engine/backend/sdl/SdlKeyMap.h"

namespace {

using orb::backend::SdlKeyToVk;

// Each case passes a keycode and a scancode. Left and right Shift, Ctrl and Alt each collapse to
// one code, and keypad Enter and Return both give 13. The last three cases fix the priority: the
// keycode decides when the table knows it, the scancode decides otherwise, and a key unknown by
// both maps to 0.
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
    // The failure message names the SDL keycode so the failing case can be found.
    for (const Case& c : cases)
        EXPECT_EQ(SdlKeyToVk(c.sym, c.sc), c.vk) << "SDL key " << c.sym;
}

TEST(SdlKeyMap, EveryNamedKeyCanBeTyped) {
    // Each virtual-key code with a name (other than the mouse buttons) is produced by some SDL key.
    bool produced[256] = {};
    // Scancode 0 is skipped, and each remaining scancode is paired with its position-based
    // keycode, which covers keys by position.
    for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
        const int vk = SdlKeyToVk(SDL_SCANCODE_TO_KEYCODE(sc), sc);
        // A result of 0 means no mapping. The range check keeps the index inside the 256-entry
        // array.
        if (vk > 0 && vk < 256)
            produced[vk] = true;
    }
    // Scancode 0 leaves the keycode alone to decide, which covers letters and digits as layout
    // keycodes.
    for (int c = 'a'; c <= 'z'; ++c)
        produced[SdlKeyToVk(c, 0)] = true;
    for (int c = '0'; c <= '9'; ++c)
        produced[SdlKeyToVk(c, 0)] = true;
    // These keycodes, all passed with scancode 0, cover Enter, Backspace, Tab, Escape, Space,
    // Delete and the punctuation keys.
    const int printable[] = {'\r', '\b', '\t', 27, ' ', 127, ';', '=', ',', '-', '.', '/', '`', '[', '\\', ']', '\''};
    for (const int c : printable)
        produced[SdlKeyToVk(c, 0)] = true;
    // The loop starts at 5, so codes 1 to 4 are never checked; every code from 5 up whose name is
    // not "?" must appear in produced.
    for (int vk = 5; vk < 256; ++vk) {
        if (std::string(orb::KeyName(vk)) != "?") {
            EXPECT_TRUE(produced[vk]) << "no SDL key gives " << vk;
        }
    }
}

// Enter, Backspace, Escape and Tab give their control characters directly. Letters and Space give
// 0 because their characters arrive as text events.
TEST(SdlKeyMap, ControlKeysTypeTheirWindowsCharacters) {
    using orb::backend::ControlCharForVk;
    EXPECT_EQ(ControlCharForVk(ORBK_ENTER), 13);
    EXPECT_EQ(ControlCharForVk(ORBK_BACKSPACE), 8);
    EXPECT_EQ(ControlCharForVk(ORBK_ESCAPE), 27);
    EXPECT_EQ(ControlCharForVk(ORBK_TAB), 9);
    EXPECT_EQ(ControlCharForVk(ORBK_A), 0);
    EXPECT_EQ(ControlCharForVk(ORBK_SPACE), 0) << "space types through text input";
}

}  // namespace
