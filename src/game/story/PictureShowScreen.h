#pragma once
// What the intro and the outro share: a screen holding one root composition, a skip button (Escape too)
// at the lower right, its own timer for what the screen itself shows, and the hand-over to the screen
// that follows. The show ends once, when its time is up or at the first skip: the shared timer's
// pending steps are dropped, the next screen is added and the show fades out and is destroyed.
//
// The screen that follows: the hand-over function when one is set (whoever starts the show wires the
// road on), otherwise the screen's own choice (CreateNextScreen). Null means nothing follows. The show
// adds it and, unless it is on the screen stack already, pushes it.

#include <functional>

#include "framework/effects/DelayedCalls.h"
#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CScreenEntity.h"
#include "game/GameManager.h"

namespace KorbitFramework {
class ButtonExEntity;
}  // namespace KorbitFramework

class CompositionEntity;

class PictureShowScreen : public KorbitFramework::CScreenEntity,
                          public KorbitFramework::CButtonListener,
                          public KorbitFramework::IAutoplayAnswers {
public:
    using HandOver = std::function<KorbitFramework::CScreenEntity*()>;
    static constexpr float kAutoplayWatchSeconds = 6;  // what the autoplayer watches before it skips

    // ---- CEntity ----------------------------------------------------------------------------------
    // A show destroyed while it plays (the game closing) drops its steps from the shared timer too:
    // they point into it.
    ~PictureShowScreen() override;
    void Update(float dt) override;  // counts the time and ends the show when it is up

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // the skip button or Escape: ends the show

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;

    void SetHandOver(HandOver next) { handOver_ = std::move(next); }
    // Seconds since the show began; -1 once it has ended.
    float GetElapsed() const { return elapsed_; }
    bool IsOver() const { return elapsed_ < 0; }
    float GetLength() const { return length_; }
    CompositionEntity* GetRoot() const { return root_; }
    KorbitFramework::ButtonExEntity* GetSkipButton() const { return skip_; }
    GameManager::Timer& GetShowTimer() { return showTimer_; }

protected:
    // Builds the skip button; the derived screen then adds its root with AddRoot and pushes itself.
    PictureShowScreen(const IntroPictureTable* pictures, float length);
    void AddRoot(CompositionEntity* root);
    // The screen that follows when no hand-over function is set; null: none.
    virtual KorbitFramework::CScreenEntity* CreateNextScreen() = 0;

    const IntroPictureTable* pictures_;  // GameManager's
    GameManager::Timer showTimer_;       // updated while the show plays
    float elapsed_ = 0;
    float length_;
    KorbitFramework::ButtonExEntity* skip_ = nullptr;  // a child, owned by the entity manager
    CompositionEntity* root_ = nullptr;                // a child, owned by the entity manager

private:
    void End();

    HandOver handOver_;
};
