/*
 * Keeps the game's log as one HTML page that is a complete document after every change. Start
 * rebuilds the page from the fixed header, the rows of earlier runs taken from the old page, this
 * run's report and the footer. It writes that page atomically and registers the object as the
 * game-log sink. Write adds each message by writing its row plus a fresh footer over the old
 * footer in place, so the page always ends with the footer. SetVideo patches the Video value of
 * the newest report. SetFile must come before Start; Write needs only a path and an existing page,
 * while started_ gates SetVideo alone.
 */
#include "app/GameLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/HtmlEscape.h"
#include "engine/AtomicFile.h"

using namespace KorbitFramework;

namespace {

const char* const kHeader =
    "<html>\n<head>\n<title>Game log</title></head>\n<body>\n\t\t<P><FONT face=\"Arial\" color=\"#999999\">\n"
    "\t\t\t<TABLE id=\"Table1\" cellSpacing=\"0\" cellPadding=\"0\" border=\"0\">\n\t\t\t\t<TBODY>\n";
// KeptRuns skips this many leading lines of an old page; kHeader contains seven line breaks, so
// the body starts at line index 7.
constexpr std::size_t kHeaderLines = 7;
const char* const kFooter = "</TBODY></TABLE></FONT><FONT color=\"#999999\"></P></FONT></body></html>";
const char* const kRunMarker = "Computername:";
constexpr int kKeptRuns = 5;

const std::string kDashes(224, '-');
const std::string kRow =
    "\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">";
const std::string kRowEnd = "</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n";
const std::string kBeforeDate =
    "\t\t\t\t\t<TR>\n\t\t\t\t\t\t<TD colSpan=\"2\" height=\"19\"><FONT color=\"#999999\" size=\"2\">" + kDashes +
    "</FONT>\n\t\t\t</TD></TR>\n\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" "
    "height=\"1\">\n\t\t\t\t\t<P><STRONG><FONT color=\"black\" size=\"2\">";
const std::string kBeforeComputer =
    "</FONT></STRONG></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n\t\t\t\t\t<TR>\n\t\t\t\t\t\t<TD colSpan=\"2\" "
    "height=\"19\"><FONT color=\"#999999\" size=\"2\">" +
    kDashes + "</FONT>\n\t\t\t</TD></TR>\n" + kRow + "Computername: ";
const std::string kBeforeOs = kRowEnd + kRow + "OS: ";
const std::string kBeforeLanguage = kRowEnd + kRow + "Language: ";
const std::string kBeforeProcessor = "</FONT></P>\n\t\t\t\t</TD>\n</TR>\n" + kRow + "Processor: ";
const std::string kBeforeVideo = "</FONT></P>\n\t\t\t\t</TD>\n</TR>\n" + kRow + "Video: ";
const std::string kBeforeMemory = kRowEnd +
                                  "\t\t\t<TR>\n\t\t\t\t<TD colSpan=\"2\" height=\"1\">\n\t\t\t\t\t<P><FONT "
                                  "color=\"black\" size=\"2\">Memory status: ";
const std::string kAfterMemory =
    "\t\t\t\t\t</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n\t\t\t<TR>\n\t\t\t\t<TD colSpan=\"2\" height=\"17\"><FONT "
    "color=\"#999999\" size=\"2\">" +
    kDashes + "</FONT>\n\t\t\t\t</TD>\n\t\t\t</TR>\n";
// Only the report's own Video row carries this text; messages sit in rows of another shape.
const std::string kVideoValueStart = "size=\"2\">Video: ";

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct instead of the shared static one localtime returns.
    localtime_r(&now, &local);
    return local;
}

// Appends to text rather than replacing it, so callers pass an empty string. It reads in 64 KiB
// chunks until fread returns 0, so a read error after opening just ends the text.
bool ReadWhole(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
        text.append(chunk, got);
    }
    std::fclose(file);
    return true;
}

// Lines with their line breaks; the text after the last break is the last line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    // Each line keeps its '\n': "a\nb" gives {"a\n", "b"}, "a\n" gives {"a\n", ""}, and empty text
    // gives one empty line.
    for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        lines.push_back(text.substr(begin, end - begin + 1));
    }
    lines.push_back(text.substr(begin));
    return lines;
}

// The rows of the earlier runs to keep: the five most recent, the oldest from its "Computername:" row.
std::string KeptRuns(const std::string& old) {
    // A page without any report (missing, empty or of another shape) contributes nothing, so the
    // new page holds only this run.
    if (old.find(kRunMarker) == std::string::npos) {
        return {};
    }
    const std::vector<std::string> lines = SplitLines(old);
    // The last line is whatever follows the final break; on a page this code wrote, that is the
    // footer. It is left out so that Start can append a new one.
    const std::size_t last = lines.size() - 1;
    std::size_t start = kHeaderLines;
    int found = 0;
    // Walks back from the line before the footer to the first body line, counting report rows.
    // With fewer than five reports, start stays at the first body line and the whole body is kept.
    for (std::size_t i = last; i-- > kHeaderLines;) {
        if (lines[i].find(kRunMarker) != std::string::npos && ++found == kKeptRuns) {
            // i - 2 backs up from the Computername text line to the opening <TR> line of its kRow,
            // two lines above; the date and dashes rows before it are dropped.
            start = i >= kHeaderLines + 2 ? i - 2 : kHeaderLines;
            break;
        }
    }
    std::string kept;
    for (std::size_t i = start; i < last; ++i) {
        kept += lines[i];
    }
    return kept;
}

// pwrite may write less than asked, so this loops and advances both the data and the offset. EINTR
// retries; a zero or failed write returns false.
bool WriteAllAt(int fd, std::string_view data, off_t at) {
    while (!data.empty()) {
        const ssize_t written = ::pwrite(fd, data.data(), data.size(), at);
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
        at += written;
    }
    return true;
}

const char* LevelLabel(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "\t\t<STRONG><FONT color=\"green\">Debug:</FONT>\n\t\t</STRONG></FONT>";
        case LogLevel::Warning:
            return "\t\t<STRONG><FONT color=\"blue\">Warning:</FONT>\n\t\t</STRONG></FONT>";
        case LogLevel::Error:
            return "\t\t<STRONG><FONT color=\"red\">Error:</FONT>\n\t\t</STRONG></FONT>";
        case LogLevel::Info:
        default:
            return "\t\t<STRONG><FONT color=\"black\">Info:</FONT>\n\t\t</STRONG></FONT>";
    }
}

}  // namespace

// clock_ defaults to LocalNow, so Start and Write work without SetClock.
CGameLog::CGameLog() : clock_(LocalNow) {}

CGameLog::~CGameLog() {
    // Clears the sink only if it still points here, leaving any other registered sink in place.
    if (GetGameLogSink() == this) {
        SetGameLogSink(nullptr);
    }
}

const char* CGameLog::Footer() {
    return kFooter;
}

void CGameLog::SetFile(const std::string& path) {
    path_ = path;
}

void CGameLog::SetSystemReport(const SystemReport& report) {
    report_ = report;
    reportGiven_ = true;
}

void CGameLog::SetClock(Clock clock) {
    // An empty function falls back to LocalNow, so clock_ is never empty when called.
    clock_ = clock ? std::move(clock) : Clock(LocalNow);
}

void CGameLog::Start() {
    if (path_.empty()) {
        return;
    }
    if (!reportGiven_) {
        // A description given to SetVideo before Start survives the collected report, which would
        // otherwise overwrite it.
        const std::string video = report_.video;
        report_ = CollectSystemReport();
        report_.video = video;
    }
    orb::RemoveStaleTemporary(path_);
    std::string old;
    // A missing or unreadable page leaves old empty, and KeptRuns then yields no earlier runs.
    ReadWhole(path_, old);

    const std::tm now = clock_();
    char date[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the offsets. Day comes first, so tm_mday 3
    // with tm_mon 0 prints as "03.01.".
    std::snprintf(date, sizeof date, "%02d.%02d.%04d, %02d:%02d", now.tm_mday, now.tm_mon + 1, now.tm_year + 1900,
                  now.tm_hour, now.tm_min);

    std::string page = kHeader + KeptRuns(old);
    page += kBeforeDate + date;
    page += kBeforeComputer + EscapeHtml(report_.computerName);
    page += kBeforeOs + EscapeHtml(report_.os);
    page += kBeforeLanguage + EscapeHtml(report_.language);
    page += kBeforeProcessor + EscapeHtml(report_.processor);
    page += kBeforeVideo + EscapeHtml(report_.video);
    page += kBeforeMemory + EscapeHtml(report_.memory);
    page += kAfterMemory;
    page += kFooter;
    orb::WriteFileAtomically(path_, page);
    started_ = true;
    // Messages from the lower layers reach this log only from here on, after this run's report is
    // on the page.
    SetGameLogSink(this);
}

void CGameLog::SetVideo(const std::string& description) {
    report_.video = description;
    std::string page;
    // Before Start the page holds no report for this run, so only report_ changes, and Start picks
    // it up.
    if (!started_ || !ReadWhole(path_, page)) {
        return;
    }
    // rfind takes the last Video row, which is the one Start wrote for this run after the kept
    // runs.
    const auto value = page.rfind(kVideoValueStart);
    if (value == std::string::npos) {
        return;
    }
    const auto begin = value + kVideoValueStart.size();
    // Only the text between "Video: " and the row's closing markup is replaced; the rest of the
    // page is written back unchanged.
    const auto end = page.find("</FONT></P>", begin);
    if (end == std::string::npos) {
        return;
    }
    page.replace(begin, end - begin, EscapeHtml(description));
    orb::WriteFileAtomically(path_, page);
}

void CGameLog::Write(LogLevel level, const std::string& text) {
    if (path_.empty()) {
        return;
    }
    const std::tm now = clock_();
    char time[40];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    std::string row = "<TR>\n\t<TD width=\"12\" height=\"8\" valign=\"TOP\"><FONT color=\"#999999\" size=\"2\">\n";
    row += time;
    row +=
        ":  \t\t</FONT></TD>\t<TD width=\"1800\" height=\"8\"><FONT size=\"2\">\n\t<FONT color=\"black\" size=\"2\">\n";
    // Each label carries its own closing tags; the escaped message text follows right after it.
    row += LevelLabel(level);
    row += EscapeHtml(text);
    row += "\t</FONT></TD>\n</TR>\n";
    row += kFooter;

    // A page that is missing or locked loses the row; the game goes on.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    // Every page written here ends with exactly this footer. The row goes that many bytes before
    // the end, replacing the old footer with the row and a new one.
    const off_t footerLength = static_cast<off_t>(std::char_traits<char>::length(kFooter));
    struct stat info {};
    // A page shorter than the footer, or one fstat cannot read, gets no row.
    if (::fstat(fd, &info) == 0 && info.st_size >= footerLength) {
        const off_t at = info.st_size - footerLength;
        // A row that does not fit (a full disk) leaves the page as it was: the footer goes back over the
        // part written, into the space it had, and the rest is cut off.
        if (!WriteAllAt(fd, row, at) && WriteAllAt(fd, kFooter, at)) {
            // After the footer is rewritten at its old place, truncating at its end drops whatever
            // part of the row lay beyond it.
            static_cast<void>(::ftruncate(fd, at + footerLength));
        }
    }
    ::close(fd);
}

CGameLog& GameLog() {
    // A function-local static, built on the first call; its destructor at exit unregisters the
    // sink.
    static CGameLog log;
    return log;
}
