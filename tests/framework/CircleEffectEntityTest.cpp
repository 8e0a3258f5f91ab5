#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/visuals/CircleEffectEntity.h"

using namespace KorbitFramework;

namespace {

class CircleEffectEntityTest : public FrameworkFixture {
protected:
    // A ring of `count` items around (400, 300), each a child added to the manager.
    CircleEffectEntity* Ring(float radius, int count) {
        auto* circle = new CircleEffectEntity(radius);
        circle->SetPosition(400, 300);
        Manager().Add(circle);
        for (int i = 0; i < count; ++i) {
            auto* item = new CEntity;
            item->SetParent(circle);
            circle->AddItem(item);
            Manager().Add(item);
            items.push_back(item);
        }
        return circle;
    }
    // Checks that the items lie evenly on a ring of radius r starting at angle 0.
    void ExpectRing(const std::vector<CEntity*>& ring, float r) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const double theta = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(ring.size());
            EXPECT_NEAR(ring[i]->GetX(), r * std::cos(theta), 1e-3) << "item " << i;
            EXPECT_NEAR(ring[i]->GetY(), r * std::sin(theta), 1e-3) << "item " << i;
        }
    }

    std::vector<CEntity*> items;
};

}  // namespace

TEST_F(CircleEffectEntityTest, ItemsAreSpreadEvenlyFromAngleZero) {
    Ring(150, 8);
    ExpectRing(items, 150);
    EXPECT_NEAR(items[2]->GetX(), 0, 1e-4);  // a quarter turn, to single precision
    EXPECT_FLOAT_EQ(items[2]->GetY(), 150);
}

TEST_F(CircleEffectEntityTest, TheRingFollowsTheCirclesScaleAndTurn) {
    CircleEffectEntity* circle = Ring(100, 4);
    circle->SetScaleX(0.5f);
    circle->SetScaleY(2);  // the larger scale
    circle->SetAngle(std::numbers::pi_v<float> / 2);
    Frames(2);
    ExpectRing(items, 200);
    EXPECT_NEAR(items[0]->GetAbsX(), 400, 1e-3);  // item 0 turned from the right to below the centre
    EXPECT_NEAR(items[0]->GetAbsY(), 500, 1e-3);
}

TEST_F(CircleEffectEntityTest, ItemsThatAreDeletedLeaveTheRing) {
    CircleEffectEntity* circle = Ring(100, 4);
    Frame();
    items[1]->Kill();
    Frames(2);  // deleted in the removal phase; the ring closes up in the same update
    EXPECT_EQ(circle->GetItemCount(), 3u);
    ExpectRing({items[0], items[2], items[3]}, 100);
}

TEST_F(CircleEffectEntityTest, AnItemHandedInBeforeItIsAttachedKeepsItsPlace) {
    auto* circle = new CircleEffectEntity(50);
    Manager().Add(circle);
    auto* first = new CEntity;
    auto* second = new CEntity;
    circle->AddItem(first);
    circle->AddItem(second);
    first->SetParent(circle);
    second->SetParent(circle);
    Manager().Add(first);
    Manager().Add(second);
    Frames(2);
    ExpectRing({first, second}, 50);
}
