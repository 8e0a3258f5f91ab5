/*
 * Reports one step to two logs: a prefixed line in the engine's log when an engine is given, and a
 * row through whichever game-log sink is installed.
 */
#include "framework/core/StepLog.h"

#include "engine/Orb.h"

namespace KorbitFramework {

const char* EngineLogPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "-WARNING: ";
        case LogLevel::Error:
            return "ERORR: ";
        case LogLevel::Info:
        case LogLevel::Debug:
        // Values outside the enum fall here too.
        default:
            return "----HINT: ";
    }
}

void LogStep(ORB* orb, LogLevel level, const std::string& engineText, const std::string& gameText) {
    if (orb) {
        orb->System_Log("%s%s", EngineLogPrefix(level), engineText.c_str());
    }
    if (IGameLogSink* sink = GetGameLogSink()) {
        sink->Write(level, gameText);
    }
}

}  // namespace KorbitFramework
