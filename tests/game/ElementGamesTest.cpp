// The four element minigames on the headless engine, with scene files of the test pictures at the games'
// fixed paths: the home areas and what they accept (unturned, after a full turn, not after a quarter turn),
// a wrong drop (back to the start in the shell game, left where it lies in the column), the mosaic's tile
// order and its swap rules, the win and the skip, and a scene file with fewer pieces than its game needs.
#include "game/minigames/ElementGames.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MinigameFixture.h"
#include "content/orbResourceManager.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/ACMinigameElement.h"
#include "game/minigames/ElementGameData.h"
#include "game/minigames/MinigameFactory.h"

using namespace KorbitFramework;
using ElementGames::GameData;

namespace {

// Where the test pieces start: a row along the bottom, clear of every home area.
constexpr float kRowY = 540;
float RowX(std::size_t i) {
    return 40 + 45 * static_cast<float>(i);
}

// The mean of a home area's points (inside each of the games' areas).
ElementGames::Point Middle(const ElementGames::PieceData& piece) {
    ElementGames::Point sum{0, 0};
    for (const auto& p : piece.area) {
        sum.x += p.x;
        sum.y += p.y;
    }
    const auto n = static_cast<float>(piece.area.size());
    return {sum.x / n, sum.y / n};
}

class ElementGamesTest : public MinigameFixture {
protected:
    // The game's scene file with `count` pieces of sprite "Piece" in the row, a background and a finished
    // picture.
    void WritePieces(const GameData& data, std::size_t count) {
        std::string body = R"(<BackGround name="bg" sprite="Board" x="449" y="300" z="-5"/><BackEnd sprite="CardA"/>)";
        for (std::size_t i = 0; i < count; ++i) {
            body += "<SceneObject name=\"p" + std::to_string(i) + "\" sprite=\"Piece\" x=\"" +
                    std::to_string(static_cast<int>(RowX(i))) + "\" y=\"" + std::to_string(static_cast<int>(kRowY)) +
                    "\" z=\"3\"/>\n";
        }
        WriteFile(std::string(data.sceneFile), "<Scene>" + body + "</Scene>");
    }
    // The mosaic's tiles, tile i in the middle of cell i.
    void WriteMosaic() {
        std::string body;
        for (std::size_t i = 0; i < ElementGames::kMask.pieces.size(); ++i) {
            const ElementGames::Point corner = ElementGames::kMask.pieces[i].area[0];
            body += "<SceneObject name=\"t" + std::to_string(i) + "\" sprite=\"Tile\" x=\"" +
                    std::to_string(static_cast<int>(corner.x + 54)) + "\" y=\"" +
                    std::to_string(static_cast<int>(corner.y + 54)) + "\" z=\"3\"/>\n";
        }
        WriteFile(std::string(ElementGames::kMask.sceneFile), "<Scene>" + body + "</Scene>");
    }
    ACMinigame& Open(const std::string& file) {
        auto* opened = dynamic_cast<ACMinigame*>(OpenMinigame("data/MiniGames/" + file, &listener).screen);
        EXPECT_NE(opened, nullptr) << file;
        game = opened;
        Manager().Add(opened);
        Frame();
        FadeIn();
        return *opened;
    }
    // Presses on an opaque texel of the piece (its middle is a hole), drags it to (x, y) and lets go.
    void DragPiece(const ACMinigameElement& piece, float x, float y) {
        Drag(piece.sprite->GetAbsX() - 6, piece.sprite->GetAbsY() - 6, x, y);
        Frames(30);  // every glide ends
    }
    void TurnPiece(const ACMinigameElement& piece) {
        RightClick(piece.sprite->GetAbsX() - 6, piece.sprite->GetAbsY() - 6);
        Frames(30);
    }
    void ClickTile(const ACMinigame& mosaic, std::size_t i) {
        const SpriteExEntity& tile = *mosaic.GetElements()[i]->sprite;
        Click(tile.GetAbsX(), tile.GetAbsY());
    }
};

TEST_F(ElementGamesTest, EachFileNameOpensItsGameWhichAnswersWithItsOwnFile) {
    struct Case {
        const char* file;
        const GameData* data;
    };
    for (const Case& c : {Case{"BabyBoom.xml", &ElementGames::kBabyBoom}, Case{"kolonna.xml", &ElementGames::kKolonna},
                          Case{"Shell.xml", &ElementGames::kShell}, Case{"mask.xml", &ElementGames::kMask}}) {
        SCOPED_TRACE(c.file);
        WritePieces(*c.data, c.data->pieces.size());
        ACMinigame& opened = Open(c.file);
        EXPECT_EQ(opened.GetName(), c.data->name);
        ASSERT_EQ(opened.GetElements().size(), c.data->pieces.size());
        const ACMinigameElement& last = *opened.GetElements().back();
        EXPECT_EQ(last.anchorX, c.data->pieces.back().anchor.x);
        EXPECT_EQ(last.anchorY, c.data->pieces.back().anchor.y);
        opened.OnButtonPressed("SolveLater");
        EXPECT_TRUE(listener.Has("MiniGameSolveLater", std::string(c.data->name)));
        Close();
    }
}

TEST_F(ElementGamesTest, EveryPieceIsAcceptedInsideItsOwnHomeAreaAndNowhereElse) {
    for (const GameData* data : {&ElementGames::kBabyBoom, &ElementGames::kKolonna, &ElementGames::kShell}) {
        SCOPED_TRACE(data->className);
        WritePieces(*data, data->pieces.size());
        ACMinigame& opened = Open(std::string(data->name.substr(data->name.rfind('/') + 1)));
        // Piece 0 dropped in piece 1's area stays in play.
        const ElementGames::Point elsewhere = Middle(data->pieces[1]);
        DragPiece(*opened.GetElements()[0], elsewhere.x, elsewhere.y);
        ASSERT_EQ(opened.GetElements().size(), data->pieces.size());
        EXPECT_FALSE(opened.WasPlaced());
        // Each piece in its own area is placed and leaves the list; the last one wins the game.
        for (std::size_t i = 0; i < data->pieces.size(); ++i) {
            const ElementGames::Point home = Middle(data->pieces[i]);
            ASSERT_TRUE(opened.FindElement("p" + std::to_string(i))->RegionContains(home.x, home.y));
            DragPiece(*opened.FindElement("p" + std::to_string(i)), home.x, home.y);
            EXPECT_EQ(opened.FindElement("p" + std::to_string(i)), nullptr) << "piece " << i;
        }
        Frame();
        EXPECT_TRUE(opened.IsFinishShown());
        opened.OnButtonPressed("Ok");
        EXPECT_TRUE(listener.Has("MiniGameFinished", std::string(data->name)));
        Close();
    }
}

TEST_F(ElementGamesTest, ALockPieceTurnedAQuarterIsRefusedAndAfterAFullTurnAccepted) {
    WritePieces(ElementGames::kBabyBoom, 10);
    ACMinigame& lock = Open("BabyBoom.xml");
    ACMinigameElement* piece = lock.FindElement("p3");
    const ElementGames::Point home = Middle(ElementGames::kBabyBoom.pieces[3]);
    TurnPiece(*piece);
    EXPECT_NEAR(piece->sprite->GetAngle(), M_PI / 2, 1e-3);
    DragPiece(*piece, home.x, home.y);
    ASSERT_EQ(lock.FindElement("p3"), piece);  // refused
    EXPECT_FALSE(piece->dragging);
    EXPECT_FLOAT_EQ(piece->GetDepth(), 2);  // lifted at depth 4, back at 2
    for (int turn = 0; turn < 3; ++turn) {
        TurnPiece(*piece);
    }
    EXPECT_LT(piece->angle, 0.01f);
    DragPiece(*piece, home.x, home.y);
    EXPECT_EQ(lock.FindElement("p3"), nullptr);
}

TEST_F(ElementGamesTest, AWrongDropGlidesBackInTheShellGameAndStaysInTheColumn) {
    struct Case {
        const char* file;
        const GameData* data;
        bool back;
    };
    for (const Case& c :
         {Case{"Shell.xml", &ElementGames::kShell, true}, Case{"kolonna.xml", &ElementGames::kKolonna, false}}) {
        SCOPED_TRACE(c.file);
        WritePieces(*c.data, c.data->pieces.size());
        ACMinigame& opened = Open(c.file);
        ACMinigameElement* piece = opened.FindElement("p2");
        DragPiece(*piece, 700, 420);
        EXPECT_FLOAT_EQ(piece->sprite->GetX(), c.back ? RowX(2) : 700);
        EXPECT_FLOAT_EQ(piece->sprite->GetY(), c.back ? kRowY : 420);
        // No turns in either.
        TurnPiece(*piece);
        EXPECT_FLOAT_EQ(piece->sprite->GetAngle(), 0);
        Close();
    }
}

TEST_F(ElementGamesTest, SkipFadesThePiecesShowsTheFinishedPictureAndOkAnswersSkipped) {
    WritePieces(ElementGames::kShell, 6);
    ACMinigame& shell = Open("Shell.xml");
    shell.OnButtonPressed("Skip");
    Frames(30);
    ASSERT_TRUE(shell.IsFinishShown());
    for (const auto& piece : shell.GetElements()) {
        EXPECT_TRUE(piece->done) << piece->name;
        EXPECT_FLOAT_EQ(piece->sprite->GetAlpha(), 0) << piece->name;  // faded out
    }
    EXPECT_EQ(shell.GetBackground()->GetSprite(), Resources().GetSprite("CardA"));  // the finished picture
    // Nothing moves any more.
    ACMinigameElement& first = *shell.GetElements()[0];
    const float x = first.sprite->GetX();
    Drag(x - 6, first.sprite->GetY() - 6, 100, 100);
    EXPECT_FLOAT_EQ(first.sprite->GetX(), x);
    shell.OnButtonPressed("Ok");
    EXPECT_TRUE(listener.Has("MiniGameSkip", "data/MiniGames/Shell.xml"));
}

TEST_F(ElementGamesTest, TheMosaicsTilesAreRightWhereThePermutedTileStarts) {
    WriteMosaic();
    ACMinigame& mosaic = Open("mask.xml");
    const auto& tiles = mosaic.GetElements();
    ASSERT_EQ(tiles.size(), 16u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        ACMinigameElement& owner = *tiles[static_cast<std::size_t>(ElementGames::kMaskOrder[i])];
        EXPECT_FLOAT_EQ(tiles[i]->solutionX, owner.GetStartX()) << "tile " << i;
        EXPECT_FLOAT_EQ(tiles[i]->solutionY, owner.GetStartY()) << "tile " << i;
    }
    // Laid out as the order says (tile i to where tile p(i) starts), the picture is whole: every tile leaves
    // play and the end follows.
    std::vector<ACMinigameElement*> order;
    for (const auto& tile : tiles) {
        order.push_back(tile.get());
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i]->SetStart(order[i]->solutionX, order[i]->solutionY);
        order[i]->MoveToStart();
    }
    Frames(30);
    EXPECT_TRUE(mosaic.IsFinishShown());
    mosaic.OnButtonPressed("Ok");
    EXPECT_TRUE(listener.Has("MiniGameFinished", "data/MiniGames/mask.xml"));
}

TEST_F(ElementGamesTest, OnlyTwoTouchingTilesInOneRowOrColumnSwap) {
    // Cells 0 | 1 | 2 in a row from the right, cell 4 above 0 and cell 5 above 1.
    struct Case {
        std::size_t first, second;
        bool swapped;
    };
    for (const Case& c : {Case{0, 1, true}, Case{0, 4, true}, Case{0, 2, false}, Case{0, 5, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        WriteMosaic();
        ACMinigame& mosaic = Open("mask.xml");
        ACMinigameElement& a = *mosaic.GetElements()[c.first];
        ACMinigameElement& b = *mosaic.GetElements()[c.second];
        const float ax = a.sprite->GetX(), ay = a.sprite->GetY(), bx = b.sprite->GetX(), by = b.sprite->GetY();
        ClickTile(mosaic, c.first);
        EXPECT_TRUE(a.dragging);  // selected, pulsing
        ClickTile(mosaic, c.second);
        Frames(20);
        EXPECT_FALSE(a.dragging);
        EXPECT_FALSE(b.dragging);
        EXPECT_FLOAT_EQ(a.sprite->GetX(), c.swapped ? bx : ax);
        EXPECT_FLOAT_EQ(b.sprite->GetY(), c.swapped ? ay : by);
        EXPECT_FLOAT_EQ(a.sprite->GetAlpha(), 1);
        Close();
    }
    // The selected tile clicked again is only let go.
    WriteMosaic();
    ACMinigame& mosaic = Open("mask.xml");
    ACMinigameElement& tile = *mosaic.GetElements()[6];
    const float x = tile.sprite->GetX();
    ClickTile(mosaic, 6);
    ClickTile(mosaic, 6);
    Frames(20);
    EXPECT_FALSE(tile.dragging);
    EXPECT_FLOAT_EQ(tile.sprite->GetX(), x);
}

TEST_F(ElementGamesTest, ASceneWithFewerPiecesThanItsGameNeedsIsLoggedAndSkipped) {
    for (const GameData* data : ElementGames::kGames) {
        SCOPED_TRACE(data->className);
        WritePieces(*data, data->pieces.size() - 1);
        logRows.clear();
        listener.answers.clear();
        Open(std::string(data->name.substr(data->name.rfind('/') + 1)));
        EXPECT_TRUE(listener.Has("MiniGameSkip", std::string(data->name)));
        EXPECT_EQ(listener.Count("MiniGameSkip"), 1);
        EXPECT_TRUE(Logged(std::string(data->sceneFile)));
        EXPECT_TRUE(Logged(std::string(data->className) + " needs " + std::to_string(data->pieces.size())));
        Close();
    }
}

}  // namespace
