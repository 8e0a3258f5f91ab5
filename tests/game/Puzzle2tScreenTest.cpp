// The two-slot puzzle: items go to the free slots of their side, scored by first tries; a miss sends an item
// home; the win brings the cleaner forward; skipping and the answers.
#include "game/minigames/Puzzle2tScreen.h"

#include <gtest/gtest.h>

#include "MinigameFixture.h"
#include "framework/entities/CEntityManager.h"
#include "game/minigames/PuzzlePiece.h"

using namespace KorbitFramework;

namespace {

class Puzzle2tScreenTest : public MinigameFixture {
protected:
    // Two left slots at (200, 200) and (300, 200), one right slot at (600, 200); the cap and the baton go left,
    // the coat right. Items wait at home on the bench (y 400), the frame is the widest object.
    std::string Uniforms() {
        const std::string scene = WriteScene(
            Unit(1, "ramko_t") + Unit(2, "slut_left") + Unit(3, "slut_right") + Unit(4, "Cleaner_t") +
            Unit(5, "furazhko_t") + Unit(6, "dubinko_t") + Unit(7, "kitel_t") + Object(1, "", 400, 300) +
            Object(2, "", 200, 200) + Object(2, "", 300, 200) + Object(3, "", 600, 200) + Object(4, "", 400, 450) +
            Object(5, "", 150, 400) + Object(6, "", 250, 400) + Object(7, "", 650, 400));
        return WritePuzzle(scene, R"( NoScale="true")", {}, "2.2.xml");
    }
    Puzzle2tScreen& Slots() { return *static_cast<Puzzle2tScreen*>(game); }
    // Takes the item lying at (x, y) beside its transparent middle and lets it go where its position is (tx, ty).
    void Move(float x, float y, float tx, float ty) { Drag(x + 6, y + 6, tx + 6, ty + 6); }
    std::vector<std::string> Scores() const {
        std::vector<std::string> scores;
        for (const auto& [name, text] : listener.answers) {
            if (name == "AddItemScore") {
                scores.push_back(text);
            }
        }
        return scores;
    }
    void UntilAnswered() {
        for (int i = 0; i < 256 && listener.Count("MiniGameFinished") + listener.Count("MiniGameSkip") == 0; ++i) {
            Frame();
        }
    }
};

TEST_F(Puzzle2tScreenTest, SceneryStaysAndOnlyTheItemsAreLoose) {
    Puzzle2tScreen& slots = OpenSlots(Uniforms());
    EXPECT_EQ(slots.GetLoosePieces().size(), 3u);
    EXPECT_EQ(slots.GetFreeSlots(false).size(), 2u);
    EXPECT_EQ(slots.GetFreeSlots(true).size(), 1u);
    ASSERT_NE(slots.GetCleaner(), nullptr);
    EXPECT_FLOAT_EQ(slots.GetCleaner()->GetDepth(), -10);
    Move(400, 450, 200, 200);  // the cleaner cannot be picked
    EXPECT_FLOAT_EQ(slots.GetCleaner()->GetX(), 400);
    EXPECT_TRUE(Scores().empty());  // the frame dropped at the start scored nothing
}

TEST_F(Puzzle2tScreenTest, AFirstTryEarnsAThousandAndAnItemMissedOnceFiveHundred) {
    Puzzle2tScreen& slots = OpenSlots(Uniforms());
    PuzzlePiece* cap = slots.FindPiece("furazhko_t");
    Move(150, 400, 205, 203);
    EXPECT_FLOAT_EQ(cap->GetX(), 200);  // on the slot
    EXPECT_EQ(slots.GetFreeSlots(false).size(), 1u);
    PuzzlePiece* baton = slots.FindPiece("dubinko_t");
    Move(250, 400, 450, 330);  // beside every slot: back home
    EXPECT_TRUE(slots.HasMissed(baton));
    Frames(16);
    EXPECT_FLOAT_EQ(baton->GetX(), 250);
    EXPECT_FLOAT_EQ(baton->GetY(), 400);
    // A left item is not placed on a right slot, however near.
    Move(250, 400, 600, 200);
    Frames(16);
    EXPECT_FLOAT_EQ(baton->GetX(), 250);
    Move(250, 400, 300, 200);
    EXPECT_FLOAT_EQ(baton->GetX(), 300);
    EXPECT_EQ(Scores(), (std::vector<std::string>{"1000", "500"}));
    EXPECT_EQ(engine->sounds.back(), "OnPieceDocked");
}

TEST_F(Puzzle2tScreenTest, TheLastItemWinsAndTheCleanerComesForward) {
    const std::string path = Uniforms();
    Puzzle2tScreen& slots = OpenSlots(path);
    Move(150, 400, 200, 200);
    Move(250, 400, 300, 200);
    EXPECT_EQ(slots.GetState(), ScreenMinigame::kPlaying);
    Move(650, 400, 600, 200);
    EXPECT_EQ(slots.GetState(), ScreenMinigame::kWon);
    EXPECT_EQ(engine->sounds.back(), "OnWinMiniGame");
    EXPECT_FALSE(slots.GetFinishButton()->IsHidden());
    PuzzlePiece* cleaner = slots.GetCleaner();
    EXPECT_FLOAT_EQ(cleaner->GetDepth(), 990);
    Frames(64);
    EXPECT_FLOAT_EQ(cleaner->GetX(), 450);
    EXPECT_FLOAT_EQ(cleaner->GetY(), 280);
    EXPECT_FLOAT_EQ(cleaner->GetScaleX(), 1.5f);
    // Skip after the win pulses the button again and changes nothing else.
    slots.OnButtonPressed("Skip");
    Frames(38);
    EXPECT_GT(slots.GetFinishButton()->GetScaleX(), 1.2f);
    EXPECT_EQ(slots.GetState(), ScreenMinigame::kWon);
    slots.OnButtonPressed("Ok");
    UntilAnswered();
    EXPECT_TRUE(listener.Has("MiniGameFinished", path));
}

TEST_F(Puzzle2tScreenTest, SkipEndsTheGameAfterATenthOfASecondAndAnswersSkipped) {
    const std::string path = Uniforms();
    Puzzle2tScreen& slots = OpenSlots(path);
    slots.OnButtonPressed("Skip");
    EXPECT_EQ(slots.GetState(), ScreenMinigame::kSkipping);
    EXPECT_FALSE(slots.GetFinishButton()->IsHidden());  // shown at once
    Frames(8);
    EXPECT_EQ(slots.GetState(), ScreenMinigame::kSkipped);
    EXPECT_TRUE(slots.GetLoosePieces().empty());
    slots.OnButtonPressed("Ok");
    UntilAnswered();
    EXPECT_TRUE(listener.Has("MiniGameSkip", path));
    EXPECT_EQ(listener.Count("MiniGameFinished"), 0);
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
}

}  // namespace
