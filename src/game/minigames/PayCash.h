#pragma once
// The cash register (file "Pay_cache.xml", which it does not read): goods glide along the counter one after
// another, and the player types each good's three-digit price (printed on it) on the keypad before it leaves
// the counter; five right prices open the drawer and the coins fly. A wrong digit, or a good that gets
// away, brings the next good a second later. Everything comes from resource group 1027 (CashRegisterRules.h
// names the goods).
//
// Ownership: the entity manager owns the screen and every child built here; the group is purged with the
// screen.

#include <map>
#include <string>
#include <vector>

#include "game/minigames/CashRegisterRules.h"
#include "game/minigames/ScreenMinigame.h"

class AnimationEffectorEx;
class ParticleSystemEntity;
namespace KorbitFramework {
class TextEntity;
}

class PayCash : public ScreenMinigame {
public:
    static constexpr float kGoodY = 367, kGoodStartX = 519;
    static constexpr float kSpeed = 35, kSlowSpeed = 20;  // pixels per second
    static constexpr float kSlowX = 740, kEscapeX = 800;

    PayCash(const std::string& path, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~PayCash() override;
    void Update(float dt) override;  // the closing protocol, the drawer at the end, the good's glide
    void Render() override;          // nothing of its own: the counter is a text child over the register
    void Activate() override;
    void Deactivate() override;  // only pauses

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;

    // ---- CButtonListener ----------------------------------------------------------------------------
    void OnButtonReleased(const std::string& name) override;  // the key's picture goes up again

    int GetPrice() const { return price_; }
    int GetDone() const { return done_; }
    bool IsInputEnabled() const { return inputEnabled_; }
    SpriteExEntity* GetGood() const { return good_; }
    SpriteExEntity* GetKeyHighlight(const std::string& key) const;
    SpriteExEntity* GetDrawer() const { return drawer_; }
    const std::string& GetCounterText() const;

private:
    void NextGood();
    void ShowGood(const char* sprite);
    void RemoveGood();
    void ShowVerdict(bool right);
    void FlashEnter();
    void ShowCount();
    void ShowFinishButton();
    SpriteExEntity* AddSprite(const char* name, float x, float y, float depth, KorbitFramework::CEntity* parent);

    bool inputEnabled_ = true;
    std::vector<int> prices_;
    std::map<std::string, SpriteExEntity*> keyHighlights_;  // button name -> its pressed picture
    int price_ = 0;
    CashRegister::Entry entry_;
    int done_ = 0;
    float speed_ = kSpeed;
    SpriteExEntity* good_ = nullptr;
    AnimationEffectorEx* goodBlink_ = nullptr;
    SpriteExEntity* drawer_ = nullptr;
    ParticleSystemEntity* coins_ = nullptr;
    SpriteExEntity* enter_ = nullptr;
    KorbitFramework::TextEntity* counter_ = nullptr;  // "done / goal" on the register's display; child
    SpriteExEntity* keyboard_ = nullptr;
};
