// The element minigames' base on a small game of its own: the scene file's pieces, background, finished
// picture and visuals; the end presentation; "Ok", "Skip" and "SolveLater" and their answers; and a piece's
// turns and looks.
#include "game/minigames/ACMinigame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MinigameFixture.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/ACMinigameElement.h"

using namespace KorbitFramework;

namespace {

// Pieces are sprites of their own; the game is ready to end as soon as it is finished; solving removes
// every piece.
class TestGame : public ACMinigame {
public:
    using ACMinigame::ACMinigame;
    // Each piece gets its own `SpriteExEntity`, a child of the game and registered with the
    // manager, before being wrapped in an element. The scene's coordinates go to `AddElement`.
    void CreateElement(const std::string& name, const std::string& sprite, float x, float y, float z) override {
        auto* picture = new SpriteExEntity;
        picture->CopySprite(LookupSprite(engine_, sprite));
        picture->SetParent(this);
        Manager()->Add(picture);
        auto* element = new ACMinigameElement(picture);
        element->name = name;
        AddElement(element, x, y, z);
    }
    // Ready at once, so the end presentation appears on the frame after the last piece is removed.
    bool IsFinishReady() override { return true; }
    // Counts its calls and marks the game skipped before removing the scene's two pieces.
    void AutoSolve() override {
        ++solved;
        skipped_ = true;
        // Both pointers are copied out before any removal, because `RemovePiece` changes
        // `elements_`; the second test below sees its size drop.
        for (const auto& element : std::vector<ACMinigameElement*>{elements_[0].get(), elements_[1].get()}) {
            RemovePiece(element, false);
        }
    }
    int solved = 0;
};

class ACMinigameTest : public MinigameFixture {
protected:
    // The scene is loaded before the game joins the manager. One frame and `FadeIn` then bring it
    // on screen. `game` keeps it for the fixture's `Close`.
    TestGame& Open(const std::string& scene) {
        auto* test = new TestGame("data/MiniGames/Test.xml", &listener);
        test->LoadScene(scene);
        game = test;
        Manager().Add(test);
        Frame();
        FadeIn();
        return *test;
    }
    std::string Scene() {
        // Two pieces and three visuals, so the third visual has no piece to attach to.
        WriteFile("data/scenes/minigame/Elements.xml",
                  R"(<Scene><BackGround name="bg" sprite="Board" x="400" y="300" z="-5"/><BackEnd sprite="CardA"/>
                  <SceneObject name="p1" sprite="Piece" x="100" y="100" z="7"/>
                  <SceneObject name="p2" sprite="Piece2" x="200" y="100" z="7"/>
                  <Visual sprite="Mark" x="100" y="150" z="3"/><Visual sprite="Mark" x="200" y="150" z="3"/>
                  <Visual sprite="Mark" x="300" y="150" z="3"/></Scene>)");
        return "data/scenes/minigame/Elements.xml";
    }
};

TEST_F(ACMinigameTest, TheSceneFileGivesPiecesABackgroundAndVisualsMatchedByOrder) {
    TestGame& test = Open(Scene());
    ASSERT_EQ(test.GetElements().size(), 2u);
    // "p2" is the second `SceneObject` and so takes the second visual, the one at (200, 150).
    ACMinigameElement* p2 = test.FindElement("p2");
    ASSERT_NE(p2, nullptr);
    EXPECT_FLOAT_EQ(p2->sprite->GetX(), 200);
    EXPECT_FLOAT_EQ(p2->GetDepth(), 2);  // z is not used
    ASSERT_NE(test.GetBackground(), nullptr);
    EXPECT_FLOAT_EQ(test.GetBackground()->GetDepth(), -5);
    EXPECT_EQ(test.GetBackEnd(), "CardA");
    ASSERT_NE(p2->visual, nullptr);
    EXPECT_FLOAT_EQ(p2->visual->GetY(), 150);
    EXPECT_TRUE(p2->visual->IsHidden());
    EXPECT_TRUE(listener.Has("ShowHelp", ""));
    // "Ok" before the end presentation does nothing.
    test.OnButtonPressed("Ok");
    EXPECT_FALSE(test.IsClosing());
}

TEST_F(ACMinigameTest, WhenThePiecesAreGoneTheFinishedPictureAndOkAnswerFinished) {
    TestGame& test = Open(Scene());
    ACMinigameElement* p1 = test.FindElement("p1");
    ACMinigameElement* p2 = test.FindElement("p2");
    // Making p1 p2's prerequisite checks that removing p1 also clears the link.
    p2->prerequisite = p1;
    SpriteExEntity* first = p1->sprite;
    test.RemovePiece(p1, false);
    EXPECT_EQ(p2->prerequisite, nullptr);
    EXPECT_TRUE(test.WasPlaced());
    EXPECT_EQ(first->GetColour(), 0xFFFFFFFFu);  // the placed look stays on its sprite
    test.RemovePiece(p2, true);
    EXPECT_EQ(test.GetElements().size(), 1u);  // one erased at once, one emptied entry
    Frame();
    EXPECT_TRUE(test.IsFinished());
    EXPECT_TRUE(test.IsFinishShown());
    EXPECT_FALSE(test.GetFinishButton()->IsHidden());
    EXPECT_FLOAT_EQ(test.GetBackground()->GetDepth(), -4.99f);  // the finished picture over the background
    test.OnButtonPressed("Ok");
    EXPECT_TRUE(listener.Has("MiniGameFinished", "data/MiniGames/Test.xml"));
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
    // Forty frames of 1/64 s make 0.625 s, enough for the fade-out to finish and pause the game.
    Frames(40);
    EXPECT_TRUE(test.IsPaused());  // faded out
}

TEST_F(ACMinigameTest, SkipShowsTheSolutionOnceAndOkAnswersSkipped) {
    TestGame& test = Open(Scene());
    test.OnButtonPressed("Skip");
    // The second press is ignored, so `AutoSolve` runs only once.
    test.OnButtonPressed("Skip");
    EXPECT_EQ(test.solved, 1);
    EXPECT_EQ(engine->sounds.back(), "OnButtonPress");
    Frame();
    test.OnButtonPressed("Ok");
    EXPECT_TRUE(listener.Has("MiniGameSkip", "data/MiniGames/Test.xml"));
}

TEST_F(ACMinigameTest, SolveLaterAnswersAtOnceAndAnUnreadableSceneAnswersSkipped) {
    TestGame& test = Open(Scene());
    test.OnButtonPressed("SolveLater");
    EXPECT_TRUE(listener.Has("MiniGameSolveLater", "data/MiniGames/Test.xml"));
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
    EXPECT_TRUE(test.IsFinishShown());  // no end presentation follows
    // The first game is closed before the second opens, since the fixture's `game` is overwritten
    // by `Open`.
    Close();

    // Cleared so that the count below sees only the broken scene's answer.
    listener.answers.clear();
    TestGame& broken = Open("data/scenes/minigame/Missing.xml");
    EXPECT_TRUE(listener.Has("MiniGameSkip", "data/MiniGames/Test.xml"));
    EXPECT_EQ(listener.answers.size(), 1u);
    EXPECT_TRUE(broken.IsClosing());
    EXPECT_TRUE(Logged("data/scenes/minigame/Missing.xml"));
}

TEST_F(ACMinigameTest, APieceTurnsByStepsCountsAFullTurnAsNoneAndIsPickedOnItsOpaqueTexels) {
    TestGame& test = Open(Scene());
    ACMinigameElement* p1 = test.FindElement("p1");
    // Three steps give 1.5π, so each step is a quarter turn; the fourth wraps `angle` back to 0.
    for (int i = 0; i < 3; ++i) {
        p1->RotateStep();
    }
    EXPECT_FLOAT_EQ(p1->angle, 1.5f * ACMinigameElement::kPi);
    p1->RotateStep();
    EXPECT_FLOAT_EQ(p1->angle, 0);  // a full turn
    // After 30 frames (about 0.47 s) the sprite has turned on to 2π rather than back to 0, while
    // `angle` already reads 0.
    Frames(30);
    EXPECT_NEAR(p1->sprite->GetAngle(), 2 * ACMinigameElement::kPi, 1e-5);
    // Reset before picking, so the hit tests below run on the unturned sprite.
    p1->ResetRotation();
    EXPECT_EQ(test.PieceAt(104, 104), p1);
    EXPECT_EQ(test.PieceAt(100, 100), nullptr);  // the transparent middle
    // Region: placed correctly when unturned and inside its home polygon.
    p1->AddRegionPoint(90, 90);
    p1->AddRegionPoint(110, 90);
    p1->AddRegionPoint(110, 110);
    p1->AddRegionPoint(90, 110);
    EXPECT_TRUE(p1->IsPlacedCorrectly());
    // At x 130 the piece lies outside the square's 90..110, so it is no longer placed correctly.
    p1->sprite->SetPosition(130, 100);
    EXPECT_FALSE(p1->IsPlacedCorrectly());
    ACMinigameElement* p2 = test.FindElement("p2");
    // After the move, p1 at (130, 100) and p2 at (200, 100) are 70 apart in x. A tolerance of 60
    // counts as overlapping, and 40 does not.
    EXPECT_TRUE(p1->IsAligned(*p2, 0.5f));  // same y
    EXPECT_TRUE(p1->Overlaps(*p2, 60));
    EXPECT_FALSE(p1->Overlaps(*p2, 40));
}

}  // namespace
