#pragma once
// The sequence game (files "5.2.xml", "11.1.xml", "chemodan.xml"): the lock's display flashes a row of
// symbols and a blinking question mark; the player presses the one button whose symbol comes next. Three
// rounds answered in a row open the lock: the file's finish picture fades in and the "Ok" button comes.
// A wrong answer starts again from the first round, the "no" symbol first. The buttons work only while the
// question blinks. The rounds are RepeatRules.h; the file gives the background, the buttons (a "SolveLater"
// button among them puts the game off) and the finish picture.
//
// "Skip" and "SolveLater" close the game at once; they are no answer to the question.
//
// Ownership: the entity manager owns the screen and every child built here.

#include <array>
#include <string>

#include "game/minigames/RepeatRules.h"
#include "game/minigames/ScreenMinigame.h"

class AnimationEffectorEx;

class RepeatScreen : public ScreenMinigame {
public:
    RepeatScreen(const std::string& path, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~RepeatScreen() override;
    void Update(float dt) override;  // the closing protocol, then the finish picture's fade-in

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;
    void OnShown() override;  // asks for help; the buttons wait for the question

    // ---- CButtonListener ----------------------------------------------------------------------------
    void OnButtonReleased(const std::string& name) override;  // the buttons rest until the next question

    // ---- ScreenMinigame -----------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayMove() override;  // the button that comes next
    std::string AutoplayProgress() override;

    const std::string& GetExpected() const { return expected_; }
    bool IsWaiting() const { return waiting_; }  // the question blinks and the buttons work
    SpriteExEntity* GetSymbol(const char* name) const;
    SpriteExEntity* GetFinishPicture() const { return finishPicture_; }

private:
    // Shows the symbol from t seconds on for one second; the next symbol's start.
    float Flash(SpriteExEntity* symbol, float t);
    void PlayRound(RepeatRules::Round round, bool wrong);
    void StopQuestion();
    void ShowFinishButton();

    std::array<SpriteExEntity*, RepeatRules::kSymbols.size()> symbols_{};  // children, in kSymbols order
    std::string expected_;
    AnimationEffectorEx* blink_ = nullptr;  // the question's, while it blinks
    SpriteExEntity* finishPicture_ = nullptr;
    bool waiting_ = false;
    unsigned round_ = 0;  // tells a demonstration's calls from those of the one before
};
