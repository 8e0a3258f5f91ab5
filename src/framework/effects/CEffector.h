#pragma once
// Base of the entities that change their parent over time (key frames, increments, paths). An
// effector is made a child of the entity it animates and added to the entity manager, so it dies
// with its target and is paused with the target's ancestors. It is never drawn.

#include "framework/entities/CEntity.h"

namespace KorbitFramework {

class CEffector : public CEntity {
public:
    CEffector();
    ~CEffector() override;
    void Update(float dt) override;
};

}  // namespace KorbitFramework
