// The play field: construction from the scene file, the scene's start, the frame update, the cursors and
// the compass. Clicks and picking are in PlayFieldInput.cpp, the content-keyed rules in SceneRules.cpp.
#include "game/play/PlayField.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "content/ContentNames.h"
#include "content/FilePaths.h"
#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/BitmapFont.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/core/TextLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/screens/CQuestionListener.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/CTitleEntity.h"
#include "framework/visuals/ParticleSystemEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/play/ActionDatabase.h"
#include "game/play/Inventory.h"
#include "game/play/PSLayer.h"
#include "game/play/SceneObject.h"
#include "game/play/SceneObjectsLayer.h"
#include "game/play/SceneRules.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace {

constexpr float kPi = 3.14159265f;

// The classic locale always writes a "." as the decimal point, whatever the user's locale; the
// text is sent with "HidePanel".
std::string Decimal(float value) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

// The compass reading: the integer part, a point and the tenths digit, cut, not rounded.
std::string Reading(float value) {
    // Both parts are truncated toward zero: 3.47 gives whole 3 and tenths int(4.7) = 4, so "3.4".
    const int whole = static_cast<int>(value);
    const int tenths = static_cast<int>((value - static_cast<float>(whole)) * 10.0f);
    return std::to_string(whole) + "." + std::to_string(tenths);
}

// Live play fields by resource group: a scene opened again before the old play field is gone (a level
// restarted) shares its pictures with it, and only the last one to go may purge them.
std::map<int, int>& LiveGroups() {
    // Maps a resource group to the number of loaded play fields using it; LoadScene adds one, the
    // destructor takes it away and purges at zero.
    static std::map<int, int> groups;
    return groups;
}

// The play field whose snapshot the application writes when it shuts down.
PlayField* snapshotOwner = nullptr;

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The sprite is looked up by name through the parent's engine; the caller still has to add the
// entity to the manager.
CSpriteEntity* NewSpriteChild(CEntity* parent, const std::string& sprite, float depth) {
    auto* entity = new CSpriteEntity;
    entity->SetSprite(LookupSprite(parent->GetEngine(), sprite));
    entity->SetParent(parent);
    entity->SetDepth(depth);
    return entity;
}

}  // namespace

PlayField::PlayField(const std::string& sceneName, CQuestionListener* listener)
    : sceneName_(sceneName), listener_(listener), tasks_(std::make_unique<TaskEngine>(*this)) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    CEntityManager* manager = Manager();
    // Built before the inventory, which is given this cache's pointer.
    masks_ = std::make_unique<HitMaskCache>(orb, engine_ ? engine_->GetResourceManager() : nullptr);

    // The scene comes up out of a white flash.
    auto* flash = new CSpriteEntity;
    flash->CreateSprite("");
    flash->SetParent(this);
    flash->SetLayer(14.0f);
    flash->SetScaleX(1024.0f);
    flash->SetScaleY(768.0f);
    auto* fade = new CAnimationEffector;
    // The keys hold the value 1 at 0 and 0.3 seconds and drop it to 0 at 0.5 seconds, the same
    // moment the timer below kills the flash.
    fade->AddKey(4, 0.0f, 1.0f);
    fade->AddKey(4, 0.3f, 1.0f);
    fade->AddKey(4, 0.5f, 0.0f);
    fade->SetParent(flash);
    timer_.Schedule(0.5f, [flash] { flash->Kill(); });

    if (orb) {
        orb->System_SetState(ORB_TEXTURECLAMP, true);
    }

    objectLayer_ = new SceneObjectsLayer;
    objectLayer_->SetParent(this);
    if (HTEXTURE ghost = LookupTexture(engine_, ContentNames::kGhostCursor.data())) {
        auto sprite = std::make_unique<orbSprite>(ghost, 0.0f, 0.0f, 64.0f, 43.0f);
        sprite->SetHotSpot(4, 0);
        objectLayer_->SetGhostCursor(std::move(sprite));
    }
    particleLayer_ = new PSLayer;
    particleLayer_->SetParent(this);
    // The bag: its clicks put the item into the hand, or the one in hand back.
    inventory_ = new Inventory(masks_.get());
    inventory_->SetParent(this);
    inventory_->SetPosition(Inventory::kBagX, Inventory::kBagY);
    inventory_->SetDepth(100.0f);
    inventory_->SetLayer(3.0f);
    // A taken item becomes the tool cursor; heldItem_ keeps its sprite, name, tool name and the
    // larger of its two scales.
    inventory_->SetOnTake([this](const InventoryObject& item) {
        SetCursor(kCursorTool, item.GetSpriteName(), item.GetObjectName());
        heldItem_ = {item.GetSpriteName(), item.GetObjectName(), item.GetToolName(),
                     std::max(item.GetScaleX(), item.GetScaleY())};
    });
    inventory_->SetOnPutBack([this] {
        // Only a tool cursor is reset, so putting an item back does not undo a magnifier or other
        // cursor.
        if (cursorType_ == kCursorTool) {
            SetCursor(kCursorNormal, "", "");
        }
    });
    inventory_->SetOnClose([this] { Send("InventoryClose", ""); });
    inventory_->Pause();
    // Clicks start right of the level screen's panel, which overlaps the picture by 20 pixels.
    const orbSprite* panel = LookupSprite(engine_, ContentNames::Sprite("InGamePanel"));
    // Without the panel sprite the clickable area starts at the screen's left edge.
    const float left = panel ? panel->GetWidth() - 20.0f : 0.0f;
    SetRect(left, 0, 800, 600);
    // With no manager none of these entities, the field included, is added.
    if (manager) {
        manager->Add(this);
        manager->Add(flash);
        manager->Add(fade);
        manager->Add(objectLayer_);
        manager->Add(particleLayer_);
        manager->Add(inventory_);
        manager->Add(inventory_->GetFlap());
    }
    fade->Start();

    if (const orbAnimation* play = LookupAnimation(engine_, ContentNames::Animation("PlayCursor"))) {
        playCursor_ = std::make_unique<orbAnimation>(*play);
        playCursor_->Play();
        objectLayer_->SetCursor(playCursor_.get());
    }
    if (const orbAnimation* diff = LookupAnimation(engine_, ContentNames::Animation("DiffCursor"))) {
        diffCursor_ = std::make_unique<orbAnimation>(*diff);
        // The difference cursor waits on its last frame; UpdateCursorAnimation plays it only while
        // the mouse is over a tool target.
        diffCursor_->SetFrame(diffCursor_->GetFrames() - 1);
    }

    LogInfo("Play field loading - " + sceneName_);
    LoadScene();
    LogInfo(std::string(loaded_ ? "Play field loaded - " : "Play field NOT loaded - ") + sceneName_);
    // The shutdown action reads the global owner when it runs, so once the destructor clears it
    // the action writes nothing; the most recently loaded play field becomes the owner.
    if (loaded_) {
        snapshotOwner = this;
        GameManager::Instance().shutdownAction = [] {
            if (snapshotOwner) {
                snapshotOwner->WriteSnapshot();
            }
        };
    }
}

PlayField::~PlayField() {
    // Only the current owner clears the action, so destroying an older field does not unregister a
    // newer one.
    if (snapshotOwner == this) {
        snapshotOwner = nullptr;
        GameManager::Instance().shutdownAction = nullptr;
    }
    // The masks describe textures of the group about to go.
    masks_.reset();
    // An unloaded field never counted itself in LiveGroups, so it must not take one away.
    if (!loaded_) {
        return;
    }
    // Example: a restarted level loads while the old field lives, raising the count from 1 to 2;
    // the old field's destructor leaves 1 and purges nothing, and only the last one to go purges
    // the group.
    if (--LiveGroups()[resGroup_] == 0) {
        LiveGroups().erase(resGroup_);
        if (engine_ && engine_->GetResourceManager()) {
            engine_->GetResourceManager()->Purge(resGroup_);
        }
    }
}

// A plain scene file is read directly; a snapshot gives its saved scene when usable, and otherwise
// the scene it names, or failing that the first scene. original receives the scene name the level
// came from; why is non-empty only when a snapshot could not be used.
SceneFile PlayField::ReadLevelFile(const std::string& name, std::string* original, std::string* why) {
    std::string source = name, fault;
    SceneFile scene;
    if (!EndsWith(name, TaskEngine::kSnapshotSuffix)) {
        scene = ReadSceneFile(name);
    } else {
        // A level left half-way: its snapshot names the scene it came from.
        XMLDocument document;
        bool read = false;
        if (!document.Load(name)) {
            fault = document.GetError().empty() ? std::string("it cannot be read") : document.GetError();
        } else {
            TaskEngine::Snapshot snapshot = TaskEngine::ReadSnapshot(*document.GetRoot(), name);
            if (!snapshot.source.empty()) {
                source = snapshot.source;
            }
            // An unusable snapshot keeps its reason in fault; ReadScene treats a non-empty reason
            // as the sign to set the file aside.
            read = snapshot.usable();
            if (read) {
                scene = std::move(snapshot.scene);
            } else {
                fault = snapshot.why;
            }
        }
        if (!read) {
            // Only when the parsed snapshot gave no source is the raw file searched.
            if (source == name) {
                // What is left of the file may still say where it came from; else the level starts at the
                // first scene.
                std::ifstream in(files::ResolvePath(name), std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                const std::string key = std::string(TaskEngine::kSourceSceneAttribute) + "=\"";
                // A plain text scan for attribute="...": the text between that quote and the next
                // one is the source; a missing attribute or a missing closing quote falls back to
                // the first scene.
                const auto at = bytes.find(key);
                const auto end = at == std::string::npos ? at : bytes.find('"', at + key.size());
                source = end == std::string::npos ? std::string(ContentNames::kFirstScene)
                                                  : bytes.substr(at + key.size(), end - at - key.size());
            }
            scene = ReadSceneFile(source);
        }
    }
    if (original) {
        *original = source;
    }
    if (why) {
        *why = fault;
    }
    return scene;
}

SceneFile PlayField::ReadScene() {
    std::string why;
    SceneFile scene = ReadLevelFile(sceneName_, &originalScene_, &why);
    // The rename's error is caught in ec and ignored, so a file that cannot be renamed still lets
    // the level start; sceneName_ then points at the source scene, not the snapshot.
    if (!why.empty()) {
        const std::string resolved = files::ResolvePath(sceneName_);
        std::error_code ec;
        std::filesystem::rename(resolved, resolved + ".bak", ec);
        LogWarning("Cannot resume the level from " + sceneName_ + " (" + why + "); kept as " + resolved + ".bak, " +
                   originalScene_ + " starts afresh");
        sceneName_ = originalScene_;
    }
    return scene;
}

void PlayField::LoadScene() {
    const SceneFile scene = ReadScene();
    // Problem lines are logged even when the scene is still usable.
    for (const std::string& line : scene.ProblemLines()) {
        LogWarning(line);
    }
    // An unusable scene leaves loaded_ false, so the destructor neither counts nor purges a group.
    if (!scene.usable()) {
        return;
    }
    loaded_ = true;
    resFile_ = scene.resFile;
    resGroup_ = scene.resGroup;
    // Paired with the decrement in the destructor.
    ++LiveGroups()[resGroup_];
    nextScene_ = scene.sceneToLoadOnFinish;
    titleAlias_ = scene.sceneName;
    findDifferences_ = scene.IsFindDifferences();
    sideBySide_ = scene.IsSideBySide();
    CreateObjects(scene);
    tasks_->Load(scene, ActionDatabase::Load());
    // The cursors show once the scene has started.
    SetCursorColours(0x00FFFFFF);
    objectLayer_->findDifferences = findDifferences_;
    objectLayer_->stacked = !sideBySide_;
    SceneRules::Apply(scene, *this);
    // Scheduled at zero delay, so the first completion check runs on the first timer update rather
    // than during construction.
    timer_.Schedule(0, [this] { tasks_->CheckCompletion(""); });
    if (titleAlias_.empty()) {
        StartScene();
    } else {
        ShowTitle(titleAlias_);
    }
}

void PlayField::CreateObjects(const SceneFile& scene) {
    CEntityManager* manager = Manager();
    for (const SceneObjectDef& def : scene.objects) {
        const SceneUnit& unit = *scene.FindUnit(def.unit);
        // The resource is checked as an animation or as a sprite according to the unit; an
        // undeclared one is logged with file and line and the object is skipped, so objects_ holds
        // only objects actually created.
        const bool known = unit.animation ? LookupAnimation(engine_, unit.resource) != nullptr
                                          : LookupSprite(engine_, unit.resource) != nullptr;
        if (!known) {
            LogWarning(scene.file + ":" + std::to_string(def.line) + ": object \"" + def.name +
                       "\": " + (unit.animation ? "animation \"" : "sprite \"") + unit.resource +
                       "\" is not declared; the object is left out");
            continue;
        }
        auto* object = new SceneObject(unit.resource, unit.animation, def.delay, def.startDelay, unit.lastFrameOnDelay,
                                       def.name, objectLayer_);
        object->SetPosition(def.x, def.y);
        object->SetDepth(def.z);
        object->SetAlpha(1.0f);
        object->SetParent(this);
        objects_.push_back(object);
        if (manager) {
            manager->Add(object);
        }
    }
}

void PlayField::ShowTitle(const std::string& alias) {
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    auto* title = new CTitleEntity;
    title->SetParent(this);
    title->SetPosition(500, 300);
    title->SetLayer(70.0f);
    if (CEntityManager* manager = Manager()) {
        manager->Add(title);
    }
    // ShowTitle returns how long the title shows; the panel is hidden for that time and the scene
    // starts 0.1 seconds later.
    const float shown =
        title->ShowTitle(LookupText(engine_, alias), ContentNames::Font("Default"), orb ? orb->Random_Int(0, 2) : 0);
    Send("HidePanel", Decimal(shown));
    timer_.Schedule(shown + 0.1f, [this] { StartScene(); });
}

void PlayField::StartScene() {
    Send("ShowPanel", "");
    // Input is on before the task engine starts, so a minigame held back during the title can be
    // sent right after.
    inputEnabled_ = true;
    tasks_->StartScene();
    if (restoreOnStart_) {
        restoreOnStart_ = false;
        Send("MiniGame", restoreMinigame_);
    }
    // The game's own cursor is shown and the system cursor hidden only when the object layer has a
    // cursor to draw.
    if (objectLayer_->GetCursor()) {
        SetCursorColours(0xFFFFFFFF);
        if (engine_) {
            engine_->cursorVisible = false;
        }
    }
}

void PlayField::SetCursorColours(std::uint32_t colour) {
    for (orbAnimation* cursor : {playCursor_.get(), diffCursor_.get()}) {
        if (cursor) {
            cursor->SetColor(colour);
        }
    }
}

void PlayField::Send(const std::string& name, const std::string& text) {
    if (listener_) {
        listener_->OnAnswer(name, text);
    }
}

SceneObject* PlayField::FindObject(const std::string& name) const {
    // Linear search returning the first match; duplicate names after it are never found.
    for (SceneObject* object : objects_) {
        if (object->GetObjectName() == name) {
            return object;
        }
    }
    return nullptr;
}

void PlayField::RemoveObject(SceneObject* object) {
    // The object leaves both lists; nothing here deletes it.
    std::erase(objects_, object);
    std::erase(aside_, object);
}

bool PlayField::HasMagicEye() const {
    for (const SceneObject* object : objects_) {
        if (object->GetResourceName() == "MagicEye") {
            return true;
        }
    }
    return false;
}

// ---- Frames ----------------------------------------------------------------------------------------

void PlayField::Update(float dt) {
    // A hidden field does no update at all, so its timers and counters stand still.
    if (IsHiddenInTree()) {
        return;
    }
    CGUIEntity::Update(dt);  // the mouse: over, leave and the buttons
    timer_.Update(dt);
    secondsSinceLoad_ += dt;
    // The time since the last click counts only after the first click.
    if (firstClickMade_) {
        secondsSinceLastClick_ += dt;
    }
    const float mx = MouseX(), my = MouseY();
    if (flashlight_) {
        flashlight_->SetPosition(mx, my);
        // The dark covers twice the screen wherever the mouse is; its picture is a small soft mask, stretched
        // (its size is known once its texture has loaded).
        if (const orbSprite* mask = flashlight_->GetSprite(); mask && mask->GetWidth() > 0) {
            // The scale is recomputed each frame because the mask's width is zero until its
            // texture has loaded.
            flashlight_->SetScale(kFlashlightCover / mask->GetWidth());
        }
    }
    UpdateCompass();
    for (orbAnimation* cursor : {playCursor_.get(), diffCursor_.get()}) {
        if (cursor) {
            cursor->Update(dt);
        }
    }
    // While the magnifier is the cursor the tool-target cursor switching is skipped.
    if (cursorType_ != kCursorMagnifier) {
        UpdateCursorAnimation();
    }
    // Accumulates the distance the mouse moved since the previous frame.
    mouseTravel_ += std::hypot(mx - lastMouseX_, my - lastMouseY_);
    for (auto it = bursts_.begin(); it != bursts_.end();) {
        // Finished bursts are killed and dropped from the list; the iterator advances only when
        // nothing was erased.
        if ((*it)->IsFinished()) {
            (*it)->Kill();
            it = bursts_.erase(it);
        } else {
            ++it;
        }
    }
    if (cursorType_ == kCursorMagnifier) {
        UpdateLenses();
    }
    if (toolCursor_) {
        toolCursor_->SetPosition(mx, my);
        toolCursor_->SetScale(SceneObject::kSceneToScreen);
    }
    if (toolCursorTwin_) {
        // The twin follows the mouse in the other half: shifted sideways in the side-by-side
        // layout, downward in the stacked one.
        const float tx = sideBySide_ ? mx + objectLayer_->TwinOffsetX(mx) : mx;
        const float ty = sideBySide_ ? my : my + objectLayer_->TwinOffsetY(my);
        toolCursorTwin_->SetPosition(tx, ty);
        toolCursorTwin_->SetScale(SceneObject::kSceneToScreen);
    }
    lastMouseX_ = mx;
    lastMouseY_ = my;
}

void PlayField::UpdateCursorAnimation() {
    const bool over = IsOverToolTarget();
    // Acts only when the over-target state changes, so the animation is not restarted each frame.
    if (over == overToolTarget_) {
        return;
    }
    overToolTarget_ = over;
    if (diffCursor_) {
        if (over) {
            diffCursor_->Play();
        } else {
            diffCursor_->Stop();
            diffCursor_->SetFrame(diffCursor_->GetFrames() - 1);
        }
    }
    // The layer cursor is swapped only for a normal, visible cursor.
    if (cursorType_ == kCursorNormal && !cursorHidden_) {
        ChooseLayerCursor();
    }
}

void PlayField::ChooseLayerCursor() {
    // Falls back to the play cursor when there is no difference cursor.
    orbAnimation* cursor = IsOverToolTarget() && diffCursor_ ? diffCursor_.get() : playCursor_.get();
    objectLayer_->SetCursor(cursor);
}

void PlayField::UpdateLenses() {
    const float mx = MouseX(), my = MouseY();
    objectLayer_->lensX = mx;
    objectLayer_->lensY = my;
    const float twinX = sideBySide_ ? mx + objectLayer_->TwinOffsetX(mx) : mx;
    const float twinY = sideBySide_ ? my : my + objectLayer_->TwinOffsetY(my);
    for (SceneObject* object : objects_) {
        const orbSprite* picture = object->GetDrawable();
        if (!picture) {
            continue;
        }
        float hx = 0, hy = 0;
        picture->GetHotSpot(&hx, &hy);
        // A lens centre in object coordinates: the screen position scaled into the scene, minus
        // the object's position, plus its hot spot, truncated toward zero.
        const auto local = [&](float screen, float position, float hot) {
            return std::trunc(screen * kScreenToScene - position + hot);
        };
        object->SetLensCentre(0, local(mx, object->GetAbsX(), hx), local(my, object->GetAbsY(), hy));
        // The second lens follows the twin point and is set only in find-differences scenes.
        if (findDifferences_) {
            object->SetLensCentre(1, local(twinX, object->GetAbsX(), hx), local(twinY, object->GetAbsY(), hy));
        }
    }
}

// ---- Focus and the mouse coming and going ------------------------------------------------------------

void PlayField::Activate() {
    LogInfo("Play field gained focus");
    OnMouseOver(true);
    // The saved minigame is asked for only on the first activation; a later focus does not reopen
    // it.
    if (focusCount_ == 0 && !restoreMinigame_.empty()) {
        // Asked for during the title, the minigame would hold the scene under its white flash and its title
        // (the level pauses the play field for it): it waits until the scene has come up.
        if (inputEnabled_) {
            Send("MiniGame", restoreMinigame_);
        } else {
            restoreOnStart_ = true;
        }
    }
    ++focusCount_;
}

void PlayField::OnMouseOver(bool over) {
    if (!over) {
        // The cursor state is saved before SetCursor resets it; a tool in hand goes back to the
        // bag in that reset.
        savedType_ = cursorType_;
        savedSprite_ = cursorSprite_;
        savedTool_ = toolName_;
        SetCursor(kCursorNormal, "", "");
        objectLayer_->SetCursor(nullptr);
        if (engine_) {
            engine_->cursorVisible = true;
        }
        cursorHidden_ = true;
        return;
    }
    // Over a scene with a MagicEye object the cursors stay as they were and cursorHidden_ stays
    // true.
    if (HasMagicEye()) {
        return;
    }
    cursorHidden_ = false;
    // A tool in hand is the cursor on its own.
    if (cursorType_ == kCursorNormal) {
        ChooseLayerCursor();
    } else {
        objectLayer_->SetCursor(nullptr);
    }
    SetCursorColours(0xFFFFFFFF);
    // A tool never comes back in with the mouse: it went back into the inventory.
    if (cursorType_ != kCursorTool && savedType_ != kCursorTool) {
        SetCursor(savedType_, savedSprite_, savedTool_);
    }
    if (engine_) {
        engine_->cursorVisible = false;
    }
}

// ---- Cursors ---------------------------------------------------------------------------------------

void PlayField::SetCursor(ECursorType type, const std::string& spriteName, const std::string& toolName) {
    // Leaving the tool cursor returns the held item before the new state is written.
    if (cursorType_ == kCursorTool && type != kCursorTool && toolCursor_) {
        ReturnHeldItem();
    }
    cursorType_ = type;
    cursorSprite_ = spriteName;
    toolName_ = toolName;
    // The old cursor sprites are killed on every call; new ones are created only for a non-empty
    // sprite name.
    for (CSpriteEntity** cursor : {&toolCursor_, &toolCursorTwin_}) {
        if (*cursor) {
            (*cursor)->Kill();
            *cursor = nullptr;
        }
    }
    if (!spriteName.empty()) {
        CEntityManager* manager = Manager();
        toolCursor_ = NewSpriteChild(this, spriteName, 1000.0f);
        toolCursor_->SetPosition(MouseX(), MouseY());
        if (manager) {
            manager->Add(toolCursor_);
        }
        // The twin cursor exists only in find-differences scenes.
        if (findDifferences_) {
            toolCursorTwin_ = NewSpriteChild(this, spriteName, 1000.0f);
            if (manager) {
                manager->Add(toolCursorTwin_);
            }
        }
    }
    const bool magnifier = type == kCursorMagnifier;
    // A tool cursor leaves magnification_ as it was; only the magnifier and the normal cursor set
    // it.
    if (magnifier) {
        magnification_ = kMagnification;
        objectLayer_->twinLens = findDifferences_;
    } else if (type == kCursorNormal) {
        magnification_ = 1.0f;
        objectLayer_->twinLens = false;
    }
    SetScale(magnification_);
    // What follows the mouse keeps its size while the picture under it is magnified.
    const float keep = magnifier ? 1.0f / kMagnification : 1.0f;
    for (CEntity* entity : std::initializer_list<CEntity*>{flashlight_, compassBase_, compassCursor_, compassText_}) {
        if (entity) {
            entity->SetScale(keep);
        }
    }
    if (compassLine_) {
        compassLine_->SetScaleX(keep);
    }
    if (type == kCursorNormal && !cursorHidden_) {
        ChooseLayerCursor();
    } else {
        objectLayer_->SetCursor(nullptr);
    }
}

// ---- Scene-specific pieces -----------------------------------------------------------------------------

void PlayField::CreateFlashlight() {
    // Created once; later calls do nothing.
    if (flashlight_) {
        return;
    }
    flashlight_ = NewSpriteChild(this, ContentNames::Sprite("FlashlightCursor"), 15.0f);
    flashlight_->SetPosition(MouseX(), MouseY());
    if (CEntityManager* manager = Manager()) {
        manager->Add(flashlight_);
    }
}

void PlayField::CreateCompass() {
    if (compassBase_) {
        return;
    }
    compassBase_ = NewSpriteChild(this, ContentNames::Sprite("compass_Crime_place_measure"), 99996.0f);
    compassBase_->SetPosition(kCompassBaseX, kCompassBaseY);
    compassLine_ = NewSpriteChild(this, ContentNames::Sprite("line_Crime_place_measure"), 99997.0f);
    compassCursor_ = NewSpriteChild(this, ContentNames::Sprite("compursor_Crime_place_measure"), 99998.0f);
    if (orbSprite* cursor = compassCursor_->GetSprite()) {
        cursor->SetHotSpot(21, 30);
    }
    compassText_ = new TextEntity("compass_distance", nullptr);
    compassText_->SetParent(this);
    compassText_->SetDepth(99999.0f);
    compassText_->SetFont(ContentNames::Font("Default14"));
    compassText_->SetAlignment(ORBTEXT_LEFT | ORBTEXT_TOP);
    CEntityManager* manager = Manager();
    for (CEntity* part : std::initializer_list<CEntity*>{compassBase_, compassLine_, compassCursor_, compassText_}) {
        // The parts start hidden; ShowCompass shows or hides all of them together.
        part->Hide();
        if (manager) {
            manager->Add(part);
        }
    }
}

void PlayField::ShowCompass(bool shown) {
    for (CEntity* part : std::initializer_list<CEntity*>{compassBase_, compassLine_, compassCursor_, compassText_}) {
        if (part) {
            shown ? part->Show() : part->Hide();
        }
    }
}

void PlayField::UpdateCompass() {
    if (!compassBase_) {
        // Does nothing in scenes without a compass.
        return;
    }
    const float mx = MouseX(), my = MouseY();
    compassCursor_->SetPosition(mx, my);
    const float dx = mx - kCompassBaseX, dy = my - kCompassBaseY;
    const float distance = std::hypot(dx, dy);
    // Dividing by the field's scale keeps the line one pixel wide and exactly as long as the
    // on-screen distance when the magnifier scales the field.
    const float m = GetMaxAbsScale();
    // The line sits at the midpoint and is stretched along its Y scale, so its angle is the
    // direction plus a quarter turn.
    compassLine_->SetPosition((kCompassBaseX + mx) / 2, (kCompassBaseY + my) / 2);
    compassLine_->SetScaleX(1.0f / m);
    compassLine_->SetScaleY(distance / m);
    const float angle = std::atan2(dy, dx) + kPi / 2;
    compassLine_->SetAngle(angle);
    compassCursor_->SetAngle(angle + kPi);
    const float span = std::hypot(kCompassTargetX - kCompassBaseX, kCompassTargetY - kCompassBaseY);
    // The reading is 2 × distance / span, so the target point reads 2.0: with a span of 100, a
    // mouse 75 away reads "1.5".
    compassText_->SetText(span > 0 ? Reading(2.0f * distance / span) : "0");
    compassText_->SetPosition(mx + 20, my + 20);
}
