#include "framework/visuals/CircleEffectEntity.h"

#include <algorithm>
#include <cmath>

void CircleEffectEntity::Update(float) {
    Layout(nullptr);
}

void CircleEffectEntity::Render() {}

void CircleEffectEntity::AddItem(KorbitFramework::CEntity* item) {
    if (!item) {
        return;
    }
    items_.push_back({item, false});
    Layout(item);
}

void CircleEffectEntity::Layout(const KorbitFramework::CEntity* fresh) {
    // Only items found among the children (and the one just handed in) are touched: an item deleted
    // by the entity manager has left the children, and its pointer must not be followed. An item
    // handed in before it was attached keeps its place in the ring.
    std::erase_if(items_, [this](Item& item) {
        const bool isChild = std::find(children_.begin(), children_.end(), item.entity) != children_.end();
        const bool left = item.attached && !isChild;
        item.attached = isChild;
        return left;
    });
    if (items_.empty()) {
        return;
    }
    const float s = GetMaxAbsScale();
    const float step = 6.2831855f / static_cast<float>(items_.size());
    float theta = 0;
    for (const Item& item : items_) {
        if (item.attached || item.entity == fresh) {
            item.entity->SetPosition(std::cos(theta) * s * radius_, std::sin(theta) * s * radius_);
        }
        theta += step;
    }
}
