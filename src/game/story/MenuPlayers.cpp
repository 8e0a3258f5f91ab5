/*
 * Each query gives its empty answer: false, an empty name or list, or null screens.
 * CurrentWantsFullscreen hands back its fallback, so callers keep their own default. The reset and
 * store calls do nothing.
 */
#include "game/story/MenuPlayers.h"

// Placeholder until GameManager's player profiles land: no profiles exist.
namespace KorbitFramework::MenuPlayers {

bool HasPlayers() { return false; }
bool HasCurrentPlayer() { return false; }
std::string CurrentName() { return {}; }
bool CurrentHasGameInProgress() { return false; }
bool CurrentWantsFullscreen(bool fallback) { return fallback; }
bool CreateAndSelect(const std::string&) { return false; }
void ResetCurrentProgress() {}
void StorePreferences(float, float, bool) {}
std::vector<std::pair<std::string, int>> Totals() { return {}; }
CEntity* CreateNameScreen(const std::string&, const std::string&, CQuestionListener*) { return nullptr; }
CEntity* CreatePlayersScreen(const std::string&) { return nullptr; }

}  // namespace KorbitFramework::MenuPlayers
