/*
 * Thin wrappers read and write keys of the SYSTEM and LANGUAGES sections through the engine's ini
 * calls, each with a default for a missing key. FileProblem decides from raw text whether it could
 * be a settings file. CopyDefaults places the shipped settings only where none exist yet.
 */
#include "app/Settings.h"

#include <filesystem>
#include <sstream>

#include "engine/Orb.h"

namespace Settings {

bool IsWindowed(ORB& orb) {
    // Any nonzero value means windowed; a missing key reads as 0.
    return orb.Ini_GetInt(kSystem, "Windowed", 0) != 0;
}
void SetWindowed(ORB& orb, bool windowed) {
    orb.Ini_SetInt(kSystem, "Windowed", windowed ? 1 : 0);
}

bool UsesSystemCursor(ORB& orb) {
    return orb.Ini_GetInt(kSystem, "SysCursor", 0) != 0;
}

float MusicVolume(ORB& orb, float defaultVolume) {
    return orb.Ini_GetFloat(kSystem, "MusicVolume", defaultVolume);
}
void SetMusicVolume(ORB& orb, float volume) {
    orb.Ini_SetFloat(kSystem, "MusicVolume", volume);
}
float SoundVolume(ORB& orb, float defaultVolume) {
    return orb.Ini_GetFloat(kSystem, "SoundVolume", defaultVolume);
}
void SetSoundVolume(ORB& orb, float volume) {
    orb.Ini_SetFloat(kSystem, "SoundVolume", volume);
}

int Language(ORB& orb) {
    return orb.Ini_GetInt(kSystem, "Language", 0);
}

std::string LanguageFile(ORB& orb, int language) {
    // Languages are keyed by their number as text: language 2 reads the key "2".
    const char* file = orb.Ini_GetString(kLanguages, std::to_string(language).c_str(), kDefaultLanguageFile);
    // The default is also used when the engine hands back a null pointer.
    return file ? file : kDefaultLanguageFile;
}

std::string FileProblem(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int firstStray = 0;  // the first line that is neither blank nor a comment
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        // Spaces, tabs and carriage returns are skipped, and a line starting with ';' or '#' is a
        // comment.
        if (first == std::string::npos || line[first] == ';' || line[first] == '#') {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        // " [SYSTEM] " counts as a section, but a NUL byte on the line does not. The first section
        // found accepts the whole text, even after stray lines.
        if (line[first] == '[' && line[last] == ']' && line.find('\0') == std::string::npos) {
            return {};  // a section: what the engine reads from the file is settings
        }
        if (firstStray == 0) {
            firstStray = number;
        }
    }
    if (firstStray == 0) {
        return {};  // blank or comments only: no settings yet
    }
    // Binary data is looked for only once no section was found and some stray line exists.
    if (text.find('\0') != std::string::npos) {
        return "it holds binary data";
    }
    return "line " + std::to_string(firstStray) + " is no setting";
}

bool CopyDefaults(const std::string& source, const std::string& target) {
    std::error_code ec;
    // With skip_existing, copy_file returns false without an error when the target exists, so an
    // existing copy gives false.
    return std::filesystem::copy_file(source, target, std::filesystem::copy_options::skip_existing, ec) && !ec;
}

}  // namespace Settings
