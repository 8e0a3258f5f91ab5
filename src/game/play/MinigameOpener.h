#pragma once
// How a level opens the minigame of a file: the file name after the last "/" chooses the class, compared
// exactly; every name the table does not list is a puzzle screen. The screen minigames get the full path,
// the element games know their own files. Each answers its listener with "MiniGameFinished",
// "MiniGameSkip" or "MiniGameSolveLater" and its name (the path it was opened with).
//
// Open() builds the minigame of the path's class (MinigameFactory.h). A file that cannot be played, or a class
// that is not part of the game yet, still gives a minigame: it writes one log line naming the file and answers
// "MiniGameSkip" at its first update, so that the level can still be finished.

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

// The game's own opener: the minigame of the path's class; never null.
KorbitFramework::CScreenEntity* Open(const std::string& path, KorbitFramework::CQuestionListener* listener);

}  // namespace MinigameOpener
