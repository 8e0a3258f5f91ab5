#pragma once
// What a scene draws above its objects (depth 1001 under the play field): the magnifying glass (the
// objects' magnifier copies under the lens, the "MagnifyingGlassTool" rim over them, and a twin lens in
// the other picture of a find-the-differences scene) and the mouse cursor, with its ghost in the other
// picture.
//
// Ownership: the entity manager owns the layer (a child of the play field). The cursor animation is the
// play field's; the ghost cursor sprite is the layer's own. The magnifier list does not own its objects:
// objects drawn before the layer enter it as they draw and the layer empties it once it has drawn them,
// so no object stays in it past the frame it was drawn in.

#include <memory>
#include <vector>

#include "framework/entities/CEntity.h"

class orbAnimation;
class orbSprite;
class SceneObject;

class SceneObjectsLayer : public KorbitFramework::CEntity {
public:
    static constexpr float kDepth = 1001.0f;
    // Where the other picture lies, in screen pixels, and where the mouse changes pictures.
    static constexpr float kSideBySideOffset = 332.0f;
    static constexpr float kStackedOffset = 300.0f;
    // Side by side, the cursor stays in the left picture and its ghost 328 pixels to the right.
    static constexpr float kSideBySideClamp = 462.0f;
    static constexpr float kGhostOffset = 328.0f;

    SceneObjectsLayer();

    // ---- CEntity ------------------------------------------------------------------------------
    ~SceneObjectsLayer() override;
    void Render() override;

    // ---- Its own ------------------------------------------------------------------------------------
    void AddMagnified(SceneObject* object) { magnified_.push_back(object); }
    void ClearMagnified() { magnified_.clear(); }
    const std::vector<SceneObject*>& GetMagnified() const { return magnified_; }

    // The play field's current cursor animation; null draws no cursor.
    void SetCursor(orbAnimation* cursor) { cursor_ = cursor; }
    orbAnimation* GetCursor() const { return cursor_; }
    void SetGhostCursor(std::unique_ptr<orbSprite> sprite);
    orbSprite* GetGhostCursor() const { return ghost_.get(); }

    bool twinLens = false;         // the magnifying glass also shows the other picture's lens
    bool findDifferences = false;  // the ghost cursor shows in the other picture
    bool stacked = true;           // the pictures lie one above the other (else side by side)
    float lensX = 0, lensY = 0;    // screen pixels

    // The point in the other picture for a point in one picture (screen pixels), as the lens and the
    // ghost use it.
    float TwinOffsetX(float x) const;
    float TwinOffsetY(float y) const;

private:
    void DrawLenses();
    void DrawCursor();

    orbAnimation* cursor_ = nullptr;  // not owned
    std::unique_ptr<orbSprite> ghost_;
    std::vector<SceneObject*> magnified_;  // not owned
};
