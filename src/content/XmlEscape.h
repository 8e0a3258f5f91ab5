#pragma once

#include <string>

// The entity that stands for &, <, > or " in markup; null for any other character.
const char* MarkupEntity(char32_t c);

// Replaces &, <, > and " by their entities so that names, values and text survive a save and a load.
std::string EscapeXml(const std::string& text);
