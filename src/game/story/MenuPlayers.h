#pragma once
// What the menu screens ask of the player profiles (GameManager's players), in one place: the active
// profile's name, game-in-progress flag and preferences, the list for the high scores, and the two
// profile screens the menu opens.

#include <string>
#include <utility>
#include <vector>

namespace KorbitFramework {

class CEntity;
class CQuestionListener;

namespace MenuPlayers {

bool HasPlayers();
bool HasCurrentPlayer();
std::string CurrentName();           // empty without an active profile
bool CurrentHasGameInProgress();      // its Save flag; false without one
// The active profile's full-screen preference; fallback without one.
bool CurrentWantsFullscreen(bool fallback);
// Creates the profile and makes it the active one; false when it cannot be created.
bool CreateAndSelect(const std::string& name);
// Starts the active profile's game over.
void ResetCurrentProgress();
// Stores the volumes and the full-screen state in the active profile and writes them to its save file.
void StorePreferences(float musicVolume, float soundVolume, bool fullscreen);

// Every profile's name and the sum of its node scores; profiles without node scores are left out.
std::vector<std::pair<std::string, int>> Totals();

// The name prompt (answers (question, name) to listener) and the player list; not yet added.
CEntity* CreateNameScreen(const std::string& question, const std::string& layout, CQuestionListener* listener);
CEntity* CreatePlayersScreen(const std::string& name);

}  // namespace MenuPlayers
}  // namespace KorbitFramework
