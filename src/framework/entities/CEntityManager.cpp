/*
 * Runs the entity lifecycle in a fixed order each frame: Update first deletes entities that report
 * not alive, then updates the admitted ones, then admits those queued by Add, so a new entity is
 * first updated the frame after it was admitted. Render sorts the non-owning render list by
 * effective layer and then absolute depth only when it is dirty, and draws the live entries. The
 * screen stack is separate from ownership: popping the top activates the one below, and dead
 * screens are dropped from it during removal. RegisterRender and UnregisterRender keep each
 * entity's inRenderList_ flag in step with the list.
 */
#include "framework/entities/CEntityManager.h"

#include <algorithm>

#include "framework/core/SharedState.h"
#include "framework/entities/CEntity.h"
#include "framework/screens/CScreenEntity.h"

namespace KorbitFramework {

namespace {
constexpr std::size_t kReserved = 2048;  // normal play never reallocates; more is still allowed
}

CEntityManager::CEntityManager() {
    entities_.reserve(kReserved);
    renderList_.reserve(kReserved);
    pending_.reserve(kReserved);
}

CEntityManager::~CEntityManager() {
    // Nothing is drawn or activated any more: empty the non-owning lists first so that destructors
    // running below never reach an entity that is already gone through them.
    for (CEntity* e : renderList_) {
        // Clearing the flags makes each entity destructor below skip its call back into
        // UnregisterRender.
        e->inRenderList_ = false;
    }
    renderList_.clear();
    screens_.clear();
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        // Each deletion detaches the entity from its parent and orphans its children, so later
        // deletions in either order never touch a freed link.
        delete entities_[i];
    }
    entities_.clear();
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        delete pending_[i];
    }
    pending_.clear();
}

void CEntityManager::Add(CEntity* e) {
    if (!e) {
        return;
    }
    pending_.push_back(e);
    // OnAdded runs at once, while the entity is neither in entities_ nor updated yet.
    e->OnAdded();
}

void CEntityManager::Update(float dt) {
    // Removal comes first, so entities killed during the previous frame are deleted before
    // anything updates them.
    RemoveDead();

    SharedState::Instance().GetTimer().Update(dt);
    // Entities added during this loop wait in pending_, so entities_ does not change under it.
    for (std::size_t i = 0; i < entities_.size(); ++i) {
        CEntity* e = entities_[i];
        // IsUpdatable excludes dead entities, so one killed earlier in this loop is skipped for
        // the rest of the frame.
        if (e->IsUpdatable()) {
            e->Update(dt);
        }
    }

    Admit();
}

void CEntityManager::RemoveDead() {
    std::size_t i = 0;
    while (i < entities_.size()) {
        CEntity* e = entities_[i];
        // IsAlive is virtual, so deletion follows the derived entity's answer, not dead_ alone.
        if (e->IsAlive()) {
            ++i;
            continue;
        }
        if (!screens_.empty()) {
            // A dead top screen is popped and the new top activated; the dead screen is not sent
            // Deactivate.
            if (screens_.back() == e) {
                screens_.pop_back();
                if (!screens_.empty()) {
                    screens_.back()->Activate();
                }
            } else {
                auto it = std::find(screens_.begin(), screens_.end(), e);
                if (it != screens_.end()) {
                    screens_.erase(it);
                }
            }
        }
        // Unregistered before deletion, so the render list never holds the freed pointer.
        UnregisterRender(e);
        // i is not advanced, because erase shifts the next entity into slot i.
        entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(i));
        delete e;
    }
}

void CEntityManager::Admit() {
    // Swap out first: admission runs no game code, but keep the list stable regardless.
    std::vector<CEntity*> admitted;
    admitted.swap(pending_);
    // The vector swapped in has no capacity, so the reservation is restored.
    pending_.reserve(kReserved);
    for (CEntity* e : admitted) {
        entities_.push_back(e);
        // Registers visible entities; one already registered by an earlier SetParent is not added
        // twice.
        e->UpdateDrawing();
    }
}

void CEntityManager::Render() {
    // Sorting only here means several depth or layer changes in one frame cost one sort.
    if (renderListDirty_) {
        SortRenderList();
        renderListDirty_ = false;
    }
    for (std::size_t i = 0; i < renderList_.size(); ++i) {
        CEntity* e = renderList_[i];
        // Dead entries stay listed until the removal phase; they are skipped here.
        if (e->IsAlive()) {
            e->Render();
        }
    }
}

void CEntityManager::SortRenderList() {
    // The keys walk the parent chains; compute them once per entity rather than per comparison.
    struct Keyed {
        float layer;
        float depth;
        CEntity* entity;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(renderList_.size());
    for (CEntity* e : renderList_) {
        keyed.push_back({e->GetEffectiveLayer(), e->GetAbsDepth(), e});
    }
    // Example: (layer 0, depth 5) draws before (layer 0, depth 9), which draws before (layer 1,
    // depth -3); std::sort is not stable, so equal keys may change order between sorts.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer < b.layer) {
            return true;
        }
        if (b.layer < a.layer) {
            return false;
        }
        return a.depth < b.depth;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        renderList_[i] = keyed[i].entity;
    }
}

CEntity* CEntityManager::FindByName(const std::string& fullName) const {
    // Without this check an unnamed root entity, whose full name is empty, would match.
    if (fullName.empty()) {
        return nullptr;
    }
    for (CEntity* e : entities_) {
        // The dotted name is rebuilt for each entity, so a lookup walks every parent chain.
        if (e->GetFullName() == fullName) {
            return e;
        }
    }
    return nullptr;
}

void CEntityManager::KillByName(const std::string& fullName) {
    if (CEntity* e = FindByName(fullName)) {
        e->Kill();
    }
}

void CEntityManager::PushScreen(CScreenEntity* s) {
    if (!s) {
        return;
    }
    if (!screens_.empty()) {
        screens_.back()->Deactivate();
    }
    screens_.push_back(s);
    s->Activate();
}

void CEntityManager::RemoveScreen(CScreenEntity* s) {
    if (screens_.empty() || !s) {
        return;
    }
    // Deactivate is sent even when s is not on the stack; only removing the top activates the
    // screen below.
    s->Deactivate();
    if (screens_.back() == s) {
        screens_.pop_back();
        if (!screens_.empty()) {
            screens_.back()->Activate();
        }
        return;
    }
    auto it = std::find(screens_.begin(), screens_.end(), s);
    if (it != screens_.end()) {
        screens_.erase(it);
    }
}

void CEntityManager::RegisterRender(CEntity* e) {
    if (e->inRenderList_) {
        return;
    }
    renderList_.push_back(e);
    e->inRenderList_ = true;
    // A new entry lands at the end and needs a sort; removal keeps the order, so UnregisterRender
    // sets no flag.
    renderListDirty_ = true;
}

void CEntityManager::UnregisterRender(CEntity* e) {
    if (!e->inRenderList_) {
        return;
    }
    e->inRenderList_ = false;
    auto it = std::find(renderList_.begin(), renderList_.end(), e);
    if (it != renderList_.end()) {
        renderList_.erase(it);
    }
}

}  // namespace KorbitFramework
