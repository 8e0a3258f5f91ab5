// The data checker reads the tasks of every level scene and the action database as the task side does:
// each fault that would leave a level unfinishable or an action lost is reported at its file and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ContentChecker.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace ContentNames;

namespace {

constexpr Feature kDue[] = {Feature::Core};
constexpr NameTable kTable{
    kDue, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "data\\Resource\\main.res", "data\\Text\\English.txt", "app.ini"};

// The problems of the report about scenes and the action database, as "file:line: message".
std::vector<std::string> TaskProblems(const ContentReport& report) {
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) {
        // Database files are kept as well, since the action database is checked in the same run.
        if (p.file.starts_with("data/Scenes/") || p.file.starts_with("data/Database/")) {
            lines.push_back(p.file + ":" + std::to_string(p.line) + ": " + p.message);
        }
    }
    return lines;
}

// One scene and one database carry every fault of the test, each placed on its own line so that
// the line numbers can be checked.
TEST(ContentCheckerTasks, ReportsTasksThatCannotBeDoneAndActionsThatGoNowhere) {
    TempFolder game;
    WriteText(game.Path("data/Resource/main.res"),
              "Sprite \"Lamp\" { texture = \"\" rect = 0,0,4,4 resgroup = 101 }\n");
    // The string table defines LAMP_S and LAMP_P, so the Lamps task's clue texts are found and
    // that task yields no problem.
    WriteText(game.Path("data/Text/English.txt"), "[ORBSTRINGTABLE]\nLAMP_S = \"lamp\"\nLAMP_P = \"lamps\"\n");
    WriteText(game.Path("data/Database/Actions.xml"),
              "<actions>\n<group type=\"MiniGame\"><action name=\"Boom\" path=\"data/MiniGames/B.xml\"/></group>\n"
              "<group><action name=\"lost\"/></group>\n</actions>\n");
    // Scene lines: 4 a complete task, 5 the Door task wanting a crowbar, 6 Kept, 7 a condition on
    // Kept, 8 one on the missing Gone, 9 one on Lamps with three faulty actions, and 10 one on
    // OnWin with the minigame Boom.
    WriteText(game.Path(std::string(kFirstScene)),
              "<Scene res_file=\"a.res\" res_group=\"101\" type=\"FindAll\" SceneToLoadOnFinish=\"Final\">\n"
              "<unit><sprite>Lamp</sprite><id>1</id></unit>\n"
              "<object><id>1</id><name>lamp</name><z>1</z></object>\n"
              "<task name=\"Lamps\" type=\"And\" text_singular=\"LAMP_S\" text_plural=\"LAMP_P\">"
              "<object name=\"lamp\"/></task>\n"
              "<task name=\"Door\" type=\"Use\" tool_to_find=\"crowbar\"><object name=\"lamp\"/></task>\n"
              "<task name=\"Kept\" type=\"And\"><object name=\"lamp\"/></task>\n"
              "<task_condition><finished_task name=\"Kept\"/><action type=\"IgnoreAdding\" name=\"\"/>"
              "</task_condition>\n"
              "<task_condition><finished_task name=\"Gone\"/><action type=\"ShowComics\" name=\"x\"/>"
              "</task_condition>\n"
              "<task_condition><finished_task name=\"Lamps\"/><action type=\"Dance\" name=\"x\"/>"
              "<action type=\"LockingTask\" name=\"Nobody^30\"/><action type=\"MiniGame\" name=\"\"/>"
              "</task_condition>\n"
              "<task_condition><finished_task name=\"OnWin\"/><action type=\"MiniGame\" name=\"Boom\"/>"
              "</task_condition>\n"
              "</Scene>\n");
    const std::string scene(kFirstScene);
    const std::vector<std::string> expected = {
        "data/Database/Actions.xml:3: group <group> has no type; it is left out",
        scene + ":5: task \"Door\" wants a tool but has no tool_sprite",
        scene +
            ":5: task \"Door\" wants the tool \"crowbar\", which is neither an object of the scene nor a tool in "
            "the bag",
        scene + ":8: task_condition waits for task \"Gone\", which the scene does not have: it never fires",
        scene + ":9: action type \"Dance\" is not one the game knows",
        scene + ":9: LockingTask \"Nobody^30\" names no task of the scene",
        scene + ":9: MiniGame action names no minigame",
    };
    // The whole list is compared, so an extra problem or a different order fails the test.
    EXPECT_EQ(TaskProblems(CheckContent(game.Path(), kTable)), expected);
}

}  // namespace
