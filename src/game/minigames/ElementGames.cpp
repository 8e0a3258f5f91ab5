/*
 * Sets up the four element minigames from their data tables. LoadElementGame loads a scene and
 * gives each of the first rows pieces its home polygon and anchor. Each constructor then tunes its
 * game only when loading succeeded.
 */
#include "game/minigames/ElementGames.h"

#include "content/ContentNames.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/ElementGameData.h"

using namespace KorbitFramework;

std::string LoadElementGame(ACMinigame& game, const ElementGames::GameData& data) {
    // An unreadable scene also returns empty, so an empty result alone does not mean the game
    // loaded.
    if (!game.LoadScene(std::string(data.sceneFile))) {
        return {};
    }
    const auto& pieces = game.GetElements();
    const std::size_t rows = data.pieces.size();
    if (pieces.size() < rows) {
        return std::string(data.sceneFile) + ": " + std::to_string(pieces.size()) + " pieces, but " +
               std::string(data.className) + " needs " + std::to_string(rows) + "; the minigame " + game.GetName() +
               " is skipped";
    }
    // Only the first rows pieces get data; any extra pieces in the scene get no area or anchor
    // here.
    for (std::size_t i = 0; i < rows; ++i) {
        ACMinigameElement& piece = *pieces[i];
        for (const ElementGames::Point& p : data.pieces[i].area) {
            piece.AddRegionPoint(p.x, p.y);
        }
        piece.SetAnchor(data.pieces[i].anchor.x, data.pieces[i].anchor.y);
    }
    return {};
}

CBabyBoom::CBabyBoom(CQuestionListener* listener) : ACPuzzleGame(std::string(ElementGames::kBabyBoom.name), listener) {
    LoadGame(ElementGames::kBabyBoom);
}

CKolonna::CKolonna(CQuestionListener* listener) : ACPuzzleGame(std::string(ElementGames::kKolonna.name), listener) {
    if (LoadGame(ElementGames::kKolonna)) {
        rotationEnabled = false;
    }
}

CShell::CShell(CQuestionListener* listener) : ACPuzzleGame(std::string(ElementGames::kShell.name), listener) {
    if (LoadGame(ElementGames::kShell)) {
        ResetStartPositions();
        returnToStart = true;
        rotationEnabled = false;
    }
}

CMask::CMask(CQuestionListener* listener) : ACSwapGame(std::string(ElementGames::kMask.name), listener) {
    if (!LoadGame(ElementGames::kMask)) {
        return;
    }
    ResetStartPositions();
    // Tile i is right where tile kMaskOrder[i] starts.
    std::vector<std::pair<float, float>> starts;
    // The starts are taken from the sprites' absolute positions after ResetStartPositions, all
    // before any solution is set.
    for (const auto& tile : elements_) {
        starts.emplace_back(tile->sprite->GetAbsX(), tile->sprite->GetAbsY());
    }
    // E.g. kMaskOrder[0] is 4, so tile 0 is right at tile 4's start; since the indices reach 15,
    // this needs at least sixteen tiles.
    for (std::size_t i = 0; i < std::size(ElementGames::kMaskOrder); ++i) {
        const auto& [x, y] = starts[static_cast<std::size_t>(ElementGames::kMaskOrder[i])];
        elements_[i]->SetSolution(x, y);
    }
    requireTouching = true;
    requireAligned = true;
}
