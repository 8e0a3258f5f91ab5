// The bag: items flying in along their curve, stacking, taking the top one into the hand, putting a
// tool back, a closed bag, and the shorter wait while the mouse is over it.
#include "game/play/Inventory.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

namespace {

class InventoryTest : public SceneFixture {
protected:
    // Three items ("i0".."i2") that the task "Use" wants, in a row.
    void OpenItems() {
        std::string body = Unit(1, "Task") + Unit(2, "Bg") + Object(2, "bg", 0, 0, 0);
        for (int i = 0; i < 3; ++i) {
            body += Object(1, "i" + std::to_string(i), 300.0f + 60.0f * static_cast<float>(i), 300, 1);
            body += Task("Get" + std::to_string(i), "Or", {"i" + std::to_string(i)});
            body += Task("Use" + std::to_string(i), "Use", {"bg"},
                         " tool_to_find=\"i" + std::to_string(i) + "\" tool_sprite=\"tool" + std::to_string(i) + "\"");
        }
        Open(WriteScene(body));
        bag = field->GetInventory();
    }
    void PickItem(int i) { ClickScene(300.0f + 60.0f * static_cast<float>(i) + 8, 308); }
    void ClickBag() { Click(Inventory::kBagX, Inventory::kBagY); }

    Inventory* bag = nullptr;
};

TEST_F(InventoryTest, AnItemWaitsPulsingThenFliesAlongItsCurveIntoTheBag) {
    OpenItems();
    SceneObject* item = Find("i0");
    PickItem(0);
    EXPECT_EQ(Find("i0"), nullptr) << "out of the picture's objects at once";
    EXPECT_EQ(bag->GetItemCount(), 1) << "counted while it flies";
    Frames(12, 0.05f);  // 0.6 s: pulsing in place
    EXPECT_FLOAT_EQ(item->GetX(), 300);
    EXPECT_EQ(listener.Count("InventoryOpen"), 0);
    Frames(14, 0.05f);  // past 1.2 s: on its way
    EXPECT_TRUE(listener.Has("InventoryOpen", "DoNotCloseAutomatically"));
    EXPECT_TRUE(bag->IsPausedInTree()) << "no clicks until it lands";
    EXPECT_NE(item->GetX(), 300);
    Frames(100, 0.05f);
    ASSERT_EQ(bag->GetItems().size(), 1u);
    EXPECT_EQ(bag->GetItems()[0]->GetObjectName(), "i0");
    EXPECT_EQ(bag->GetItems()[0]->GetToolName(), "tool0");
    EXPECT_FLOAT_EQ(bag->GetItems()[0]->GetAbsX(), Inventory::kBagX);
    EXPECT_TRUE(listener.Has("InventoryClose", ""));
    EXPECT_FALSE(bag->IsPausedInTree());
    EXPECT_EQ(bag->GetItemCount(), 1);
}

TEST_F(InventoryTest, ItemsStackAndAClickTakesTheTopOnePuttingTheOneInHandBack) {
    OpenItems();
    for (int i = 0; i < 3; ++i) {
        PickItem(i);
    }
    Frames(120, 0.05f);
    ASSERT_EQ(bag->GetItems().size(), 3u);
    ClickBag();
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorTool);
    EXPECT_EQ(field->GetToolInHand(), "i2");
    EXPECT_EQ(bag->GetItemCount(), 2);
    ClickBag();  // i2 goes back (flying), i1 comes into the hand
    EXPECT_EQ(field->GetToolInHand(), "i1");
    Frames(120, 0.05f);
    ASSERT_EQ(bag->GetItems().size(), 2u);
    EXPECT_EQ(bag->GetItems().back()->GetObjectName(), "i2");
    EXPECT_EQ(bag->GetItems().back()->GetToolName(), "tool2") << "the tool name travels with it";
    EXPECT_EQ(bag->GetItemCount(), 2);
}

TEST_F(InventoryTest, AClosedBagIgnoresClicksUntilItOpens) {
    OpenItems();
    PickItem(0);
    Frames(120, 0.05f);
    bag->Close();
    EXPECT_TRUE(bag->GetItems()[0]->IsHidden());
    ClickBag();
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorNormal);
    bag->Open();
    ClickBag();
    EXPECT_EQ(field->GetCursorType(), PlayField::kCursorTool);
}

// Over 100 pixels an item travels at 0.6, over 120 at 0.4, swelling back to full size as it sets off,
// and it lies in the bag at that size.
TEST_F(InventoryTest, LargeItemsShrinkOnTheirWayAndLieSmallInTheBag) {
    const struct {
        const char* sprite;
        float travels;
    } cases[] = {{"Task", 1.0f}, {"Mid", 0.6f}, {"Wide", 0.4f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        Open(WriteScene(Unit(1, c.sprite) + Unit(2, "Bg") + Object(2, "bg", 0, 0, 0) + Object(1, "item", 300, 300, 1) +
                        Task("Get", "Or", {"item"}) +
                        Task("Use", "Use", {"bg"}, " tool_to_find=\"item\" tool_sprite=\"tool\"")));
        bag = field->GetInventory();
        SceneObject* item = Find("item");
        field->GetTasks().OnObjectClick(item);
        Frames(25, 0.05f);  // past 1.2 s: the wait is over
        EXPECT_NEAR(item->GetScaleX(), c.travels, 0.05);
        if (c.travels < 1.0f) {
            Frames(4, 0.05f);
            EXPECT_GT(item->GetScaleX(), (1.0f + c.travels) / 2) << "swollen as it sets off";
        }
        Frames(100, 0.05f);
        ASSERT_EQ(bag->GetItems().size(), 1u);
        EXPECT_NEAR(bag->GetItems()[0]->GetScaleX(), c.travels, 1e-3);
        field->Kill();
        Frame();
    }
}

TEST_F(InventoryTest, WithTheMouseOverTheBagAnItemLeavesAfterATenthOfASecond) {
    OpenItems();
    SceneObject* item = Find("i0");
    MoveMouse(Inventory::kBagX, Inventory::kBagY);
    Frame();
    ASSERT_TRUE(bag->IsMouseOverBag());
    field->GetTasks().OnObjectClick(item);
    Frames(3, 0.05f);
    EXPECT_TRUE(listener.Has("InventoryOpen", "DoNotCloseAutomatically"));
}

}  // namespace
