#pragma once
// The world map between levels: the harbour town from above (a 1600 x 1200 picture), one LevelNode for
// every place the player has opened, planted flags on the completed ones, the ring of stars around the
// newest, scrolling at the window's edges, and the road on: a click on a place zooms into it, fades out
// and hands over to its level (or, for story scenes, to a story screen). After a first completion the
// flag of the finished place is planted and the view glides to the place that has just opened. A
// player's first look at the map shows the whole town at half size with "CLICK_TO_CONTINUE", then zooms
// in and explains the map ("TUTORIAL_GLOBALMAP"), once per player.
//
// The screen's position is the scroll offset of the whole map and its scale the zoom: a place at map
// offset (ox, oy) = (X - 1200, Y - 900) shows at position + zoom x (ox, oy); centring it at zoom 1 puts
// the map at (400 - ox, 300 - oy).
//
// The screens it hands over to come from GameManager's makeLevelScreen and makeStoryScreen; while one
// is missing the map stays and logs why. Progress lives in the active profile: the map reads the node
// scores and LastSolvedNode (which it empties after use) and writes the current node when a level starts.
//
// Ownership: the map's pictures, nodes, prompt, flag parts and effectors are its children, added to
// and owned by the entity manager. The pending screen is owned by the map until it is handed over (then
// by the entity manager); one that was never handed over is deleted with the map.

#include <functional>
#include <string>
#include <vector>

#include "framework/screens/AutoplayAnswers.h"
#include "framework/screens/CButtonListener.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/screens/CScreenEntity.h"
#include "game/progress/MapFile.h"

class PlayerProfile;
class SpriteExEntity;

namespace KorbitFramework {
class CSpriteEntity;
class LevelNode;
class TextEntity;
}  // namespace KorbitFramework

class GlobalMapScreen : public KorbitFramework::CScreenEntity,
                        public KorbitFramework::IAutoplayAnswers,
                        public KorbitFramework::CQuestionListener,
                        public KorbitFramework::CButtonListener {
public:
    static constexpr const char* kMapFile = "data/GlobalMapScreen.xml";
    static constexpr float kOverviewScale = 0.5f;
    static constexpr float kFlyScale = 3.0f;
    static constexpr float kPromptX = 400, kPromptY = 560;  // where the overview's prompt stands on screen
    static constexpr float kHandOverAlpha = 0.2f;           // a map this faded hands over to the next screen
    static constexpr float kScrollCursorDepth = 100.11f;

    // Builds the map of the active profile from the map file (the screen's name) and pushes it on the
    // screen stack. With a scene to resume the map is passed over at once: the scene's screen takes over
    // and the map is killed.
    explicit GlobalMapScreen(const std::string& mapFile);

    // ---- CEntity ----------------------------------------------------------------------------------
    // Forgets GameManager's pointer to it, sets the active profile's Save flag and logs
    // "Global map destructor finished".
    ~GlobalMapScreen() override;
    void Update(float dt) override;
    void Activate() override;    // resumes the map and its places
    void Deactivate() override;  // pauses it while something is on top

    // ---- CScreenEntity ----------------------------------------------------------------------------
    void OnCommand(const std::string& command) override;  // "Exit" asks "Q_QUIT"; "Play" is ignored

    // ---- CQuestionListener ------------------------------------------------------------------------
    // ("START_LEVEL", "true"): replay the place asked about; ("EXIT_TO_MENU", "true"): back to the menu.
    void OnAnswer(const std::string& question, const std::string& answer) override;
    void OnMessage(const std::string& message, bool flag) override {}

    // ---- CButtonListener --------------------------------------------------------------------------
    void OnButtonPressed(const std::string& name) override { OnCommand(name); }

    // ---- IAutoplayAnswers -------------------------------------------------------------------------
    // Any key over the first overview; then the place not finished yet (scrolling towards it first when
    // it is off the screen).
    std::vector<KorbitFramework::AutoplayAction> AutoplayNext() override;
    std::string AutoplayTask() override;

    // ---- The road on ------------------------------------------------------------------------------
    // The level screen for the scene (with this map file to return to and the score to start from)
    // becomes the pending screen; the map hands over to it once it has faded (at once when it is faded
    // already or the new screen took the focus). The scene's node becomes the profile's current node
    // when the scene is a node's level. False when the game has no level screen to make.
    bool startLevel(const std::string& scene, int score);
    // The same with a story screen for the scene.
    bool startStory(const std::string& scene);
    // The first story of the game, "data/Scenes/00_MapStone.xml" (after the intro).
    bool startFirstStory();
    // After a level: a new map for the active profile, pushed and faded in. A non-empty next scene is
    // travelled to at once (a story for the exact story names, else a level, with the profile's
    // ScoreNode); it becomes the resume scene, and the players are saved.
    static GlobalMapScreen* OpenAfterLevel(const std::string& mapFile, const std::string& nextScene);

    // Returns and removes the first place not opened yet (file order), or "".
    std::string nextLockedNode();
    // Puts the place in the middle of the screen at zoom 1 (nothing for an unknown name).
    void centreOn(const std::string& node);
    KorbitFramework::LevelNode* findNode(const std::string& name) const;

    // ---- State, for the game's tests and tools ------------------------------------------------------
    const std::vector<KorbitFramework::LevelNode*>& GetNodes() const { return nodes_; }
    const std::vector<std::string>& GetLockedNames() const { return locked_; }
    KorbitFramework::LevelNode* GetHovered() const { return hovered_; }
    KorbitFramework::CScreenEntity* GetPendingScreen() const { return pending_; }
    SpriteExEntity* GetBackground() const { return background_; }
    KorbitFramework::CSpriteEntity* GetScrollCursor() const { return scrollCursor_; }
    KorbitFramework::TextEntity* GetPrompt() const { return prompt_; }
    bool IsInteractive() const { return interactive_; }
    bool IsIntroAnimation() const { return introAnimation_; }
    bool IsScrolling() const { return scrolling_; }
    bool IsTutorialPending() const { return tutorialPending_; }
    bool HasLostFocus() const { return focusLost_; }
    float GetScrollSpeed() const { return scrollSpeed_; }
    float GetCursorAngle() const { return cursorAngle_; }

private:
    // ---- GlobalMapScreen.cpp: building, the road on, answers
    void LoadMap();
    // The map's place at zoom 1 that centres a node offset.
    static float CentreX(float offsetX) { return 400 - offsetX; }
    static float CentreY(float offsetY) { return 300 - offsetY; }
    // Makes the pending screen through the factory; false when there is none.
    bool MakePending(const std::string& scene, bool story, int score);
    // Hands over to the pending screen: it is added (when it is not yet), faded in above the map and
    // given the focus; the map is killed.
    void HandOver();
    // The engine draws its cursor unless the map shows an edge cursor instead.
    void HideEngineCursor(bool hide);
    void ShowOverview();
    void RemovePrompt();
    void OpenTutorial();

    // ---- GlobalMapScreenFrame.cpp: the frame's steps
    void EdgeScroll(float dt);
    void Hover();
    void ClearHover();
    void ZoomBackToNormal(float dt);
    void Click();
    void DismissOverview();
    void Glide(float dt);
    void PlaceParts();
    void UpdateScrollCursor();
    void FlyIn();

    // ---- GlobalMapFlag.cpp: the flag of a just-completed place and the glide to the new one
    // From now: the flag falls and lands on solved (1.0 s to 1.1 s), the view holds until 1.15 s and
    // glides to the newest place by 2.15 s, when the ring appears and the planted flag shows; then
    // after() runs.
    void PlantFlagAndGlide(KorbitFramework::LevelNode* solved, std::function<void()> after);
    KorbitFramework::CEntity* AddFlagPart(KorbitFramework::CEntity* parent, const std::string& sprite, float x, float y,
                                          std::uint32_t colour, bool animation);

    std::string mapFile_;
    MapFile map_;
    std::vector<KorbitFramework::LevelNode*> nodes_;          // children, in file order: the newest is the last
    std::vector<std::string> locked_;                         // usable places not opened yet, in file order
    SpriteExEntity* background_ = nullptr;                    // child
    KorbitFramework::CSpriteEntity* scrollCursor_ = nullptr;  // child
    KorbitFramework::TextEntity* prompt_ = nullptr;           // child while the overview is shown

    KorbitFramework::LevelNode* hovered_ = nullptr;
    KorbitFramework::LevelNode* confirm_ = nullptr;  // asked about with "Q_ALREADY_PASSED"
    KorbitFramework::LevelNode* flyNode_ = nullptr;  // zoomed into
    // The place just completed: its flag is planted when the view is at zoom 1 (after the first look).
    KorbitFramework::LevelNode* overviewSolved_ = nullptr;
    KorbitFramework::CScreenEntity* pending_ = nullptr;
    bool pendingAdded_ = false;  // the pending screen is in the entity manager already

    // Glides: the position towards a target at a speed, the scale likewise.
    float targetX_ = 0, targetY_ = 0, positionSpeed_ = 0;
    float targetScale_ = 1, scaleSpeed_ = 0;
    float zoomSpeed_ = 0.75f;  // of the return to zoom 1

    // Edge scrolling.
    float scrollSpeed_ = 0;
    float scrollDelay_ = 0.3f;
    float scrollDirection_ = 0;
    float cursorAngle_ = 0;

    bool interactive_ = true;
    bool focusLost_ = false;
    bool introAnimation_ = false;
    bool tutorialPending_ = false;
    bool scrolling_ = false;
    bool handedOver_ = false;
    bool engineCursorHidden_ = false;  // the map switched the engine's cursor off
};
