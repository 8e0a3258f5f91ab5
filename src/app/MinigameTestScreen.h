#pragma once
// `wanderlorn --minigame FILE`: one minigame alone over a plain screen, for content authors, testers and
// scripted runs (no player, no logos). It opens the minigame as a level does: layer 2000, its help page when
// the minigame asks, and a skip button (bottom left) that works once the minigame has run for the skip delay.
// Every message of the minigame goes to both logs ("Minigame message: <name> "<text>""), with where each
// loose piece starts, how far it is turned, where it belongs and where a press picks it ("Piece <name>: at <x>
// <y> turned <degrees> home <x> <y> grab <x> <y>"), and for the two-slot puzzle its free slots ("Slot left: <x>
// <y>").
// When the minigame answers, the answer and the minigame's name are printed on standard output and the
// program ends. Escape ends it at once.
//
// Ownership: the entity manager owns the screen, the minigame (a child) and the help page.

#include <string>

#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"

class HelpScreen;
namespace KorbitFramework {
class ButtonExEntity;
class TextEntity;
}  // namespace KorbitFramework

class MinigameTestScreen : public KorbitFramework::CScreenEntity,
                           public KorbitFramework::CQuestionListener,
                           public KorbitFramework::CButtonListener {
public:
    // The screen adds itself to the entity manager and pushes itself on the screen stack; the minigame of the
    // file opens over it in the first frame.
    explicit MinigameTestScreen(const std::string& minigameFile);

    // ---- CEntity ------------------------------------------------------------------------------
    ~MinigameTestScreen() override;
    void Update(float dt) override;  // opens the minigame, counts down to the skip button
    void Render() override;          // the plain grey background

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "Quit"

    // ---- CQuestionListener --------------------------------------------------------------------------
    void OnAnswer(const std::string& name, const std::string& text) override;

    // ---- CButtonListener ----------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override;  // "Skip" goes to the minigame

    KorbitFramework::CScreenEntity* GetMinigame() const { return minigame_; }
    KorbitFramework::ButtonExEntity* GetSkipButton() const { return skip_; }
    const std::string& GetAnswer() const { return answer_; }

private:
    void Open();
    void Report(const std::string& line);
    void ReportPieces();

    std::string file_;
    KorbitFramework::CScreenEntity* minigame_ = nullptr;  // child
    KorbitFramework::CButtonListener* minigameButtons_ = nullptr;
    KorbitFramework::ButtonExEntity* skip_ = nullptr;   // child
    KorbitFramework::TextEntity* countdown_ = nullptr;  // child
    HelpScreen* help_ = nullptr;
    float skipIn_;
    std::string answer_;
};
