#pragma once
// Owns every entity added to it, updates them once per frame, draws the visible ones sorted by
// effective layer and then absolute depth, and keeps the screen stack whose top is the active screen.
//
// Ownership: the entity and pending vectors hold raw owning pointers because the entities link to
// each other by raw pointers and are deleted at one defined moment only: the removal phase of
// Update (after Kill) or the manager's destructor. Nobody else deletes an added entity. The render
// list and the screen stack do not own.

#include <string>
#include <vector>

namespace KorbitFramework {

class CEntity;
class CScreenEntity;

class CEntityManager {
public:
    CEntityManager();
    ~CEntityManager();  // deletes the admitted entities in order, then the pending ones
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;

    // Takes ownership; the entity is admitted by the next Update and first updated one frame later.
    void Add(CEntity* e);

    // Removal of dead entities, then Update of the live ones in admission order, then admission of
    // the entities added since the last update. The shared timer (SharedState) runs at the start of
    // the update phase.
    void Update(float dt);

    // Re-sorts the render list if something marked it dirty, then draws every live entity in it.
    void Render();

    // First admitted entity with exactly this full name; pending entities are not searched.
    CEntity* FindByName(const std::string& fullName) const;
    void KillByName(const std::string& fullName);

    // The screen stack. PushScreen does not add the screen; it is added with Add separately.
    void PushScreen(CScreenEntity* s);
    void RemoveScreen(CScreenEntity* s);
    CScreenEntity* GetActiveScreen() const { return screens_.empty() ? nullptr : screens_.back(); }

    void RegisterRender(CEntity* e);
    void UnregisterRender(CEntity* e);
    void MarkRenderListDirty() { renderListDirty_ = true; }

    const std::vector<CEntity*>& GetEntities() const { return entities_; }
    const std::vector<CEntity*>& GetRenderList() const { return renderList_; }
    const std::vector<CScreenEntity*>& GetScreens() const { return screens_; }
    std::size_t GetPendingCount() const { return pending_.size(); }

private:
    void RemoveDead();
    void Admit();
    void SortRenderList();

    std::vector<CEntity*> entities_;       // owned, in admission order
    std::vector<CEntity*> renderList_;     // not owned; sorted when dirty
    std::vector<CEntity*> pending_;        // owned, in order of adding
    std::vector<CScreenEntity*> screens_;  // not owned; the last one is the active screen
    bool renderListDirty_ = false;
};

}  // namespace KorbitFramework
