/*
 * Exercises CEntity's parent tree: absolute position, angle, alpha, scale, depth and full name
 * composed through the ancestors; layer inheritance; alpha clamping; change notifications reaching
 * children; reparenting and deletion keeping both sides of each link in step; and kill, pause and
 * hide spreading down the subtree. Listening counts the hooks a parent's setters trigger and still
 * runs the base behaviour. Every test builds its entities inside the test body under
 * FrameworkFixture.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/entities/CEntity.h"

using namespace KorbitFramework;

namespace {

// A quarter turn in radians. Its cosine comes out only near zero in float, so rotated positions
// are checked with EXPECT_NEAR rather than exact equality.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// Counts the notifications that reach it through its ancestors.
class Listening : public CEntity {
public:
    // Counts first and then calls the base, so CEntity's own handling of the change is kept.
    void OnPositionChanged() override {
        ++positionChanges;
        CEntity::OnPositionChanged();
    }
    void OnScaleChanged() override {
        ++scaleChanges;
        CEntity::OnScaleChanged();
    }
    // Counts each attachment and ignores the new parent.
    bool OnAttached() override {
        ++attachments;
        return false;  // whatever it answers is SetParent's result
    }
    int positionChanges = 0;
    int scaleChanges = 0;
    int attachments = 0;
};

class EntityTest : public FrameworkFixture {};

}  // namespace

// Worked numbers: the child's (10, 0) turned a quarter turn becomes (0, 10), giving (100, 60)
// unscaled. The grandchild's (0, 4) becomes (-4, 0), giving (96, 60). Alpha is 0.5 × 0.5 = 0.25,
// scale X is 2 × 3 = 6, scale Y is 2 × 0.5 = 1, and depth is 1 + 2 + 0 = 3.
TEST_F(EntityTest, AbsoluteValuesWalkTheParents) {
    CEntity root, child, grandchild;
    root.SetPosition(100, 50);
    root.SetAngle(kHalfPi);
    root.SetAlpha(0.5f);
    root.SetScale(2);
    root.SetDepth(1);
    child.SetParent(&root);
    child.SetPosition(10, 0);
    child.SetAlpha(0.5f);
    child.SetScaleX(3);
    child.SetScaleY(0.5f);
    child.SetDepth(2);
    grandchild.SetParent(&child);
    grandchild.SetPosition(0, 4);
    grandchild.SetAngle(0.25f);

    // The parent's quarter turn swings the child's offset downwards; its scale does not stretch it.
    EXPECT_NEAR(child.GetAbsX(), 100, 1e-4);
    EXPECT_NEAR(child.GetAbsY(), 60, 1e-4);
    // The grandchild's (0, 4) is turned by the quarter turn it inherits: it points to the left.
    EXPECT_NEAR(grandchild.GetAbsX(), 96, 1e-4);
    EXPECT_NEAR(grandchild.GetAbsY(), 60, 1e-4);
    EXPECT_FLOAT_EQ(grandchild.GetAbsAngle(), kHalfPi + 0.25f);
    EXPECT_FLOAT_EQ(grandchild.GetAbsAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(grandchild.GetAbsScaleX(), 6);
    EXPECT_FLOAT_EQ(grandchild.GetAbsScaleY(), 1);
    EXPECT_FLOAT_EQ(grandchild.GetMaxAbsScale(), 6);
    EXPECT_FLOAT_EQ(grandchild.GetAbsDepth(), 3);
    // Names are joined root first with a dot between each pair, so three unnamed entities give
    // only the two separators.
    EXPECT_EQ(grandchild.GetFullName(), "..");
    root.SetName("menu");
    child.SetName("window");
    grandchild.SetName("ok");
    EXPECT_EQ(grandchild.GetFullName(), "menu.window.ok");
    EXPECT_EQ(root.GetFullName(), "menu");
}

// A layer of 0 means "inherit", so the leaf takes the first non-zero layer walking upwards. For
// example, {5, 3, 0} yields the child's 3. A negative layer counts as set, and all zeros yield 0.
TEST_F(EntityTest, EffectiveLayerIsTheNearestNonZeroOne) {
    struct Case {
        float root, child, leaf, expected;
    };
    const std::vector<Case> cases = {
        {5, 0, 0, 5}, {5, 3, 0, 3}, {5, 3, 7, 7}, {0, 0, 0, 0}, {-2, 0, 0, -2},
    };
    for (const Case& c : cases) {
        CEntity root, child, leaf;
        child.SetParent(&root);
        leaf.SetParent(&child);
        root.SetLayer(c.root);
        child.SetLayer(c.child);
        leaf.SetLayer(c.leaf);
        EXPECT_EQ(leaf.GetEffectiveLayer(), c.expected) << c.root << " " << c.child << " " << c.leaf;
    }
}

TEST_F(EntityTest, AlphaIsClampedToTheUnitRange) {
    const std::vector<std::pair<float, float>> cases = {{1.5f, 1}, {-0.2f, 0}, {0.3f, 0.3f}, {1, 1}, {0, 0}};
    CEntity e;
    // One entity is reused, so each case overwrites the alpha the previous case stored.
    for (auto [given, stored] : cases) {
        e.SetAlpha(given);
        EXPECT_FLOAT_EQ(e.GetAlpha(), stored) << given;
    }
}

// Only the child's counters are checked. SetX, SetY and SetPosition each send it one position
// change (3), and SetScale, SetScaleX and SetScaleY each send one scale change (3).
TEST_F(EntityTest, SettersNotifyTheSubtree) {
    Listening parent, child;
    child.SetParent(&parent);
    parent.SetX(1);
    parent.SetY(2);
    parent.SetPosition(3, 4);
    parent.SetScale(2);
    parent.SetScaleX(1);
    parent.SetScaleY(1);
    parent.SetAngle(1);  // no notification for angles
    EXPECT_EQ(child.positionChanges, 3);
    EXPECT_EQ(child.scaleChanges, 3);
}

TEST_F(EntityTest, SetParentMovesTheEntityBetweenParents) {
    CEntity first, second;
    Listening e;
    // Clearing a parent the entity does not have returns false without calling OnAttached.
    EXPECT_FALSE(e.SetParent(nullptr));
    EXPECT_EQ(e.attachments, 0);

    e.SetParent(&first);
    // The move runs OnAttached a second time and takes the entity out of the first parent's child
    // list.
    EXPECT_FALSE(e.SetParent(&second));  // OnAttached's answer
    EXPECT_EQ(e.attachments, 2);
    EXPECT_EQ(e.GetParent(), &second);
    EXPECT_TRUE(first.GetChildren().empty());
    EXPECT_EQ(second.GetChildren(), std::vector<CEntity*>{&e});

    e.Detach();
    EXPECT_EQ(e.GetParent(), nullptr);
    EXPECT_TRUE(second.GetChildren().empty());
}

// Parent and middle live on the heap so middle can be destroyed mid-test. Without its parent, the
// leaf's (5, 6) is read as absolute instead of (105, 106).
TEST_F(EntityTest, DeletingAnEntityUnlinksItFromTheTree) {
    CEntity keeper;
    auto* parent = new CEntity;
    auto* middle = new CEntity;
    CEntity leaf;
    parent->SetPosition(100, 100);
    middle->SetParent(parent);
    leaf.SetParent(middle);
    leaf.SetPosition(5, 6);

    delete middle;  // detaches from its parent, orphans its child
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_EQ(leaf.GetParent(), nullptr);
    EXPECT_EQ(leaf.GetAbsX(), 5);  // the relative position has become absolute
    EXPECT_EQ(leaf.GetAbsY(), 6);
    delete parent;
}

// Kill marks the entity and all its descendants dead but leaves ancestors and unrelated entities
// alone.
TEST_F(EntityTest, KillReachesEveryDescendant) {
    CEntity root, child, leaf, other;
    child.SetParent(&root);
    leaf.SetParent(&child);
    child.Kill();
    child.Kill();  // twice is harmless
    EXPECT_FALSE(root.IsDead());
    EXPECT_TRUE(child.IsDead());
    EXPECT_TRUE(leaf.IsDead());
    EXPECT_FALSE(leaf.IsAlive());
    EXPECT_FALSE(other.IsDead());
}

// Pausing and hiding are independent. A paused subtree still draws but does not update, and a
// hidden one updates but does not draw. SetRenderable(false) hides an entity even under a shown
// parent.
TEST_F(EntityTest, HiddenAndPausedStatesReachTheSubtree) {
    CEntity root, child;
    child.SetParent(&root);
    root.Pause();
    EXPECT_TRUE(child.IsPausedInTree());
    EXPECT_FALSE(child.IsUpdatable());
    EXPECT_TRUE(child.IsVisible());  // paused entities are still drawn
    root.Resume();
    root.Hide();
    EXPECT_TRUE(child.IsHiddenInTree());
    EXPECT_FALSE(child.IsVisible());
    EXPECT_TRUE(child.IsUpdatable());
    root.Show();
    child.SetRenderable(false);
    EXPECT_FALSE(child.IsVisible());
}
