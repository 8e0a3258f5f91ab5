// GameManager's player profiles on the headless engine: the slot and name rules, the active player and
// its preferences, starting over, users.xml and the save files (format, round trips, reading rules),
// and what happens to corrupt, foreign or unwritable files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "content/CAudioManager.h"
#include "engine/AtomicFile.h"
#include "game/GameManager.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;
namespace fs = std::filesystem;

namespace {

// Fixture around the GameManager singleton. Because Instance() hands every test the same object,
// the constructor and destructor both clear its players and paths, so no test sees profiles or
// folders left by another. Each test gets a fresh audio manager installed in the engine, and all
// files under its own temporary folder.
class PlayerProfilesTest : public FrameworkFixture {
protected:
    // The audio manager is installed before any test body runs, because creating and activating
    // profiles reads and sets its volumes.
    PlayerProfilesTest() {
        auto audio = std::make_unique<CAudioManager>();
        // The raw pointer is taken before the move; after std::move the unique_ptr is empty and
        // get() would give null.
        audio_ = audio.get();
        engine->UseAudioManager(std::move(audio));
        // The singleton still holds the previous test's profiles, and slot numbering starts from
        // the players present.
        game.players.clear();
        // Every path the tests check (Slot, Users) lies under this folder, so save files land in
        // the temporary folder and not in a real one.
        game.storagePath = storage.Path();
        // With storagePath set first, the tests expect the list at data/users.xml under the
        // temporary folder, which is what Users() returns.
        game.SetUsersFile(GameManager::kUsersFile);
    }
    // Clears the singleton again so that later tests, in this suite or another, don't find
    // profiles or paths pointing into this test's temporary folder.
    ~PlayerProfilesTest() override {
        game.players.clear();
        game.storagePath.clear();
        game.usersPath.clear();
    }

    // Slots are numbered from 1: Slot(3) is the temporary folder's data/Map/3.xml.
    std::string Slot(int k) const { return storage.Path("data/Map/" + std::to_string(k) + ".xml"); }
    std::string Users() const { return storage.Path("data/users.xml"); }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void. The name is streamed into the failure message.
    PlayerProfile& Create(const std::string& name) {
        EXPECT_TRUE(game.createPlayer(name)) << name;
        return *game.findPlayer(name);
    }
    // name's element, then `depth` - 1 more levels, closed.
    static std::string Nested(const std::string& name, int depth) {
        // Nested("P", 3) gives "<P><x><x></x></x></P>": the outer element counts as one level, so
        // depth 1 gives just "<P></P>".
        std::string text = "<" + name + ">";
        for (int i = 1; i < depth; ++i) {
            text += "<x>";
        }
        for (int i = 1; i < depth; ++i) {
            text += "</x>";
        }
        return text + "</" + name + ">";
    }
    // Gathers the texts of both Warning and Error rows, in log order, so tests can count them
    // together and check which came first.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> rows;
        for (const LogRow& row : logRows) {
            if (row.level == LogLevel::Warning || row.level == LogLevel::Error) {
                rows.push_back(row.text);
            }
        }
        return rows;
    }

    // The singleton itself; the fixture resets its state instead of owning a copy.
    GameManager& game = GameManager::Instance();
    // Non-owning. It stays valid while the engine keeps the manager it was handed in the
    // constructor.
    CAudioManager* audio_ = nullptr;  // the engine's
    TempFolder storage;
};

}  // namespace

// Checks createPlayer's refusals (duplicate, empty, a ninth player), the 1-to-8 slot numbering,
// and that a deleted player's slot goes to the next new player.
TEST_F(PlayerProfilesTest, NamesAreUniqueAndEightSlotsAreReusedAfterADelete) {
    EXPECT_TRUE(game.createPlayer("ANN"));
    EXPECT_FALSE(game.createPlayer("ANN"));
    EXPECT_FALSE(game.createPlayer(""));
    // "ann" is the second player, so the loop starts at 3 and fills the list up to eight.
    EXPECT_TRUE(game.createPlayer("ann"));  // names are compared exactly
    for (int k = 3; k <= 8; ++k) {
        EXPECT_TRUE(game.createPlayer("P" + std::to_string(k)));
    }
    // The ninth name is refused whatever it is, because the list is full.
    EXPECT_FALSE(game.createPlayer("NINTH"));
    ASSERT_EQ(game.players.size(), 8u);
    for (int k = 1; k <= 8; ++k) {
        // Slots follow creation order here: the k-th player created owns slot k.
        EXPECT_EQ(game.players[k - 1]->SaveFile, Slot(k));
    }
    // Creating writes nothing and activates nobody.
    EXPECT_FALSE(fs::exists(storage.Path("data")));
    EXPECT_EQ(game.currentPlayer(), nullptr);

    // A second delete of the same name finds nobody and returns false.
    EXPECT_TRUE(game.deletePlayer("P3"));
    EXPECT_FALSE(game.deletePlayer("P3"));
    EXPECT_TRUE(game.createPlayer("NEW"));
    EXPECT_EQ(game.players.back()->Name, "NEW");
    // The new player is appended at the end of the list, yet takes the freed slot 3. List position
    // and slot number can therefore differ.
    EXPECT_EQ(game.players.back()->SaveFile, Slot(3));
}

TEST_F(PlayerProfilesTest, TheActivePlayerIsUniqueAndBringsItsPreferences) {
    // Set before any profile exists, so the new profile's copied volumes can be told apart from
    // other values.
    audio_->SetMusicVolume(0.3f, false);
    audio_->SetSoundVolume(0.6f);
    PlayerProfile& ann = Create("ANN");
    // A new profile takes the current volumes and window mode, with the game's own cursor.
    EXPECT_FLOAT_EQ(ann.preferences.MusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(ann.preferences.SoundVolume, 0.6f);
    EXPECT_FALSE(ann.preferences.Fullscreen);
    EXPECT_TRUE(ann.preferences.CustomCursor);
    // Aggregate order is MusicVolume, SoundVolume, Fullscreen, CustomCursor: here 0.25, 0.75,
    // fullscreen on, own cursor off.
    ann.preferences = {0.25f, 0.75f, true, false};
    Create("BOB");

    // Activating applies the profile's preferences. Its volumes go to the audio manager,
    // Fullscreen true clears ORB_WINDOWED, and CustomCursor false clears ORB_HIDEMOUSE.
    ASSERT_TRUE(game.setActivePlayer("ANN"));
    EXPECT_EQ(game.currentPlayer(), &ann);
    EXPECT_FLOAT_EQ(audio_->GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio_->GetSoundVolume(), 0.75f);
    EXPECT_FALSE(Orb().System_GetState(ORB_WINDOWED));
    EXPECT_FALSE(Orb().System_GetState(ORB_HIDEMOUSE));

    // BOB still has the values copied at its creation (music 0.3, windowed, own cursor), so
    // activating it sets the state back, and ANN loses IsActive.
    ASSERT_TRUE(game.setActivePlayer("BOB"));
    EXPECT_FALSE(ann.IsActive);
    EXPECT_EQ(game.currentPlayer()->Name, "BOB");
    EXPECT_FLOAT_EQ(audio_->GetMusicVolume(), 0.3f);
    EXPECT_TRUE(Orb().System_GetState(ORB_WINDOWED));
    EXPECT_TRUE(Orb().System_GetState(ORB_HIDEMOUSE));

    // An unknown name fails and leaves the active player and its settings as they were.
    EXPECT_FALSE(game.setActivePlayer("CAT"));
    EXPECT_EQ(game.currentPlayer()->Name, "BOB");
    // Deleting the active one hands over to the first one left, with its preferences; deleting the
    // last one leaves nobody.
    ASSERT_TRUE(game.deletePlayer("BOB"));
    EXPECT_EQ(game.currentPlayer(), &ann);
    EXPECT_FLOAT_EQ(audio_->GetMusicVolume(), 0.25f);
    EXPECT_FALSE(Orb().System_GetState(ORB_WINDOWED));
    ASSERT_TRUE(game.deletePlayer("ANN"));
    EXPECT_EQ(game.currentPlayer(), nullptr);
}

TEST_F(PlayerProfilesTest, StartingOverKeepsOnlyTheFirstNodeAndWhoThePlayerIs) {
    // With no active player, resetProgress has to return without touching anything.
    game.resetProgress();  // nobody active: nothing to do
    PlayerProfile& ann = Create("ANN");
    PlayerProfile& bob = Create("BOB");
    for (PlayerProfile* p : {&ann, &bob}) {
        p->Save = true;
        // The comma operator chains the four assignments in one statement. The scores total 120,
        // so a zero sum afterwards shows each was cleared.
        p->ScoreItems = 10, p->ScoreSpeed = 20, p->ScoreMiniGames = 30, p->ScoreNode = 60;
        p->nodeScores = {{"NodeSheriffsHouse", 500}, {"NodeMill", 0}};
        p->evidences = p->lastEvidences = p->tempEvidences = p->tempLastEvidences = {"Key"};
        p->medals = {2};
        p->LastSolvedNode = "NodeSheriffsHouse";
        p->resumeScene = "data/Scenes/05_Mill.xml";
        p->currentNode = "NodeMill";
        p->tutorialsSeen = {"TUTORIAL_GLOBALMAP"};
        p->preferences.MusicVolume = 0.125f;
    }
    // Only ANN is made active, so BOB is the control that must keep its progress.
    game.setActivePlayer("ANN");
    game.resetProgress();

    EXPECT_FALSE(ann.Save);
    EXPECT_EQ(ann.ScoreItems + ann.ScoreSpeed + ann.ScoreMiniGames + ann.ScoreNode, 0);
    // The map is not emptied but cut back to the first node, NodeSheriffsHouse, with a score of 0.
    EXPECT_EQ(ann.nodeScores, (std::map<std::string, int>{{"NodeSheriffsHouse", 0}}));
    EXPECT_TRUE(ann.evidences.empty() && ann.lastEvidences.empty() && ann.tempEvidences.empty() &&
                ann.tempLastEvidences.empty() && ann.medals.empty());
    EXPECT_EQ(ann.LastSolvedNode, "");
    EXPECT_EQ(ann.resumeScene, "data/Scenes/01_Reception_No_way_out.xml");
    EXPECT_EQ(ann.currentNode, "NodeSheriffsHouse") << "the first scene is the first node's";
    EXPECT_EQ(ann.tutorialsSeen, (std::set<std::string>{"TUTORIAL_GLOBALMAP"})) << "seen once per player";
    EXPECT_EQ(ann.Name, "ANN");
    EXPECT_EQ(ann.SaveFile, Slot(1));
    EXPECT_TRUE(ann.IsActive);
    EXPECT_FLOAT_EQ(ann.preferences.MusicVolume, 0.125f);
    EXPECT_EQ(bob.ScoreNode, 60);  // only the active player starts over
    EXPECT_EQ(bob.nodeScores.size(), 2u);
}

// Compares both files byte for byte, so attribute order, element order, indentation, number
// formatting and the missing final newline are all fixed by this test.
TEST_F(PlayerProfilesTest, FilesHoldTheirElementsAndAttributesInOrder) {
    PlayerProfile& ann = Create("ANN");
    // Set directly rather than through setActivePlayer, so no preferences are applied to the
    // engine; only the written IsActive="1" matters.
    ann.IsActive = true;
    // ScoreNode is INT_MAX and ScoreSpeed is negative, to check both are written verbatim.
    ann.ScoreItems = 1, ann.ScoreSpeed = -2, ann.ScoreMiniGames = 3, ann.ScoreNode = 2147483647;
    ann.LastSolvedNode = "NodeMill";
    ann.Save = true;
    ann.completedScene = "data/Scenes/02_Mill.xml";
    ann.nodeScores = {{"NodeMill", 40}, {"NodeAcre", 0}};
    ann.evidences = {"Map"};
    ann.lastEvidences = {"Map"};
    ann.tempEvidences = {"Rope", "Bell"};
    ann.medals = {7, 2};
    // Sound volume 1.0f/3 is expected as 0.333333, six significant digits. Music volume 0.5 is
    // expected without trailing zeros.
    ann.preferences = {0.5f, 1.0f / 3, false, true};
    ASSERT_TRUE(game.savePlayers());

    // SaveFile holds the full slot path, and booleans are written as 1 or 0.
    EXPECT_EQ(ReadText(Users()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Players>\n"
              "    <Player Name=\"ANN\" SaveFile=\"" +
                  Slot(1) +
                  "\" IsActive=\"1\" ScoreItems=\"1\" ScoreSpeed=\"-2\" "
                  "ScoreMiniGames=\"3\" ScoreNode=\"2147483647\" LastSolvedNode=\"NodeMill\" Save=\"1\"/>\n"
                  "</Players>");
    // Maps and sets come out sorted: NodeAcre before NodeMill, Bell before Rope, medal 2 before 7.
    // The empty temp_last_evidences is still written, as a self-closed element. play_field here
    // comes from completedScene because Save is true.
    EXPECT_EQ(ReadText(Slot(1)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<profile>\n"
              "    <global_map>\n"
              "        <node name=\"NodeAcre\" score=\"0\"/>\n"
              "        <node name=\"NodeMill\" score=\"40\"/>\n"
              "    </global_map>\n"
              "    <Data>\n"
              "        <Preferences>\n"
              "            <MusicVolume>0.5</MusicVolume>\n"
              "            <SoundVolume>0.333333</SoundVolume>\n"
              "            <Fullscreen>0</Fullscreen>\n"
              "            <CustomCursor>1</CustomCursor>\n"
              "        </Preferences>\n"
              "    </Data>\n"
              "    <play_field path=\"data/Scenes/02_Mill.xml\"/>\n"
              "    <evidences>\n"
              "        <evidence name=\"Map\"/>\n"
              "    </evidences>\n"
              "    <last_evidences>\n"
              "        <last_evidence name=\"Map\"/>\n"
              "    </last_evidences>\n"
              "    <temp_evidences>\n"
              "        <temp_evidence name=\"Bell\"/>\n"
              "        <temp_evidence name=\"Rope\"/>\n"
              "    </temp_evidences>\n"
              "    <temp_last_evidences/>\n"
              "    <medals>\n"
              "        <medal id=\"2\"/>\n"
              "        <medal id=\"7\"/>\n"
              "    </medals>\n"
              "</profile>");
}

// Table of the cases deciding whether and how play_field is written.
TEST_F(PlayerProfilesTest, PlayFieldIsWrittenForALevelInProgressOrAGameInProgress) {
    struct Case {
        const char* what;
        std::string resume, completed;
        bool save;
        std::string node;      // the world-map node of the scene
        const char* expected;  // the line, or null for none
    };
    // From the cases, a non-empty resumeScene wins. Otherwise Save writes completedScene,
    // otherwise nothing is written. The node attribute appears only with a non-empty currentNode;
    // the first case's expected text, ending right after path, rules it out.
    const Case cases[] = {
        {"in a level", "data/Scenes/03_Inn.xml", "data/Scenes/02_Mill.xml", false, "",
         "<play_field path=\"data/Scenes/03_Inn.xml\"/>"},
        {"game saved", "", "data/Scenes/02_Mill.xml", true, "", "<play_field path=\"data/Scenes/02_Mill.xml\"/>"},
        {"neither", "", "data/Scenes/02_Mill.xml", false, "NodeMill", nullptr},
        {"in a level of a node", "data/Scenes/04_Loft.xml", "", false, "NodeMill",
         "<play_field path=\"data/Scenes/04_Loft.xml\" node=\"NodeMill\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the list gives every case a fresh ANN in slot 1, which ReadText(Slot(1)) relies
        // on.
        game.players.clear();
        PlayerProfile& ann = Create("ANN");
        ann.resumeScene = c.resume;
        ann.completedScene = c.completed;
        ann.Save = c.save;
        ann.currentNode = c.node;
        ASSERT_TRUE(game.savePlayers());
        const std::string save = ReadText(Slot(1));
        if (c.expected) {
            // A substring search, so only the play_field line itself is pinned down.
            EXPECT_NE(save.find(c.expected), std::string::npos) << save;
        } else {
            EXPECT_EQ(save.find("play_field"), std::string::npos) << save;
        }
    }
}

// Round trip of every profile field through savePlayers and loadPlayers, with names and values
// full of XML markup characters.
TEST_F(PlayerProfilesTest, AwkwardNamesAndAllProgressSurviveASaveAndALoad) {
    // Markup characters, a percent sign, and a name ending in a digit. They must come back
    // literally.
    const std::string names[] = {"Tom & \"Jerry\" <3", "100%", "ANN7"};
    for (const std::string& name : names) {
        PlayerProfile& p = Create(name);
        // Scores of 16, 4 and 4, read back per row below.
        p.ScoreItems = static_cast<int>(name.size());
        p.ScoreNode = -7;
        p.Save = true;
        p.nodeScores = {{"NodeSheriffsHouse", 120}, {"Node <&> \"q\"", 0}};
        p.evidences = {"a&b", "<x>"};
        p.lastEvidences = {"%s%n"};
        p.tempEvidences = {"t1"};
        p.tempLastEvidences = {"t2", "t3"};
        p.medals = {1, 12};
        p.LastSolvedNode = "NodeSheriffsHouse";
        p.resumeScene = "data/Scenes/04_Barn & Yard.xml";
        p.currentNode = "Node <&> \"q\"";
        p.tutorialsSeen = {"TUTORIAL_GLOBALMAP"};
        p.preferences = {0.35f, 0.9f, true, false};
    }
    // The second player is the only active one, so the check after loading shows IsActive is kept
    // per player.
    game.setActivePlayer("100%");
    ASSERT_TRUE(game.savePlayers());
    // In attributes, & becomes &amp;, " becomes &quot; and < becomes &lt;.
    EXPECT_NE(ReadText(Users()).find("Name=\"Tom &amp; &quot;Jerry&quot; &lt;3\""), std::string::npos);

    // Memory is emptied, and the window and music state are changed away from the saved
    // preferences. Only loading can then explain the values checked at the end.
    game.players.clear();
    Orb().System_SetState(ORB_WINDOWED, true);
    audio_->SetMusicVolume(0.9f, false);
    game.loadPlayers();
    ASSERT_EQ(game.players.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const PlayerProfile& p = *game.players[i];
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(p.Name, names[i]);
        EXPECT_EQ(p.SaveFile, Slot(static_cast<int>(i) + 1));
        // Only "100%" is active after loading, matching what was saved.
        EXPECT_EQ(p.IsActive, names[i] == "100%");
        EXPECT_EQ(p.ScoreItems, static_cast<int>(names[i].size()));
        EXPECT_EQ(p.ScoreNode, -7);
        EXPECT_TRUE(p.Save);
        EXPECT_EQ(p.nodeScores, (std::map<std::string, int>{{"NodeSheriffsHouse", 120}, {"Node <&> \"q\"", 0}}));
        EXPECT_EQ(p.evidences, (std::set<std::string>{"a&b", "<x>"}));
        EXPECT_EQ(p.lastEvidences, (std::set<std::string>{"%s%n"}));
        EXPECT_EQ(p.tempEvidences, (std::set<std::string>{"t1"}));
        EXPECT_EQ(p.tempLastEvidences, (std::set<std::string>{"t2", "t3"}));
        EXPECT_EQ(p.medals, (std::set<int>{1, 12}));
        EXPECT_EQ(p.LastSolvedNode, "NodeSheriffsHouse");
        EXPECT_EQ(p.resumeScene, "data/Scenes/04_Barn & Yard.xml");
        EXPECT_EQ(p.currentNode, "Node <&> \"q\"");
        EXPECT_EQ(p.tutorialsSeen, (std::set<std::string>{"TUTORIAL_GLOBALMAP"}));
        EXPECT_FLOAT_EQ(p.preferences.MusicVolume, 0.35f);
        EXPECT_FLOAT_EQ(p.preferences.SoundVolume, 0.9f);
        EXPECT_TRUE(p.preferences.Fullscreen);
        EXPECT_FALSE(p.preferences.CustomCursor);
    }
    // Loading applied the active player's preferences.
    EXPECT_EQ(game.currentPlayer()->Name, "100%");
    EXPECT_FLOAT_EQ(audio_->GetMusicVolume(), 0.35f);
    EXPECT_FALSE(Orb().System_GetState(ORB_WINDOWED));
}

TEST_F(PlayerProfilesTest, ReadingFollowsTheFilesRules) {
    struct Case {
        const char* what;
        // Appended right after the SaveFile attribute's closing quote, so every non-empty value
        // starts with a space.
        std::string playerAttributes;  // after Name and SaveFile
        std::string saveBody;          // the children of "profile"; empty: no save file
        bool save;
        std::map<std::string, int> nodes;
        std::string lastSolved;
    };
    // A save-file body with one map node: N1 scored 5.
    const std::string node = "<global_map><node name=\"N1\" score=\"5\"/></global_map>";
    // From the cases, an absent Save attribute reads as true only when the save file's map has a
    // node. Save="0" is false even with nodes, and the word "true" reads as true. An unknown
    // attribute such as RelaxedMode is ignored. Among same-named nodes the first wins, and the
    // map's child element names are not checked.
    const Case cases[] = {
        {"Save absent, a node", "", node, true, {{"N1", 5}}, ""},
        {"Save absent, empty map", "", "<global_map/>", false, {}, ""},
        {"Save absent, no save file", "", "", false, {}, ""},
        {"Save 0, a node", " Save=\"0\"", node, false, {{"N1", 5}}, ""},
        {"Save as a word", " Save=\"true\" RelaxedMode=\"1\"", node, true, {{"N1", 5}}, ""},
        {"first of two same nodes wins; any element name counts",
         "",
         "<global_map><node name=\"N1\" score=\"5\"/><x name=\"N1\" score=\"9\"/><y name=\"N2\" "
         "score=\"3\"/></global_map>",
         true,
         {{"N1", 5}, {"N2", 3}},
         ""},
        {"last solved node", " LastSolvedNode=\"N1\"", node, true, {{"N1", 5}}, "N1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's files, which the "no save file" case depends on.
        fs::remove_all(storage.Path("data"));
        WriteText(Users(),
                  "<Players><Player Name=\"ANN\" SaveFile=\"" + Slot(1) + "\"" + c.playerAttributes + "/></Players>");
        if (!c.saveBody.empty()) {
            // An empty body means no save file at all, which is a different case from an empty
            // profile.
            WriteText(Slot(1), "<profile>" + c.saveBody + "</profile>");
        }
        game.loadPlayers();
        ASSERT_EQ(game.players.size(), 1u);
        EXPECT_EQ(game.players[0]->Save, c.save);
        EXPECT_EQ(game.players[0]->nodeScores, c.nodes);
        EXPECT_EQ(game.players[0]->LastSolvedNode, c.lastSolved);
    }
    // None of these cases may log anything, including the unknown attribute and the duplicate
    // node.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerProfilesTest, ScoresSurviveExactlyAndAnUnreadableOneReadsAsZeroWithOneLogLine) {
    PlayerProfile& p = Create("ANN");
    p.ScoreItems = 2147483647;
    // INT_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int,
    // so -2147483648 would negate a wider type.
    p.ScoreSpeed = -2147483647 - 1;
    p.ScoreMiniGames = 5000;
    p.ScoreNode = 123456789;
    p.nodeScores = {{"N1", 2147483647}, {"N2", 0}};
    ASSERT_TRUE(game.savePlayers());
    game.players.clear();
    game.loadPlayers();
    ASSERT_EQ(game.players.size(), 1u);
    EXPECT_EQ(game.players[0]->ScoreItems, 2147483647);
    EXPECT_EQ(game.players[0]->ScoreSpeed, -2147483647 - 1);
    EXPECT_EQ(game.players[0]->ScoreMiniGames, 5000);
    EXPECT_EQ(game.players[0]->ScoreNode, 123456789);
    EXPECT_EQ(game.players[0]->nodeScores, (std::map<std::string, int>{{"N1", 2147483647}, {"N2", 0}}));
    EXPECT_TRUE(Warnings().empty());

    // Trailing letters, an empty string, INT_MAX plus one, exponent notation and a word. Only an
    // exact int in range is taken; each of these reads as 0.
    for (const char* bad : {"12abc", "", "2147483648", "1e3", "seven"}) {
        SCOPED_TRACE(bad);
        // Logs are cleared per case so each case's warnings are counted alone.
        logRows.clear();
        fs::remove_all(storage.Path("data"));
        WriteText(Users(), "<Players><Player Name=\"ANN\" SaveFile=\"" + Slot(1) + "\" ScoreItems=\"" + bad +
                               "\" ScoreSpeed=\"7\"/></Players>");
        WriteText(Slot(1), std::string("<profile><global_map><node name=\"N1\" score=\"") + bad +
                               "\"/><node name=\"N2\" score=\"-3\"/></global_map></profile>");
        game.loadPlayers();
        ASSERT_EQ(game.players.size(), 1u);
        EXPECT_EQ(game.players[0]->ScoreItems, 0);
        EXPECT_EQ(game.players[0]->ScoreSpeed, 7);
        // N2's -3 is read normally beside the unreadable N1.
        EXPECT_EQ(game.players[0]->nodeScores, (std::map<std::string, int>{{"N1", 0}, {"N2", -3}}));
        const std::vector<std::string> warnings = Warnings();
        // The player's warning comes first because users.xml is read before the slot file.
        ASSERT_EQ(warnings.size(), 2u) << "one for the player's score, one for the node's";
        EXPECT_NE(warnings[0].find("ScoreItems of the player \"ANN\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[1].find("score of the map node \"N1\""), std::string::npos) << warnings[1];
    }
}

// Two players marked active: loading keeps only the later one, and IsActive="0" stays inactive.
TEST_F(PlayerProfilesTest, OnlyTheLastActivePlayerInTheFileIsActive) {
    WriteText(Users(),
              "<Players>"
              "<Player Name=\"ANN\" SaveFile=\"" +
                  Slot(1) +
                  "\" IsActive=\"1\"/>"
                  "<Player Name=\"BOB\" SaveFile=\"" +
                  Slot(2) +
                  "\" IsActive=\"1\"/>"
                  "<Player Name=\"CAT\" SaveFile=\"" +
                  Slot(3) +
                  "\" IsActive=\"0\"/>"
                  "</Players>");
    game.loadPlayers();
    ASSERT_EQ(game.players.size(), 3u);
    EXPECT_FALSE(game.players[0]->IsActive);
    EXPECT_TRUE(game.players[1]->IsActive);
    EXPECT_FALSE(game.players[2]->IsActive);
}

TEST_F(PlayerProfilesTest, ACorruptPlayerListIsKeptAsBakAndTheGameStartsWithoutPlayers) {
    // A file cut off mid-attribute, an empty file, the wrong root, binary bytes, and nesting 50000
    // levels deep.
    const std::string cases[] = {
        "<Players><Player Name=\"ANN\" SaveFile=\"",  // cut off by a crash
        "",
        "<Settings><Player Name=\"ANN\"/></Settings>",  // not a player list
        std::string("\x00\xff\x13garbage", 10),
        Nested("Players", 50000),  // deeper than the reader's stack could follow
    };
    for (const std::string& bytes : cases) {
        // PrintToString escapes the unprintable bytes so the trace stays readable.
        SCOPED_TRACE(testing::PrintToString(bytes));
        fs::remove_all(storage.Path("data"));
        logRows.clear();
        WriteText(Users(), bytes);
        game.loadPlayers();
        EXPECT_TRUE(game.players.empty());
        // The bad file is moved aside: users.xml is gone and the .bak holds the exact same bytes.
        EXPECT_FALSE(fs::exists(Users()));
        // Compared with == inside EXPECT_TRUE, so a failure does not print the compared strings;
        // the nested case alone is about 350,000 bytes.
        EXPECT_TRUE(ReadText(Users() + ".bak") == bytes);
        // Exactly one warning, and it names the .bak path.
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find(Users() + ".bak"), std::string::npos) << Warnings()[0];

        // The next save writes a fresh list and leaves the kept copy alone.
        Create("ANN");
        // Saving writes a fresh users.xml beside the kept copy without overwriting the .bak.
        ASSERT_TRUE(game.savePlayers());
        EXPECT_TRUE(ReadText(Users() + ".bak") == bytes);
        game.loadPlayers();
        EXPECT_EQ(game.players.size(), 1u);
    }
}

// A bad slot file costs only that slot's data: list values survive, the other player loads
// normally, and the file is kept as .bak.
TEST_F(PlayerProfilesTest, ACorruptSaveFileIsKeptAsBakAndThePlayerKeepsItsListedValues) {
    const std::string cases[] = {
        "<profile><global_map><node name=\"N1\" score=\"5\"/></global_map><Data><Prefer",  // cut off
        Nested("profile", 50000),
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad.substr(0, 40));
        fs::remove_all(storage.Path("data"));
        logRows.clear();
        // ANN's ScoreNode of 77 comes from the list and must survive; BOB's save file is valid.
        WriteText(Users(), "<Players><Player Name=\"ANN\" SaveFile=\"" + Slot(1) +
                               "\" ScoreNode=\"77\"/>"
                               "<Player Name=\"BOB\" SaveFile=\"" +
                               Slot(2) + "\"/></Players>");
        WriteText(Slot(1), bad);
        WriteText(Slot(2), "<profile><global_map><node name=\"N2\" score=\"1\"/></global_map></profile>");
        // The current music volume is 0.2, which ANN should get as its default since its save file
        // can't supply preferences.
        audio_->SetMusicVolume(0.2f, false);
        game.loadPlayers();

        ASSERT_EQ(game.players.size(), 2u);
        const PlayerProfile& ann = *game.players[0];
        EXPECT_EQ(ann.ScoreNode, 77);
        // With no nodes read, the derived Save is false, as in the reading-rules cases.
        EXPECT_TRUE(ann.nodeScores.empty());
        EXPECT_FALSE(ann.Save);
        EXPECT_FLOAT_EQ(ann.preferences.MusicVolume, 0.2f);  // the defaults
        EXPECT_EQ(game.players[1]->nodeScores.size(), 1u);
        EXPECT_TRUE(ReadText(Slot(1) + ".bak") == bad);
        ASSERT_EQ(Warnings().size(), 1u);
        // Exactly one warning, and it names the bad slot file.
        EXPECT_NE(Warnings()[0].find(Slot(1)), std::string::npos) << Warnings()[0];
    }
}

TEST_F(PlayerProfilesTest, NamesBeyondAsciiAreWrittenAsDeclaredUtf8AndReadBackAsWritten) {
    // In memory the game's text is Windows-1252: "JÜRGEN", "ÉLODIE", and a name of markup characters.
    const std::string names[] = {"J\xDCRGEN", "\xC9LODIE", "&<\"%"};
    for (const std::string& name : names) {
        // The name is also stored as an evidence so the slot files carry non-ASCII text too.
        Create(name).evidences = {name};
    }
    ASSERT_TRUE(game.savePlayers());
    const std::string users = ReadText(Users());
    EXPECT_TRUE(users.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Players>")) << users;

    // A standard XML parser reads every file the game wrote, with the names as the player typed them.
    const std::string script =
        "import sys, xml.etree.ElementTree as E\n"
        "names = [p.get('Name') for p in E.parse(sys.argv[1]).getroot()]\n"
        "for f in sys.argv[2:]: E.parse(f)\n"
        "sys.stdout.buffer.write('|'.join(names).encode('utf-8'))\n";
    WriteText(storage.Path("check.py"), script);
    // Both stdout and stderr go into names.txt, so a failing run shows Python's error message.
    const std::string command = "python3 " + storage.Path("check.py") + " " + Users() + " " + Slot(1) + " " + Slot(2) +
                                " " + Slot(3) + " > " + storage.Path("names.txt") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadText(storage.Path("names.txt"));
    // The two single bytes are expected as their two-byte UTF-8 forms, C3 9C and C3 89. The ASCII
    // name is unchanged.
    EXPECT_EQ(ReadText(storage.Path("names.txt")), "J\xC3\x9CRGEN|\xC3\x89LODIE|&<\"%");

    game.players.clear();
    // Loading converts the UTF-8 back, so the names in memory equal the original single-byte ones.
    game.loadPlayers();
    ASSERT_EQ(game.players.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(game.players[i]->Name, names[i]);
        EXPECT_EQ(game.players[i]->evidences, std::set<std::string>{names[i]});
    }

    // Files of earlier versions hold the names as raw Windows-1252 bytes, without a declaration.
    WriteText(Users(), "<Players><Player Name=\"J\xDCRGEN\" SaveFile=\"" + Slot(1) +
                           "\"/><Player Name=\"\xC9LODIE\" SaveFile=\"" + Slot(2) + "\"/></Players>");
    game.loadPlayers();
    ASSERT_EQ(game.players.size(), 2u);
    EXPECT_EQ(game.players[0]->Name, names[0]);
    EXPECT_EQ(game.players[1]->Name, names[1]);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerProfilesTest, WhatAnInterruptedSaveLeftBehindIsRemovedAtLoading) {
    Create("ANN");
    ASSERT_TRUE(game.savePlayers());
    const std::string users = ReadText(Users());
    // Killed after writing the temporary files, before renaming them.
    WriteText(orb::TemporaryPathFor(Users()), "<Players><Player Name=\"HALF");
    WriteText(orb::TemporaryPathFor(Slot(1)), "<profile>");
    WriteText(orb::TemporaryPathFor(Slot(5)), "<profile>");

    // Loading ignores the half-written temporary list, reads the real users.xml unchanged, and
    // deletes every leftover.
    game.loadPlayers();
    EXPECT_EQ(game.players.size(), 1u);
    EXPECT_EQ(ReadText(Users()), users);
    for (const std::string& file : {Users(), Slot(1), Slot(5)}) {
        EXPECT_FALSE(fs::exists(orb::TemporaryPathFor(file))) << file;
    }
}

TEST_F(PlayerProfilesTest, SaveFilesOnlyEverLiveInTheEightSlots) {
    TempFolder elsewhere;
    WriteText(elsewhere.Path("notes.txt"), "keep");
    // OUT points outside the slots and gets the first free slot, 1. WIN's path ends in Map\4.xml
    // and is given this game's slot 4. TWIN then finds slot 4 taken and gets slot 2.
    WriteText(Users(),
              "<Players>"
              "<Player Name=\"OUT\" SaveFile=\"" +
                  elsewhere.Path("notes.txt") +
                  "\"/>"  // not a slot: the first free
                  "<Player Name=\"WIN\" "
                  "SaveFile=\"C:\\Users\\ann\\AppData\\Roaming\\Quillon\\Wanderlorn\\data\\Map\\4.xml\"/>"
                  "<Player Name=\"TWIN\" SaveFile=\"" +
                  Slot(4) +
                  "\"/>"  // slot 4 is taken by now
                  "</Players>");
    WriteText(Slot(4), "<profile><global_map><node name=\"N4\" score=\"4\"/></global_map></profile>");
    game.loadPlayers();

    ASSERT_EQ(game.players.size(), 3u);
    EXPECT_EQ(game.players[0]->SaveFile, Slot(1));
    EXPECT_EQ(game.players[1]->SaveFile, Slot(4));
    EXPECT_EQ(game.players[1]->nodeScores.size(), 1u);  // its progress is in this game's slot 4
    EXPECT_EQ(game.players[2]->SaveFile, Slot(2));
    // Three warnings, one for each player whose listed path was replaced.
    EXPECT_EQ(Warnings().size(), 3u);

    ASSERT_TRUE(game.savePlayers());
    // Saving writes only into the slots, so the outside file is untouched.
    EXPECT_EQ(ReadText(elsewhere.Path("notes.txt")), "keep");
}

TEST_F(PlayerProfilesTest, AFailedSaveLeavesThePreviousFilesWhole) {
    Create("ANN").ScoreNode = 10;
    ASSERT_TRUE(game.savePlayers());
    const std::string users = ReadText(Users()), save = ReadText(Slot(1));

    game.players[0]->ScoreNode = 20;
    game.players[0]->nodeScores["N1"] = 1;
    // Nothing can be written beside either file.
    fs::create_directories(orb::TemporaryPathFor(Users()));
    fs::create_directories(orb::TemporaryPathFor(Slot(1)));
    // The save reports failure, and both earlier files keep their exact previous bytes.
    EXPECT_FALSE(game.savePlayers());
    EXPECT_EQ(ReadText(Users()), users);
    EXPECT_EQ(ReadText(Slot(1)), save);
}

TEST_F(PlayerProfilesTest, PreferencesGoIntoTheExistingSaveFileOnly) {
    PlayerProfile& ann = Create("ANN");
    ann.nodeScores["N1"] = 3;
    ASSERT_TRUE(game.savePlayers());

    // The map is emptied in memory; the check below shows savePreferences does not write it.
    ann.preferences = {0.125f, 0.25f, true, false};
    ann.nodeScores.clear();
    ASSERT_TRUE(game.savePreferences(ann));
    // A second profile pointed at the same slot file, so loading its preferences reads only what
    // savePreferences wrote.
    PlayerProfile copy("COPY", ann.SaveFile, {});
    game.loadPreferences(copy);
    EXPECT_FLOAT_EQ(copy.preferences.MusicVolume, 0.125f);
    EXPECT_FLOAT_EQ(copy.preferences.SoundVolume, 0.25f);
    EXPECT_TRUE(copy.preferences.Fullscreen);
    EXPECT_FALSE(copy.preferences.CustomCursor);
    // The node saved earlier is still in the file, so only the preferences part was rewritten.
    EXPECT_NE(ReadText(Slot(1)).find("<node name=\"N1\" score=\"3\"/>"), std::string::npos);  // the rest stays

    PlayerProfile& bob = Create("BOB");
    // BOB has never been saved, so its slot file does not exist. savePreferences fails and does
    // not create one.
    EXPECT_FALSE(game.savePreferences(bob));
    EXPECT_FALSE(fs::exists(bob.SaveFile));
}
