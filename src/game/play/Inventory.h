#pragma once
// The bag in the lower left corner of the level: items picked up in the scene arrive here, a click takes
// the top item into the hand (the play field's tool cursor), and a tool put back flies home again. The
// play field owns the flights and hears the bag only through its three callbacks.
//
// The bag draws no picture of its own: its items are child entities standing on it, and its flap is a
// picture-less button that takes the clicks within 50 pixels of the bag's position.
//
// Ownership: the entity manager owns the bag, its items, its flap; the bag owns its coin burst.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CButtonListener.h"

class HitMaskCache;
class orbParticleSystem;
class orbSprite;
namespace KorbitFramework {
class ButtonExEntity;
}

// One item in the bag: drawn with its sprite at its absolute (screen) position.
class InventoryObject : public KorbitFramework::CGUIEntity {
public:
    InventoryObject(const std::string& spriteName, const std::string& objectName, const std::string& toolName);
    ~InventoryObject() override;
    void Render() override;

    const std::string& GetSpriteName() const { return spriteName_; }
    const std::string& GetObjectName() const { return objectName_; }
    const std::string& GetToolName() const { return toolName_; }
    const orbSprite* GetSprite() const { return sprite_.get(); }

private:
    std::unique_ptr<orbSprite> sprite_;  // own copy: its colour carries the item's opacity
    std::string toolName_, spriteName_, objectName_;
};

class Inventory : public KorbitFramework::CGUIEntity, public KorbitFramework::CButtonListener {
public:
    static constexpr float kBagX = 100.0f, kBagY = 538.0f;
    static constexpr const char* kFlapName = "OPENED_SHIFTER";

    // Gets the item taken (its sprite name and object name become the tool cursor) before it goes.
    using TakeCallback = std::function<void(const InventoryObject& item)>;
    using Callback = std::function<void()>;

    // masks: the play field's opacity masks, for finding the item under the mouse.
    explicit Inventory(HitMaskCache* masks);

    // ---- CEntity / CGUIEntity ---------------------------------------------------------------------
    ~Inventory() override;
    void Update(float dt) override;
    void Render() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    // ---- CButtonListener (the flap) ---------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override;
    void OnButtonOver(const std::string& name) override;
    void OnButtonLeave(const std::string& name) override;

    // ---- Its own ----------------------------------------------------------------------------------
    void SetOnTake(TakeCallback call) { onTake_ = std::move(call); }
    void SetOnPutBack(Callback call) { onPutBack_ = std::move(call); }
    void SetOnClose(Callback call) { onClose_ = std::move(call); }

    // A new item on the bag, on top of the others (the sound "OnInventoryObjectAdded").
    InventoryObject* AddItem(const std::string& spriteName, const std::string& objectName, const std::string& toolName,
                             float scale);
    // The item leaves the bag into the hand (the take callback) and is killed.
    void TakeItem(InventoryObject* item);
    // The item leaves the bag for good (used up elsewhere); false when no item has that object name.
    bool RemoveItem(const std::string& objectName);
    // The top item under the screen point, or null.
    InventoryObject* ItemAt(float x, float y);
    void Open();
    void Close();
    bool IsClosed() const { return closed_; }
    bool IsMouseOverBag() const { return mouseOverBag_; }
    // Where the next item lands, relative to the bag.
    std::pair<float, float> NextFreePosition() const { return freePositions_.back(); }
    // Items held plus items on their way.
    int GetItemCount() const { return itemCount_; }
    void SetItemCount(int count) { itemCount_ = count; }
    const std::vector<InventoryObject*>& GetItems() const { return items_; }
    // The object name of the first item in the bag; empty when the bag is empty or closed (what a hint
    // may point at).
    std::string FirstItem() const {
        return closed_ || items_.empty() ? std::string() : items_.front()->GetObjectName();
    }
    KorbitFramework::ButtonExEntity* GetFlap() const { return flap_; }

private:
    void FireCoins();

    HitMaskCache* masks_;
    TakeCallback onTake_;
    Callback onPutBack_, onClose_;
    std::vector<InventoryObject*> items_;  // children; the last is on top
    std::vector<std::pair<float, float>> freePositions_{{0.0f, 0.0f}};
    int itemCount_ = 0;
    bool closed_ = false;
    bool mouseOverBag_ = false;
    std::string lastItem_;
    KorbitFramework::ButtonExEntity* flap_ = nullptr;
    std::unique_ptr<orbSprite> coinSprite_;
    std::unique_ptr<orbParticleSystem> coins_;
};
