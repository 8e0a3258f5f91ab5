/*
 * Maps a minigame path to its class, its help alias and a class name. All of them go through
 * FileName, so only the text after the last '/' matters: "levels/6.2.xml" and "6.2.xml" choose the
 * same class.
 */
#include "game/minigames/MinigameContract.h"

#include "content/ContentNames.h"

namespace Minigames {

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Only '/' splits: a path with no '/' is compared whole.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Class ChooseClass(std::string_view path) {
    const std::string_view name = FileName(path);
    // The comparison is exact and case-sensitive, so "Mask.xml" misses "mask.xml" and falls back
    // to the puzzle screen.
    for (const ClassByName& entry : kClassTable) {
        if (entry.fileName == name) {
            return entry.type;
        }
    }
    return Class::Puzzle;
}

std::string HelpAlias(std::string_view path) {
    return ContentNames::HelpAlias(FileName(path));
}

const char* ClassName(Class type) {
    switch (type) {
        case Class::BabyBoom:
            return "CBabyBoom";
        case Class::PayCash:
            return "PayCash";
        case Class::Mask:
            return "CMask";
        case Class::Kolonna:
            return "CKolonna";
        case Class::Shell:
            return "CShell";
        case Class::Puzzle2t:
            return "Puzzle2tScreen";
        case Class::Repeat:
            return "RepeatScreen";
        case Class::Memory:
            return "MemoryScreen";
        case Class::Puzzle:
            return "PuzzleScreen";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

}  // namespace Minigames
