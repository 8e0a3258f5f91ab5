#pragma once
// The settings file "app.ini" in the storage folder and its keys. Values go through the engine's ini
// operations (the engine's ini file is set to storage folder + "app.ini" at start-up).

#include <string>

class ORB;

namespace Settings {

inline constexpr const char* kFileName = "app.ini";
inline constexpr const char* kSystem = "SYSTEM";
inline constexpr const char* kLanguages = "LANGUAGES";
inline constexpr const char* kDefaultLanguageFile = "data\\Text\\English.txt";

// Volume defaults: the engine start-up reads with the first pair, the game start-up again with the
// second, which therefore wins.
inline constexpr float kEngineMusicVolume = 0.8f;
inline constexpr float kEngineSoundVolume = 1.0f;
inline constexpr float kGameMusicVolume = 0.5f;
inline constexpr float kGameSoundVolume = 0.5f;

// "Windowed" (0 = full screen, the default).
bool IsWindowed(ORB& orb);
void SetWindowed(ORB& orb, bool windowed);

// "SysCursor": 0 (the default) hides the system cursor so that the game draws its own.
bool UsesSystemCursor(ORB& orb);

float MusicVolume(ORB& orb, float defaultVolume);
void SetMusicVolume(ORB& orb, float volume);
float SoundVolume(ORB& orb, float defaultVolume);
void SetSoundVolume(ORB& orb, float volume);

// "Language" (0 by default) and its text file from "LANGUAGES" (English by default).
int Language(ORB& orb);
std::string LanguageFile(ORB& orb, int language);

// Why a text is not a settings file at all: it has no "[section]" (so the engine reads no setting from
// it) but holds something other than blank lines and comments, binary bytes or words. Names the first
// such line; empty for a settings file (stray lines beside its sections are ignored, as the engine
// does) and for an empty one.
std::string FileProblem(const std::string& text);

// The first start copies the shipped settings (source, relative to the working folder) into the storage
// folder; an existing copy is never overwritten. False when nothing was copied.
bool CopyDefaults(const std::string& source, const std::string& target);

}  // namespace Settings
