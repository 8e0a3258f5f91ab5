#pragma once
// Display names of the key codes (Windows virtual-key codes), as Input_GetKeyName gives them.

#include <string_view>

namespace orb {

// The key's name, or "?" for a code without one (and for codes outside 0..255).
const char* KeyName(int key);

// The code whose name matches (ignoring case), or 0 when none does; "?" matches nothing.
int KeyFromName(std::string_view name);

}  // namespace orb
