#pragma once
// The game log: an HTML page in the storage folder ("Log.html") with a system report per run and one
// table row per message. The page is complete at every moment (each row is written in front of the
// closing footer at once), and it keeps the five most recent earlier runs.

#include <ctime>
#include <functional>
#include <string>

#include "app/SystemReport.h"
#include "content/GameLogSink.h"

class CGameLog final : public KorbitFramework::IGameLogSink {
public:
    using Clock = std::function<std::tm()>;  // the local date and time

    CGameLog();
    CGameLog(const CGameLog&) = delete;
    CGameLog& operator=(const CGameLog&) = delete;
    ~CGameLog() override;

    // The page's path (storage folder + "Log.html"); set before Start.
    void SetFile(const std::string& path);
    const std::string& GetFile() const { return path_; }

    // The values of the run report; without this, Start collects them from the system.
    void SetSystemReport(const SystemReport& report);
    void SetClock(Clock clock);

    // Once per program start: rewrites the page with the header, the kept earlier runs and this run's
    // report, and becomes the game-log sink of the layers below the application.
    void Start();

    // The video description, known once the graphics device runs: rewrites this run's "Video:" value
    // when the page is already started.
    void SetVideo(const std::string& description);

    // One row each, with the message's level; the text is shown as it is ("%" and "<" included).
    void Info(const std::string& text) { Write(KorbitFramework::LogLevel::Info, text); }
    void Debug(const std::string& text) { Write(KorbitFramework::LogLevel::Debug, text); }
    void Warning(const std::string& text) { Write(KorbitFramework::LogLevel::Warning, text); }
    void Error(const std::string& text) { Write(KorbitFramework::LogLevel::Error, text); }
    void Write(KorbitFramework::LogLevel level, const std::string& text) override;

    static const char* Footer();

private:
    std::string path_;
    SystemReport report_;
    bool reportGiven_ = false;
    bool started_ = false;
    Clock clock_;
};

// The process-wide game log.
CGameLog& GameLog();
