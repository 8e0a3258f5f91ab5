/*
 * Effectors are updated, never rendered; the base Update does nothing.
 */
#include "framework/effects/CEffector.h"

namespace KorbitFramework {

CEffector::CEffector() {
    renderable_ = false;
    updatable_ = true;
    UpdateDrawing();
}

CEffector::~CEffector() = default;

void CEffector::Update(float) {}

}  // namespace KorbitFramework
