/*
 * Tests LogStep, which sends one step to both the engine's log file and the global GameLog page.
 * The engine log file is set and GameLog is started before any step is written. The final SetFile
 * with an empty path detaches the global log from the temp file before the folder goes away.
 */
#include "framework/core/StepLog.h"

#include <gtest/gtest.h>

#include "app/GameLog.h"
#include "support/FileText.h"
#include "support/HeadlessOrb.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;

TEST(StepLog, EachStepWritesAnEngineLineAndAGameLogRow) {
    TempFolder temp;
    HeadlessOrb orb;
    ASSERT_NE(orb.Get(), nullptr);
    orb->System_SetState(ORB_LOGFILE, temp.Path("app.log").c_str());
    GameLog().SetFile(temp.Path("Log.html"));
    GameLog().SetSystemReport(SystemReport{});
    GameLog().Start();

    LogStep(orb.Get(), LogLevel::Info, "ORB is created.");
    LogStep(orb.Get(), LogLevel::Warning, "Audio device is NOT created.");
    LogStep(orb.Get(), LogLevel::Error, "Error ORB creating.");
    // The optional fourth text replaces the message in the game-log row only; the engine line
    // keeps the third argument.
    LogStep(orb.Get(), LogLevel::Info, "EntityManager is destroyed (0).", "EntityManager is destroyed: 0");
    // A null engine writes only the game-log row, which is why the engine log holds four lines for
    // five steps.
    LogStep(nullptr, LogLevel::Info, "Only the game log: 100%");

    // Each level gets the engine's own line prefix, exactly as spelled here.
    EXPECT_EQ(ReadText(temp.Path("app.log")),
              "----HINT: ORB is created.\n-WARNING: Audio device is NOT created.\nERORR: Error ORB creating.\n"
              "----HINT: EntityManager is destroyed (0).\n");
    const std::string page = ReadText(temp.Path("Log.html"));
    const char* rows[] = {
        "\"black\">Info:</FONT>\n\t\t</STRONG></FONT>ORB is created.\t",
        "\"blue\">Warning:</FONT>\n\t\t</STRONG></FONT>Audio device is NOT created.\t",
        "\"red\">Error:</FONT>\n\t\t</STRONG></FONT>Error ORB creating.\t",
        "\"black\">Info:</FONT>\n\t\t</STRONG></FONT>EntityManager is destroyed: 0\t",
        "\"black\">Info:</FONT>\n\t\t</STRONG></FONT>Only the game log: 100%\t",
    };
    std::size_t at = 0;
    for (const char* row : rows) {
        // Each search starts at the previous hit, so the rows must appear in this order.
        at = page.find(row, at);
        ASSERT_NE(at, std::string::npos) << row;  // present, and in order
    }
    GameLog().SetFile({});
}
