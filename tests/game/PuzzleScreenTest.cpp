// The puzzle screen on small files: docking by distance and angle, start angles, turns, picking on opaque
// pixels, the variants (pairs, find-it, differences, dials), the start, skipping, putting off, the answers,
// and the files that cannot be played.
#include "game/minigames/PuzzleScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "MinigameFixture.h"
#include "engine/helpers/ResDesc.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/PuzzlePiece.h"

using namespace KorbitFramework;

namespace {

constexpr float kPi = 3.1415927f;

class PuzzleScreenTest : public MinigameFixture {
protected:
    // The board (widest, placed at the start) at (400, 300) and two pieces at home at (200, 200), (300, 200).
    std::string Jigsaw(const std::string& extra = " NoScale=\"true\"", const std::string& children = {}) {
        const std::string scene =
            WriteScene(Unit(1, "Board") + Unit(2, "Piece") + Unit(3, "Piece2") + Object(1, "board", 400, 300, 0) +
                       Object(2, "a", 200, 200, 1) + Object(3, "b", 300, 200, 2));
        return WritePuzzle(scene, extra, children);
    }
    PuzzleScreen& Puzzle() { return *static_cast<PuzzleScreen*>(game); }
    // Grabs a piece lying at (x, y) beside its transparent middle and lets it go where its position is (tx, ty).
    void Move(float x, float y, float tx, float ty) { Drag(x + 6, y + 6, tx + 6, ty + 6); }
    void Press(const std::string& command) { Puzzle().OnButtonPressed(command); }
    // Frames until the minigame answers something other than help (at most four seconds).
    void UntilAnswered() {
        for (int i = 0; i < 256 && listener.answers.size() < 2; ++i) {
            Frame();
        }
    }
};

TEST_F(PuzzleScreenTest, APieceDocksWithinTheDistanceAndStaysLooseOnePixelBeyond) {
    PuzzleScreen& puzzle = OpenPuzzle(Jigsaw());
    PuzzlePiece* a = puzzle.FindPiece("Piece");
    ASSERT_NE(a, nullptr);
    puzzle.FindPiece("Piece2")->SetPosition(600, 450);
    ASSERT_EQ(puzzle.GetLoosePieces().size(), 2u);  // the board went to its place at the start
    EXPECT_EQ(puzzle.GetPlacedPieces().front(), puzzle.GetBiggest());

    a->SetPosition(400, 420);
    Move(400, 420, 211, 200);  // 11 pixels off
    EXPECT_EQ(puzzle.GetLoosePieces().size(), 2u);
    EXPECT_FLOAT_EQ(a->GetX(), 211);
    Move(211, 200, 210, 200);  // exactly 10
    EXPECT_EQ(puzzle.GetLoosePieces().size(), 1u);
    EXPECT_FLOAT_EQ(a->GetX(), 200);
    EXPECT_FLOAT_EQ(a->GetY(), 200);
    EXPECT_EQ(a->GetColour(), 0xFFFFFFFFu);  // the placed look, no longer brightened
    EXPECT_EQ(engine->sounds.back(), "OnPieceDocked");
    // Placed pieces cannot be picked again.
    Move(200, 200, 500, 450);
    EXPECT_FLOAT_EQ(a->GetX(), 200);
}

// A dropped piece is kept inside the rectangle; a piece dropped far outside lands on its edge.
TEST_F(PuzzleScreenTest, ADropOutsideTheRectangleIsClampedToItsEdge) {
    PuzzleScreen& puzzle = OpenPuzzle(Jigsaw());
    PuzzlePiece* a = puzzle.FindPiece("Piece");
    puzzle.FindPiece("Piece2")->SetPosition(650, 470);  // out of the way
    a->SetPosition(400, 420);
    Move(400, 420, 760, 40);
    EXPECT_FLOAT_EQ(a->GetX(), 700);
    EXPECT_FLOAT_EQ(a->GetY(), 100);
}

TEST_F(PuzzleScreenTest, TheAngleTestPassesWithinTheToleranceOnEitherSideOfAFullTurn) {
    const std::string path = Jigsaw(R"( NoScale="true" IsRotatable="true")");
    const std::pair<float, bool> kCases[] = {{0.0f, true},  {0.1f, true},  {0.2f, false},
                                             {6.20f, true}, {6.1f, false}, {kPi / 2, false}};
    for (const auto& [angle, docks] : kCases) {
        PuzzleScreen& puzzle = OpenPuzzle(path, false);
        PuzzlePiece* a = puzzle.FindPiece("Piece");
        a->SetPosition(200, 200);
        a->SetAngle(angle);
        puzzle.DropPiece(a);
        EXPECT_EQ(puzzle.GetLoosePieces().size(), docks ? 1u : 2u) << angle;
        EXPECT_FLOAT_EQ(a->GetAngle(), docks ? 0.0f : angle) << angle;  // lies straight once placed
        Close();
    }
}

TEST_F(PuzzleScreenTest, StartAnglesAreStepsOfTheFileWithoutTheIgnoredOnes) {
    std::string body = Unit(1, "Board") + Object(1, "board", 400, 300, 0) + Unit(2, "Piece");
    for (int i = 0; i < 40; ++i) {
        body += Object(2, "p" + std::to_string(i), 200, 200, 1);
    }
    const std::string scene = WriteScene(body);
    for (const char* step : {"", R"( RandomAngleStep="90")"}) {
        const std::string path = WritePuzzle(scene, std::string(R"( NoScale="true" IsRotatable="true")") + step,
                                             "<IgnoreRandomAngle>180</IgnoreRandomAngle>");
        PuzzleScreen& puzzle = OpenPuzzle(path, false);
        std::set<int> quarters;
        for (const PuzzlePiece* piece : puzzle.GetLoosePieces()) {
            const float q = piece->GetAngle() / (kPi / 2);
            EXPECT_NEAR(q, std::round(q), 1e-4) << piece->GetAngle();
            quarters.insert(static_cast<int>(std::lround(q)) % 4);
        }
        EXPECT_EQ(quarters.count(2), 0u) << step;  // 180 degrees is ignored
        EXPECT_GE(quarters.size(), 2u) << step;
        EXPECT_FLOAT_EQ(puzzle.GetRotateStep(), kPi / 2);
        // The board went to its place unturned.
        EXPECT_FLOAT_EQ(puzzle.GetBiggest()->GetAngle(), 0);
        Close();
    }
}

// Three quarter turns computed in floats lie a hair below 270 degrees; the next turn still goes on to 360.
TEST_F(PuzzleScreenTest, ARightClickTurnsOneStepAndPlacesThePieceWhenItNowFits) {
    PuzzleScreen& puzzle = OpenPuzzle(Jigsaw(R"( NoScale="true" IsRotatable="true")"));
    PuzzlePiece* a = puzzle.FindPiece("Piece");
    PuzzlePiece* b = puzzle.FindPiece("Piece2");
    b->SetPosition(500, 400);
    a->SetPosition(200, 200);
    a->SetAngle(3 * 1.5707964f);
    RightClick(206, 206);
    EXPECT_TRUE(puzzle.IsRotating(a));
    RightClick(206, 206);  // still turning: ignored
    Frames(24);
    EXPECT_FALSE(puzzle.IsRotating(a));
    EXPECT_FLOAT_EQ(a->GetAngle(), 0);
    EXPECT_EQ(puzzle.GetLoosePieces().size(), 1u);  // placed after the turn
    // A piece off its place just turns.
    b->SetAngle(0);
    RightClick(506, 406);
    Frames(24);
    EXPECT_NEAR(b->GetAngle(), kPi / 2, 1e-5);
    EXPECT_EQ(puzzle.GetLoosePieces().size(), 1u);
}

TEST_F(PuzzleScreenTest, OnlyOpaquePixelsOfThePictureAsDrawnPickItAndTheFrontOneWins) {
    PuzzleScreen& puzzle = OpenPuzzle(Jigsaw(R"( Scale="0.5")"));
    PuzzlePiece* a = puzzle.FindPiece("Piece");
    PuzzlePiece* b = puzzle.FindPiece("Piece2");
    a->SetPosition(400, 420);
    b->SetPosition(404, 420);  // overlapping, drawn in front (greater depth)
    EXPECT_EQ(puzzle.PieceAt(401, 424), b);
    EXPECT_EQ(puzzle.PieceAt(397, 424), a);
    // Drawn at half size: its transparent middle, 4 pixels off the middle on the picture, 7 beside it.
    b->SetPosition(600, 420);
    EXPECT_EQ(puzzle.PieceAt(600, 420), nullptr);
    EXPECT_EQ(puzzle.PieceAt(604, 424), b);
    EXPECT_EQ(puzzle.PieceAt(607, 427), nullptr);
}

TEST_F(PuzzleScreenTest, APieceLiftedByTheMouseFollowsItAtOnceAboveTheOthers) {
    PuzzleScreen& puzzle = OpenPuzzle(Jigsaw());
    PuzzlePiece* a = puzzle.FindPiece("Piece");
    PuzzlePiece* b = puzzle.FindPiece("Piece2");
    b->SetPosition(650, 470);
    a->SetPosition(400, 420);
    MoveMouse(406, 426);
    Frame();
    MouseDown();
    Frame();
    EXPECT_EQ(puzzle.GetDragged(), a);
    EXPECT_GT(a->GetDepth(), b->GetDepth());
    EXPECT_GT(a->GetShadow(), PuzzleScreen::kRestingShadow);
    MoveMouse(456, 376);
    Frame();
    EXPECT_FLOAT_EQ(a->GetX(), 450);  // in the same frame as the mouse
    EXPECT_FLOAT_EQ(a->GetY(), 370);
    MouseUp();
    Frame();
    EXPECT_EQ(puzzle.GetDragged(), nullptr);
    EXPECT_FLOAT_EQ(a->GetShadow(), PuzzleScreen::kRestingShadow);
}

// A help page on top takes the focus: the pieces stay where they are until it goes.
TEST_F(PuzzleScreenTest, WithoutTheFocusThePiecesDoNotMove) {
    PuzzleScreen& puzzle = OpenPuzzle(Jigsaw());
    PuzzlePiece* a = puzzle.FindPiece("Piece");
    puzzle.FindPiece("Piece2")->SetPosition(650, 470);
    a->SetPosition(400, 420);
    auto* help = new CScreenEntity("Help");
    Manager().Add(help);
    Manager().PushScreen(help);
    Move(400, 420, 210, 200);
    EXPECT_FLOAT_EQ(a->GetX(), 400);
    Manager().RemoveScreen(help);
    Move(400, 420, 210, 200);
    EXPECT_FLOAT_EQ(a->GetX(), 200);
}

TEST_F(PuzzleScreenTest, WinningShowsTheFinishButtonAndOkAnswersFinishedOnceFadedOut) {
    const std::string path = Jigsaw();
    PuzzleScreen& puzzle = OpenPuzzle(path);
    ASSERT_EQ(listener.answers.size(), 1u);
    EXPECT_TRUE(listener.Has("ShowHelp", ""));
    for (const char* name : {"Piece", "Piece2"}) {
        PuzzlePiece* p = puzzle.FindPiece(name);
        p->SetPosition(p->GetTargetX() + 3, p->GetTargetY());
        puzzle.DropPiece(p);
    }
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kWon);
    EXPECT_EQ(engine->sounds.back(), "OnWinMiniGame");
    EXPECT_FALSE(puzzle.GetFinishButton()->IsHidden());
    Press("Skip");  // after the win: nothing changes
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kWon);
    Frames(40);
    Press("Ok");
    UntilAnswered();
    EXPECT_TRUE(listener.Has("MiniGameFinished", path));
    EXPECT_TRUE(puzzle.IsPaused());
    EXPECT_FLOAT_EQ(puzzle.GetX(), 5000);
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
}

TEST_F(PuzzleScreenTest, SkipGlidesThePiecesHomeAndAnswersSkippedAfterOk) {
    const std::string path = Jigsaw(R"( NoScale="true" IsRotatable="true")");
    PuzzleScreen& puzzle = OpenPuzzle(path);
    PuzzlePiece* a = puzzle.FindPiece("Piece");
    a->SetPosition(600, 450);
    a->SetAngle(kPi / 2);
    Press("Skip");
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kSkipping);
    EXPECT_EQ(engine->sounds.back(), "OnMiniGameSkip");
    Frames(66);  // 1 s: home, still loose
    EXPECT_FLOAT_EQ(a->GetX(), 200);
    EXPECT_FLOAT_EQ(a->GetAngle(), 0);
    EXPECT_EQ(puzzle.GetLoosePieces().size(), 2u);
    EXPECT_TRUE(puzzle.GetFinishButton()->IsHidden());
    Frames(33);  // 1.5 s
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kSkipped);
    EXPECT_TRUE(puzzle.GetLoosePieces().empty());
    EXPECT_FALSE(puzzle.GetFinishButton()->IsHidden());
    Press("Skip");
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kSkipped);
    Press("Ok");
    UntilAnswered();
    EXPECT_TRUE(listener.Has("MiniGameSkip", path));
    EXPECT_EQ(listener.Count("MiniGameFinished"), 0);
}

// A skip arriving while the game fades out to be put off would leave it without an answer.
TEST_F(PuzzleScreenTest, TheFileButtonPutsTheGameOffAndASkipMeanwhileIsIgnored) {
    const std::string path = Jigsaw(
        R"( NoScale="true" Background="Board")",
        R"(<button sprite_up="SmallButtonUp" sprite_over="SmallButtonOver" message="SolveLater" x="0" y="200"/>)");
    PuzzleScreen& puzzle = OpenPuzzle(path, false);
    ASSERT_EQ(puzzle.GetFileButtons().size(), 1u);
    ButtonExEntity* later = puzzle.GetFileButtons()[0];
    EXPECT_TRUE(later->IsPaused());  // until the game is shown
    FadeIn();
    EXPECT_FALSE(later->IsPaused());
    EXPECT_FLOAT_EQ(later->GetAbsX(), 449);  // placed on the background
    Click(460, 510);
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kSolveLater);
    EXPECT_EQ(engine->sounds.back(), "OnMiniGameSolveLater");
    EXPECT_TRUE(later->IsPaused());
    EXPECT_TRUE(later->IsHidden());
    Press("Skip");
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kSolveLater);
    UntilAnswered();
    EXPECT_TRUE(listener.Has("MiniGameSolveLater", path));
    EXPECT_EQ(listener.answers.size(), 2u);
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
}

TEST_F(PuzzleScreenTest, PairsMatchByPictureAndTheLastOneLeftIsFound) {
    const std::string scene =
        WriteScene(Unit(1, "Board") + Unit(2, "CardA") + Unit(3, "CardB") + Unit(4, "Piece") +
                   Object(1, "table", 400, 420, 0) + Object(2, "a1", 150, 150) + Object(2, "a2", 250, 150) +
                   Object(3, "b1", 350, 150) + Object(3, "b2", 450, 150) + Object(4, "key", 550, 150));
    const std::string path = WritePuzzle(
        scene, R"( NoScale="true" MatchPairs="true" DisableMoving="true" FinishPosAsStartPos="true" ObjToFind="key"
                  OnMatchMark="Mark")");
    PuzzleScreen& puzzle = OpenPuzzle(path);
    PuzzlePiece* a1 = puzzle.FindLabel("a1");
    EXPECT_EQ(a1->GetColour(), 0xFFFFFFFFu);  // pairs keep their own look
    Click(150, 150);
    EXPECT_EQ(puzzle.GetSelected(), a1);
    EXPECT_EQ(a1->GetColour(), 0xFF333333u);
    Click(150, 150);  // the same card again: deselected
    EXPECT_EQ(puzzle.GetSelected(), nullptr);
    EXPECT_EQ(a1->GetColour(), 0xFF000000u);
    Click(150, 150);
    Click(350, 150);  // another picture: deselects, selects nothing
    EXPECT_EQ(puzzle.GetSelected(), nullptr);
    EXPECT_FLOAT_EQ(a1->GetX(), 150);  // cards do not move
    Click(150, 150);
    Click(250, 150);
    EXPECT_EQ(puzzle.GetLoosePieces().size(), 3u);
    Frames(40);
    EXPECT_FLOAT_EQ(a1->GetAlpha(), 0);
    Click(450, 150);
    Click(350, 150);
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kWon);
    PuzzlePiece* key = puzzle.FindLabel("key");
    EXPECT_EQ(puzzle.GetPlacedPieces().back(), key);
    int marks = 0;  // the match mark over it
    for (CEntity* child : key->GetChildren()) {
        marks += dynamic_cast<SpriteExEntity*>(child) ? 1 : 0;
    }
    EXPECT_EQ(marks, 1);
    Frames(20);
    EXPECT_GT(key->GetScaleX(), 1.4f);  // pulsing larger
}

TEST_F(PuzzleScreenTest, AFindItClickPlacesThePictureUnderIt) {
    const std::string scene =
        WriteScene(Unit(1, "Board") + Unit(2, "Piece") + Object(1, "table", 400, 300, 0) + Object(2, "coin", 200, 200));
    PuzzleScreen& puzzle =
        OpenPuzzle(WritePuzzle(scene, R"( NoScale="true" DropOnClick="true" FinishPosAsStartPos="true")"));
    PuzzlePiece* coin = puzzle.FindLabel("coin");
    EXPECT_EQ(coin->GetColour(), 0xFFFFFFFFu);  // neither brightened nor shadowed: it must be found
    EXPECT_FLOAT_EQ(coin->GetShadow(), 0);
    Click(200, 200);  // its transparent middle
    EXPECT_EQ(puzzle.GetLoosePieces().size(), 1u);
    Click(195, 195);
    EXPECT_TRUE(puzzle.GetLoosePieces().empty());
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kWon);
}

TEST_F(PuzzleScreenTest, TheDifferencesPanelMirrorsTheCursorAndAFoundPairLeavesAMark) {
    const std::string scene = WriteScene(Unit(1, "Board") + Unit(2, "Piece") + Unit(3, "Piece2") +
                                         Object(1, "panel", 400, 300, 0) + Object(2, "left", 370, 300, 5) +
                                         Object(3, "right", 420, 300, 5) + "<pair name1=\"left\" name2=\"right\"/>");
    PuzzleScreen& puzzle = OpenPuzzle(
        WritePuzzle(scene, R"( NoScale="true" DropOnClick="true" FinishPosAsStartPos="true" DifferenceType="Horizontal"
                  DifferencePanel="Board" KeepToolVisible="true" OnMatchMark="Mark")"));
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    puzzle.GetPanel(x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x1, 350);
    EXPECT_FLOAT_EQ(y1, 270);
    EXPECT_FLOAT_EQ(x2, 450);
    EXPECT_FLOAT_EQ(y2, 330);
    ASSERT_NE(puzzle.GetCursor(), nullptr);
    MoveMouse(376, 306);  // on the left difference: the mirrored cursor on the right one
    Frame();
    EXPECT_FLOAT_EQ(puzzle.GetCursor()->GetX(), 426);
    EXPECT_FALSE(puzzle.GetCursor()->IsHidden());
    EXPECT_EQ(puzzle.GetHovered(), puzzle.FindLabel("right"));
    MoveMouse(600, 300);
    Frame();
    EXPECT_TRUE(puzzle.GetCursor()->IsHidden());  // mirrored outside the panel

    PuzzlePiece* right = puzzle.FindLabel("right");
    PuzzlePiece* left = puzzle.FindLabel("left");
    const float depth = right->GetDepth();
    Click(426, 306);
    EXPECT_TRUE(puzzle.GetLoosePieces().empty());  // the partner went with it
    EXPECT_LT(right->GetDepth(), depth - 2.5f);    // the found one stays, sunk under the panel's front
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kWon);
    Frames(40);
    EXPECT_FLOAT_EQ(left->GetAlpha(), 0);  // faded out, and not brought back
    EXPECT_FLOAT_EQ(right->GetAlpha(), 1);
}

TEST_F(PuzzleScreenTest, ADialTurnsWithTheMouseAboutItsPlaceAndDocksAtItsAngle) {
    const std::string scene = WriteScene(Unit(1, "Board") + Object(1, "dial", 400, 300, 0));
    PuzzleScreen& puzzle = OpenPuzzle(WritePuzzle(
        scene,
        R"( NoScale="true" IsRotatable="true" RotateOnDrag="true" IgnoreBiggestPiece="0" FinishPosAsStartPos="true")"));
    ASSERT_EQ(puzzle.GetLoosePieces().size(), 1u);  // the biggest piece stays loose
    PuzzlePiece* dial = puzzle.GetLoosePieces()[0];
    dial->SetAngle(kPi / 2);
    MoveMouse(400, 340);
    Frame();
    MouseDown();
    Frame();
    MoveMouse(372, 328);
    Frame();
    EXPECT_NEAR(dial->GetAngle(), kPi / 2 + std::atan2(28.0f, -28.0f) - kPi / 2, 1e-4);
    EXPECT_FLOAT_EQ(dial->GetX(), 400);  // turned, not moved
    MoveMouse(440, 301);
    Frame();
    MouseUp();
    Frame();
    EXPECT_TRUE(puzzle.GetLoosePieces().empty());
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kWon);
}

TEST_F(PuzzleScreenTest, StartPositionsPlaceWhatLandsHomeAndTheShowOnWinPictureFadesInAfterTheWin) {
    const std::string scene = WriteScene(Unit(1, "Board") + Unit(2, "Piece") + Unit(3, "Piece2") + Unit(4, "CardA") +
                                         Object(1, "board", 400, 300, 0) + Object(2, "a", 200, 200, 1) +
                                         Object(3, "b", 300, 200, 2) + Object(4, "photo", 400, 300, 3));
    WriteFile("data/scenes/minigame/Start.xml",
              "<S><object><id>2</id><x>204</x><y>200</y></object><object><id>3</id><x>600</x><y>450</y></object></S>");
    PuzzleScreen& puzzle = OpenPuzzle(
        WritePuzzle(scene, R"( NoScale="true" StartPosScene="data/scenes/minigame/Start.xml" ShowOnWin="CardA")"));
    PuzzlePiece* b = puzzle.FindPiece("Piece2");
    PuzzlePiece* photo = puzzle.GetShowOnWin();
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->IsHidden());
    ASSERT_EQ(puzzle.GetLoosePieces().size(), 1u);  // "a" landed within reach
    EXPECT_FLOAT_EQ(b->GetX(), 600);
    EXPECT_FLOAT_EQ(b->GetY(), 450);
    Move(600, 450, 300, 200);
    EXPECT_EQ(puzzle.GetState(), ScreenMinigame::kWon);
    EXPECT_FALSE(photo->IsHidden());
    Frames(64);
    EXPECT_FLOAT_EQ(photo->GetAlpha(), 0);
    Frames(100);
    EXPECT_FLOAT_EQ(photo->GetAlpha(), 1);
    EXPECT_GT(photo->GetDepth(), b->GetDepth());
}

TEST_F(PuzzleScreenTest, TheScenesGroupGoesWithTheScreen) {
    OpenPuzzle(Jigsaw());
    EXPECT_TRUE(Created(RES_SPRITE, "Piece"));
    EXPECT_EQ(Puzzle().GetResourceGroup(), kGroup);
    Close();
    EXPECT_FALSE(Created(RES_SPRITE, "Piece"));
    EXPECT_TRUE(Created(RES_SPRITE, "ButtonBack"));
}

// Nothing the player can do would finish a level whose minigame cannot be played: it answers as skipped.
TEST_F(PuzzleScreenTest, AGameThatCannotBePlayedLogsOneLineAndAnswersSkipped) {
    const std::string scene = WriteScene(Unit(1, "Piece") + Object(1, "a", 200, 200));
    const std::string kCases[] = {
        WriteGame("NoRect.xml",
                  R"( IsRotatable="0" MinDistToTargetToDock="1" MinDAngleToDock="1" Scene=")" + scene + "\""),
        WritePuzzle("data/scenes/minigame/Missing.xml", {}, {}, "NoScene.xml"),
        WritePuzzle(WriteScene(Unit(1, "Piece"), R"( res_group="0")"), {}, {}, "GroupZero.xml"),
        "data/MiniGames/NoSuchGame.xml",
    };
    for (const std::string& path : kCases) {
        listener.answers.clear();
        const std::size_t rows = logRows.size();
        PuzzleScreen& puzzle = OpenPuzzle(path, false);
        EXPECT_TRUE(puzzle.IsRefused()) << path;
        EXPECT_TRUE(listener.answers.empty()) << path;  // not before its first update, once the opener holds it
        Frame();
        ASSERT_EQ(listener.answers.size(), 1u) << path;
        EXPECT_TRUE(listener.Has("MiniGameSkip", path)) << path;
        EXPECT_EQ(logRows.size(), rows + 1) << path;
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr) << path;
        Frames(3);
        EXPECT_EQ(listener.answers.size(), 1u) << path;
        Close();
    }
    EXPECT_TRUE(Logged("res_group 0"));
    EXPECT_TRUE(Logged("data/MiniGames/NoRect.xml:1: root element <MiniGame> has no RectX1, RectY1, RectX2, RectY2"));
}

}  // namespace
