/*
 * Turns an SDL key event into a Windows virtual-key code in three stages. VkFromSpecialSym covers
 * non-printing keycodes, VkFromCharSym covers printable keycodes by their character, and
 * VkFromScancode uses the physical key when the keycode is neither. SdlKeyToVk tries them in that
 * order and returns the first nonzero answer, with 0 meaning the key has no code. ControlCharForVk
 * gives the control character that goes with four of those codes. No state is kept, so every call
 * is a pure lookup.
 */
#include "engine/backend/sdl/SdlKeyMap.h"

#include <SDL.h>

namespace orb::backend {

namespace {

// Keys whose SDL keycode is not a printable character.
int VkFromSpecialSym(SDL_Keycode sym) {
    // Keypad digits and operators get their own codes (0x60 to 0x6F), so the game can tell them
    // from the main row. Both Shift keys, both Ctrl keys and both Alt keys collapse to one code
    // each. A return of 0 tells SdlKeyToVk to move on to the character table.
    switch (sym) {
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_CLEAR: return 0x0C;
        case SDLK_RETURN: return 0x0D;
        // Keypad Enter and Return2 report the same 0x0D as Return, so the game cannot tell the
        // Enter keys apart.
        case SDLK_KP_ENTER: return 0x0D;
        case SDLK_RETURN2: return 0x0D;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
        case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
        case SDLK_LALT: case SDLK_RALT: return 0x12;
        case SDLK_PAUSE: return 0x13;
        case SDLK_CAPSLOCK: return 0x14;
        case SDLK_ESCAPE: return 0x1B;
        case SDLK_SPACE: return 0x20;
        case SDLK_PAGEUP: return 0x21;
        case SDLK_PAGEDOWN: return 0x22;
        case SDLK_END: return 0x23;
        case SDLK_HOME: return 0x24;
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_SELECT: return 0x29;
        case SDLK_EXECUTE: return 0x2B;
        case SDLK_PRINTSCREEN: return 0x2C;
        case SDLK_INSERT: return 0x2D;
        case SDLK_DELETE: return 0x2E;
        case SDLK_HELP: return 0x2F;
        case SDLK_LGUI: return 0x5B;
        case SDLK_RGUI: return 0x5C;
        case SDLK_APPLICATION: return 0x5D;
        case SDLK_SLEEP: return 0x5F;
        case SDLK_KP_0: return 0x60;
        case SDLK_KP_1: return 0x61;
        case SDLK_KP_2: return 0x62;
        case SDLK_KP_3: return 0x63;
        case SDLK_KP_4: return 0x64;
        case SDLK_KP_5: return 0x65;
        case SDLK_KP_6: return 0x66;
        case SDLK_KP_7: return 0x67;
        case SDLK_KP_8: return 0x68;
        case SDLK_KP_9: return 0x69;
        case SDLK_KP_MULTIPLY: return 0x6A;
        case SDLK_KP_PLUS: return 0x6B;
        case SDLK_KP_MINUS: return 0x6D;
        case SDLK_KP_PERIOD: return 0x6E;
        // Both keypad decimal keycodes share 0x6E.
        case SDLK_KP_DECIMAL: return 0x6E;
        case SDLK_KP_DIVIDE: return 0x6F;
        // These two keypad keys reuse the codes that VkFromCharSym gives '=' and ',' on the main
        // row, not keypad-range codes.
        case SDLK_KP_EQUALS: return 0xBB;
        case SDLK_KP_COMMA: return 0xBC;
        case SDLK_F1: return 0x70;
        case SDLK_F2: return 0x71;
        case SDLK_F3: return 0x72;
        case SDLK_F4: return 0x73;
        case SDLK_F5: return 0x74;
        case SDLK_F6: return 0x75;
        case SDLK_F7: return 0x76;
        case SDLK_F8: return 0x77;
        case SDLK_F9: return 0x78;
        case SDLK_F10: return 0x79;
        case SDLK_F11: return 0x7A;
        case SDLK_F12: return 0x7B;
        case SDLK_F13: return 0x7C;
        case SDLK_F14: return 0x7D;
        case SDLK_F15: return 0x7E;
        case SDLK_F16: return 0x7F;
        case SDLK_F17: return 0x80;
        case SDLK_F18: return 0x81;
        case SDLK_F19: return 0x82;
        case SDLK_F20: return 0x83;
        case SDLK_F21: return 0x84;
        case SDLK_F22: return 0x85;
        case SDLK_F23: return 0x86;
        case SDLK_F24: return 0x87;
        case SDLK_NUMLOCKCLEAR: return 0x90;
        case SDLK_SCROLLLOCK: return 0x91;
        case SDLK_VOLUMEUP: return 0xAF;
        case SDLK_VOLUMEDOWN: return 0xAE;
        case SDLK_MUTE: return 0xAD;
        case SDLK_AUDIONEXT: return 0xB0;
        case SDLK_AUDIOPREV: return 0xB1;
        case SDLK_AUDIOSTOP: return 0xB2;
        case SDLK_AUDIOPLAY: return 0xB3;
        default: return 0;
    }
}

// Printable keycodes of the US layout (SDL keycodes of printable keys are their characters).
int VkFromCharSym(SDL_Keycode sym) {
    // Lowercase letters are folded to uppercase because letter codes are the uppercase ASCII
    // values: 'q' (0x71) gives 'A' + 16 = 'Q' (0x51). Without the fold, 'q' would collide with the
    // F2 code 0x71 above.
    if (sym >= 'a' && sym <= 'z') return 'A' + (sym - 'a');
    if (sym >= 'A' && sym <= 'Z') return sym;
    if (sym >= '0' && sym <= '9') return sym;
    // Punctuation goes by the character the active layout produces, so a layout that puts ';' on
    // another key still yields 0xBA for that key.
    switch (sym) {
        case ';': return 0xBA;
        case '=': return 0xBB;
        case ',': return 0xBC;
        case '-': return 0xBD;
        case '.': return 0xBE;
        case '/': return 0xBF;
        case '`': return 0xC0;
        case '[': return 0xDB;
        case '\\': return 0xDC;
        case ']': return 0xDD;
        case '\'': return 0xDE;
        default: return 0;
    }
}

// The physical key's US-layout meaning, for keycodes no table above knows (for example a German "ö").
int VkFromScancode(SDL_Scancode sc) {
    // SDL numbers the letter scancodes consecutively, so the offset from SDL_SCANCODE_A gives the
    // letter: the scancode two after A gives 'C'.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    // SDL orders the digit row 1 through 9 and then 0, so '0' cannot join this range and is
    // handled in the switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    switch (sc) {
        case SDL_SCANCODE_0: return '0';
        case SDL_SCANCODE_SEMICOLON: return 0xBA;
        case SDL_SCANCODE_EQUALS: return 0xBB;
        case SDL_SCANCODE_COMMA: return 0xBC;
        case SDL_SCANCODE_MINUS: return 0xBD;
        case SDL_SCANCODE_PERIOD: return 0xBE;
        case SDL_SCANCODE_SLASH: return 0xBF;
        case SDL_SCANCODE_GRAVE: return 0xC0;
        case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
        case SDL_SCANCODE_BACKSLASH: return 0xDC;
        case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
        case SDL_SCANCODE_APOSTROPHE: return 0xDE;
        case SDL_SCANCODE_NONUSBACKSLASH: return 0xE2;
        // This key shares 0xDC with the backslash key, so the game sees both as the same code.
        case SDL_SCANCODE_NONUSHASH: return 0xDC;
        // Any other scancode is turned into its layout-independent keycode and looked up in the
        // special table. A non-printing physical key whose reported keycode was not recognised
        // therefore still resolves, and anything unknown gives 0.
        default: return VkFromSpecialSym(SDL_SCANCODE_TO_KEYCODE(sc));
    }
}

}  // namespace

// The keycode tables go first, so the layout's meaning wins: an AZERTY key that types 'a' reports
// 'A'. Only when both tables return 0 does the physical position decide. The range check keeps the
// cast to SDL_Scancode inside the enum, and a zero or out-of-range scancode yields 0.
int SdlKeyToVk(int sym, int scancode) {
    if (const int vk = VkFromSpecialSym(sym)) return vk;
    if (const int vk = VkFromCharSym(sym)) return vk;
    if (scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES)
        return VkFromScancode(static_cast<SDL_Scancode>(scancode));
    return 0;
}

// Only these four codes map, and each equals its control character numerically: 0x0D gives 13.
// Translate calls this only on key-down, including repeats, so releases never carry a character.
int ControlCharForVk(int vk) {
    switch (vk) {
        case 0x08: return 8;
        case 0x09: return 9;
        case 0x0D: return 13;
        case 0x1B: return 27;
        default: return 0;
    }
}

}  // namespace orb::backend
