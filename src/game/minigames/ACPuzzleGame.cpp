/*
 * Runs the drag-to-place games. Each frame, while the game is active and not closing, Play reads
 * the mouse, and then the base update runs. A piece marked dragging follows the mouse until the
 * left button is released. The drop either places the piece (it glides home, its placed visual
 * shows, and it is removed and deleted) or returns it to play.
 */
#include "game/minigames/ACPuzzleGame.h"

#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/ElementGames.h"

using namespace KorbitFramework;

namespace {
constexpr float kDraggedDepth = 4;  // above every other piece
}  // namespace

CPuzzleElemet::CPuzzleElemet(SpriteExEntity* sprite) : ACMinigameElement(sprite) {
    LookNormal();
}

CPuzzleElemet::~CPuzzleElemet() = default;

ACPuzzleGame::ACPuzzleGame(const std::string& name, CQuestionListener* listener) : ACMinigame(name, listener) {}

// LoadElementGame answers with an empty string on success and with the problem otherwise, which is
// logged. The result is also false if unreadable_ was already set.
bool ACPuzzleGame::LoadGame(const ElementGames::GameData& data) {
    const std::string problem = LoadElementGame(*this, data);
    if (!problem.empty()) {
        LogError(problem);
        unreadable_ = true;
    }
    return !unreadable_;
}

void ACPuzzleGame::Update(float dt) {
    if (active_ && !closing_) {
        Play();
    }
    ACMinigame::Update(dt);
}

void ACPuzzleGame::Play() {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!orb) {
        return;
    }
    const bool leftHeld = orb->Input_GetKeyState(ORBK_LBUTTON);
    const bool rightDown = orb->Input_KeyDown(ORBK_RBUTTON);
    const float mx = engine_->GetMouseX(), my = engine_->GetMouseY();

    if (ACMinigameElement* piece = FindDragged()) {
        if (piece->sprite) {
            piece->sprite->SetDepth(kDraggedDepth);
        }
        // Only an idle piece turns, so a turn never cuts off a running glide on the shared move
        // effector.
        if (rightDown && piece->IsIdle() && rotationEnabled) {
            piece->RotateStep();
        }
        if (leftHeld) {
            piece->SetPosition(mx, my);
        } else if (piece->IsPlacedCorrectly() && piece->IsIdle() && !piece->prerequisite) {
            piece->MoveToPlace();
            if (piece->visual) {
                piece->visual->Show();
                piece->Hide();
            }
            // Nothing may touch piece after this call; the return below ensures that.
            RemovePiece(piece, true);  // deletes the piece
        } else {
            piece->dragging = false;
            piece->LookNormal();
            if (returnToStart) {
                piece->MoveToStart();
            }
        }
        // Only one dragged piece is handled per frame, and a release and a new pick never happen
        // in the same frame.
        return;
    }
    if (!leftHeld && !rightDown) {
        return;
    }
    ACMinigameElement* hit = PieceAt(mx, my);
    if (!hit || hit->done) {
        return;
    }
    if (leftHeld) {
        // The piece is raised and follows the mouse from the next frame on.
        hit->dragging = true;
    }
    if (rightDown && rotationEnabled) {
        hit->RotateStep();
    }
}

void ACPuzzleGame::CreateElement(const std::string& name, const std::string& sprite, float x, float y, float z) {
    auto* picture = new SpriteExEntity;
    picture->CopySprite(LookupSprite(engine_, sprite));  // the looks change the picture's blend mode
    picture->SetParent(this);
    if (CEntityManager* manager = Manager()) {
        manager->Add(picture);
    }
    auto* piece = new CPuzzleElemet(picture);
    piece->name = name;
    AddElement(piece, x, y, z);
}

void ACPuzzleGame::AutoSolve() {
    for (const auto& piece : elements_) {
        if (piece) {
            piece->done = true;
            piece->dragging = false;
            piece->ResetRotation();
            piece->MoveToPlace();
            piece->Hide();
        }
    }
    skipped_ = true;
}

bool ACPuzzleGame::IsFinishReady() {
    for (const auto& piece : elements_) {
        // Null entries left by removed pieces are passed over.
        if (piece && !piece->IsIdle()) {
            return false;
        }
    }
    return true;
}
