/*
 * Runs the bag of picked-up items and draws each item. AddItem places a new InventoryObject on the
 * top free slot and gives it a higher depth than the items before it. A click on the bag first
 * asks the play field to put back the tool in hand, then finds the opaque item under the mouse
 * with ItemAt and hands it over through TakeItem. Open and Close show or hide only the front item.
 * Both Close and clicks fire the coin burst, which the bag updates and draws itself.
 */
#include "game/play/Inventory.h"

#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "content/HitTest.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "game/play/SceneObject.h"

using namespace KorbitFramework;

namespace {

// An item's picture: the scene's sprite, or the current frame of its animation.
const orbSprite* ItemPicture(const CEngine* engine, const std::string& name) {
    if (const orbSprite* sprite = LookupSprite(engine, name)) {
        return sprite;
    }
    return LookupAnimation(engine, name);
}

}  // namespace

// ---- InventoryObject --------------------------------------------------------------------------------------

InventoryObject::InventoryObject(const std::string& spriteName, const std::string& objectName,
                                 const std::string& toolName)
    : toolName_(toolName), spriteName_(spriteName), objectName_(objectName) {
    // The sprite is copied, so that Render can write this item's opacity into its colour without
    // touching the shared picture.
    if (const orbSprite* picture = ItemPicture(engine_, spriteName)) {
        sprite_ = std::make_unique<orbSprite>(*picture);
    }
}

InventoryObject::~InventoryObject() = default;

void InventoryObject::Render() {
    if (!sprite_) {
        return;
    }
    // Keeps the sprite's RGB and swaps in the entity's alpha as the top byte: an absolute alpha of
    // 0.5 gives lround(127.5) = 128.
    const std::uint32_t colour = sprite_->GetColor();
    const auto alpha = static_cast<std::uint32_t>(std::lround(GetAbsAlpha() * 255.0f));
    sprite_->SetColor((colour & 0x00FFFFFFu) | (alpha << 24));
    // The scene-to-screen factor matches the scale ItemAt divides by, so what is drawn and what is
    // hit agree.
    sprite_->RenderEx(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX() * SceneObject::kSceneToScreen,
                      GetAbsScaleY() * SceneObject::kSceneToScreen);
}

// ---- Inventory ----------------------------------------------------------------------------------------------

Inventory::Inventory(HitMaskCache* masks) : masks_(masks) {
    // The flap is picture-less and owned by the entity manager; its hit rectangle is 100 by 100
    // centred on the bag's origin.
    flap_ = new ButtonExEntity("", "", "", kFlapName, this);
    flap_->SetParent(this);
    flap_->SetPosition(0, 0);
    flap_->SetDepth(1.0f);
    flap_->SetHitRect(-50, -50, 100, 100);
    if (const orbSprite* coin = LookupSprite(engine_, ContentNames::Sprite("PayCashParticle"))) {
        coinSprite_ = std::make_unique<orbSprite>(*coin);
    }
    // The particle system uses coinSprite_ without owning it; coins_ is declared after
    // coinSprite_, so it is destroyed first.
    coins_ =
        std::make_unique<orbParticleSystem>(ContentNames::File("data\\ParticleSystem\\PayCash.psi"), coinSprite_.get());
    coins_->MoveTo(kBagX, kBagY);
}

Inventory::~Inventory() = default;

void Inventory::Update(float dt) {
    coins_->Update(dt);
    CGUIEntity::Update(dt);
}

void Inventory::Render() {
    // Items draw themselves as child entities; the bag draws only a coin burst that still has live
    // particles.
    if (coins_->GetParticlesAlive() > 0) {
        coins_->Render();
    }
}

void Inventory::OnMouseOver(bool over) {
    mouseOverBag_ = over;
}

void Inventory::OnButtonPressed(const std::string&) {
    if (!IsPausedInTree()) {
        OnLeftButton(true);
    }
}

void Inventory::OnButtonOver(const std::string&) {
    mouseOverBag_ = true;
}

void Inventory::OnButtonLeave(const std::string&) {
    mouseOverBag_ = false;
    // Leaving the flap counts as closing for the play field.
    if (onClose_) {
        onClose_();
    }
}

void Inventory::FireCoins() {
    coins_->MoveTo(kBagX, kBagY);
    coins_->Fire();
}

void Inventory::OnLeftButton(bool down) {
    // A closed bag ignores clicks entirely, coins included.
    if (closed_) {
        return;
    }
    // Coins fire on both press and release; only a press goes on to take an item.
    FireCoins();
    if (!down) {
        return;
    }
    // The item is looked up before the put-back, so a tool returned by this click cannot be taken
    // again by the same click.
    InventoryObject* item = ItemAt(MouseX(), MouseY());
    // A tool already in hand goes back first (the play field's put-back does nothing without one).
    if (onPutBack_) {
        onPutBack_();
    }
    if (item) {
        TakeItem(item);
    }
}

InventoryObject* Inventory::AddItem(const std::string& spriteName, const std::string& objectName,
                                    const std::string& toolName, float scale) {
    // The coin burst moves back to the bag only when an item with a new object name arrives.
    if (objectName != lastItem_) {
        lastItem_ = objectName;
        coins_->MoveTo(kBagX, kBagY);
    }
    const auto [x, y] = freePositions_.back();
    // The first slot, (0, 0), is never popped: once it is the only one left, every further item
    // lands there.
    if (freePositions_.size() > 1) {
        freePositions_.pop_back();
    }
    auto* item = new InventoryObject(spriteName, objectName, toolName);
    item->SetPosition(x, y);
    item->SetScale(scale);
    item->SetParent(this);
    // Each item stands above the ones before it, so the last one is on top wherever they lie.
    item->SetDepth(0.001f * static_cast<float>(items_.size() + 1));
    // Only the front item is hidden by Close, so a new item is hidden only when it becomes that
    // front item.
    if (closed_ && items_.empty()) {
        item->Hide();
    }
    items_.push_back(item);
    if (CEntityManager* manager = Manager()) {
        manager->Add(item);
    }
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnInventoryObjectAdded"));
    }
    return item;
}

void Inventory::TakeItem(InventoryObject* item) {
    const auto at = std::find(items_.begin(), items_.end(), item);
    if (at == items_.end()) {
        return;
    }
    // The count never drops below zero, even if SetItemCount set it lower than the items held.
    itemCount_ = std::max(0, itemCount_ - 1);
    freePositions_.emplace_back(item->GetX(), item->GetY());
    items_.erase(at);
    if (onTake_) {
        // The callback runs after the item has left items_ but before Kill, so it can still read
        // the item's names.
        onTake_(*item);
    }
    item->Kill();
}

bool Inventory::RemoveItem(const std::string& objectName) {
    const auto at = std::find_if(items_.begin(), items_.end(),
                                 [&](const InventoryObject* item) { return item->GetObjectName() == objectName; });
    if (at == items_.end()) {
        return false;
    }
    InventoryObject* item = *at;
    itemCount_ = std::max(0, itemCount_ - 1);
    freePositions_.emplace_back(item->GetX(), item->GetY());
    items_.erase(at);
    // Unlike TakeItem, this gives no take callback: the item simply goes.
    item->Kill();
    return true;
}

InventoryObject* Inventory::ItemAt(float x, float y) {
    std::vector<InventoryObject*> hits;
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    for (InventoryObject* item : items_) {
        const orbSprite* sprite = item->GetSprite();
        // Without opacity masks no item can be hit.
        if (!sprite || item->IsHiddenInTree() || !masks_) {
            continue;
        }
        const float sx = item->GetAbsScaleX() * SceneObject::kSceneToScreen;
        const float sy = item->GetAbsScaleY() * SceneObject::kSceneToScreen;
        // A zero scale would divide by zero below.
        if (sx == 0 || sy == 0) {
            continue;
        }
        // The point in the item's own picture, its hot spot at the origin.
        const HitPicture picture = HitTest::PictureOf(*sprite, 0, 0, orb);
        if (HitTest::IsOpaqueAt(picture, (x - item->GetAbsX()) / sx, (y - item->GetAbsY()) / sy, *masks_)) {
            hits.push_back(item);
        }
    }
    // Highest depth first; stable_sort keeps items_ order among equal depths.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const InventoryObject* a, const InventoryObject* b) { return a->GetDepth() > b->GetDepth(); });
    // Items of equal depth: the one added last is on top.
    return hits.empty() ? nullptr : hits.front();
}

void Inventory::Open() {
    closed_ = false;
    if (!items_.empty()) {
        items_.front()->Show();
        lastItem_ = items_.front()->GetObjectName();
    }
    // Reopening undoes any pause, and the coins go back to the bag.
    Resume();
    coins_->MoveTo(kBagX, kBagY);
}

void Inventory::Close() {
    closed_ = true;
    if (!items_.empty()) {
        items_.front()->Hide();
    }
    FireCoins();
    // Clearing lastItem_ makes the next AddItem move the coins back to the bag.
    lastItem_.clear();
}
