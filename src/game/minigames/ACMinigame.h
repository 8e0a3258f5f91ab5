#pragma once
// The base of the element minigames (the lock, the column, the shell game, the mosaic): a minigame screen
// that owns a list of pieces (ACMinigameElement) read from a scene file of "SceneObject", "BackGround",
// "BackEnd" and "Visual" elements. Each game builds its kind of piece (CreateElement) and decides when the
// end presentation may start (IsFinishReady); the base runs the pieces, lays the finished picture over the
// background, shows the "Ok" button and answers the listener.
//
// A scene file that cannot be read gives a game that writes one log line and answers as skipped.
//
// Ownership: the entity manager owns the screen and every sprite; the screen owns its elements.

#include <memory>
#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"
#include "game/minigames/FinishButton.h"

class ACMinigameElement;
class SpriteExEntity;

class ACMinigame : public KorbitFramework::CScreenEntity,
                   public KorbitFramework::CButtonListener,
                   public KorbitFramework::IAutoplayAnswers {
public:
    // Its name is its file path (what it answers with); pushes itself on the screen stack and fades in.
    ACMinigame(const std::string& name, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~ACMinigame() override;  // deletes the remaining elements
    void Update(float dt) override;
    void Activate() override;    // active = true
    void Deactivate() override;  // active = false

    // ---- CScreenEntity ------------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "Ok" once the end shows, "SolveLater", "Skip"
    void OnShown() override;                              // asks for help

    // ---- CButtonListener ----------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    // "Ok" once it shows; while the game is played, what AutoplayMove says.
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;
    // The next move of a player who knows the solution; none by default (the level's skip button then
    // takes the game away, as a player would after a minute).
    virtual std::vector<KorbitFramework::AutoplayAction> AutoplayMove() { return {}; }
    // What changes as the game gets solved, for the autoplayer's watchdog.
    virtual std::string AutoplayProgress() { return {}; }

    // ---- Its own, in their fixed order -------------------------------------------------------------------
    // Takes the element; its sprite goes to (x, y) at depth 2 (z is not used).
    virtual void AddElement(ACMinigameElement* element, float x, float y, float z);
    virtual void CreateElement(const std::string& name, const std::string& sprite, float x, float y, float z) = 0;
    virtual void SetElementVisible(const std::string& name, bool show);
    virtual ACMinigameElement* FindElement(const std::string& name);
    virtual void SetElementAngle(const std::string& name, float angle);
    virtual float GetElementAngle(const std::string& name);
    virtual void AutoSolve() {}
    // Exchanges the start positions of the two and glides both there.
    virtual void SwapElements(ACMinigameElement* a, ACMinigameElement* b);
    virtual void SwapElementsAt(int i, int j);  // ignores bad indexes and removed entries
    virtual void SetMoveTimeAll(float t);
    virtual void SetRotateTimeAll(float t);
    virtual void SetAngleAll(float a);
    virtual ACMinigameElement* FindDragged();
    virtual void Shuffle() {}
    virtual bool IsFinishReady() = 0;
    virtual void ShowFinishButton();
    virtual void ResetStartPositions();  // each start position = its sprite's position
    virtual void Finish();               // answers, fades out, leaves the screen stack
    virtual void Skip();                 // finished; the solution shown once
    virtual void SolveLater();           // answers at once and leaves

    // Reads the scene file (see the top); false, with one log line, when it cannot be read.
    bool LoadScene(const std::string& path);
    // A solved piece: done, placed look, its entry emptied (or erased with eraseSlot), the element deleted
    // (its sprite stays); pieces waiting for it are freed.
    void RemovePiece(ACMinigameElement* element, bool eraseSlot);
    // The piece of greatest depth whose picture has a texel of alpha above 0x3C under the point; null when
    // none.
    ACMinigameElement* PieceAt(float x, float y);

    const std::vector<std::unique_ptr<ACMinigameElement>>& GetElements() const { return elements_; }
    SpriteExEntity* GetBackground() const { return background_; }
    const std::string& GetBackEnd() const { return backEnd_; }
    KorbitFramework::CEntity* GetFinishButton() const { return finish_.button; }
    bool IsActive() const { return active_; }
    bool IsFinished() const { return finished_; }
    bool IsSkipped() const { return skipped_; }
    bool IsFinishShown() const { return finishShown_; }
    bool IsClosing() const { return closing_; }
    bool WasPlaced() const { return placedFlag_; }

protected:
    void Answer(const std::string& answer);

    KorbitFramework::CQuestionListener* listener_;
    std::vector<std::unique_ptr<ACMinigameElement>> elements_;  // null entries until the next update
    SpriteExEntity* background_ = nullptr;                      // a child, owned by the entity manager
    std::string backEnd_;
    FinishButton finish_;
    bool active_ = true;
    bool finished_ = false;
    bool skipped_ = false;  // set by AutoSolve
    bool finishShown_ = false;
    bool closing_ = false;
    bool placedFlag_ = false;
    bool unreadable_ = false;
};
