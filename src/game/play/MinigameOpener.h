#pragma once
// How a level opens the minigame of a file: the file name after the last "/" chooses the class, compared
// exactly; every name the table does not list is a puzzle screen. The screen minigames get the full path,
// the element games know their own files. Each answers its listener with "MiniGameFinished",
// "MiniGameSkip" or "MiniGameSolveLater" and its name (the path it was opened with).
//
// Open() builds the minigame of a class that is part of the game; a class that is not yet gives null and
// one log line naming the file and the class, and the level goes on without it.

#include <functional>
#include <string>
#include <string_view>

namespace KorbitFramework {
class CQuestionListener;
class CScreenEntity;
}  // namespace KorbitFramework

namespace MinigameOpener {

// Builds a minigame screen for the path, answering the listener; it pushes itself on the screen stack and
// the caller adds it to the entity manager. Null when it cannot be built.
using Opener = std::function<KorbitFramework::CScreenEntity*(const std::string& path,
                                                             KorbitFramework::CQuestionListener* listener)>;

// The file name after the last "/" (the whole path without one).
std::string_view FileName(std::string_view path);
// The class the path's file name chooses: "CBabyBoom", "PayCash", "CMask", "CKolonna", "CShell",
// "Puzzle2tScreen", "RepeatScreen", "MemoryScreen", or "PuzzleScreen" for any other name.
const char* ClassFor(std::string_view path);
// The help text of the minigame: "HELP_MINIGAME_" + the file name without ".xml", upper-cased, "." as "_".
std::string HelpAlias(std::string_view path);

// The game's own opener: the minigame of the path's class, or null (logged) while that class is not built.
KorbitFramework::CScreenEntity* Open(const std::string& path, KorbitFramework::CQuestionListener* listener);

}  // namespace MinigameOpener
