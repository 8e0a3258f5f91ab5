#include "game/play/MinigameOpener.h"

#include <array>
#include <utility>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"

namespace MinigameOpener {

namespace {

// The names that choose a class other than the puzzle screen.
constexpr std::array<std::pair<std::string_view, const char*>, 10> kClasses{{
    {"BabyBoom.xml", "CBabyBoom"},
    {"Pay_cache.xml", "PayCash"},
    {"mask.xml", "CMask"},
    {"kolonna.xml", "CKolonna"},
    {"Shell.xml", "CShell"},
    {"2.2.xml", "Puzzle2tScreen"},
    {"5.2.xml", "RepeatScreen"},
    {"11.1.xml", "RepeatScreen"},
    {"chemodan.xml", "RepeatScreen"},
    {"6.2.xml", "MemoryScreen"},
}};

}  // namespace

std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

const char* ClassFor(std::string_view path) {
    const std::string_view name = FileName(path);
    for (const auto& [file, type] : kClasses) {
        if (file == name) {
            return type;
        }
    }
    return "PuzzleScreen";
}

std::string HelpAlias(std::string_view path) {
    return ContentNames::HelpAlias(FileName(path));
}

KorbitFramework::CScreenEntity* Open(const std::string& path, KorbitFramework::CQuestionListener*) {
    // The minigame classes join here as they are built; until then the level plays on without them.
    KorbitFramework::LogWarning("Minigame " + path + ": its class " + ClassFor(path) +
                                " is not part of the game yet; nothing opens");
    return nullptr;
}

}  // namespace MinigameOpener
