#pragma once
// The game log is the application's (app/GameLog); the layers below it write their rows through this
// sink, which the application installs when it starts the log. Without a sink rows are dropped.

#include <string>

namespace KorbitFramework {

enum class LogLevel { Info, Debug, Warning, Error };

class IGameLogSink {
public:
    virtual ~IGameLogSink() = default;
    virtual void Write(LogLevel level, const std::string& text) = 0;
};

// The sink is not owned; pass null before it goes away.
void SetGameLogSink(IGameLogSink* sink);
IGameLogSink* GetGameLogSink();

void LogInfo(const std::string& text);
void LogDebug(const std::string& text);
void LogWarning(const std::string& text);
void LogError(const std::string& text);

}  // namespace KorbitFramework
