/*
 * Tests BuildSceneList, which follows a chain of scene files through their root attributes and
 * returns the scenes it lists. The fixture points the content root at a temp folder and registers
 * itself as the game-log sink, so it collects warnings. Its destructor undoes both, restoring the
 * saved root and leaving no sink pointing at a destroyed object. Scenes writes small XML files
 * whose root element carries the given attributes. The cases cover reaching Final, cycles,
 * missing, unreadable and non-XML files, and scenes naming no next scene. Each case checks the
 * list, the warnings and the reason the list stopped.
 */
#include "app/SceneList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/FilePaths.h"
#include "content/GameLogSink.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // scene file, its root's attributes
using List = std::vector<std::string>;

// The fixture inherits the sink interface privately, so the game-log rows sent during a test
// arrive at its own Write.
class SceneListTest : public ::testing::Test, private IGameLogSink {
protected:
    // The current content root is saved before it is replaced, so the destructor can put it back.
    SceneListTest() : root_(files::ContentRoot()) {
        files::SetContentRoot(folder_.Path());
        SetGameLogSink(this);
    }
    ~SceneListTest() override {
        // The sink is unhooked first because it points at this fixture, which is about to be
        // destroyed.
        SetGameLogSink(nullptr);
        files::SetContentRoot(root_);
    }
    void Scenes(const Files& scenes) {
        // Files written by earlier calls stay in the folder. Each case rewrites its own files, so
        // a.xml always starts the new chain.
        files::CreateFolders(folder_.Path("data/Scenes/"));
        for (const auto& [file, attributes] : scenes) {
            std::ofstream(folder_.Path(file)) << "<Scene " << attributes << "><Object name=\"x\"/></Scene>\n";
        }
    }
    // Any log level is accepted, and only the text is kept for comparison.
    void Write(LogLevel, const std::string& text) override { warnings.push_back(text); }

    std::vector<std::string> warnings;

private:
    TempFolder folder_;
    std::string root_;
};

// The chain runs 01, 00_MapStone, MiniGame_Puzzle, 02, and then Final. Only 01 and 02 appear in
// the expected list, although the other two are followed. In 02, Final takes precedence over its
// NextScene, whereas in MiniGame_Puzzle the NextScene does.
TEST_F(SceneListTest, FollowsTheChainToFinalListingLevelScenesOnly) {
    Scenes({
        {"data/Scenes/01.xml", "SceneToLoadOnFinish=\"data/Scenes/00_MapStone.xml\""},
        {"data/Scenes/00_MapStone.xml", "NextScene=\"data/Scenes/MiniGame_Puzzle.xml\""},
        // NextScene wins over a SceneToLoadOnFinish that is not "Final".
        {"data/Scenes/MiniGame_Puzzle.xml",
         "SceneToLoadOnFinish=\"data/Scenes/99.xml\" NextScene=\"data/Scenes/02.xml\""},
        {"data/Scenes/02.xml", "SceneToLoadOnFinish=\"Final\" NextScene=\"data/Scenes/01.xml\""},
    });
    // stop is filled in beforehand, so the check below shows that reaching Final clears it.
    std::string stop = "not cleared";
    EXPECT_EQ(BuildSceneList("data/Scenes/01.xml", &stop), (List{"data/Scenes/01.xml", "data/Scenes/02.xml"}));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(stop, "") << "reached Final";
}

TEST_F(SceneListTest, EndsOnAnyOtherData) {
    struct Case {
        const char* what;
        Files scenes;
        List list;
        const char* warning;
    };
    const Case cases[] = {
        {"a cycle",
         {{"data/Scenes/a.xml", "NextScene=\"data/Scenes/b.xml\""},
          {"data/Scenes/b.xml", "NextScene=\"data/Scenes/a.xml\""}},
         {"data/Scenes/a.xml", "data/Scenes/b.xml"},
         "Scene list: data/Scenes/a.xml comes round again; the list ends before it."},
        {"a scene naming itself",
         {{"data/Scenes/a.xml", "SceneToLoadOnFinish=\"data/Scenes/a.xml\""}},
         {"data/Scenes/a.xml"},
         "Scene list: data/Scenes/a.xml comes round again; the list ends before it."},
        {"a missing file",
         {{"data/Scenes/a.xml", "NextScene=\"data/Scenes/gone.xml\""}},
         {"data/Scenes/a.xml"},
         "Scene list: data/Scenes/gone.xml cannot be read; the list ends before it."},
        {"neither attribute",
         {{"data/Scenes/a.xml", "name=\"a\""}},
         {"data/Scenes/a.xml"},
         "Scene list: data/Scenes/a.xml names no next scene; the list ends with it."},
        {"an empty next name",
         {{"data/Scenes/a.xml", "NextScene=\"\""}},
         {"data/Scenes/a.xml"},
         "Scene list: data/Scenes/a.xml names no next scene; the list ends with it."},
    };
    for (const Case& c : cases) {
        // The fixture and its warnings last across all cases, so they are emptied before each
        // case.
        warnings.clear();
        Scenes(c.scenes);
        std::string stop;
        EXPECT_EQ(BuildSceneList("data/Scenes/a.xml", &stop), c.list) << c.what;
        EXPECT_EQ(warnings, List{c.warning}) << c.what;
        // stop holds the warning text without the "Scene list: " prefix.
        EXPECT_EQ("Scene list: " + stop, c.warning) << c.what << ": the reason it stopped before Final";
    }
}

TEST_F(SceneListTest, AFileThatIsNotXmlEndsTheListBeforeIt) {
    Scenes({{"data/Scenes/a.xml", "NextScene=\"data/Scenes/b.xml\""}});
    std::ofstream(std::string(files::ContentRoot()) + "data/Scenes/b.xml") << "<Scene NextScene=";
    // This call omits the stop argument. A truncated b.xml ends the list before b.xml, with a.xml
    // kept.
    EXPECT_EQ(BuildSceneList("data/Scenes/a.xml"), List{"data/Scenes/a.xml"});
    // A starting file that cannot be read gives an empty list.
    EXPECT_EQ(BuildSceneList("data/Scenes/none.xml"), List{});
}

}  // namespace
