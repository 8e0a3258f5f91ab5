/*
 * Forwards the four log levels to a single installed sink held in a file-level pointer. With no
 * sink installed, every row is dropped.
 */
#include "content/GameLogSink.h"

namespace KorbitFramework {

namespace {
IGameLogSink* g_sink = nullptr;

void Write(LogLevel level, const std::string& text) {
    // The pointer is checked on every write, so installing null is enough to stop logging at once.
    if (g_sink) {
        g_sink->Write(level, text);
    }
}
}  // namespace

void SetGameLogSink(IGameLogSink* sink) {
    g_sink = sink;
}
IGameLogSink* GetGameLogSink() {
    return g_sink;
}

void LogInfo(const std::string& text) {
    Write(LogLevel::Info, text);
}
void LogDebug(const std::string& text) {
    Write(LogLevel::Debug, text);
}
void LogWarning(const std::string& text) {
    Write(LogLevel::Warning, text);
}
void LogError(const std::string& text) {
    Write(LogLevel::Error, text);
}

}  // namespace KorbitFramework
