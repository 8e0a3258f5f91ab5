// The bottle-pairs game on the headless engine: the deal (two bottles of each picture, a deal that can be
// cleared), opening by clicks, pairs that vanish after both sparkles and others that close again, covered
// bottles, the third click, the win and the skip, and the files it refuses.
#include "game/minigames/MemoryScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "MinigameFixture.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/CBrickEntity.h"
#include "game/minigames/MemoryDeal.h"
#include "game/minigames/ScreenGameFile.h"

using namespace KorbitFramework;

namespace {

// For each of four seeds of the C random generator, a deal is made over six bricks and three
// units. Six bricks over three units gives exactly two bottles per picture, and every deal must
// also pass the solvability check. The seed is printed on failure so a bad deal can be repeated.
TEST(MemoryDealTest, EveryDealGivesEachUnitExactlyTwoBottlesAndCanBeCleared) {
    // Two rows of three, the upper row partly behind the lower one (deeper z in front).
    const std::vector<MemoryBrick> bricks = {{200, 200, 1}, {300, 200, 1}, {400, 200, 1},
                                             {200, 300, 2}, {300, 300, 2}, {400, 300, 2}};
    for (unsigned seed : {1u, 2u, 7u, 99u}) {
        std::srand(seed);
        const std::vector<char> ids = MemoryDeal::Deal({'a', 'b', 'c'}, bricks);
        ASSERT_EQ(ids.size(), bricks.size());
        for (char id : {'a', 'b', 'c'}) {
            EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 2) << "seed " << seed;
        }
        EXPECT_TRUE(MemoryDeal::IsSolvable(bricks, ids)) << "seed " << seed;
    }
}

TEST(MemoryDealTest, ADealIsStuckWhenABottleHidesItsOwnPair) {
    struct Case {
        std::vector<MemoryBrick> bricks;
        std::vector<char> ids;
        bool solvable;
    };
    // Two columns, each a z 1 brick with a z 2 brick 50 px lower, so the deeper one covers the
    // lower part of the other.
    const std::vector<MemoryBrick> stacked = {{100, 100, 1}, {100, 150, 2}, {300, 100, 1}, {300, 150, 2}};
    // In the second case the front bottles hold a and b while each covers its own partner, so the
    // only two free bottles never match. The last two cases put the boxes 39 and 40 px apart: one
    // pixel of overlap already covers, touching edges do not.
    const Case cases[] = {
        {stacked, {'a', 'b', 'a', 'b'}, true},   // the two front ones first, then the two behind
        {stacked, {'a', 'a', 'b', 'b'}, false},  // each front bottle hides its own pair
        {{{100, 100, 1}, {139, 100, 2}}, {'a', 'a'}, false},
        {{{100, 100, 1}, {140, 100, 2}}, {'a', 'a'}, true},  // boxes that only meet do not cover
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryDeal::IsSolvable(c.bricks, c.ids), c.solvable)
            << std::string(c.ids.begin(), c.ids.end()) << " over " << c.bricks.size();
    }
}

class MemoryScreenTest : public MinigameFixture {
protected:
    // Units a and b with the test pictures, and the bricks given as "x,y,z" triples.
    std::string WriteMemory(const std::vector<MemoryBrick>& bricks, const std::string& units = kUnits,
                            const std::string& group = " res_group=\"9\"") {
        // The unit elements come first, followed by one brick element per triple in the order
        // given.
        std::string children = units;
        for (const MemoryBrick& b : bricks) {
            children += "<brick x=\"" + std::to_string(b.x) + "\" y=\"" + std::to_string(b.y) + "\" z=\"" +
                        std::to_string(b.z) + "\"/>\n";
        }
        // Every file is named 6.2.xml, the name that chooses the memory class and the path the
        // listener's answers are checked against. An empty group leaves out res_group, which is
        // one of the refused files.
        return WriteGame("6.2.xml", " Background=\"Board\"" + group, children);
    }
    // Registers the screen as game so FadeIn and Close act on it, lets one frame pass, waits out
    // the fade and then 70 more frames before returning.
    MemoryScreen& Open(const std::string& path) {
        auto* screen = new MemoryScreen(path, &listener);
        game = screen;
        Manager().Add(screen);
        Frame();
        FadeIn();
        Frames(70);  // the bottles have popped in
        return *screen;
    }
    // Finds a bottle by exact position, which matches the x and y written for its brick; returns
    // null when none sits there.
    static CBrickEntity* At(float x, float y) {
        for (CBrickEntity* bottle : CBrickEntity::Bottles()) {
            if (bottle->GetX() == x && bottle->GetY() == y) {
                return bottle;
            }
        }
        return nullptr;
    }
    // The bottles by picture.
    static std::map<char, std::vector<CBrickEntity*>> Pairs() {
        std::map<char, std::vector<CBrickEntity*>> pairs;
        for (CBrickEntity* bottle : CBrickEntity::Bottles()) {
            pairs[bottle->GetId()].push_back(bottle);
        }
        return pairs;
    }
    // Clicks the bottle's absolute position, moved down by dy; a negative dy aims higher.
    void ClickBottle(const CBrickEntity& bottle, float dy = 0) { Click(bottle.GetAbsX(), bottle.GetAbsY() + dy); }

    // Unit a's id is written with a leading space, and the tests below still find its bottles
    // under 'a'.
    static inline const std::string kUnits =
        "<unit id=\" a\" Texture=\"CardA\"/>\n<unit id=\"b\" Texture=\"CardB\"/>\n";
    // Four bricks 100 px apart at one depth, so none covers another and every bottle can be
    // clicked at once.
    const std::vector<MemoryBrick> kApart = {{200, 300, 1}, {300, 300, 1}, {400, 300, 1}, {500, 300, 1}};
};

TEST_F(MemoryScreenTest, APairVanishesOnceBothSparklesEndAndTheClearedFieldWins) {
    MemoryScreen& screen = Open(WriteMemory(kApart));
    auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    ASSERT_EQ(pairs['a'].size(), 2u);
    ClickBottle(*pairs['a'][0]);
    ClickBottle(*pairs['a'][1]);
    EXPECT_TRUE(pairs['a'][0]->IsOpen());
    EXPECT_FALSE(pairs['a'][0]->GetFace()->IsHidden());
    // The last sound after the second click is the opening one; the pair has not started to vanish
    // yet.
    EXPECT_EQ(engine->sounds.back(), "BrickOpn");
    Frames(30);  // the second sparkle still runs (0.7 s)
    EXPECT_FALSE(pairs['a'][0]->IsDestroying());
    // Between frame 30 and frame 50 after the clicks, the sparkle ends and the pair starts
    // destroying with its own sound.
    Frames(20);
    EXPECT_TRUE(pairs['a'][0]->IsDestroying());
    EXPECT_EQ(engine->sounds.back(), "BrickDes");
    Frames(60);
    // Sixty more frames let the pair finish; two bottles remain, so the game keeps playing.
    EXPECT_EQ(CBrickEntity::Bottles().size(), 2u);
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kPlaying);

    ClickBottle(*pairs['b'][0]);
    ClickBottle(*pairs['b'][1]);
    Frames(120);
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kWon);
    EXPECT_TRUE(std::find(engine->sounds.begin(), engine->sounds.end(), "OnWinMiniGame") != engine->sounds.end());
    Frame();
    EXPECT_FALSE(screen.GetFinishButton()->IsHidden());
    // Pressing Ok and letting 40 frames pass sends MiniGameFinished with the file's path.
    screen.OnButtonPressed("Ok");
    Frames(40);
    EXPECT_TRUE(listener.Has("MiniGameFinished", "data/MiniGames/6.2.xml"));
}

TEST_F(MemoryScreenTest, TwoDifferentPicturesCloseAgainAndAThirdClickIsIgnored) {
    Open(WriteMemory(kApart));
    auto pairs = Pairs();
    ClickBottle(*pairs['a'][0]);
    ClickBottle(*pairs['b'][0]);
    // This third click comes while a and b are both open, so the second a stays closed.
    ClickBottle(*pairs['a'][1]);
    EXPECT_FALSE(pairs['a'][1]->IsOpen());
    // After 50 frames the mismatched pair has closed again, their faces are hidden and no bottle
    // was removed.
    Frames(50);
    for (CBrickEntity* bottle : CBrickEntity::Bottles()) {
        EXPECT_FALSE(bottle->IsOpen());
        EXPECT_FALSE(bottle->IsDestroying());
        EXPECT_TRUE(bottle->GetFace()->IsHidden());
    }
    EXPECT_EQ(CBrickEntity::Bottles().size(), 4u);
}

TEST_F(MemoryScreenTest, ABottlePartlyBehindADeeperOneCannotBeOpenedUntilThatOneIsGone) {
    // The first bottle's top shows above the second; its lower part is behind it.
    Open(WriteMemory({{300, 300, 1}, {310, 340, 2}, {500, 300, 1}, {600, 300, 1}}));
    CBrickEntity* behind = At(300, 300);
    CBrickEntity* front = At(310, 340);
    ASSERT_TRUE(behind && front);
    ClickBottle(*behind, -60);  // its visible top
    EXPECT_FALSE(behind->IsOpen());
    // The click does nothing because this bottle is not free while the deeper one overlaps it; the
    // covering bottle itself is free.
    EXPECT_FALSE(behind->IsFree());
    EXPECT_TRUE(front->IsFree());
}

TEST_F(MemoryScreenTest, SkipAfterTheWinTurnsTheAnswerIntoSkipped) {
    // A single unit with two bricks, so opening both wins the game.
    MemoryScreen& screen = Open(WriteMemory({{200, 300, 1}, {300, 300, 1}}, "<unit id=\"a\" Texture=\"CardA\"/>"));
    ClickBottle(*At(200, 300));
    ClickBottle(*At(300, 300));
    Frames(120);
    ASSERT_EQ(screen.GetState(), ScreenMinigame::kWon);
    // Skip after the win changes the state by the next frame, and Ok then reports MiniGameSkip
    // instead of MiniGameFinished.
    screen.OnButtonPressed("Skip");
    Frame();
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kSkipped);
    screen.OnButtonPressed("Ok");
    Frames(40);
    EXPECT_TRUE(listener.Has("MiniGameSkip", "data/MiniGames/6.2.xml"));
}

TEST_F(MemoryScreenTest, AFileWithoutTwoBricksForEachUnitIsLoggedAndSkipped) {
    struct Case {
        std::vector<MemoryBrick> bricks;
        std::string units, group, logged;
    };
    const std::vector<MemoryBrick> three = {{200, 300, 1}, {300, 300, 1}, {400, 300, 1}};
    // The refused files are a brick count other than two per unit, an id that is only blanks, and
    // a missing res_group. The log text expected for each one also serves as the trace label.
    const Case cases[] = {
        {three, kUnits, " res_group=\"9\"", "3 bricks for 2 units"},
        {{{200, 300, 1}}, "<unit id=\"a\" Texture=\"CardA\"/>", " res_group=\"9\"", "1 bricks for 1 units"},
        {{{200, 300, 1}, {300, 300, 1}}, "<unit id=\"  \" Texture=\"CardA\"/>", " res_group=\"9\"", "no id"},
        {kApart, kUnits, "", "res_group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The recorder and the log are cleared each round, so Has, Count and Logged see only this
        // file.
        listener.answers.clear();
        logRows.clear();
        Open(WriteMemory(c.bricks, c.units, c.group));
        EXPECT_TRUE(listener.Has("MiniGameSkip", "data/MiniGames/6.2.xml"));
        // Exactly one skip is sent per refused file, and no bottle is made.
        EXPECT_EQ(listener.Count("MiniGameSkip"), 1);
        EXPECT_TRUE(Logged(c.logged));
        EXPECT_TRUE(CBrickEntity::Bottles().empty());
        // Close removes the screen before the next case opens another.
        Close();
    }
}

}  // namespace
