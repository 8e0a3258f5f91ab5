/*
 * Draws above the scene's objects each frame, in this order: each listed object's lens copy and
 * twin copy, then the rim, then the cursor and its ghost. Objects add themselves to the list in
 * their own Render, so only objects that draw before the layer can show in the lens.
 */
#include "game/play/SceneObjectsLayer.h"

#include <algorithm>

#include "content/ContentNames.h"
#include "engine/helpers/orbAnimation.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

SceneObjectsLayer::SceneObjectsLayer() {
    depth_ = kDepth;
}

SceneObjectsLayer::~SceneObjectsLayer() = default;

void SceneObjectsLayer::SetGhostCursor(std::unique_ptr<orbSprite> sprite) {
    ghost_ = std::move(sprite);
}

float SceneObjectsLayer::TwinOffsetX(float x) const {
    // The other picture for a point: x 100 maps to an offset of +332 (to 432), and x 500 to -332
    // (to 168).
    return x < kSideBySideOffset ? kSideBySideOffset : -kSideBySideOffset;
}

float SceneObjectsLayer::TwinOffsetY(float y) const {
    return y < kStackedOffset ? kStackedOffset : -kStackedOffset;
}

void SceneObjectsLayer::Render() {
    DrawLenses();
    // Emptied here rather than before the objects draw: an object at the play field's own depth (a
    // background at z 0) may draw before the play field does.
    magnified_.clear();
    DrawCursor();
}

void SceneObjectsLayer::DrawLenses() {
    if (magnified_.empty() || !engine_) {
        return;
    }
    const float mx = engine_->GetMouseX(), my = engine_->GetMouseY();
    // Stacked pictures differ only vertically, side-by-side ones only horizontally.
    const float dx = stacked ? 0.0f : TwinOffsetX(mx);
    const float dy = stacked ? TwinOffsetY(my) : 0.0f;
    for (SceneObject* object : magnified_) {
        object->RenderMagnified(0, 0, 0);
        if (twinLens) {
            object->RenderMagnified(dx, dy, 1);
        }
    }
    if (orbSprite* rim = LookupSprite(engine_, ContentNames::Sprite("MagnifyingGlassTool"))) {
        rim->Render(lensX, lensY);
        if (twinLens) {
            rim->Render(stacked ? lensX : lensX + TwinOffsetX(lensX), stacked ? lensY + TwinOffsetY(lensY) : lensY);
        }
    }
}

void SceneObjectsLayer::DrawCursor() {
    if (!cursor_ || !engine_) {
        return;
    }
    const float mx = engine_->GetMouseX(), my = engine_->GetMouseY();
    const bool sideBySide = findDifferences && !stacked;
    // Side by side, mouse x 600 puts the cursor at 462 and its ghost at 790.
    const float x = sideBySide ? std::min(mx, kSideBySideClamp) : mx;
    if (findDifferences && ghost_) {
        // The ghost takes the cursor's colour.
        ghost_->SetColor(cursor_->GetColor());
        if (stacked) {
            ghost_->Render(mx, my + TwinOffsetY(my));
        } else {
            ghost_->Render(x + kGhostOffset, my);
        }
    }
    cursor_->Render(x, my);
}
