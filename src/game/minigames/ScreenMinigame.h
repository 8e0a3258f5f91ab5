#pragma once
// What the screen minigames share (the puzzle screen and the two-slot puzzle; the sequence, memory and
// cash-register screens build on it too): the background and the buttons of their file, the "Ok" button,
// the help request once the fade-in ends, and the closing protocol: a result state, and the answer by state
// to the listener once the screen has faded out, after which it pauses, leaves the screen stack and moves
// off screen. The opener then kills it.
//
// A minigame that cannot be played (its file or scene unreadable, a required attribute missing, resource
// group 0, a class not built) writes one log line and answers as skipped at its first update, so that the
// level it belongs to can still be finished.
//
// Ownership: the entity manager owns the screen (its opener adds it) and every child built here.

#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"
#include "game/minigames/FinishButton.h"

struct PuzzleFile;
class SpriteExEntity;
namespace KorbitFramework {
class ButtonExEntity;
class CAnimationEffector;
class CEntity;
}  // namespace KorbitFramework

class ScreenMinigame : public KorbitFramework::CScreenEntity,
                       public KorbitFramework::CButtonListener,
                       public KorbitFramework::IAutoplayAnswers {
public:
    enum State { kPlaying = 0, kWon = 1, kSkipping = 2, kSkipped = 3, kSolveLater = 4 };
    static constexpr float kBackgroundX = 449, kBackgroundY = 300;
    static constexpr float kBackgroundDepth = -100;

    // The name is the path it was opened with; the answers go to the listener (which may be null).
    ScreenMinigame(const std::string& path, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~ScreenMinigame() override;      // purges the resource group unless it is -1
    void Update(float dt) override;  // the screen's update, then the closing protocol
    void Activate() override;        // focus, and the game runs again

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnShown() override;  // asks for help; the file's buttons start to work

    // ---- CButtonListener ----------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;  // "MouseOver"

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    // "Ok" once it shows; while the game is played, what AutoplayMove says.
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;
    // The next move of a player who knows the solution; none by default (the level's skip button then
    // takes the game away, as a player would after a minute).
    virtual std::vector<KorbitFramework::AutoplayAction> AutoplayMove() { return {}; }
    // What changes as the game gets solved, for the autoplayer's watchdog.
    virtual std::string AutoplayProgress() { return {}; }

    // ---- Its own ------------------------------------------------------------------------------------
    // Makes the game one that cannot be played: the line goes to the game log (once), and the first update
    // answers as skipped.
    void Refuse(const std::string& logLine);
    bool IsRefused() const { return refused_; }
    int GetState() const { return state_; }
    bool HasAnswered() const { return answered_; }
    int GetResourceGroup() const { return resourceGroup_; }
    SpriteExEntity* GetBackground() const { return background_; }
    const std::vector<KorbitFramework::ButtonExEntity*>& GetFileButtons() const { return fileButtons_; }
    KorbitFramework::CEntity* GetFinishButton() const { return finish_.button; }

protected:
    // "Background" (a sprite entity child at (449, 300), depth -100; with its "BackgroundX" and "BackgroundY"
    // when withOffset), then every "button" of the file: a child of the background, depth 2, paused.
    void BuildFileItems(const PuzzleFile& file, bool withOffset);
    // The file's buttons take clicks only while the game is played and the screen is shown; once the game is
    // decided they go.
    void EnableFileButtons(bool enable);
    // A key-frame effector, a child of the entity, added, not yet started.
    KorbitFramework::CAnimationEffector* NewEffector(KorbitFramework::CEntity* target);
    // Adds the child to the entity manager, if there is one.
    void Admit(KorbitFramework::CEntity* child);
    void PlaySound(const char* name);
    void Answer(const std::string& answer, const std::string& text);

    KorbitFramework::CQuestionListener* listener_;
    int state_ = kPlaying;
    int resourceGroup_ = -1;  // of the scene's pictures, purged with the screen
    SpriteExEntity* background_ = nullptr;
    std::vector<KorbitFramework::ButtonExEntity*> fileButtons_;
    FinishButton finish_;           // "Ok"
    std::size_t autoplayTurn_ = 0;  // pieces tried in turn by the autoplayer

private:
    bool refused_ = false;
    bool answered_ = false;
    bool shown_ = false;
    std::string autoplayProgress_;  // as AutoplayProgress last said
    int autoplayTries_ = 0;         // moves given since it changed
};
