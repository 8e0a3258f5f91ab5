/*
 * Runs the swap games. Each frame, until the game is skipped, finished or closing, Play handles a
 * left click and then checks whether every remaining tile sits at its solution; the base update
 * runs after that. The selection is the tile marked dragging, and a swap exchanges two tiles'
 * start positions and glides both. Once the picture is solved, every tile leaves play and its
 * sprite stays.
 */
#include "game/minigames/ACSwapGame.h"

#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/ElementGameData.h"
#include "game/minigames/ElementGames.h"

using namespace KorbitFramework;

CSwapElemet::CSwapElemet(SpriteExEntity* sprite) : ACMinigameElement(sprite) {
    LookNormal();
}

CSwapElemet::~CSwapElemet() = default;

ACSwapGame::ACSwapGame(const std::string& name, CQuestionListener* listener) : ACMinigame(name, listener) {}

bool ACSwapGame::LoadGame(const ElementGames::GameData& data) {
    const std::string problem = LoadElementGame(*this, data);
    if (!problem.empty()) {
        LogError(problem);
        unreadable_ = true;
    }
    return !unreadable_;
}

void ACSwapGame::Update(float dt) {
    if (active_ && !skipped_ && !finished_ && !closing_) {
        Play();
    }
    ACMinigame::Update(dt);
}

bool ACSwapGame::MaySwap(ACMinigameElement& a, ACMinigameElement& b) {
    constexpr float margin = ElementGames::kSwapMargin;
    // Overlaps bounds the offset from one side only, so it is asked both ways. Each option that is
    // switched off passes on its own.
    const bool touching = !requireTouching || (a.Overlaps(b, margin) && b.Overlaps(a, margin));
    const bool aligned = !requireAligned || a.IsAligned(b, margin);
    return touching && aligned;
}

void ACSwapGame::Play() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (orb && orb->Input_KeyDown(ORBK_LBUTTON)) {
        ACMinigameElement* selected = FindDragged();
        ACMinigameElement* hit = PieceAt(engine_->GetMouseX(), engine_->GetMouseY());
        // With a selection, a click on any tile ends it: the same tile just deselects, and another
        // tile swaps when allowed. A click on empty space keeps the selection.
        if (selected && hit) {
            selected->dragging = false;
            selected->StopPulse();
            if (hit != selected && MaySwap(*selected, *hit)) {
                SwapElements(selected, hit);
            }
        } else if (hit) {
            // Without a selection, the clicked tile becomes selected and pulses its alpha until
            // the next click on a tile.
            hit->dragging = true;
            hit->StartPulseAlpha();
        }
    }
    // A tile still gliding after a swap is normally away from its solution, so the test passes
    // only once the tiles have arrived; null entries are passed over.
    for (const auto& tile : elements_) {
        if (tile && !tile->IsAtSolution(ElementGames::kSolutionTolerance)) {
            return;
        }
    }
    // eraseSlot false leaves each emptied entry in place, so the vector this loop walks keeps its
    // size while tiles are removed.
    for (const auto& tile : elements_) {
        RemovePiece(tile.get(), false);
    }
}

void ACSwapGame::CreateElement(const std::string& name, const std::string& sprite, float x, float y, float z) {
    auto* picture = new SpriteExEntity;
    picture->CopySprite(LookupSprite(engine_, sprite));  // the looks change the picture's blend mode
    picture->SetParent(this);
    if (CEntityManager* manager = Manager()) {
        manager->Add(picture);
    }
    auto* tile = new CSwapElemet(picture);
    tile->name = name;
    AddElement(tile, x, y, z);
}

void ACSwapGame::AutoSolve() {
    for (const auto& tile : elements_) {
        if (tile) {
            tile->done = true;
            tile->dragging = false;
            tile->ResetRotation();
            tile->MoveToPlace();
            tile->Hide();
        }
    }
    skipped_ = true;
}

bool ACSwapGame::IsFinishReady() {
    for (const auto& tile : elements_) {
        if (tile && !tile->IsIdle()) {
            return false;
        }
    }
    return true;
}
