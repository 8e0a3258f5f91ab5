#pragma once
// Texts shown to the player, by alias, from the application's string manager.

#include <string>

namespace KorbitFramework {

class CEngine;

// The loaded string table's text for the alias. Without a string manager or a loaded table: "" (the
// text draws nothing). An alias the table does not define comes back as itself (the string
// manager's rule), so a missing text shows on screen under its name.
std::string LookupText(const CEngine* engine, const std::string& alias);

}  // namespace KorbitFramework
