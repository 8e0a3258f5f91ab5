// The play field's hands for the task side: found objects flying into the bag, to the task list or to
// the cigar box, the tool in hand used up or put back, objects set aside for a minigame, the solve-later
// marks, the locking arrow and the snapshot.
#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/effects/PathMoveEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/ParticleSystemEntity.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/SceneObjectsLayer.h"

using namespace KorbitFramework;

namespace {

// The speed given to every flight's path effector in FlyAlong; all flights into the bag, to the
// task list or to the cigar box use it.
constexpr float kFlightSpeed = 750.0f;
// The cigar box's point in screen pixels; FlyToCigars turns it into scene space, so (100, 370)
// becomes (128, 473.6).
constexpr float kCigarBoxX = 100.0f, kCigarBoxY = 370.0f;  // screen

// The larger side of the object's picture decides how small it travels in FlyToBag; an object
// without a drawable gives 0 and so keeps its full scale.
float LargerSide(const SceneObject& object) {
    const orbSprite* picture = object.GetDrawable();
    return picture ? std::max(picture->GetWidth(), picture->GetHeight()) : 0.0f;
}

// Each effector is parented to its target and added to the engine's entity manager when one can be
// reached; callers then add keys and call Start.
CAnimationEffector* NewEffector(CEntity* target) {
    auto* effector = new CAnimationEffector;
    effector->SetParent(target);
    if (CEntityManager* manager = target->GetEngine() ? target->GetEngine()->GetEntityManager() : nullptr) {
        manager->Add(effector);
    }
    return effector;
}

}  // namespace

// ---- The tool in hand ---------------------------------------------------------------------------------------

void PlayField::ConsumeTool() {
    // Kills the tool cursor and its twin, whichever exist, and nulls both pointers so later code
    // finds no cursor to move or kill twice.
    for (CSpriteEntity** cursor : {&toolCursor_, &toolCursorTwin_}) {
        if (*cursor) {
            (*cursor)->Kill();
            *cursor = nullptr;
        }
    }
    // The item is used up, so it is emptied before the cursor changes; with an empty object name
    // ReturnHeldItem has nothing to send back.
    heldItem_ = {};
    SetCursor(kCursorNormal, "", "");
}

void PlayField::ReturnHeldItem() {
    // An empty object name means nothing is in hand, which also makes a second call harmless.
    if (heldItem_.object.empty()) {
        return;
    }
    // The item, made a scene object again at the mouse, flies home.
    auto* object = new SceneObject(heldItem_.sprite, false, 0, 0, false, heldItem_.object, objectLayer_);
    // The mouse is in screen pixels and scene objects live in scene space: a mouse at (400, 300)
    // puts the item at (512, 384).
    object->SetPosition(MouseX() * kScreenToScene, MouseY() * kScreenToScene);
    object->SetDepth(100.0f);
    object->SetScale(heldItem_.scale);
    object->SetParent(this);
    if (CEntityManager* manager = Manager()) {
        manager->Add(object);
    }
    // Copied before heldItem_ is cleared, because FlyToBag and its callbacks keep the item by
    // value.
    const TaskEngine::Item item = heldItem_;
    heldItem_ = {};
    // Not picked: no "InventoryOpen", no pause, and no task to report on arrival.
    FlyToBag(object, item, "", false);
}

// ---- Flights ------------------------------------------------------------------------------------------------

void PlayField::FlyAlong(SceneObject* object, float targetX, float targetY, std::function<void()> arrived) {
    // Four B-spline points: the start, a swing 200 right and 50 toward the target's height, a
    // point a third of the way back from the target that overshoots it vertically by the whole
    // drop, then the target. From (500, 400) to (128, 473.6): side 1, points (700, 450), (252,
    // 400), (128, 473.6).
    const float x = object->GetX(), y = object->GetY();
    const float side = targetY >= y ? 1.0f : -1.0f;
    auto* path = new PathMoveEffector(PathMoveEffector::kBSpline, false, false, 64, kFlightSpeed, 0, 4);
    path->AddPoint(x, y);
    path->AddPoint(x + 200.0f, y + 50.0f * side);
    path->AddPoint(targetX + (x - targetX) / 3.0f, targetY - side * std::fabs(y - targetY));
    path->AddPoint(targetX, targetY);
    path->SetParent(object);
    path->SetOnFinished(std::move(arrived));
    // Without the spark sprite the object still flies, only without a trail.
    if (const orbSprite* spark = LookupSprite(engine_, ContentNames::Sprite("ObjectPickParticle"))) {
        auto trail = std::make_unique<orbParticleSystem>(ContentNames::File("data/ParticleSystem/ObjectMoveTail.psi"),
                                                         const_cast<orbSprite*>(spark));
        trail->Fire();
        object->SetParticleSystem(std::move(trail));
    }
    if (CEntityManager* manager = Manager()) {
        manager->Add(path);
    }
}

void PlayField::FlyToBag(SceneObject* object, const TaskEngine::Item& item, const std::string& task, bool picked) {
    // Paired with FlightLanded in the arrival callback, so the task side can tell while any flight
    // is still under way.
    tasks_->FlightStarted();
    // Counted at once so the bag's count includes the item while it flies; arrival takes this back
    // before AddItem and adds one again, a net gain of one.
    inventory_->SetItemCount(inventory_->GetItemCount() + 1);
    bagFlights_.push_back({object, item});
    // With no tasks left, the listener is told "DisableExit" when this flight starts.
    if (tasks_->GetTasks().empty()) {
        Send("DisableExit", "");
    }
    // A pulse while it waits; a large picture shrinks to travel.
    const float delay = inventory_->IsMouseOverBag() ? 0.1f : 1.2f;
    const float side = LargerSide(*object);
    // For example a side of 130 travels at 0.4, 110 at 0.6, and 100 or less at full size.
    const float travelScale = side > 120.0f ? 0.4f : side > 100.0f ? 0.6f : 1.0f;
    const float base = object->GetScaleX();
    CAnimationEffector* pulse = NewEffector(object);
    pulse->mode = 0;
    // Only keys before the delay are kept: at 1.2 s all four pulse keys stay, at 0.1 s only the
    // first; either way the last key at the delay shrinks to the travel scale.
    for (const auto& [time, scale] :
         {std::pair{0.0f, 1.0f}, std::pair{0.3f, 1.5f}, std::pair{0.6f, 1.0f}, std::pair{0.9f, 1.5f}}) {
        if (time < delay) {
            pulse->AddKey(5, time, scale * base);
        }
    }
    pulse->AddKey(5, delay, travelScale * base);
    pulse->Start();
    // Scheduled on the scene's own timer, so a flight not yet started goes away with the play
    // field; everything is captured by value except this.
    timer_.Schedule(delay, [this, object, item, task, picked, travelScale, base] {
        if (picked) {
            Send("InventoryOpen", "DoNotCloseAutomatically");
            inventory_->Pause();
        }
        object->SetDepth(1000.0f);
        // The pulse already ended at travel size; a large picture swells back to its base scale in
        // 0.2 s, then shrinks again by 0.5 s while it flies.
        if (travelScale < 1.0f) {
            // A large picture swells once more as it sets off, then travels small.
            CAnimationEffector* swell = NewEffector(object);
            swell->mode = 0;
            swell->AddKey(5, 0.0f, object->GetScaleX());
            swell->AddKey(5, 0.2f, base);
            swell->AddKey(5, 0.5f, travelScale * base);
            swell->Start();
        }
        // The free slot is relative to the bag; adding the bag's corner gives a screen point, and
        // 1.28 turns it into scene space.
        const auto [fx, fy] = inventory_->NextFreePosition();
        const float tx = (fx + Inventory::kBagX) * kScreenToScene, ty = (fy + Inventory::kBagY) * kScreenToScene;
        FlyAlong(object, tx, ty, [this, object, item, task] {
            // From now on GetItemsFlyingToBag no longer reports this item, since AddItem puts it
            // in the bag itself.
            std::erase_if(bagFlights_, [&](const BagFlight& flight) { return flight.object == object; });
            // The flight counted the item already.
            inventory_->SetItemCount(inventory_->GetItemCount() - 1);
            // The item keeps the larger of the object's two scales as it stood on arrival.
            inventory_->AddItem(item.sprite, item.object, item.tool,
                                std::max(object->GetScaleX(), object->GetScaleY()));
            inventory_->SetItemCount(inventory_->GetItemCount() + 1);
            object->Kill();
            inventory_->Resume();
            Send("InventoryClose", "");
            if (!task.empty()) {
                Send("TaskChanged", task);
            }
            // Locks on the item are released before the flight is counted as landed and completion
            // is checked.
            tasks_->ReleaseLocksOf(item.object);
            tasks_->FlightLanded();
            tasks_->CheckCompletion("");
        });
    });
}

// The row's x is half the panel's width (100 without the sprite); a task with no row set in
// SetTaskRows falls back to screen y 92.
void PlayField::FlyToRow(SceneObject* object, const std::string& task) {
    tasks_->FlightStarted();
    const orbSprite* panel = LookupSprite(engine_, ContentNames::Sprite("InGamePanel"));
    const float rowX = panel ? panel->GetWidth() / 2.0f : 100.0f;
    const auto row = rowY_.find(task);
    const float rowY = row != rowY_.end() ? row->second : 92.0f;
    FlyAlong(object, rowX * kScreenToScene, rowY * kScreenToScene, [this, object, task] {
        Send("TaskChanged", task);
        // An object drawn from the "MagicEye" resource also sends "AddMagicEye".
        if (object->GetResourceName() == "MagicEye") {
            Send("AddMagicEye", "");
        }
        object->Kill();
        tasks_->ReleaseLocksOf(object->GetObjectName());
        tasks_->FlightLanded();
        // Only when the resource script's name contains "Ruins" does the completion check get the
        // task's name; otherwise it gets an empty string.
        tasks_->CheckCompletion(resFile_.find("Ruins") != std::string::npos ? task : std::string());
    });
}

void PlayField::FlyToCigars(SceneObject* object, int count) {
    tasks_->FlightStarted();
    FlyAlong(object, kCigarBoxX * kScreenToScene, kCigarBoxY * kScreenToScene, [this, object, count] {
        Send("AddCigars", std::to_string(count));
        object->Kill();
        tasks_->ReleaseLocksOf(object->GetObjectName());
        tasks_->FlightLanded();
        tasks_->CheckCompletion("");
    });
}

// A copy of the items now in the air, in the order their flights began.
std::vector<TaskEngine::Item> PlayField::GetItemsFlyingToBag() const {
    std::vector<TaskEngine::Item> items;
    for (const BagFlight& flight : bagFlights_) {
        items.push_back(flight.item);
    }
    return items;
}

// ---- Objects out of play ------------------------------------------------------------------------------------

void PlayField::SetAside(SceneObject* object) {
    // Leaves the pickable list and joins the set-aside list once, even if set aside twice.
    RemoveObject(object);
    if (std::find(aside_.begin(), aside_.end(), object) == aside_.end()) {
        aside_.push_back(object);
    }
}

void PlayField::PutBack(SceneObject* object) {
    std::erase(aside_, object);
    // An object comes back into play only if it is alive, not fading (fade speed 0) and not
    // already listed; otherwise it just leaves the set-aside list.
    if (!object->IsDead() && object->GetFadeSpeed() == 0 &&
        std::find(objects_.begin(), objects_.end(), object) == objects_.end()) {
        objects_.push_back(object);
    }
}

// Objects in play are searched first, then those set aside.
SceneObject* PlayField::FindAnyObject(const std::string& name) const {
    if (SceneObject* object = FindObject(name)) {
        return object;
    }
    for (SceneObject* object : aside_) {
        if (object->GetObjectName() == name) {
            return object;
        }
    }
    return nullptr;
}

void PlayField::AddSolveLaterMark(const std::string& name) {
    SceneObject* object = FindAnyObject(name);
    // A missing object or an existing mark does nothing: each name has at most one mark.
    if (!object || solveLaterMarks_.count(name)) {
        return;
    }
    auto* mark = new ParticleSystemEntity;
    mark->Load(ContentNames::File("data/ParticleSystem/SolveLaterObject.psi"),
               LookupSprite(engine_, ContentNames::Sprite("SolveLaterObjectParticle")));
    mark->SetParent(this);
    // The mark is placed in screen space at the object's absolute position and drawn 50.01 above
    // it.
    mark->SetPosition(object->GetAbsX() * SceneObject::kSceneToScreen, object->GetAbsY() * SceneObject::kSceneToScreen);
    mark->SetDepth(object->GetDepth() + 50.01f);
    if (CEntityManager* manager = Manager()) {
        manager->Add(mark);
    }
    solveLaterMarks_[name] = mark;
}

void PlayField::RemoveSolveLaterMark(const std::string& name) {
    if (const auto mark = solveLaterMarks_.find(name); mark != solveLaterMarks_.end()) {
        mark->second->Kill();
        solveLaterMarks_.erase(mark);
    }
}

// ---- The locking arrow ---------------------------------------------------------------------------------------

void PlayField::PointLockingArrow(const SceneObject& target, float angle) {
    // At most one arrow: the old one is killed before the new one is made.
    RemoveLockingArrow();
    const float px = target.GetAbsX() * SceneObject::kSceneToScreen,
                py = target.GetAbsY() * SceneObject::kSceneToScreen;
    // The angle is in radians; the arrow sits 50 px from the target along it and bobs out to 70
    // px. At angle 0 it moves between px+50 and px+70 at the target's height.
    const float c = std::cos(angle), s = std::sin(angle);
    const auto turned = [&](float dx, float dy) { return std::pair{px + dx * c - dy * s, py + dx * s + dy * c}; };
    const auto [ax, ay] = turned(50.0f, 0.0f);
    const auto [bx, by] = turned(70.0f, 0.0f);
    lockingArrow_ = new CSpriteEntity;
    lockingArrow_->SetSprite(LookupSprite(engine_, ContentNames::Sprite("YCursor")));
    lockingArrow_->SetParent(this);
    lockingArrow_->SetAngle(angle);
    lockingArrow_->SetPosition(ax, ay);
    lockingArrow_->SetDepth(target.GetDepth() + 100.01f);
    if (CEntityManager* manager = Manager()) {
        manager->Add(lockingArrow_);
    }
    CAnimationEffector* bob = NewEffector(lockingArrow_);
    // Out and back in 0.6 s, repeated for as long as the arrow lives.
    bob->mode = CAnimationEffector::kLoop;
    bob->AddKey(1, 0.0f, ax);
    bob->AddKey(2, 0.0f, ay);
    bob->AddKey(1, 0.3f, bx);
    bob->AddKey(2, 0.3f, by);
    bob->AddKey(1, 0.6f, ax);
    bob->AddKey(2, 0.6f, ay);
    bob->Start();
}

void PlayField::RemoveLockingArrow() {
    if (lockingArrow_) {
        lockingArrow_->Kill();
        lockingArrow_ = nullptr;
    }
}

// ---- Rules, the snapshot ------------------------------------------------------------------------------

void PlayField::Shake(const std::string& name) {
    // Eight random offsets of up to 2 units, 0.025 s apart, then back to rest at 0.2 s; without
    // the object or the engine's random source nothing shakes.
    SceneObject* object = FindAnyObject(name);
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    if (!object || !orb) {
        return;
    }
    CAnimationEffector* shake = NewEffector(object);
    shake->mode = 0;
    const float x = object->GetX(), y = object->GetY();
    for (int step = 0; step < 8; ++step) {
        const float t = 0.025f * static_cast<float>(step);
        shake->AddKey(1, t, x + orb->Random_Float(-2.0f, 2.0f));
        shake->AddKey(2, t, y + orb->Random_Float(-2.0f, 2.0f));
    }
    shake->AddKey(1, 0.2f, x);
    shake->AddKey(2, 0.2f, y);
    shake->Start();
}

void PlayField::DimFlashlight() {
    if (!flashlight_) {
        return;
    }
    CAnimationEffector* dim = NewEffector(flashlight_);
    dim->mode = 0;
    // Channel 4 goes from 1.0 to 0.7 over one second and stays there.
    dim->AddKey(4, 0.0f, 1.0f);
    dim->AddKey(4, 1.0f, 0.7f);
    dim->Start();
}

bool PlayField::WriteSnapshot() const {
    // Not loaded means no snapshot is written and the result is false; otherwise the task side's
    // result is returned.
    return loaded_ && tasks_->WriteSnapshot();
}
