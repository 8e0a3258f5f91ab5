#pragma once
// Lays its items out evenly on a ring around itself, the first at angle 0 (to the right), again after
// every AddItem and in every update, so the ring follows the entity's scale; turning the entity (an
// effector on its angle) turns the ring, since the items are its children.
//
// Ownership: the items are not owned. The caller makes each one a child of the circle and adds it to
// the entity manager; an item that stops being a child (deleted, or moved to another parent) leaves
// the ring.

#include <vector>

#include "framework/entities/CEntity.h"

class CircleEffectEntity : public KorbitFramework::CEntity {
public:
    explicit CircleEffectEntity(float radius) : radius_(radius) {}

    // ---- CEntity ------------------------------------------------------------------------------
    void Update(float dt) override;  // lays the ring out
    void Render() override;          // nothing: the items draw themselves

    void AddItem(KorbitFramework::CEntity* item);
    float GetRadius() const { return radius_; }
    std::size_t GetItemCount() const { return items_.size(); }

private:
    struct Item {
        KorbitFramework::CEntity* entity;  // not owned
        bool attached;                     // among the children at the last layout
    };

    // fresh: the item AddItem just received, placed even before it is attached.
    void Layout(const KorbitFramework::CEntity* fresh);

    std::vector<Item> items_;
    float radius_;
};
