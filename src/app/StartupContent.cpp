/*
 * Checks that the start-up files exist under the content root and builds the player's message,
 * naming at most eight missing files and counting the rest.
 */
#include "app/StartupContent.h"

#include <algorithm>
#include <filesystem>

#include "content/FilePaths.h"

std::vector<std::string> MissingStartupFiles(const std::vector<std::string>& names) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        // Empty names are skipped, and a name already found missing is not tested or listed twice.
        if (name.empty() || std::find(missing.begin(), missing.end(), name) != missing.end()) {
            continue;
        }
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as missing instead of
        // throwing.
        if (!std::filesystem::is_regular_file(files::ResolvePath(name), ec)) {
            missing.push_back(name);
        }
    }
    return missing;
}

std::string MissingContentMessage(const std::vector<std::string>& missing, const std::string& gameFolder) {
    constexpr std::size_t kListed = 8;
    std::string text = "Wanderlorn cannot start: the game folder " + gameFolder + " lacks what the start-up needs:\n";
    for (std::size_t i = 0; i < missing.size() && i < kListed; ++i) {
        text += "  " + files::ToSlashes(missing[i]) + "\n";
    }
    // With 11 missing files, eight are listed and then "and 3 more".
    if (missing.size() > kListed) {
        text += "  and " + std::to_string(missing.size() - kListed) + " more\n";
    }
    text += "To list every problem of the data, run: wanderlorn --check-data " + gameFolder + "\n";
    return text;
}
