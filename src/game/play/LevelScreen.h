#pragma once
// The screen of one level scene: the play field in the middle, the panel on the left with the list of
// clues, the clue counter and the exit, help and hint buttons (from "data/Screens/LevelScreen.xml"). It
// hears every message of the play field, opens the help page, the pause and the in-game options over the
// scene, starts the minigames that the scene's actions ask for and takes their results back, and when the
// level is won hands over to what follows: the world map, which travels on to the next scene, or the outro
// after the last one.
//
// The panel's vase fills while the player searches; when it is full the hint button shows a burst of
// petals over an object still to find. Three quick clicks that find nothing bring the penalty clock;
// tutorial windows come one after another when the scene asks for them. At the end the score screen
// counts the level's points (and may award a medal) before the level hands over.
//
// The evidence box and comics belong to other parts of the game; where the level reaches one of them that
// the game does not hold yet, it writes one log line and goes on.
//
// Ownership: the entity manager owns the screen and everything it builds (the play field, the panel and
// its rows, the buttons, the help page, the active minigame: all children).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentNames.h"
#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"
#include "game/play/MinigameOpener.h"

class Blick;
class Hint;
class LevelCompleteScreen;
class PlayField;
class SpriteExEntity;
class TaskList;
namespace KorbitFramework {
class ButtonExEntity;
class CAnimationEffector;
class CWindowEntity;
class TextEntity;
}  // namespace KorbitFramework

class LevelScreen : public KorbitFramework::CScreenEntity,
                    public KorbitFramework::IAutoplayAnswers,
                    public KorbitFramework::CQuestionListener,
                    public KorbitFramework::CButtonListener {
public:
    static constexpr const char* kLayout = ContentNames::File("data/Screens/LevelScreen.xml");
    static constexpr float kPlayFieldDepth = -200.0f;
    static constexpr float kPanelDepth = -3.0f;
    static constexpr float kMinigameLayer = 2000.0f;
    static constexpr float kWindowLayer = 15000.0f;  // help page, in-game options
    static constexpr float kPauseLayer = 50000.0f;
    static constexpr float kWindowX = 70.0f;          // windows stand over the play field, right of the panel
    static constexpr float kAfterMinigame = 0.2f;     // seconds without level logic after a minigame
    static constexpr float kFinalLettersTime = 4.0f;  // the last scene's letters gather before the outro
    // The heading over the clues ("ITEMS") in lamplight on the panel's dark plate.
    static constexpr unsigned kItemsColour = 0xFFFFD98A;

    // Reads the scene file's settings, builds the panel and the play field, and pushes itself on the screen
    // stack; the caller adds it to the entity manager. mapArgument: the world-map file the level returns to.
    LevelScreen(const std::string& sceneFile, const std::string& mapArgument);

    // ---- CEntity ------------------------------------------------------------------------------
    ~LevelScreen() override;
    void Update(float dt) override;
    void Render() override {}
    void Activate() override;
    void Deactivate() override;

    // ---- CScreenEntity --------------------------------------------------------------------------------
    void OnCommand(const std::string& name) override;

    // ---- CQuestionListener ------------------------------------------------------------------------------
    void OnAnswer(const std::string& name, const std::string& text) override;
    void OnMessage(const std::string& name, bool value) override;

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;

    // ---- CButtonListener --------------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }
    void OnButtonOver(const std::string& name) override;
    void OnButtonLeave(const std::string&) override {}

    // ---- Its own ----------------------------------------------------------------------------------------
    // The level is complete: the score screen and then the next scene follow.
    void LevelDone();
    // The hint button becomes the skip button of a minigame, and back.
    void SetSkipMode();
    void SetHintMode();
    // The hint (or skip) button works again after this many seconds of unpaused play.
    void StartRecharge(float seconds);

    // The world map makes its levels with this screen; the score it passes becomes the player's running
    // total (ScoreNode).
    static void RegisterWithGame();

    // What opens a minigame file (the game's own unless a test gives another).
    void SetMinigameOpener(MinigameOpener::Opener opener) { opener_ = std::move(opener); }

    // ---- State, for the game's other parts and for tests ------------------------------------------------
    PlayField* GetPlayField() const { return field_; }
    KorbitFramework::CWindowEntity* GetPanel() const { return panel_; }
    TaskList& GetTaskList() { return *taskList_; }
    KorbitFramework::ButtonExEntity* GetExitButton() const { return exit_; }
    KorbitFramework::ButtonExEntity* GetHintButton() const { return hint_; }
    KorbitFramework::ButtonExEntity* GetHelpButton() const { return help_; }
    KorbitFramework::ButtonExEntity* GetOkButton() const { return ok_; }
    KorbitFramework::TextEntity* GetCluesLeft() const { return cluesLeft_; }
    const std::string& GetSceneFile() const { return sceneFile_; }
    const std::string& GetHelpAlias() const { return helpAlias_; }
    int GetSceneType() const { return sceneType_; }
    int GetExtraType() const { return extraType_; }
    bool IsMinigameScene() const { return minigameScene_; }
    bool IsExitAllowed() const { return exitAllowed_; }
    bool IsPaused() const { return paused_; }
    bool IsLevelFinished() const { return levelFinished_; }
    bool IsScoreScreenPending() const { return scoreScreenPending_; }
    float GetPanelHiddenTime() const { return panelHiddenTime_; }
    const std::string& GetPendingMinigame() const { return pendingMinigame_; }
    KorbitFramework::CScreenEntity* GetActiveMinigame() const { return minigame_; }
    bool IsSkipMode() const { return skipMode_; }
    float GetRecharge() const { return recharge_; }
    Hint* GetHint() const { return hintBurst_; }
    SpriteExEntity* GetWater() const { return water_; }
    SpriteExEntity* GetRose() const { return rose_; }
    const std::vector<Blick*>& GetSparkles() const { return sparkles_; }
    std::size_t GetQueuedTutorials() const { return tutorials_.size(); }
    // The score screen at the end of the level (a child), while it is up; null otherwise.
    LevelCompleteScreen* GetScoreScreen() const;
    // What the last score screen was given (for the game's tests and logs).
    bool WasMedalOffered() const { return medalOffered_; }

    // Scene positions of the vase and its parts on the panel.
    static constexpr float kVaseX = 25.0f, kVaseY = 525.0f;
    static constexpr float kRoseX = 22.0f, kRoseY = 477.0f;
    static constexpr float kHintRecharge = 25.0f;
    static constexpr float kSkipRecharge = 60.0f;

    // A tutorial request "ALIAS/first[/second]": the text and packed screen points (x + 65536 y; 0: no
    // arrow), each "0x" hexadecimal or decimal.
    struct Tutorial {
        std::string alias;
        int first = 0, second = 0;
    };
    static Tutorial ParseTutorial(const std::string& request);

private:
    // ---- Construction (LevelScreen.cpp) ----
    void ReadSceneSettings();
    void BuildPanel();
    void BuildLayout();
    void BuildOkButton();
    void BuildTaskList();
    void PlayLevelMusic();
    void ChooseHelpAlias();

    // ---- Screens over the level ----
    void ShowHelpPage();
    void OpenOptions();
    void OpenPause();
    void StartMinigame();
    // The help and skip buttons above a running minigame (true) or back on the panel.
    void LiftButtons(bool overMinigame);
    void ShowOkButton();
    void ShowNextTutorial();
    // The level's points go into the player's total and onto the world map; the score screen itself is not
    // built yet, so the level goes on at once.
    void ShowScoreScreen();
    void UpdateHintMeter(float dt);
    void UseHint();
    void BuildVase();
    void KillVaseEffectors();
    void StartPenalty();
    void ShowExtraCigarTutorial();
    void HideFieldCursor();
    // The play field has started its scene (its title is gone).
    bool FieldReady() const;
    bool IsTopScreen() const;

    // ---- Answers (LevelScreenAnswers.cpp) ----
    void MinigameEnded(const std::string& name, const std::string& text);
    void TaskChanged(const std::string& task);
    void RunSceneRules(const std::string& task);
    void UpdateCluesLeft();
    // Objects left of a clue; in a find-the-differences scene a difference (its pair) counts once.
    int CluesLeft(const std::string& task) const;
    void QueueTutorial(const std::string& request);
    // The scene file this level was made from (also when it was resumed from a snapshot).
    const std::string& OriginalScene() const;

    // ---- Leaving the level (LevelScreenAnswers.cpp) ----
    void LoadNextScene();
    void ExitToMenu();
    void ExitToMap(const std::string& text);
    void StartFinale();
    void WriteSnapshot();
    // Takes this screen off the stack and away (fading out, or at once), the screen that follows already added.
    void Close(bool fade);
    void OpenMenu();

    std::string sceneFile_;
    std::string mapArgument_;
    PlayField* field_ = nullptr;                       // child
    KorbitFramework::CWindowEntity* panel_ = nullptr;  // child
    KorbitFramework::ButtonExEntity* exit_ = nullptr;  // children of the panel, from the layout
    KorbitFramework::ButtonExEntity* hint_ = nullptr;
    KorbitFramework::ButtonExEntity* help_ = nullptr;
    KorbitFramework::TextEntity* cluesLeft_ = nullptr;
    KorbitFramework::ButtonExEntity* ok_ = nullptr;       // child; shown by "Skip" outside a minigame
    KorbitFramework::CScreenEntity* minigame_ = nullptr;  // child while one runs
    std::string minigameFile_;
    std::unique_ptr<TaskList> taskList_;
    MinigameOpener::Opener opener_;

    int sceneType_ = 0;   // 0 find all, 1 find the differences
    int extraType_ = -1;  // 2 use items, 3 measure
    bool minigameScene_ = false;
    std::string resFile_;
    bool scoreScreenAllowed_ = true;
    float medalProbability_ = 0;
    std::optional<int> medalToAdd_;
    bool medalOffered_ = false;

    // The hint meter: children of the panel (the effectors of the water and the rose while it fills).
    SpriteExEntity* water_ = nullptr;
    SpriteExEntity* rose_ = nullptr;
    std::vector<Blick*> sparkles_;
    KorbitFramework::CAnimationEffector* waterFill_ = nullptr;
    KorbitFramework::CAnimationEffector* roseFill_ = nullptr;
    Hint* hintBurst_ = nullptr;                           // child
    KorbitFramework::CWindowEntity* cigarTip_ = nullptr;  // child while the extra-cigar tip stands
    bool cigarTipPending_ = false;

    bool exitAllowed_ = true;
    bool paused_ = false;
    float panelHiddenTime_ = 0;
    std::string pendingMinigame_;
    std::string helpAlias_;
    bool helpPending_ = false;
    std::vector<Tutorial> tutorials_;  // first in, first out
    bool vaseTutorialShown_ = false;
    bool levelFinished_ = false;
    bool scoreScreenPending_ = false;
    bool skipMode_ = false;
    float recharge_ = 0;     // seconds until the hint or skip button works; 0: it works
    std::string nextScene_;  // set by "Win" with a scene number; else the play field's next scene
    bool openingMinigame_ = false;
    bool hadFocus_ = false;
    bool helpShownOnFocus_ = false;
    std::size_t autoplayTurn_ = 0;  // the autoplayer tries the wanted objects in turn
    bool leaving_ = false;          // handed over to the screen that follows: no more level logic
};
