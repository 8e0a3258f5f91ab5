/*
 * Tests an HTML game log that stays a complete page after every write. Start writes a fixed
 * header, a dated report block about the machine, and a footer. Each later row is placed just in
 * front of the footer. The fixture gives each log a temp file, a fixed clock and a system report
 * before calling Start, which writes the report from them. The remaining tests cover level colours
 * and labels, escaping of message text, trimming the file to the recent runs, a video line set
 * after Start, a full disk, logging with no started page, and the global sink.
 */
#include "app/GameLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "support/FileText.h"
#include "support/FullDisk.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;

namespace {

// Each search restarts one character after the last hit, so overlapping hits count: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// std::tm months are zero-based and years count from 1900, so month 12 is stored as 11 and year
// 2000 as 100.
std::tm Time(int day, int month, int year, int hour, int minute, int second) {
    std::tm t{};
    t.tm_mday = day, t.tm_mon = month - 1, t.tm_year = year - 1900;
    t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
    return t;
}

// Every field is fixed, so the report rows can be matched word for word. Only the computer name
// varies, which lets the runs in one file be told apart.
SystemReport Report(const std::string& computer) {
    SystemReport report;
    report.computerName = computer;
    report.os = "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0, Build #1 SMP)";
    report.language = "English";
    report.processor = "GenuineIntel, Test CPU, ~2400 Mhz";
    report.video = "Unknown";
    report.memory = "physical 1024.0 mb (available 512.0 mb), virtual 0.0 mb (available 0.0 mb)";
    return report;
}

// The page must begin with exactly kHeader and end with exactly kFooter, and every row lands
// between the two.
const std::string kHeader =
    "<html>\n<head>\n<title>Game log</title></head>\n<body>\n\t\t<P><FONT face=\"Arial\" color=\"#999999\">\n"
    "\t\t\t<TABLE id=\"Table1\" cellSpacing=\"0\" cellPadding=\"0\" border=\"0\">\n\t\t\t\t<TBODY>\n";
const std::string kFooter = "</TBODY></TABLE></FONT><FONT color=\"#999999\"></P></FONT></body></html>";

class GameLogTest : public testing::Test {
protected:
    // A log on temp/Log.html whose clock reads 07.03.2010, 09:05:03 and whose report names computer.
    void StartRun(CGameLog& log, const std::string& computer = "box") {
        // The file, the clock and the report are all set before Start, because Start writes the
        // dated report block at once.
        log.SetFile(path_);
        log.SetClock([] { return Time(7, 3, 2010, 9, 5, 3); });
        log.SetSystemReport(Report(computer));
        log.Start();
    }

    TempFolder temp_;
    // Members are initialised in declaration order, so temp_ already exists when path_ asks it for
    // a path. Swapping the two declarations would call Path on a TempFolder that has not been
    // constructed.
    std::string path_ = temp_.Path("Log.html");
};

}  // namespace

TEST_F(GameLogTest, StartWritesACompletePageWithTheRunReport) {
    CGameLog log;
    StartRun(log);
    const std::string page = ReadText(path_);
    // rfind with position 0 can only match at offset 0, so this is a prefix check.
    ASSERT_EQ(page.rfind(kHeader, 0), 0u);
    // This guards the substr below: on a shorter page, size() minus the footer size would wrap to
    // a huge position and substr would throw.
    ASSERT_GE(page.size(), kFooter.size());
    EXPECT_EQ(page.substr(page.size() - kFooter.size()), kFooter);

    // The report uses three separator rows of 224 dashes: one before the date row, one after it,
    // and one closing the block.
    const std::string dashes(224, '-');
    const std::string expectedReport =
        "\t\t\t\t\t<TR>\n\t\t\t\t\t\t<TD colSpan=\"2\" height=\"19\"><FONT color=\"#999999\" size=\"2\">" + dashes +
        "</FONT>\n\t\t\t</TD></TR>\n\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
        "\t\t\t\t\t<P><STRONG><FONT color=\"black\" size=\"2\">07.03.2010, 09:05</FONT></STRONG></P>\n"
        "\t\t\t\t</TD>\n\t\t\t</TR>\n\t\t\t\t\t<TR>\n\t\t\t\t\t\t<TD colSpan=\"2\" height=\"19\">"
        "<FONT color=\"#999999\" size=\"2\">" +
        dashes +
        "</FONT>\n\t\t\t</TD></TR>\n"
        "\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
        "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Computername: box</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n"
        "\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
        "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">OS: Debian GNU/Linux 12 (bookworm) (Linux 6.1.0, Build #1 SMP)"
        "</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n"
        "\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
        "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Language: English</FONT></P>\n\t\t\t\t</TD>\n</TR>\n"
        "\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
        "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Processor: GenuineIntel, Test CPU, ~2400 Mhz</FONT></P>\n"
        "\t\t\t\t</TD>\n</TR>\n"
        "\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
        "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Video: Unknown</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n"
        "\t\t\t<TR>\n\t\t\t\t<TD colSpan=\"2\" height=\"1\">\n"
        "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Memory status: physical 1024.0 mb (available 512.0 mb), "
        "virtual 0.0 mb (available 0.0 mb)\t\t\t\t\t</FONT></P>\n\t\t\t\t</TD>\n\t\t\t</TR>\n"
        "\t\t\t<TR>\n\t\t\t\t<TD colSpan=\"2\" height=\"17\"><FONT color=\"#999999\" size=\"2\">" +
        dashes + "</FONT>\n\t\t\t\t</TD>\n\t\t\t</TR>\n";
    // An exact match of the whole page shows that Start writes the report but no log rows. The
    // date row shows hours and minutes only, although the clock also gives seconds.
    EXPECT_EQ(page, kHeader + expectedReport + kFooter);
}

TEST_F(GameLogTest, RowsGoInFrontOfTheFooterWithTimeAndLevel) {
    CGameLog log;
    StartRun(log);
    // Right after Start, the footer begins at started.size() - kFooter.size().
    const std::string started = ReadText(path_);
    log.Info("ORB is created.");
    log.Warning("Init resource group is NOT loaded.");

    const std::string page = ReadText(path_);
    // New rows start where the old footer started, and the footer is still there afterwards, so
    // the added rows are exactly as long as the page grew. For example, if started is 1000 bytes
    // and the page is now 1300, the rows are the 300 bytes from offset 1000 - kFooter.size().
    const std::string rows = page.substr(started.size() - kFooter.size(), page.size() - started.size());
    // Both rows share this prefix. Its time cell shows the clock with seconds, unlike the report's
    // date row.
    const std::string row =
        "<TR>\n\t<TD width=\"12\" height=\"8\" valign=\"TOP\"><FONT color=\"#999999\" size=\"2\">\n"
        "09:05:03:  \t\t</FONT></TD>\t<TD width=\"1800\" height=\"8\"><FONT size=\"2\">\n"
        "\t<FONT color=\"black\" size=\"2\">\n";
    EXPECT_EQ(rows, row + "\t\t<STRONG><FONT color=\"black\">Info:</FONT>\n\t\t</STRONG></FONT>ORB is created." +
                        "\t</FONT></TD>\n</TR>\n" + row +
                        "\t\t<STRONG><FONT color=\"blue\">Warning:</FONT>\n\t\t</STRONG></FONT>"
                        "Init resource group is NOT loaded.\t</FONT></TD>\n</TR>\n");
    // The footer is still last after the two rows were added.
    EXPECT_EQ(page.substr(page.size() - kFooter.size()), kFooter);
}

TEST_F(GameLogTest, EachLevelHasItsColourAndLabel) {
    CGameLog log;
    StartRun(log);
    log.Debug("d");
    log.Error("e");
    const std::string page = ReadText(path_);
    // Debug is green and Error is red; the test above shows Info in black and Warning in blue.
    EXPECT_NE(page.find("<FONT color=\"green\">Debug:</FONT>\n\t\t</STRONG></FONT>d\t"), std::string::npos);
    EXPECT_NE(page.find("<FONT color=\"red\">Error:</FONT>\n\t\t</STRONG></FONT>e\t"), std::string::npos);
}

TEST_F(GameLogTest, MessageTextIsShownAsItIs) {
    CGameLog log;
    StartRun(log);
    // Percent sequences come out literally, so the message is never used as a format string.
    log.Info("100% done %s %d");
    log.Info("<b>Tom & \"Jerry\"</b>");
    log.Info("Wanderlorn \x99 1.0.0");
    const std::string page = ReadText(path_);
    EXPECT_NE(page.find("</FONT>100% done %s %d\t"), std::string::npos);
    EXPECT_NE(page.find("</FONT>&lt;b&gt;Tom &amp; &quot;Jerry&quot;&lt;/b&gt;\t"), std::string::npos);
    // The non-ASCII byte becomes a numeric character reference, the same result EscapeHtml gives
    // on its own.
    EXPECT_NE(page.find("</FONT>Wanderlorn &#8482; 1.0.0\t"), std::string::npos);
    // No raw tag from the message survives anywhere in the page.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
}

TEST_F(GameLogTest, TheSeventhStartKeepsTheFiveMostRecentEarlierRuns) {
    // Each pass starts a new CGameLog on the same file and destroys it at the end of the pass. The
    // file therefore collects seven runs, each with one row.
    for (int run = 1; run <= 7; ++run) {
        CGameLog log;
        StartRun(log, "pc" + std::to_string(run));
        log.Info("row of run " + std::to_string(run));
    }
    const std::string page = ReadText(path_);
    // After the seventh start, both the report and the row of run 1 are gone.
    EXPECT_EQ(page.find("Computername: pc1<"), std::string::npos);
    EXPECT_EQ(page.find("row of run 1\t"), std::string::npos);
    for (int run = 2; run <= 7; ++run) {
        EXPECT_NE(page.find("Computername: pc" + std::to_string(run) + "<"), std::string::npos) << run;
        EXPECT_NE(page.find("row of run " + std::to_string(run) + "\t"), std::string::npos) << run;
    }
    // The oldest kept run starts at its "Computername:" row: five dated runs, six reports.
    EXPECT_EQ(Count(page, "Computername:"), 6);
    // Only five date rows remain, for runs 3 to 7. Run 2 keeps its report and row but has lost its
    // leading separator and date rows.
    EXPECT_EQ(Count(page, "<STRONG><FONT color=\"black\" size=\"2\">07.03.2010, 09:05"), 5);
    // Run 2's Computername row comes straight after kHeader, so the trimming cuts the page exactly
    // there.
    EXPECT_EQ(page.find("\t\t\t<TR>\n\t\t\t\t<TD width=\"96\" colSpan=\"2\" height=\"1\">\n"
                        "\t\t\t\t\t<P><FONT color=\"black\" size=\"2\">Computername: pc2<"),
              kHeader.size());
    // Trimming leaves a single header and a single footer.
    EXPECT_EQ(Count(page, "<html>"), 1);
    EXPECT_EQ(Count(page, kFooter), 1);
}

TEST_F(GameLogTest, TheVideoDescriptionArrivesAfterStart) {
    CGameLog log;
    StartRun(log, "first");
    // This row starts with the same label as the report's video row. The checks below expect it,
    // and the first run's report, to be left as they were.
    log.Info("Video: is not the report row");
    CGameLog second;
    StartRun(second, "second");
    second.Info("row");
    // SetVideo is called after a row has already been written. The current run's report row is
    // rewritten with the escaped text, while the later row and the footer stay in place.
    second.SetVideo("llvmpipe <LLVM>, GL Vendor: Mesa, Version: 3.3, MaxSimultaneousTextures: 16");

    const std::string page = ReadText(path_);
    // Exactly one Unknown video row remains, the first run's; the second run's row now holds the
    // new text.
    EXPECT_EQ(Count(page, "size=\"2\">Video: Unknown</FONT>"), 1);  // the earlier run keeps its value
    EXPECT_NE(page.find("size=\"2\">Video: llvmpipe &lt;LLVM&gt;, GL Vendor: Mesa, Version: 3.3, "
                        "MaxSimultaneousTextures: 16</FONT></P>\n"),
              std::string::npos);
    EXPECT_NE(page.find("</FONT>row\t"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - kFooter.size()), kFooter);
}

TEST_F(GameLogTest, OnAFullDiskARowThatDoesNotFitLeavesThePageComplete) {
    CGameLog log;
    StartRun(log);
    const std::string started = ReadText(path_);
    // The block runs in a gtest death-test child process. std::_Exit(0) ends it with status 0
    // without running destructors, and the parent then reads the file that the child left.
    EXPECT_EXIT(
        {
            FillTheDiskAt(started.size() + 400);  // room for one short row
            log.Info(std::string(500, 'L'));
            log.Info("short");
            log.Info(std::string(500, 'M'));
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    const std::string page = ReadText(path_);
    // The page still ends with a single footer, so a failed write leaves no cut-off row or broken
    // footer.
    EXPECT_TRUE(page.ends_with(kFooter)) << page.substr(page.size() - 100);
    EXPECT_EQ(Count(page, kFooter), 1);
    EXPECT_EQ(Count(page, "</FONT>short\t</FONT></TD>\n</TR>\n"), 1);
    // Not even a three-letter fragment of either long row got into the file.
    EXPECT_EQ(page.find("LLL"), std::string::npos);
    EXPECT_EQ(page.find("MMM"), std::string::npos);
}

TEST_F(GameLogTest, RowsWithoutAPageAreDropped) {
    CGameLog log;
    // The missing folder is never created and Start is never called, so the row is dropped and no
    // file appears.
    log.SetFile(temp_.Path("missing/Log.html"));
    log.Info("nowhere to go");
    EXPECT_FALSE(std::filesystem::exists(temp_.Path("missing/Log.html")));
}

TEST_F(GameLogTest, StartedLogReceivesTheRowsOfTheLowerLayers) {
    {
        // The inner scope destroys the log before the sink is checked below.
        CGameLog log;
        StartRun(log);
        // LogWarning is a free function; the started CGameLog receives it as a Warning row.
        LogWarning("from the content layer");
        EXPECT_NE(ReadText(path_).find("Warning:</FONT>\n\t\t</STRONG></FONT>from the content layer"),
                  std::string::npos);
    }
    EXPECT_EQ(GetGameLogSink(), nullptr);  // a log that goes away unhooks itself
}

TEST(GameLogClock, RowTimesAreLocal24HourTimes) {
    TempFolder temp;
    CGameLog log;
    log.SetFile(temp.Path("Log.html"));
    // No clock is set, so the real local clock is used, and the regexes check only the format. The
    // report is empty.
    log.SetSystemReport(SystemReport{});
    log.Start();
    log.Info("now");
    const std::string page = ReadText(temp.Path("Log.html"));
    // The hour must be 00 to 23, so a 24-hour clock is used; for example "\n17:42:09:
    // \t\t</FONT>" matches.
    EXPECT_TRUE(std::regex_search(page, std::regex("\n([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]:  \t\t</FONT>")));
    // The report's date row is day.month.year, then hour:minute.
    EXPECT_TRUE(std::regex_search(page, std::regex(">[0-3][0-9]\\.[01][0-9]\\.[0-9]{4}, [0-2][0-9]:[0-5][0-9]<")));
}
