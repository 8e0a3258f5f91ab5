#pragma once
// SDL keys to the Windows virtual-key codes that the game sees. The keycode decides where it carries
// the layout's meaning (letters, digits, punctuation); keys the layout gives no US meaning to fall back
// to the physical position (scancode), as Windows reports OEM keys on other layouts.

namespace orb::backend {

// The virtual-key code of an SDL key (SDL_Keycode sym, SDL_Scancode scancode), or 0 when it has none.
int SdlKeyToVk(int sym, int scancode);

// The control character Windows pairs with a key that types no text through text input:
// Enter 13, Backspace 8, Tab 9, Escape 27; 0 for any other key.
int ControlCharForVk(int vk);

}  // namespace orb::backend
