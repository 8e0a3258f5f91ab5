/*
 * Implements the entity tree node: local values are stored as set, and absolute position, angle,
 * alpha, scale, depth and layer are computed on each call by walking up the parent chain. Changes
 * that affect drawing (Hide, Show, SetRenderable, SetParent) run UpdateDrawing, which registers or
 * unregisters the whole subtree with the engine's entity manager. Depth and layer changes only
 * mark the manager's render list for re-sorting. Position and scale changes reach every descendant
 * through the virtual hooks, and Kill only sets flags down the subtree, leaving deletion to the
 * manager.
 */
#include "framework/entities/CEntity.h"

#include <algorithm>
#include <cmath>

#include "content/TextConversions.h"
#include "content/XMLElement.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"

namespace KorbitFramework {

// The engine is captured once from currentEngine; if there was none, Manager() stays null and
// UpdateDrawing registers nothing.
CEntity::CEntity() : engine_(currentEngine) {}

CEntity::~CEntity() {
    // An entity that its owner deletes while it is still drawn must not stay behind in the list.
    if (inRenderList_) {
        if (CEntityManager* manager = Manager()) {
            manager->UnregisterRender(this);
        }
    }
    // Detach removes this pointer from the parent's child list so the parent never walks a deleted
    // child; the children are then orphaned, not deleted, because tree links do not own.
    Detach();
    for (CEntity* child : children_) {
        child->parent_ = nullptr;
    }
}

void CEntity::Update(float) {}
void CEntity::Render() {}
bool CEntity::IsAlive() {
    return !dead_;
}

void CEntity::Hide() {
    hidden_ = true;
    // The whole subtree is re-evaluated, because IsHiddenInTree makes a hidden ancestor hide every
    // descendant.
    UpdateDrawing();
}

void CEntity::Show() {
    hidden_ = false;
    UpdateDrawing();
}

void CEntity::Pause() {
    // Pausing changes only IsUpdatable through IsPausedInTree, so the render list is left as it
    // is.
    paused_ = true;
}
void CEntity::Resume() {
    paused_ = false;
}
void CEntity::Activate() {}
void CEntity::Deactivate() {}
void CEntity::OnAdded() {}
bool CEntity::OnAttached() {
    return true;
}

// Nothing is cached, so this only notifies; every descendant gets the call because its absolute
// position depends on this one.
void CEntity::OnPositionChanged() {
    for (CEntity* child : children_) {
        child->OnPositionChanged();
    }
}

void CEntity::OnScaleChanged() {
    for (CEntity* child : children_) {
        child->OnScaleChanged();
    }
}

void CEntity::SetX(float v) {
    x_ = v;
    OnPositionChanged();
}

void CEntity::SetY(float v) {
    y_ = v;
    OnPositionChanged();
}

void CEntity::SetPosition(float x, float y) {
    x_ = x;
    y_ = y;
    OnPositionChanged();
}

void CEntity::SetAlpha(float v) {
    // For example, 1.5 becomes 1 and -0.2 becomes 0, so GetAbsAlpha, a product down the chain,
    // also stays within 0..1.
    alpha_ = std::clamp(v, 0.0f, 1.0f);
}

void CEntity::SetScale(float v) {
    scaleX_ = v;
    scaleY_ = v;
    OnScaleChanged();
}

void CEntity::SetScaleX(float v) {
    scaleX_ = v;
    OnScaleChanged();
}

void CEntity::SetScaleY(float v) {
    scaleY_ = v;
    OnScaleChanged();
}

void CEntity::SetDepth(float v) {
    depth_ = v;
    // Membership does not change, only order, so the manager re-sorts on its next Render instead
    // of here.
    if (CEntityManager* manager = Manager()) {
        manager->MarkRenderListDirty();
    }
}

void CEntity::SetLayer(float v) {
    layer_ = v;
    if (CEntityManager* manager = Manager()) {
        manager->MarkRenderListDirty();
    }
}

void CEntity::SetRenderable(bool b) {
    renderable_ = b;
    UpdateDrawing();
}

std::string CEntity::GetFullName() const {
    if (!parent_) {
        return name_;
    }
    // Recursive: "b" under "a" under root "r" gives "r.a.b"; an unnamed ancestor still contributes
    // its dot, as in ".b".
    return parent_->GetFullName() + "." + name_;
}

bool CEntity::SetParent(CEntity* p) {
    if (!p) {
        return false;
    }
    // Detaching first keeps the entity in at most one child list; re-parenting under the same
    // parent moves it to the end.
    Detach();
    parent_ = p;
    p->children_.push_back(this);
    // The new ancestors may be hidden, so drawing is re-evaluated for the subtree.
    UpdateDrawing();
    return OnAttached();
}

void CEntity::Detach() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it != siblings.end()) {
        siblings.erase(it);
    }
    parent_ = nullptr;
}

void CEntity::Kill() {
    dead_ = true;
    // Recursive, so the whole subtree is dead in the same removal phase; children detached before
    // the call are untouched.
    for (CEntity* child : children_) {
        child->Kill();
    }
}

float CEntity::GetAbsAngle() const {
    return parent_ ? angle_ + parent_->GetAbsAngle() : angle_;
}

// The parent's rotation turns the child's offset; the parent's scale does not stretch it.
float CEntity::GetAbsX() const {
    if (!parent_) {
        return x_;
    }
    // Angles are radians. Example: parent at (10, 0) with absolute angle pi/2 and child at (1, 0)
    // gives x = 1*0 - 0*1 + 10 = 10, and GetAbsY gives 0*0 + 1*1 + 0 = 1.
    const float a = parent_->GetAbsAngle();
    return x_ * std::cos(a) - y_ * std::sin(a) + parent_->GetAbsX();
}

float CEntity::GetAbsY() const {
    if (!parent_) {
        return y_;
    }
    const float a = parent_->GetAbsAngle();
    return y_ * std::cos(a) + x_ * std::sin(a) + parent_->GetAbsY();
}

float CEntity::GetAbsAlpha() const {
    return parent_ ? alpha_ * parent_->GetAbsAlpha() : alpha_;
}
float CEntity::GetAbsScaleX() const {
    return parent_ ? scaleX_ * parent_->GetAbsScaleX() : scaleX_;
}
float CEntity::GetAbsScaleY() const {
    return parent_ ? scaleY_ * parent_->GetAbsScaleY() : scaleY_;
}
float CEntity::GetMaxAbsScale() const {
    return std::max(GetAbsScaleX(), GetAbsScaleY());
}

float CEntity::GetEffectiveLayer() const {
    const CEntity* e = this;
    // A layer of 0 inherits: under a parent with 0 and a root with 5 this yields 5; if every layer
    // up to the root is 0 the result is 0.
    while (e->layer_ == 0 && e->parent_) {
        e = e->parent_;
    }
    return e->layer_;
}

float CEntity::GetAbsDepth() const {
    // Depths add: a child at depth 2 under a parent at 500000 sorts at 500002.
    return parent_ ? depth_ + parent_->GetAbsDepth() : depth_;
}

bool CEntity::IsHiddenInTree() const {
    for (const CEntity* e = this; e; e = e->parent_) {
        if (e->hidden_) {
            return true;
        }
    }
    return false;
}

bool CEntity::IsPausedInTree() const {
    for (const CEntity* e = this; e; e = e->parent_) {
        if (e->paused_) {
            return true;
        }
    }
    return false;
}

bool CEntity::IsVisible() const {
    // Kill does not call UpdateDrawing, so a killed entity can stay in the render list until the
    // removal phase, where the manager's IsAlive check skips it.
    return renderable_ && !dead_ && !IsHiddenInTree();
}
bool CEntity::IsUpdatable() const {
    return updatable_ && !dead_ && !IsPausedInTree();
}

void CEntity::UpdateDrawing() {
    // Register and Unregister check inRenderList_, so repeating this on an unchanged subtree
    // changes nothing.
    if (CEntityManager* manager = Manager()) {
        if (IsVisible()) {
            manager->RegisterRender(this);
        } else {
            manager->UnregisterRender(this);
        }
    }
    // Each child consults the manager of its own engine.
    for (CEntity* child : children_) {
        child->UpdateDrawing();
    }
}

CEntityManager* CEntity::Manager() const {
    return engine_ ? engine_->GetEntityManager() : nullptr;
}

void CEntity::ReadLayoutAttributes(const XMLElement& element,
                                   const std::function<void(const std::string& key, const std::string& value)>& other) {
    // Assigned directly, not through SetDepth or SetPosition, so no re-sort mark or position hook
    // runs while reading.
    depth_ = 1;
    for (const auto& attribute : element.GetAttributes()) {
        const std::string& key = attribute->GetName();
        const std::string& value = attribute->GetValue();
        if (key == "message") {
            name_ = value;
        } else if (key == "x") {
            x_ = ToFloat(value);
        } else if (key == "y") {
            y_ = ToFloat(value);
        } else if (key == "z") {
            depth_ = ToFloat(value);
        } else {
            // A repeated "x", "y", "z" or "message" simply overwrites the earlier value.
            other(key, value);
        }
    }
}

}  // namespace KorbitFramework
