/*
 * Runs the bottle game's turns. AddBrick makes each bottle a child using its unit's picture.
 * OnBrickClicked opens at most two bottles per turn, and Update judges them and reports a solved
 * field. OnBrickDestroyed drops a gone bottle from the list that IsSolved tests and counts down
 * removing_, which RemoveAll sets to the number of bottles it made vanish.
 */
#include "game/minigames/CBricksField.h"

#include <algorithm>

#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "game/minigames/CBrickEntity.h"

using namespace KorbitFramework;

CFieldScreen::CFieldScreen(const std::string& name, CFieldListener* listener) : listener_(listener) {
    SetName(name);
}

void CFieldScreen::Update(float) {}

void CFieldScreen::RemoveAll() {
    // The base field has no bottles, so it reports idle at once.
    if (listener_) {
        listener_->OnFieldIdle();
    }
}

CBricksField::CBricksField(const std::string& name, CFieldListener* listener) : CFieldScreen(name, listener) {}

CBrickEntity* CBricksField::AddBrick(float x, float y, float z, char id) {
    // The first unit with this id gives the picture; with none the bottle gets an empty texture
    // name.
    const auto unit = std::find_if(units_.begin(), units_.end(), [id](const auto& u) { return u.first == id; });
    auto* brick = new CBrickEntity(this, id, unit == units_.end() ? std::string() : unit->second);
    brick->SetParent(this);
    brick->SetPosition(x, y);
    brick->SetDepth(z);
    bricks_.push_back(brick);
    // With no entity manager the bottle is still listed and returned, but not added to one.
    if (CEntityManager* manager = Manager()) {
        manager->Add(brick);
    }
    return brick;
}

void CBricksField::Update(float) {
    if (active_) {
        // Judging waits until neither bottle is still opening; e.g. ids 'a' and 'a' vanish, 'a'
        // and 'b' close, and either way the turn is cleared for two new clicks.
        if (first_ && second_ && !first_->IsOpening() && !second_->IsOpening()) {
            if (first_->GetId() == second_->GetId()) {
                first_->Vanish();
                second_->Vanish();
            } else {
                first_->Close();
                second_->Close();
            }
            first_ = second_ = nullptr;
        }
        if (IsSolved()) {
            active_ = false;
            if (listener_) {
                listener_->OnFieldSolved();
            }
        }
    }
    // removing_ stays -1 until RemoveAll, then counts down to 0 as each vanished bottle reports
    // its destruction.
    if (!active_ && removing_ == 0 && listener_) {
        listener_->OnFieldIdle();
    }
}

void CBricksField::RemoveAll() {
    removing_ = 0;
    for (CBrickEntity* brick : bricks_) {
        brick->Vanish();
        ++removing_;
    }
}

void CBricksField::OnBrickClicked(CBrickEntity* brick) {
    if (!first_) {
        first_ = brick;
        brick->Open();
    } else if (!second_ && brick != first_) {
        second_ = brick;
        brick->Open();
    }
}

void CBricksField::OnBrickDestroyed(CBrickEntity* brick) {
    bricks_.erase(std::remove(bricks_.begin(), bricks_.end(), brick), bricks_.end());
    if (removing_ >= 0) {
        --removing_;
    }
}
