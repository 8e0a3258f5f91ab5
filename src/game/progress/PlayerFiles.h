#pragma once
// The two files of the player profiles as XML trees, without touching the disk: the "Player" entries of
// users.xml and the per-profile save file (root "profile"). GameManager reads and writes the files;
// these turn profiles into elements and back, so the formats can be tested on their own.

#include <string>

#include "content/Ref.h"
#include "content/XMLElement.h"
#include "game/progress/PlayerProfile.h"

class XMLDocument;

namespace KorbitFramework::PlayerFiles {

inline constexpr const char* kUsersRoot = "Players";
inline constexpr const char* kSaveRoot = "profile";

// One "Player" entry of users.xml as read, before the profile exists.
struct PlayerEntry {
    std::string name;
    std::string saveFile;
    bool isActive = false;
    std::int32_t scoreItems = 0, scoreSpeed = 0, scoreMiniGames = 0, scoreNode = 0;
    bool hasLastSolvedNode = false;
    std::string lastSolvedNode;
    bool save = true;  // absent means true
};

// "Player" with Name, SaveFile, IsActive, the four scores, LastSolvedNode and Save, in that order.
Ref<XMLElement> MakePlayerElement(const PlayerProfile& profile);
PlayerEntry ReadPlayerElement(const XMLElement& player);

// The whole save file as children of root (a "profile" element without children): "global_map", "Data"
// with the preferences, "play_field" (only with a scene to resume, or with Save set; its "node" names
// the world-map node the scene belongs to, when known), the four evidence lists, "medals", and
// "tutorials" (the one-time tutorials already shown, only when there are any).
void FillSaveRoot(XMLElement& root, const PlayerProfile& profile);
// The progress of a save file's root into the profile. The Save flag of users.xml counts only when
// the world map holds at least one node; map entries already present are not overwritten.
void ReadProgress(const XMLElement& root, bool saveFlag, PlayerProfile& profile);

// The four preference values under "Data"/"Preferences"; absent ones stay as they are.
void ReadPreferences(const XMLElement& root, PlayerPreferences& preferences);
// Sets the values in the first "Data"/"Preferences" of the root, or, when there is none, appends a new
// "Preferences" to every "Data" child.
void WritePreferences(XMLElement& root, const PlayerPreferences& preferences);

enum class LoadResult { Loaded, Missing, Corrupt };

// Loads path into the document when its root is named rootName. A file that exists but cannot be
// read or parsed, or has another root, is logged in one line and renamed to "<path>.bak" (replacing
// an older one), so that the next save cannot overwrite what it held.
LoadResult LoadOrSetAside(XMLDocument& document, const std::string& path, const std::string& rootName);

}  // namespace KorbitFramework::PlayerFiles
