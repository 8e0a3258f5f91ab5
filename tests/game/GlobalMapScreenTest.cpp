// The world map on the headless test bed: which places show and how, the planted flag and the glide to
// the place just opened, replaying and starting places, edge scrolling, the way a saved game resumes,
// the first look with its tutorial, the way back to the menu, and the road on after a level.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "MapFixture.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/SharedState.h"
#include "framework/layout/Dialog.h"
#include "framework/layout/OKScreen.h"
#include "framework/visuals/CircleEffectEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/progress/LevelNode.h"
#include "game/story/CMenuScreen.h"

using namespace KorbitFramework;

namespace {

using Scores = std::map<std::string, int>;

// Fixture for the world map: each test sets the player's scores and flags, opens the map through
// MapFixture and drives it with simulated clicks, keys and time. Helpers turn a place into the map
// position that centres it, or into the screen point where it shows, so clicks and position checks
// follow the map wherever it has moved.
class GlobalMapScreenTest : public MapFixture {
protected:
    // Marking the map tutorial seen makes each test that keeps it open straight at zoom 1 with no
    // first-look prompt; the two first-look tests clear the set to get the prompt back.
    GlobalMapScreenTest() { player->tutorialsSeen.insert("TUTORIAL_GLOBALMAP"); }

    // The map's position that centres the place.
    static std::pair<float, float> Centre(const LevelNode* node) {
        // Compared with At(map) by exact equality, so a glide or first look must end exactly on
        // this pair.
        return {CentreX(node->GetMapX()), CentreY(node->GetMapY())};
    }
    static std::pair<float, float> At(const GlobalMapScreen* map) { return {map->GetX(), map->GetY()}; }
    // Where a place shows on the screen at zoom 1.
    static std::pair<float, float> OnScreen(const GlobalMapScreen* map, const LevelNode* node) {
        return {map->GetX() + node->GetOffsetX(), map->GetY() + node->GetOffsetY()};
    }
    void ClickOn(const GlobalMapScreen* map, const LevelNode* node) {
        const auto [x, y] = OnScreen(map, node);
        Click(x, y);
    }
    // Compares pointers with the manager's list first and calls IsDead only on a match, so a map
    // the manager has already dropped is reported dead without being dereferenced.
    bool Alive(const GlobalMapScreen* map) {
        for (CEntity* e : Manager().GetEntities()) {
            if (e == map) {
                return !map->IsDead();
            }
        }
        return false;
    }
    // Null whenever the active screen is not a Dialog, so the ASSERT_NE checks after a click also
    // prove that a question came up.
    Dialog* TopDialog() { return dynamic_cast<Dialog*>(Manager().GetActiveScreen()); }
};

// A score of 800 marks a completed place and 0 an open one; "NodeGone" names no place in the map
// file, so only two nodes are built. The harbour, the newest open place, is both the centre of the
// view and the only one ringed.
TEST_F(GlobalMapScreenTest, TheOpenPlacesShowInFileOrderWithTheirFlagsAndTheNewestIsRinged) {
    player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}, {"NodeGone", 5}};
    GlobalMapScreen* map = OpenMap();
    EXPECT_EQ(GameManager::Instance().globalMap, map);
    EXPECT_EQ(Manager().GetActiveScreen(), map);

    const auto& nodes = map->GetNodes();
    ASSERT_EQ(nodes.size(), 2u) << "a score without a place is ignored";
    EXPECT_EQ(nodes[0]->GetNodeName(), kSheriffsHouse);
    EXPECT_EQ(nodes[1]->GetNodeName(), kHarbour);
    EXPECT_TRUE(nodes[0]->IsFlagShown()) << "completed";
    EXPECT_FALSE(nodes[1]->IsFlagShown()) << "open";
    EXPECT_EQ(nodes[0]->GetFlagColour(), 0xA8322Du);
    EXPECT_EQ(nodes[0]->GetCaption()->GetText(), "Sheriff");
    EXPECT_EQ(nodes[0]->GetCaption()->GetY(), LevelNode::kCaptionY);
    EXPECT_EQ(At(map), Centre(nodes[1])) << "centred on the newest";
    EXPECT_EQ(nodes[0]->GetHighlightRing(), nullptr);
    ASSERT_NE(nodes[1]->GetHighlightRing(), nullptr);

    // The ring: eight stars around the place, closing in from four times its size within a second.
    CircleEffectEntity* circle = nodes[1]->GetRingCircle();
    EXPECT_EQ(circle->GetItemCount(), 8u);
    EXPECT_EQ(circle->GetRadius(), LevelNode::kRingRadius);
    EXPECT_EQ(circle->GetDepth(), 2);
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(circle->GetScaleX(), 1.0f);
    const auto* star = dynamic_cast<CSpriteEntity*>(circle->GetChildren().front());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetSprite(), LookupSprite(engine.get(), "SheriffsStar"));

    // The places not opened yet, in file order, one at a time.
    EXPECT_EQ(map->GetLockedNames(), std::vector<std::string>{kFinal});
    // Each call hands out the next locked name, so the second call, with only kFinal locked, gets
    // an empty string.
    EXPECT_EQ(map->nextLockedNode(), kFinal);
    EXPECT_EQ(map->nextLockedNode(), "");
}

// Draws one frame and scans every vertex. The flag colour 0xA8322D appears in vertices as
// 0xFFA8322D, fully opaque. A 60 x 60 banner centred 30 px above a place at (x, y) has its centre
// at (x, y - 30) and so a corner at (x - 30, y - 60), which is the vertex looked for.
TEST_F(GlobalMapScreenTest, ACompletedPlaceDrawsItsFlagTintedAboveIt) {
    player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
    GlobalMapScreen* map = OpenMap();
    const LevelNode* done = map->GetNodes()[0];
    const auto [x, y] = OnScreen(map, done);
    std::set<std::uint32_t> colours;
    bool bannerAbove = false;
    ClearDrawn();
    Frame();
    for (const auto& batch : Drawn()) {
        for (const auto& v : batch.vertices) {
            colours.insert(v.col);
            // The banner ("InGameRect", 60 x 60 about its centre) stands 30 px above the place.
            if (v.col == 0xFFA8322D && std::abs(v.x - (x - 30)) < 0.5f && std::abs(v.y - (y - 60)) < 0.5f) {
                bannerAbove = true;
            }
        }
    }
    EXPECT_TRUE(bannerAbove);
    EXPECT_EQ(colours.count(0xFF3F7A4A), 0u) << "the open place flies no flag";
}

// LastSolvedNode sends the map into its intro: the view starts on the completed place with no
// flag, the flag lands about 1.1 s in, then the view glides to the opened place, and the ring
// appears only on arrival. The map is built and added directly so that its state right after
// construction can be checked.
TEST_F(GlobalMapScreenTest, AfterAFirstCompletionTheFlagIsPlantedAndTheViewGlidesToTheNewPlace) {
    player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
    player->LastSolvedNode = kSheriffsHouse;
    // (400, 200) lies outside every edge band in the scrolling test, so only the glide moves the
    // view here.
    MoveMouse(400, 200);
    auto* map = new GlobalMapScreen(GlobalMapScreen::kMapFile);
    Manager().Add(map);
    EXPECT_EQ(player->LastSolvedNode, "") << "used once";
    LevelNode* solved = map->GetNodes()[0];
    LevelNode* opened = map->GetNodes()[1];
    EXPECT_TRUE(map->IsIntroAnimation());
    EXPECT_FALSE(solved->IsFlagShown());
    EXPECT_EQ(At(map), Centre(solved));

    Seconds(0.5f);
    // A click on the new place is ignored while the view moves.
    ClickOn(map, opened);
    EXPECT_EQ(Manager().GetActiveScreen(), map);
    EXPECT_TRUE(started.empty());
    Seconds(0.6f);  // 1.13 s: the flag has landed, the view still holds
    EXPECT_NE(std::find(engine->sounds.begin(), engine->sounds.end(), "FlagStuck"), engine->sounds.end());
    EXPECT_EQ(At(map), Centre(solved));
    EXPECT_EQ(opened->GetHighlightRing(), nullptr);
    Seconds(0.6f);  // 1.73 s: on the way
    // At 1.73 s the x must lie strictly between the two centres, which also shows that the opened
    // place's centre has a smaller x than the solved one's.
    EXPECT_LT(map->GetX(), Centre(solved).first);
    EXPECT_GT(map->GetX(), Centre(opened).first);
    Seconds(0.5f);  // 2.23 s: arrived
    EXPECT_EQ(At(map), Centre(opened));
    EXPECT_FALSE(map->IsIntroAnimation());
    EXPECT_TRUE(solved->IsFlagShown());
    EXPECT_NE(opened->GetHighlightRing(), nullptr);

    // The new place can be clicked now.
    ClickOn(map, opened);
    // Once the intro ends, the same click that was ignored at 0.5 s starts the flight into the
    // level.
    EXPECT_FALSE(map->IsInteractive()) << "flying in";
}

// The completed place's question, START_LEVEL, sits at layer 102400 and takes the focus from the
// map. Cancel must leave both the view and currentNode unchanged. OK switches currentNode to the
// completed place at once, while the level itself, GameManager::kFirstScene with score 0 and not a
// story, starts only after 0.9 s.
TEST_F(GlobalMapScreenTest, ACompletedPlaceAsksBeforeItIsPlayedAgain) {
    player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
    player->currentNode = kHarbour;
    GlobalMapScreen* map = OpenMap();
    LevelNode* done = map->GetNodes()[0];
    const auto before = At(map);

    ClickOn(map, done);
    Dialog* ask = TopDialog();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetName(), "START_LEVEL");
    EXPECT_EQ(ask->GetText(), "Q_ALREADY_PASSED");
    EXPECT_EQ(ask->GetLayer(), 102400);
    EXPECT_EQ(ask->GetDepth(), 90000);
    EXPECT_TRUE(map->HasLostFocus());
    Settle();
    Click(ask->GetCancelButton()->GetAbsX(), ask->GetCancelButton()->GetAbsY());
    Settle();
    EXPECT_EQ(Manager().GetActiveScreen(), map);
    EXPECT_EQ(At(map), before) << "\"no\" leaves the map as it was";
    EXPECT_EQ(player->currentNode, kHarbour);

    ClickOn(map, done);
    ask = TopDialog();
    ASSERT_NE(ask, nullptr);
    Settle();
    Click(ask->GetOkButton()->GetAbsX(), ask->GetOkButton()->GetAbsY());
    EXPECT_EQ(player->currentNode, kSheriffsHouse);
    EXPECT_TRUE(map->IsInteractive()) << "a replay keeps the map interactive";
    Seconds(0.9f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].scene, GameManager::kFirstScene);
    EXPECT_EQ(started[0].score, 0);
    EXPECT_FALSE(started[0].story);
}

// Runs the whole flight twice, once with screens taking the focus as they are made and once
// without; both ways must end with the level active. At 0.4 s the map is fading and scaled past
// 1.5 with nothing started; by 0.85 s the harbour scene has started on layer 2.
TEST_F(GlobalMapScreenTest, ClickingAnOpenPlaceZoomsInFadesAndHandsOverToItsLevel) {
    for (const bool takesFocus : {true, false}) {
        SCOPED_TRACE(takesFocus ? "the level takes the focus as it is made" : "the map gives it the focus");
        started.clear();
        screensTakeFocus = takesFocus;
        player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
        // Cleared here so the later check proves that the map's end is what sets it.
        player->Save = false;
        GlobalMapScreen* map = OpenMap();
        LevelNode* open = map->GetNodes()[1];

        ClickOn(map, open);
        EXPECT_EQ(engine->sounds, (std::vector<std::string>{"MouseOver", "OnFlyingIn"}));
        EXPECT_FALSE(map->IsInteractive());
        EXPECT_EQ(player->currentNode, kHarbour);
        Seconds(0.4f);
        EXPECT_TRUE(map->IsFadingOut());
        EXPECT_GT(map->GetScaleX(), 1.5f) << "zooming into the place";
        EXPECT_TRUE(started.empty());
        Seconds(0.45f);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].scene, kHarbourScene);
        EXPECT_EQ(started[0].mapFile, GlobalMapScreen::kMapFile);
        EXPECT_EQ(started[0].score, 0);
        EXPECT_EQ(Manager().GetActiveScreen(), started[0].screen);
        EXPECT_EQ(started[0].screen->GetLayer(), 2);
        // Hiding the cursor after the level starts lets the check below show that the dying map
        // does not turn it back on.
        engine->cursorVisible = false;  // the level's own pointer
        Frames(2);
        EXPECT_FALSE(Alive(map));
        EXPECT_FALSE(engine->cursorVisible) << "the map's end leaves the level's choice alone";
        engine->cursorVisible = true;
        EXPECT_EQ(GameManager::Instance().globalMap, nullptr);
        EXPECT_TRUE(player->Save) << "the map's end marks a game in progress";
        // Killing every entity and running one frame empties the manager, so the next pass starts
        // from nothing.
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
    }
}

// Each case rests the map with the pointer in the middle, then moves the pointer and checks
// scrolling, the cursor sprite and the sign of the movement. x 10 scrolls and x 45 does not, while
// x 755 and y 45 do. In the corners the vertical cursor is shown, and the map moves equally on
// both axes.
TEST_F(GlobalMapScreenTest, TheMouseAtAnEdgeScrollsTheMapWithItsCursor) {
    struct Case {
        const char* what;
        float x, y;
        const char* cursor;  // null: none
        int dx, dy;          // the way the map moves (the view goes the other way)
    };
    const Case cases[] = {
        {"middle", 400, 300, nullptr, 0, 0},
        {"left", 10, 300, "CurLeft", 1, 0},
        {"just off the left band", 45, 300, nullptr, 0, 0},
        {"right band", 755, 300, "CurRight", -1, 0},
        {"top band", 400, 45, "CurUp", 0, 1},
        {"bottom", 400, 590, "CurDown", 0, -1},
        {"top left", 10, 10, "CurUp", 1, 1},
        {"top right", 790, 10, "CurUp", -1, 1},
        {"bottom left", 10, 590, "CurDown", 1, -1},
        {"bottom right", 790, 590, "CurDown", -1, -1},
    };
    player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
    GlobalMapScreen* map = OpenMap();
    const auto home = At(map);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map->SetPosition(home.first, home.second);
        MoveMouse(400, 300);
        Seconds(1.5f);  // the speed runs down
        // The second reset undoes any drift made while the speed ran down, so each case measures
        // from home.
        map->SetPosition(home.first, home.second);
        MoveMouse(c.x, c.y);
        Frame();
        EXPECT_EQ(map->IsScrolling(), c.cursor != nullptr);
        // The system cursor is hidden exactly when the map shows its own scroll cursor.
        EXPECT_EQ(engine->cursorVisible, c.cursor == nullptr);
        if (c.cursor) {
            EXPECT_FALSE(map->GetScrollCursor()->IsHidden());
            EXPECT_EQ(map->GetScrollCursor()->GetSprite(), LookupSprite(engine.get(), c.cursor));
        } else {
            EXPECT_TRUE(map->GetScrollCursor()->IsHidden());
        }
        Seconds(0.25f);
        EXPECT_EQ(At(map), home) << "nothing moves before 0.3 s";
        Seconds(0.5f);
        const float dx = map->GetX() - home.first, dy = map->GetY() - home.second;
        EXPECT_EQ((dx > 0) - (dx < 0), c.dx) << dx;
        EXPECT_EQ((dy > 0) - (dy < 0), c.dy) << dy;
        if (c.dx != 0 && c.dy != 0) {
            EXPECT_NEAR(std::abs(dx), std::abs(dy), 0.01f) << "diagonally";
        }
    }

    // Held at an edge the speed tops out at 350 and the map stops at the picture's edge.
    map->SetPosition(home.first, home.second);
    MoveMouse(10, 300);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(map->GetScrollSpeed(), 350);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(map->GetX(), 1200);

    // Nothing scrolls while a question is over the map.
    map->SetPosition(home.first, home.second);
    // The "Exit" command raises a question over the map while the pointer still rests at the left
    // edge; scrolling must stop, the system cursor must return and the position must hold for a
    // second.
    map->OnCommand("Exit");
    Frame();
    EXPECT_FALSE(map->IsScrolling());
    EXPECT_TRUE(engine->cursorVisible);
    EXPECT_TRUE(map->GetScrollCursor()->IsHidden());
    Seconds(1.0f);
    EXPECT_EQ(At(map), home);
}

// A non-empty resumeScene makes the constructor start that scene at once and kill the map. The
// harbour's own scene sets currentNode to kHarbour even though none was stored; the other scenes
// keep the stored place. A story starts with score 0, and the others carry ScoreNode, here 1234.
// Clearing tutorialsSeen shows that the first look does not hold the resume back.
TEST_F(GlobalMapScreenTest, ASavedGameInsideALevelGoesStraightBackToItWithItsPlace) {
    struct Case {
        const char* what;
        std::string resume, storedNode;
        bool story;
        std::string node;  // the place the level is played for
    };
    const Case cases[] = {
        {"a place's level", kHarbourScene, "", false, kHarbour},
        {"a later scene of a place", "data/Scenes/02_Spot_the_change.xml", kSheriffsHouse, false, kSheriffsHouse},
        {"a story", "data\\Scenes\\01_MapStone.xml", kSheriffsHouse, true, kSheriffsHouse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        started.clear();
        player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
        player->resumeScene = c.resume;
        player->currentNode = c.storedNode;
        player->ScoreNode = 1234;
        player->LastSolvedNode = kSheriffsHouse;  // nothing of the map is built all the same
        player->tutorialsSeen.clear();
        auto* map = new GlobalMapScreen(GlobalMapScreen::kMapFile);
        Manager().Add(map);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].scene, c.resume);
        EXPECT_EQ(started[0].story, c.story);
        EXPECT_EQ(started[0].score, c.story ? 0 : 1234);
        EXPECT_EQ(player->currentNode, c.node);
        EXPECT_TRUE(map->IsDead());
        EXPECT_EQ(Manager().GetActiveScreen(), started[0].screen);
        EXPECT_EQ(player->LastSolvedNode, "");
        Frames(2);
        EXPECT_EQ(Manager().GetEntities(), std::vector<CEntity*>{started[0].screen}) << "no part of the map is left";
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
    }

    // Without a level screen the map stays, says why, and shows its places.
    GameManager::Instance().makeLevelScreen = nullptr;
    player->resumeScene = kHarbourScene;
    GlobalMapScreen* map = OpenMap();
    EXPECT_TRUE(Alive(map));
    EXPECT_EQ(map->GetNodes().size(), 2u);
    EXPECT_EQ(WarningsWith("the game has no level screen to play data/Scenes/03_Harbour.xml"), 1);
}

// The first look opens at kOverviewScale at (600, 450) with a "Click" prompt and waits. Space
// removes the prompt and leaves the tutorial pending. 0.9 s later the map is at zoom 1 on the
// first place, and the FirstTutorial screen, layer 15, is on top. The tutorial counts as seen as
// soon as it shows, before OK is clicked.
TEST_F(GlobalMapScreenTest, ThePlayersFirstLookShowsTheTownThenTheTutorialOnce) {
    player->tutorialsSeen.clear();
    player->nodeScores = {{kSheriffsHouse, 0}};
    GlobalMapScreen* map = OpenMap();
    LevelNode* first = map->GetNodes()[0];
    EXPECT_EQ(map->GetScaleX(), GlobalMapScreen::kOverviewScale);
    EXPECT_EQ(At(map), (std::pair<float, float>{600, 450}));
    TextEntity* prompt = map->GetPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetText(), "Click");
    EXPECT_EQ(prompt->GetLayer(), 100);
    // An absolute scale of 1 while the map sits at kOverviewScale means the prompt's size does not
    // follow the map's zoom.
    EXPECT_EQ(prompt->GetAbsX(), GlobalMapScreen::kPromptX);
    EXPECT_EQ(prompt->GetAbsScaleX(), 1);
    Seconds(1.0f);
    EXPECT_EQ(map->GetScaleX(), GlobalMapScreen::kOverviewScale) << "it waits for the player";

    Key(ORBK_SPACE);
    EXPECT_EQ(map->GetPrompt(), nullptr);
    EXPECT_TRUE(map->IsTutorialPending());
    Seconds(0.9f);
    EXPECT_EQ(map->GetScaleX(), 1);
    EXPECT_EQ(At(map), Centre(first));
    auto* tutorial = dynamic_cast<OKScreen*>(Manager().GetActiveScreen());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->GetName(), "FirstTutorial");
    EXPECT_EQ(tutorial->GetText(), "TUTORIAL_GLOBALMAP");
    EXPECT_EQ(tutorial->GetLayer(), 15);
    EXPECT_TRUE(player->tutorialsSeen.contains("TUTORIAL_GLOBALMAP"));
    EXPECT_FALSE(first->IsHidden());
    Settle();
    Click(tutorial->GetOkButton()->GetAbsX(), tutorial->GetOkButton()->GetAbsY());
    Settle();
    EXPECT_EQ(Manager().GetActiveScreen(), map);
    Seconds(0.5f);
    EXPECT_NE(first->GetHighlightRing(), nullptr) << "1.2 s after the first look";

    // Once per player: the next map opens at zoom 1.
    map->Kill();
    Frame();
    GlobalMapScreen* again = OpenMap();
    EXPECT_EQ(again->GetPrompt(), nullptr);
    EXPECT_EQ(again->GetScaleX(), 1);
}

// With a completion pending, the first look hands over to the intro rather than to the tutorial.
// 0.9 s after the click the view is at zoom 1 on the solved place. Only once the flag is planted
// and the view rests on the opened place, 2.3 s later, does the tutorial appear.
TEST_F(GlobalMapScreenTest, AFirstLookAfterACompletionPlantsTheFlagBeforeTheTutorial) {
    player->tutorialsSeen.clear();
    player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
    player->LastSolvedNode = kSheriffsHouse;
    GlobalMapScreen* map = OpenMap();
    LevelNode* solved = map->GetNodes()[0];
    LevelNode* opened = map->GetNodes()[1];
    ASSERT_NE(map->GetPrompt(), nullptr);
    EXPECT_FALSE(solved->IsFlagShown());

    Click(400, 300);  // a click dismisses the first look too
    Seconds(0.9f);
    EXPECT_EQ(map->GetScaleX(), 1);
    EXPECT_EQ(At(map), Centre(solved)) << "into the place just completed";
    EXPECT_TRUE(map->IsIntroAnimation());
    EXPECT_EQ(Manager().GetActiveScreen(), map) << "no tutorial yet";
    Seconds(2.3f);
    EXPECT_TRUE(solved->IsFlagShown());
    EXPECT_EQ(At(map), Centre(opened));
    EXPECT_NE(opened->GetHighlightRing(), nullptr);
    auto* tutorial = dynamic_cast<OKScreen*>(Manager().GetActiveScreen());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->GetText(), "TUTORIAL_GLOBALMAP");
}

// Escape plays OnButtonPress and raises EXIT_TO_MENU at layer 102400. The task scheduled 5 ahead
// must be gone once yes is clicked. The menu is active at once, and the map fades out beneath it,
// unpaused, and is gone within 0.6 s.
TEST_F(GlobalMapScreenTest, EscapeAsksAndYesLeadsBackToTheMenu) {
    player->nodeScores = {{kSheriffsHouse, 0}};
    GlobalMapScreen* map = OpenMap();
    SharedState::Instance().GetTimer().Schedule(5, [] {});
    Key(ORBK_ESCAPE);
    Dialog* ask = TopDialog();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->GetName(), "EXIT_TO_MENU");
    EXPECT_EQ(ask->GetText(), "Q_QUIT");
    EXPECT_EQ(ask->GetLayer(), 102400);
    EXPECT_EQ(engine->sounds.front(), "OnButtonPress");
    Settle();
    Click(ask->GetOkButton()->GetAbsX(), ask->GetOkButton()->GetAbsY());
    EXPECT_TRUE(SharedState::Instance().GetTimer().IsEmpty());
    EXPECT_NE(dynamic_cast<CMenuScreen*>(Manager().GetActiveScreen()), nullptr);
    EXPECT_TRUE(map->IsFadingOut());
    EXPECT_FALSE(map->IsPaused()) << "it goes on fading under the menu";
    Seconds(0.6f);
    EXPECT_FALSE(Alive(map));
}

// Writes its own map file: Low, High and Twin sit 10 map pixels apart at depths 12, 14 and 14, and
// Last, the only open place, lies away from them. With the map centred on x 830, the pointer at
// screen x 400 is over the first three; of High and Twin, equal in depth, the later one in the
// file wins.
TEST_F(GlobalMapScreenTest, TheDeepestPlaceUnderTheMouseIsHovered) {
    WriteFile("data/GlobalMapScreen.xml", R"(<GlobalMap>
  <LevelNode Name="Low" Sprite="InGameRect" Level="data/Scenes/03_Harbour.xml" X="820" Y="640" Z="12"/>
  <LevelNode Name="High" Sprite="InGameRect" Level="data/Scenes/03_Harbour.xml" X="830" Y="640" Z="14"/>
  <LevelNode Name="Twin" Sprite="InGameRect" Level="data/Scenes/03_Harbour.xml" X="840" Y="640" Z="14"/>
  <LevelNode Name="Last" Sprite="InGameRect" Level="data/Scenes/03_Harbour.xml" X="1000" Y="640" Z="10"/>
</GlobalMap>)");
    player->nodeScores = {{"Low", 1}, {"High", 1}, {"Twin", 1}, {"Last", 0}};
    GlobalMapScreen* map = OpenMap();
    map->SetPosition(CentreX(830), CentreY(640));
    MoveMouse(400, 300);  // over Low, High and Twin
    Frame();
    ASSERT_NE(map->GetHovered(), nullptr);
    EXPECT_EQ(map->GetHovered()->GetNodeName(), "Twin") << "the larger depth, then the later one";
    EXPECT_EQ(map->GetHovered()->GetColour(), LevelNode::kHoverColour);
    EXPECT_EQ(map->GetHovered()->GetSprite()->GetBlendMode() & BLEND_COLORADD, BLEND_COLORADD);
    EXPECT_EQ(engine->sounds, std::vector<std::string>{"MouseOver"});

    LevelNode* twin = map->GetHovered();
    // 25 px further left the pointer leaves Twin, the rightmost of the three, while Low and High
    // still lie under it.
    MoveMouse(375, 300);  // over Low and High only
    Frame();
    ASSERT_NE(map->GetHovered(), nullptr);
    EXPECT_EQ(map->GetHovered()->GetNodeName(), "High");
    // Losing the hover restores Twin's white colour and removes the additive blend.
    EXPECT_EQ(twin->GetColour(), 0xFFFFFFFFu);
    EXPECT_EQ(twin->GetSprite()->GetBlendMode() & BLEND_COLORADD, 0);
    MoveMouse(100, 100);
    Frame();
    EXPECT_EQ(map->GetHovered(), nullptr);
}

// OpenAfterLevel writes the players file and stores the next scene as resumeScene. With no next
// scene the map stays and fades in; otherwise the scene starts at once and the map dies. A story
// starts with score 0 and a level with ScoreNode, 900 here. The last case plays the harbour scene,
// which leaves currentNode at kHarbour for the check after the loop.
TEST_F(GlobalMapScreenTest, AfterALevelTheNewMapTravelsOnToTheNextScene) {
    struct Case {
        const char* what;
        std::string next;
        bool story;
    };
    const Case cases[] = {
        {"back to the map", "", false},
        {"a story", "data\\Scenes\\01_MapStone.xml", true},
        {"a level", kHarbourScene, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        started.clear();
        // Removing the file first lets the exists check prove that this call saved the players.
        std::filesystem::remove(GameManager::Instance().usersPath);
        player->nodeScores = {{kSheriffsHouse, 800}, {kHarbour, 0}};
        player->resumeScene = "data/Scenes/02_Spot_the_change.xml";
        player->ScoreNode = 900;
        GlobalMapScreen* map = GlobalMapScreen::OpenAfterLevel(GlobalMapScreen::kMapFile, c.next);
        EXPECT_TRUE(std::filesystem::exists(GameManager::Instance().usersPath)) << "the players are saved";
        EXPECT_EQ(player->resumeScene, c.next);
        if (c.next.empty()) {
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(Manager().GetActiveScreen(), map);
            EXPECT_TRUE(map->IsFadingIn());
        } else {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0].scene, c.next);
            EXPECT_EQ(started[0].story, c.story);
            EXPECT_EQ(started[0].score, c.story ? 0 : 900);
            EXPECT_EQ(Manager().GetActiveScreen(), started[0].screen);
            EXPECT_TRUE(map->IsDead());
        }
        Frames(2);
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
    }
    EXPECT_EQ(player->currentNode, kHarbour) << "the level of a place plays for that place";
}

}  // namespace
