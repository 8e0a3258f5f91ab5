#pragma once
// Texts that show a player's name inside a localised format (the menu's "WELCOME"): the name is put in
// as it is, never read as a format itself, so a name or a translation holding "%" cannot break it.

#include <string>

// The format with its first "%s" replaced by the name and every "%%" by "%"; any other "%" stays as
// it is. A format without "%s" comes back without the name.
std::string FormatWithName(const std::string& format, const std::string& name);
