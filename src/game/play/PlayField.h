#pragma once
// The interactive picture of one hidden-object scene. It reads the scene file, owns the scene's objects,
// draws the cursor, turns mouse input into picks and misses, runs the magnifying glass, the
// find-the-differences pictures (stacked, or side by side), the measuring compass and the flashlight, and
// reports what its listener (the level screen) must know as named messages through OnAnswer(name, text).
// What a pick means is the task side's (TaskEngine).
//
// Scene space is 1024 x 768, shown at 0.78125 on the 800 x 600 screen; mouse positions are screen pixels
// and picks work in scene space (x 1.28).
//
// Ownership: the constructor adds the play field to the entity manager, which owns it; the objects, the
// two layers, the compass, the flashlight, the tool cursors and the particle bursts are its children and
// belong to the entity manager too. The play field owns its two cursor animations, its task side and the
// opacity masks of the hit test. Destroying it purges the scene's resource group, unless another play
// field still shows a scene of that group.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/HitMask.h"
#include "framework/controls/CGUIEntity.h"
#include "framework/effects/DelayedCalls.h"
#include "game/play/SceneFile.h"
#include "game/play/TaskEngine.h"

class Inventory;
class orbAnimation;
class ParticleSystemEntity;
class PSLayer;
class SceneObject;
class SceneObjectsLayer;
namespace KorbitFramework {
class CQuestionListener;
class CSpriteEntity;
class TextEntity;
}  // namespace KorbitFramework

class PlayField : public KorbitFramework::CGUIEntity {
public:
    enum ECursorType {
        kCursorNormal = 0,     // "PlayCursor", or "DiffCursor" over a tool target
        kCursorMagnifier = 1,  // the play field magnified around the mouse
        kCursorTool = 2,       // the picture of the inventory item in hand
    };

    static constexpr float kScreenToScene = 1.28f;
    static constexpr float kMagnification = 1.664f;
    // The task whose clue must be found before the right button gives the magnifying glass.
    static constexpr const char* kMagnifierTask = "Magnifying glass";
    // Find-the-differences geometry in scene space: stacked pictures are 384 high; side by side the right
    // picture lies 419.84 to the right of the left one.
    static constexpr float kStackedPictureHeight = 384.0f;
    static constexpr float kSideBySideShift = 419.84f;
    // Side by side, clicks are limited to the left picture (screen x 462); a click there that misses is
    // tried again in the right picture.
    static constexpr float kSideBySideClickClamp = 462.0f;
    static constexpr float kFlashlightCover = 1600.0f;  // the width of the flashlight's dark on screen
    // The compass: its base stands at (351, 350) on screen, the target is 2.0 units (200 px) below it.
    static constexpr float kCompassBaseX = 351.0f, kCompassBaseY = 350.0f;
    static constexpr float kCompassTargetX = 351.0f, kCompassTargetY = 550.0f;

    // Reads the scene file sceneName and builds the scene; adds itself to the entity manager. A scene the
    // reader refuses leaves an empty play field that never takes input (its faults are logged).
    PlayField(const std::string& sceneName, KorbitFramework::CQuestionListener* listener);

    // ---- CEntity ------------------------------------------------------------------------------
    ~PlayField() override;
    void Update(float dt) override;
    void Activate() override;

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;
    void OnRightButton(bool down) override;

    // ---- Its own ------------------------------------------------------------------------------------
    void SetCursor(ECursorType type, const std::string& spriteName, const std::string& toolName);
    // The object a click at this scene point picks, or null: the topmost hit that is wanted (a task
    // object; in a find-the-differences scene anything but the dividing line; a destroy-link target).
    // While a locking task is set only its object can be picked, and picking it clears the lock.
    SceneObject* Pick(float x, float y);
    // Pick without clearing a locking task.
    SceneObject* FindAt(float x, float y);
    // What a click can pick at all: a task object, anything but the dividing line in a differences
    // scene, or the target of a destroy link. A click passes over everything else.
    bool IsWanted(const SceneObject& object) const;
    // The topmost wanted object under the mouse wants a tool used on it and is not locked.
    bool IsOverToolTarget();

    // What a left click at this screen point hands to the task side: the object, and in a
    // find-the-differences scene the other object of its pair. Nothing found (or, in a differences scene,
    // nothing wanted) is a miss.
    struct Click {
        SceneObject* object = nullptr;
        SceneObject* partner = nullptr;
        bool IsMiss() const { return object == nullptr; }
    };
    Click ResolveClick(float screenX, float screenY);
    // The same point in the other picture of a find-the-differences scene (scene space).
    void MirrorPoint(float& x, float& y) const;

    // For authors and scripted runs: a screen point where a left click picks the object (the one nearest
    // the middle of its picture), and a screen point where a click misses. False when there is none.
    bool FindPickPoint(const SceneObject& object, float& screenX, float& screenY);
    bool FindMissPoint(float& screenX, float& screenY);

    // The particle burst and the sound of a click on nothing, at a screen point (and its twin in the
    // other picture of a differences scene).
    void MissFeedback(float screenX, float screenY);
    // The sparkle of a picked object, just below it.
    void SpawnPickParticle(const SceneObject& object);

    // To the listener: OnAnswer(name, text).
    void Send(const std::string& name, const std::string& text);

    // ---- Points (PlayFieldScore.cpp) ---------------------------------------------------------------
    // Points of a kind (0 item, 1 speed, 2 minigame) to the level screen, and a rising text of them at
    // this screen point (the label, when there is one, before the points).
    void AddScore(float points, float x, float y, const std::string& label, int kind);
    // A pick that collects (an item, an object of an And task, a cigar): a quick one's speed bonus first,
    // then the item's points.
    void ScorePick(const SceneObject& object);

    // ---- The scene ----------------------------------------------------------------------------------
    // What a level file gives to play: a scene file, or a snapshot of a level left half-way. A snapshot
    // that cannot be read gives the scene it came from, with the reason in why. original: the scene file
    // the level began from. Reads only; the play field keeps a bad snapshot as ".bak".
    static SceneFile ReadLevelFile(const std::string& name, std::string* original, std::string* why);
    bool IsLoaded() const { return loaded_; }
    const std::string& GetSceneName() const { return sceneName_; }
    const std::string& GetResourceScript() const { return resFile_; }
    int GetResourceGroup() const { return resGroup_; }
    const std::string& GetNextScene() const { return nextScene_; }
    bool IsFindDifferences() const { return findDifferences_; }
    bool IsSideBySide() const { return sideBySide_; }
    // Pickable objects in load order; picked ones leave it.
    const std::vector<SceneObject*>& GetObjects() const { return objects_; }
    SceneObject* FindObject(const std::string& name) const;
    // Out of play for good: neither pickable nor set aside (it is about to fly, fade or be destroyed).
    void RemoveObject(SceneObject* object);
    TaskEngine& GetTasks() { return *tasks_; }
    const TaskEngine& GetTasks() const { return *tasks_; }
    KorbitFramework::DelayedCalls& GetTimer() { return timer_; }
    SceneObjectsLayer* GetObjectLayer() const { return objectLayer_; }
    PSLayer* GetParticleLayer() const { return particleLayer_; }
    HitMaskCache& GetHitMasks() { return *masks_; }

    // ---- State ----------------------------------------------------------------------------------------
    ECursorType GetCursorType() const { return cursorType_; }
    float GetMagnification() const { return magnification_; }
    bool IsInputEnabled() const { return inputEnabled_; }
    bool IsCursorHidden() const { return cursorHidden_; }
    const std::string& GetRestoreMinigame() const { return restoreMinigame_; }
    float GetSecondsSinceLoad() const { return secondsSinceLoad_; }
    float GetMouseTravel() const { return mouseTravel_; }
    orbAnimation* GetPlayCursor() const { return playCursor_.get(); }
    orbAnimation* GetDiffCursor() const { return diffCursor_.get(); }
    KorbitFramework::CSpriteEntity* GetFlashlight() const { return flashlight_; }
    KorbitFramework::CSpriteEntity* GetToolCursor() const { return toolCursor_; }
    // The compass: base, cursor, line and the distance text; all null without one.
    KorbitFramework::CSpriteEntity* GetCompassBase() const { return compassBase_; }
    KorbitFramework::CSpriteEntity* GetCompassCursor() const { return compassCursor_; }
    KorbitFramework::CSpriteEntity* GetCompassLine() const { return compassLine_; }
    KorbitFramework::TextEntity* GetCompassText() const { return compassText_; }

    // ---- The task side's hands (PlayFieldFlights.cpp) -----------------------------------------------
    Inventory* GetInventory() const { return inventory_; }
    // The scene file the level began from: the scene itself, or the one a snapshot was written from.
    const std::string& GetOriginalScene() const { return originalScene_; }
    // The item in hand (cursor type 2), and its object name; empty without one.
    const TaskEngine::Item& GetHeldItem() const { return heldItem_; }
    const std::string& GetToolInHand() const { return toolName_; }
    // The tool in hand is used up: the cursor becomes the normal one and nothing flies back.
    void ConsumeTool();
    // A picked object flies into the bag (after a pulse; "InventoryOpen" first when picked), and arrives
    // as an item; "TaskChanged" with the task, when given, on arrival.
    void FlyToBag(SceneObject* object, const TaskEngine::Item& item, const std::string& task, bool picked);
    // A found object flies to its row of the task list; "TaskChanged" on arrival.
    void FlyToRow(SceneObject* object, const std::string& task);
    // A cigar flies to the cigar box; "AddCigars" with the count on arrival.
    void FlyToCigars(SceneObject* object, int count);
    // The items on their way into the bag (they count as in it for the snapshot).
    std::vector<TaskEngine::Item> GetItemsFlyingToBag() const;
    // Where the rows of the task list stand (screen y), by task name: the targets of FlyToRow.
    void SetTaskRows(const std::map<std::string, float>& rowY) { rowY_ = rowY; }
    // Objects out of play for a while (waiting for a minigame): not pickable, still alive.
    void SetAside(SceneObject* object);
    void PutBack(SceneObject* object);
    // An object in play or set aside.
    SceneObject* FindAnyObject(const std::string& name) const;
    void AddSolveLaterMark(const std::string& object);
    void RemoveSolveLaterMark(const std::string& object);
    void PointLockingArrow(const SceneObject& target, float angle);
    void RemoveLockingArrow();
    KorbitFramework::CSpriteEntity* GetLockingArrow() const { return lockingArrow_; }
    // The content-keyed effects of tool uses.
    void Shake(const std::string& object);
    void DimFlashlight();
    // Writes the level as it stands (the application's shutdown action while the play field lives).
    bool WriteSnapshot() const;

    // ---- Scene-specific rules (SceneRules.cpp) ---------------------------------------------------
    void CreateFlashlight();
    void CreateCompass();
    // The minigame sent as "MiniGame" on the play field's first focus (once the scene has come up).
    void SetRestoreMinigame(const std::string& file) { restoreMinigame_ = file; }

private:
    void LoadScene();
    // The scene to read: the file itself, or, for a snapshot that cannot be read, the scene it came
    // from (the snapshot is kept as ".bak").
    SceneFile ReadScene();
    // The item in hand goes back into the bag (a tool put back).
    void ReturnHeldItem();
    void FlyAlong(SceneObject* object, float targetX, float targetY, std::function<void()> arrived);
    // The scene point a left click at the screen point picks at first: held in the left picture side by
    // side, moved into the upper picture stacked.
    void ClickToScene(float screenX, float screenY, float& x, float& y) const;
    void CreateObjects(const SceneFile& scene);
    void StartScene();
    void ShowTitle(const std::string& alias);
    void UpdateCompass();
    void UpdateCursorAnimation();
    void UpdateLenses();
    void ShowCompass(bool shown);
    void ChooseLayerCursor();
    void SetCursorColours(std::uint32_t colour);
    bool HasMagicEye() const;
    ParticleSystemEntity* SpawnBurst(const char* file, const char* sprite, float x, float y, float depth);

    std::string sceneName_;
    std::string resFile_;
    int resGroup_ = 0;
    std::string nextScene_;
    std::string titleAlias_;
    KorbitFramework::CQuestionListener* listener_;
    std::vector<SceneObject*> objects_;  // children; not owned
    bool loaded_ = false;
    bool findDifferences_ = false;
    bool sideBySide_ = false;
    ECursorType cursorType_ = kCursorNormal;
    std::string cursorSprite_, toolName_;
    ECursorType savedType_ = kCursorNormal;
    std::string savedSprite_, savedTool_;
    KorbitFramework::CSpriteEntity* toolCursor_ = nullptr;  // child
    KorbitFramework::CSpriteEntity* toolCursorTwin_ = nullptr;
    std::unique_ptr<orbAnimation> playCursor_, diffCursor_;
    SceneObjectsLayer* objectLayer_ = nullptr;  // child
    PSLayer* particleLayer_ = nullptr;          // child
    KorbitFramework::CSpriteEntity* flashlight_ = nullptr;
    KorbitFramework::CSpriteEntity* compassBase_ = nullptr;
    KorbitFramework::CSpriteEntity* compassCursor_ = nullptr;
    KorbitFramework::CSpriteEntity* compassLine_ = nullptr;
    KorbitFramework::TextEntity* compassText_ = nullptr;
    bool inputEnabled_ = false;
    bool cursorHidden_ = false;
    bool overToolTarget_ = false;
    bool firstClickMade_ = false;
    float secondsSinceLastClick_ = 0;
    float secondsSinceLoad_ = 10.0f;  // so that the first pick earns no speed bonus
    float mouseTravel_ = 0;
    float lastMouseX_ = 0, lastMouseY_ = 0;
    float magnification_ = 1.0f;
    std::string restoreMinigame_;  // empty: none pending
    bool restoreOnStart_ = false;  // the first focus came during the title: it starts with the scene
    int focusCount_ = 0;
    std::vector<ParticleSystemEntity*> bursts_;  // children, killed once finished
    std::unique_ptr<TaskEngine> tasks_;
    Inventory* inventory_ = nullptr;  // child
    std::string originalScene_;
    TaskEngine::Item heldItem_;
    std::map<std::string, float> rowY_;
    std::vector<SceneObject*> aside_;  // children, out of play
    std::map<std::string, KorbitFramework::CEntity*> solveLaterMarks_;
    KorbitFramework::CSpriteEntity* lockingArrow_ = nullptr;
    struct BagFlight {
        SceneObject* object;
        TaskEngine::Item item;
    };
    std::vector<BagFlight> bagFlights_;
    std::unique_ptr<HitMaskCache> masks_;
    KorbitFramework::DelayedCalls timer_;  // the scene's own delayed calls: they go with it
};
