#pragma once
// The loading screen after the logos: the title picture, a progress bar that advances one step a frame
// (123 steps; the intro pictures load at step 61), then a pulsing "press any key" prompt; the next key
// opens the main menu. Creating it ends the start-up phase (closing the window is then allowed at
// once), shows the game's cursor and starts the menu music.

#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CScreenEntity.h"

class orbSprite;
class orbAnimation;

namespace KorbitFramework {
class TextEntity;
}  // namespace KorbitFramework

class CLoadScreen : public KorbitFramework::CScreenEntity, public KorbitFramework::IAutoplayAnswers {
public:
    static constexpr int kLastStep = 123;
    static constexpr int kIntroPicturesStep = 61;

    explicit CLoadScreen(const std::string& name);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CLoadScreen() override;
    void Update(float dt) override;  // once shown: the next step, the prompt, the key
    void Render() override;          // the title picture and the bar; the text draws itself

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnShown() override;  // the bar starts moving once the screen is fully faded in

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;  // any key, once asked for
    std::string AutoplayTask() override;

    int GetStep() const { return step_; }
    bool IsPromptShown() const { return promptShown_; }
    KorbitFramework::TextEntity* GetText() const { return text_; }

private:
    void ShowPrompt();

    int step_ = 1;
    bool shown_ = false;
    bool promptShown_ = false;
    KorbitFramework::TextEntity* text_ = nullptr;  // a child, owned by the entity manager
    orbSprite* emptyBar_ = nullptr;                // the resource manager's
    orbAnimation* progressBar_ = nullptr;          // the resource manager's; stepped by hand, never played
};
