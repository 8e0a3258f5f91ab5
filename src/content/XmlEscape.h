#pragma once

#include <string>

// Replaces &, <, > and " by their entities so that names, values and text survive a save and a load.
std::string EscapeXml(const std::string& text);
