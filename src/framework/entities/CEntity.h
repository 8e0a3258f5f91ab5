#pragma once
// The node of the entity tree: everything drawn or acting over time is a CEntity.
//
// Ownership: an entity handed to CEntityManager::Add belongs to the manager, which deletes it in the
// removal phase after Kill() or when the manager itself is destroyed. Parent and child links never
// own anything: deleting an entity detaches it from its parent and orphans its children. An entity
// that is never added (a member of another object) belongs to whoever holds it.
//
// Derived classes keep the virtual operations below first and in this order, and add their own
// after them.

#include <functional>
#include <string>
#include <vector>

#include "framework/entities/CCountBase.h"

class XMLElement;

namespace KorbitFramework {

class CEngine;
class CEntityManager;

class CEntity : public CCountBase {
public:
    CEntity();
    CEntity(const CEntity&) = delete;
    CEntity& operator=(const CEntity&) = delete;

    // ---- The fourteen virtual operations, in their fixed order ----------------------------------
    ~CEntity() override;            // detaches from the parent, orphans the children
    virtual void Update(float dt);  // once per frame while IsUpdatable()
    virtual void Render();          // once per frame while in the render list and alive
    virtual bool IsAlive();         // not dead
    virtual void Hide();            // hidden, then the subtree's drawing is re-evaluated
    virtual void Show();
    virtual void Pause();  // stops Update for this entity and its subtree
    virtual void Resume();
    virtual void Activate();           // this screen became the top of the screen stack
    virtual void Deactivate();         // this screen stopped being the top or was removed
    virtual void OnAdded();            // right after CEntityManager::Add queued it
    virtual bool OnAttached();         // right after SetParent attached it; SetParent returns it
    virtual void OnPositionChanged();  // forwards to every child
    virtual void OnScaleChanged();     // forwards to every child

    // ---- Local values -----------------------------------------------------------------------------
    void SetX(float v);
    void SetY(float v);
    void SetPosition(float x, float y);
    float GetX() const { return x_; }
    float GetY() const { return y_; }
    void SetAngle(float v) { angle_ = v; }
    float GetAngle() const { return angle_; }
    void SetAlpha(float v);  // clamped to 0..1
    float GetAlpha() const { return alpha_; }
    void SetScale(float v);
    void SetScaleX(float v);
    void SetScaleY(float v);
    float GetScaleX() const { return scaleX_; }
    float GetScaleY() const { return scaleY_; }
    void SetDepth(float v);  // marks the render list for re-sorting
    float GetDepth() const { return depth_; }
    void SetLayer(float v);  // 0 takes the layer of the nearest ancestor with a non-zero one
    float GetLayer() const { return layer_; }
    void SetRenderable(bool b);
    bool IsRenderable() const { return renderable_; }
    void SetName(const std::string& s) { name_ = s; }
    const std::string& GetName() const { return name_; }
    std::string GetFullName() const;  // ancestors' names joined with "."

    // ---- Tree ---------------------------------------------------------------------------------------
    // Re-attaches under p (after the current children of p) and re-evaluates drawing. Null does
    // nothing and gives false; otherwise the result of OnAttached().
    bool SetParent(CEntity* p);
    void Detach();
    CEntity* GetParent() const { return parent_; }
    const std::vector<CEntity*>& GetChildren() const { return children_; }
    void Kill();  // this entity and every descendant; the manager deletes them in its next update

    // ---- Absolute values: computed on demand by walking up the parents -----------------------------
    float GetAbsX() const;
    float GetAbsY() const;
    float GetAbsAngle() const;
    float GetAbsAlpha() const;
    float GetAbsScaleX() const;
    float GetAbsScaleY() const;
    float GetMaxAbsScale() const;
    float GetEffectiveLayer() const;
    float GetAbsDepth() const;

    // ---- State --------------------------------------------------------------------------------------
    bool IsDead() const { return dead_; }
    bool IsHidden() const { return hidden_; }
    bool IsPaused() const { return paused_; }
    bool IsHiddenInTree() const;
    bool IsPausedInTree() const;
    bool IsVisible() const;    // renderable, not dead, not hidden in tree
    bool IsUpdatable() const;  // updatable, not dead, not paused in tree
    bool IsInRenderList() const { return inRenderList_; }
    CEngine* GetEngine() const { return engine_; }

    // Registers this entity and, recursively, its children in the render list when visible, and
    // unregisters them otherwise. Runs after Hide, Show, SetRenderable, SetParent and admission.
    void UpdateDrawing();

protected:
    CEntityManager* Manager() const;  // the engine's entity manager, or null
    // Reads the attributes of a layout file's element: the name ("message"), the position ("x", "y") and
    // the depth ("z", else 1) are the entity's; every other attribute is handed to other in file order.
    void ReadLayoutAttributes(const XMLElement& element,
                              const std::function<void(const std::string& key, const std::string& value)>& other);

    float x_ = 0, y_ = 0;
    float depth_ = 0;
    float layer_ = 0;
    float angle_ = 0;
    std::string name_;
    float alpha_ = 1;
    float scaleX_ = 1, scaleY_ = 1;
    bool dead_ = false;
    bool hidden_ = false;
    bool paused_ = false;
    bool renderable_ = true;
    bool updatable_ = true;
    bool inRenderList_ = false;       // kept by CEntityManager::RegisterRender / UnregisterRender
    CEngine* engine_;                 // currentEngine at construction
    std::vector<CEntity*> children_;  // not owned, in attachment order
    CEntity* parent_ = nullptr;       // not owned

    friend class CEntityManager;
};

}  // namespace KorbitFramework
