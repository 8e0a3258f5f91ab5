#pragma once
// Texts shown to the player, by alias, from the application's string manager.

#include <string>

namespace KorbitFramework {

class CEngine;

// The loaded string table's text for the alias, or "" when the alias, the table or the string
// manager is missing (such a text draws nothing).
std::string LookupText(const CEngine* engine, const std::string& alias);

}  // namespace KorbitFramework
