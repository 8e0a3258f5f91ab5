// The data checker reads the level scenes of the scene list with the game's scene reader: the faults the
// play field would log are reported at their file and line, and so are names of objects the scene lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ContentChecker.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace ContentNames;

namespace {

constexpr Feature kDue[] = {Feature::Core};
// The table names its files with backslashes, while the test writes them at forward-slash paths.
constexpr NameTable kTable{
    kDue, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, "data\\Resource\\main.res", "data\\Text\\English.txt", "app.ini"};

void Write(const TempFolder& game, const std::string& name, const std::string& text) {
    WriteText(game.Path(name), text);
}

// The scene problems of the report, as "file:line: message".
std::vector<std::string> SceneProblems(const ContentReport& report) {
    std::vector<std::string> lines;
    for (const ContentProblem& p : report.problems) {
        // Only scene files are kept, so problems about resources, texts or the app file stay out
        // of the comparison, which takes the list whole and in order.
        if (p.file.starts_with("data/Scenes/")) {
            lines.push_back(p.file + ":" + std::to_string(p.line) + ": " + p.message);
        }
    }
    return lines;
}

TEST(ContentCheckerScenes, EverySceneOfTheListIsReadAsThePlayFieldReadsIt) {
    TempFolder game;
    // Lamp lies in group 101, the same group as the first scene's res_group.
    Write(game, "data/Resource/main.res", "Sprite \"Lamp\" { texture = \"\" rect = 0,0,4,4 resgroup = 101 }\n");
    const std::string first(kFirstScene);
    Write(game, first,
          "<Scene res_file=\"a.res\" res_group=\"101\" type=\"FindAll\" SceneToLoadOnFinish=\"data/Scenes/02.xml\">\n"
          "<unit><sprite>Lamp</sprite><id>1</id></unit>\n"
          "<object><id>1</id><name>lamp</name><z>1</z></object>\n"
          "<object><id>1</id><name>no_z</name></object>\n"
          "<object><id>2</id><name>no_unit</name><z>1</z></object>\n"
          "<task name=\"Lamps\" type=\"And\"><object name=\"lamp\"/><object name=\"ghost\"/></task>\n"
          "<pair name1=\"lamp\" name2=\"shadow\"/>\n"
          "</Scene>\n");
    // This scene lacks res_file and type, so it is refused, as the expected line at 1 says.
    Write(game, "data/Scenes/02.xml",
          "<Scene res_group=\"102\" SceneToLoadOnFinish=\"data/Scenes/03.xml\">\n</Scene>\n");
    // This scene names no next scene, so the chain from the first scene ends here instead of
    // reaching "Final"; its res_group is 0.
    Write(game, "data/Scenes/03.xml", "<Scene res_file=\"c.res\" res_group=\"0\" type=\"FindAll\"/>\n");
    // Not on the list: not read as a level.
    Write(game, "data/Scenes/elsewhere.xml", "<Scene res_group=\"150\"/>\n");
    const std::vector<std::string> expected = {
        "data/Scenes/01_Reception_No_way_out.xml:0: the chain of scenes from the first one does not reach \"Final\": "
        "data/Scenes/03.xml names no next scene; the list ends with it.",
        "data/Scenes/01_Reception_No_way_out.xml:4: object \"no_z\" has no z; the object is left out",
        "data/Scenes/01_Reception_No_way_out.xml:5: object \"no_unit\" names unit 2, which no unit defines; the "
        "object is left out",
        "data/Scenes/01_Reception_No_way_out.xml:6: task \"Lamps\" names object \"ghost\", which the scene does not "
        "have",
        "data/Scenes/01_Reception_No_way_out.xml:6: task \"Lamps\" has no text_singular for its clue row",
        "data/Scenes/01_Reception_No_way_out.xml:6: task \"Lamps\" has no text_plural for its clue row",
        "data/Scenes/01_Reception_No_way_out.xml:7: pair names object \"shadow\", which the scene does not have",
        "data/Scenes/02.xml:1: root element <Scene> has no res_file, type; the scene is refused",
        // Group 0 is the resource groups' check, once.
        "data/Scenes/03.xml:1: res_group 0: purging it when the scene closes frees every group, group 1 included",
    };
    EXPECT_EQ(SceneProblems(CheckContent(game.Path(), kTable)), expected);
}

// A story scene leads on through its "NextScene"; one that lacks it or its comic is reported, wherever it is.
TEST(ContentCheckerScenes, EveryStorySceneNamesItsComicAndTheSceneAfterIt) {
    TempFolder game;
    Write(game, "data/Resource/main.res", "");
    Write(game, "data/Comics/c.xml", "<ComicPage res_group=\"201\"/>\n");
    const std::string first(kFirstScene);
    Write(game, first,
          "<Scene res_file=\"a.res\" res_group=\"101\" type=\"FindAll\" "
          "SceneToLoadOnFinish=\"data\\Scenes\\01_MapStone.xml\"/>\n");
    Write(game, "data/Scenes/01_MapStone.xml",
          "<scene Comics=\"data/Comics/c.xml\" NextScene=\"data/Scenes/02.xml\"/>\n");
    Write(game, "data/Scenes/02.xml",
          "<Scene res_file=\"b.res\" res_group=\"102\" type=\"FindAll\" "
          "SceneToLoadOnFinish=\"Final\"/>\n");
    // Scenes 07 and 08 are on no chain and are checked all the same.
    Write(game, "data/Scenes/07_MapStone.xml", "<scene Comics=\"data/Comics/c.xml\"/>\n");
    Write(game, "data/Scenes/08_MapStone.xml", "<scene\n NextScene=\"data/Scenes/02.xml\"/>\n");
    // The valid story scene 01_MapStone yields nothing.
    const std::vector<std::string> expected = {
        "data/Scenes/07_MapStone.xml:1: story scene has no \"NextScene\"",
        "data/Scenes/08_MapStone.xml:1: story scene has no \"Comics\"",
    };
    EXPECT_EQ(SceneProblems(CheckContent(game.Path(), kTable)), expected);
}

}  // namespace
