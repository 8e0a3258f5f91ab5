#pragma once
// Start-up and shutdown steps are reported twice: one line in the engine's log ("----HINT: ",
// "-WARNING: " or "ERORR: " in front) and one game-log row of level Info, Warning or Error, written
// through the installed game-log sink (the application's game log once it has started).

#include <string>

#include "content/GameLogSink.h"

class ORB;

namespace KorbitFramework {

// The engine log's prefix of a level ("----HINT: " for Info and Debug).
const char* EngineLogPrefix(LogLevel level);

// engineText goes to the engine's log (when there is an engine), gameText to the game log.
void LogStep(ORB* orb, LogLevel level, const std::string& engineText, const std::string& gameText);
inline void LogStep(ORB* orb, LogLevel level, const std::string& text) {
    LogStep(orb, level, text, text);
}

}  // namespace KorbitFramework
