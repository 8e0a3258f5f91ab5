#pragma once
// The field of the bottle game: it holds the bottles, opens the two the player clicks, and once both have
// finished opening lets them vanish when their pictures match or closes them again when they do not. When
// the last bottle has gone it tells its listener that the field is solved.
//
// CFieldScreen is its plain base (not a screen, despite the name): an entity with a field listener.
//
// Ownership: the entity manager owns the field and the bottles (its children); first and second point at
// bottles that are still in the list.

#include <string>
#include <utility>
#include <vector>

#include "framework/entities/CEntity.h"
#include "framework/screens/CTimerListener.h"
#include "game/minigames/FieldListeners.h"

class CFieldScreen : public KorbitFramework::CEntity {
public:
    CFieldScreen(const std::string& name, CFieldListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    void Update(float dt) override;

    // ---- Its own, after those of CEntity ----------------------------------------------------------
    virtual void RemoveAll();  // here only tells the listener the field is idle
    virtual bool IsSolved() { return false; }

protected:
    CFieldListener* listener_;
};

class CBricksField : public CFieldScreen, public CBrickListener, public KorbitFramework::CTimerListener {
public:
    CBricksField(const std::string& name, CFieldListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    void Update(float dt) override;  // judges the two open bottles; the end of the game

    // ---- CFieldScreen -------------------------------------------------------------------------
    void RemoveAll() override;  // every bottle vanishes (nothing in the game asks for it)
    bool IsSolved() override { return bricks_.empty(); }

    // ---- CBrickListener -----------------------------------------------------------------------
    void OnBrickClicked(CBrickEntity* brick) override;  // the first or the second of a turn opens
    void OnBrickDestroyed(CBrickEntity* brick) override;

    // ---- Its own ------------------------------------------------------------------------------
    // A bottle with the picture of the unit of that id (the first such unit; none gives an empty picture),
    // a child at (x, y) with depth z, added to the entity manager.
    CBrickEntity* AddBrick(float x, float y, float z, char id);
    void AddUnit(char id, const std::string& texture) { units_.emplace_back(id, texture); }

    const std::vector<CBrickEntity*>& GetBricks() const { return bricks_; }
    CBrickEntity* GetFirst() const { return first_; }
    CBrickEntity* GetSecond() const { return second_; }
    bool IsActive() const { return active_; }

private:
    std::vector<std::pair<char, std::string>> units_;
    std::vector<CBrickEntity*> bricks_;  // bottles still in play
    CBrickEntity* first_ = nullptr;
    CBrickEntity* second_ = nullptr;
    bool active_ = true;
    int removing_ = -1;
};
