#pragma once
// The misclick penalty: for two seconds a clock over the darkened level, its hand making one full turn,
// before the level goes on. Three quick clicks that find nothing bring it.
//
// Ownership: the entity manager owns the screen and its veil; the clock pictures are the resource
// manager's, the mechanism animation is the screen's own copy.

#include <memory>

#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

class orbAnimation;
class orbSprite;

class PenaltyScreen : public KorbitFramework::CScreenEntity {
public:
    static constexpr float kDuration = 2.0f;
    static constexpr float kLayer = 50000.0f;
    static constexpr float kClockX = 470.0f, kClockY = 300.0f;

    // Adds its veil; the caller adds the screen, which pushes itself and starts faded out.
    explicit PenaltyScreen(KorbitFramework::CQuestionListener* listener);
    ~PenaltyScreen() override;
    void Update(float dt) override;
    void Render() override;
    void Deactivate() override;

    float GetRemaining() const { return remaining_; }
    // The clock hand's angle: one full turn over the penalty.
    float GetHandAngle() const { return (kDuration - remaining_) * 6.2831855f / kDuration; }

private:
    void Draw(orbSprite* sprite, float x, float y, float angle) const;

    KorbitFramework::CQuestionListener* listener_;
    float remaining_ = kDuration;
    bool over_ = false;
    orbSprite* clock_ = nullptr;  // the resource manager's
    orbSprite* hand_ = nullptr;
    orbSprite* cover_ = nullptr;
    std::unique_ptr<orbAnimation> mechanism_;
};
