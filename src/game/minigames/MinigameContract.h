#pragma once
// What every minigame shares with whoever opens it (the level screen, `wanderlorn --minigame`): the class
// a file name chooses, the help text it shows, the commands it takes and the answers it sends back.
//
// The opener gives the minigame layer 2000, adds it to the entity manager, makes itself its parent and
// forwards its skip button as the command "Skip" once kSkipDelay has passed. The minigame answers
// through CQuestionListener::OnAnswer(answer, its name), its name being the path it was opened with.

#include <string>
#include <string_view>

namespace Minigames {

// The classes a file name chooses between.
enum class Class {
    BabyBoom,  // CBabyBoom: element game
    PayCash,   // PayCash: the cash register
    Mask,      // CMask: element game
    Kolonna,   // CKolonna: element game
    Shell,     // CShell: element game
    Puzzle2t,  // Puzzle2tScreen: the two-slot puzzle
    Repeat,    // RepeatScreen: the sequence game
    Memory,    // MemoryScreen: the bottle pairs
    Puzzle,    // PuzzleScreen: every other name
};

struct ClassByName {
    std::string_view fileName;
    Class type;
};

// The names that choose a class other than the puzzle screen, compared exactly.
inline constexpr ClassByName kClassTable[] = {
    {"BabyBoom.xml", Class::BabyBoom}, {"Pay_cache.xml", Class::PayCash}, {"mask.xml", Class::Mask},
    {"kolonna.xml", Class::Kolonna},   {"Shell.xml", Class::Shell},       {"2.2.xml", Class::Puzzle2t},
    {"5.2.xml", Class::Repeat},        {"11.1.xml", Class::Repeat},       {"chemodan.xml", Class::Repeat},
    {"6.2.xml", Class::Memory},
};

// The file name after the last "/" of the path (the whole path without one).
std::string_view FileName(std::string_view path);
// The class the path's file name chooses.
Class ChooseClass(std::string_view path);
// "HELP_MINIGAME_" + the file name without its last four characters, "." as "_", upper-cased.
std::string HelpAlias(std::string_view path);
const char* ClassName(Class type);  // "PuzzleScreen", "CBabyBoom", ...

// Answers to the listener; the text is the minigame's name.
inline constexpr const char* kShowHelp = "ShowHelp";  // with an empty text, once the fade-in ends
inline constexpr const char* kFinished = "MiniGameFinished";
inline constexpr const char* kSkipped = "MiniGameSkip";
inline constexpr const char* kSolveLater = "MiniGameSolveLater";
// Points the player earned, as text ("1000"); the level adds them to the item score.
inline constexpr const char* kAddItemScore = "AddItemScore";

// Commands a minigame takes (from its buttons and from the opener's skip button).
inline constexpr const char* kOk = "Ok";
inline constexpr const char* kSkip = "Skip";
inline constexpr const char* kSolveLaterCommand = "SolveLater";

// Seconds of play before the opener's skip button works (the level's hint vase refills as long).
inline constexpr float kSkipDelay = 60.0f;
// The layer a minigame is drawn in, above its level.
inline constexpr float kLayer = 2000.0f;

}  // namespace Minigames
