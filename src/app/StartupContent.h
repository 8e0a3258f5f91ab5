#pragma once
// What the start-up reads and cannot do without: the resource script, the pictures of resource group 1
// (cursor, logos, loading bar, menus, dialogs), the registered fonts with their pictures and the text
// file of the chosen language. Without them the game would open on a blank window that never moves on,
// so the start-up checks the disk first and stops with a message that names what is missing.

#include <string>
#include <vector>

// The names (as the data spells them) whose files are not on the disk under the content root, each
// once, in the order given.
std::vector<std::string> MissingStartupFiles(const std::vector<std::string>& names);

// The message for the player: the game folder, the first missing names (with "/"), how many more there
// are, and the command that lists every problem of the data. Several lines, the last one ending in "\n".
std::string MissingContentMessage(const std::vector<std::string>& missing, const std::string& gameFolder);
