// The play field's clicks: picking through the pixel hit test, the find-the-differences mirror, misses and
// their feedback, the magnifying glass on the right button, and the compass measurement.
#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "content/GameLogSink.h"
#include "content/HitTest.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CSpriteEntity.h"
#include "framework/visuals/ParticleSystemEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/SceneObjectsLayer.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace {

// The resource of the line between the two pictures of a differences scene: never picked.
constexpr const char* kDividingLine = "InGameDividingLine";

}  // namespace

// An object can be picked when it belongs to a task or is a destroy target; in a differences scene
// every object except the dividing line also qualifies, scenery included.
bool PlayField::IsWanted(const SceneObject& object) const {
    const std::string& name = object.GetObjectName();
    return tasks_->IsTaskObject(name) || (findDifferences_ && object.GetResourceName() != kDividingLine) ||
           tasks_->IsDestroyTarget(name);
}

// Returns the topmost wanted object whose pixels cover the scene point (x, y), or null when
// nothing is hit. While a locking task is set, only that task's locking object can be returned, so
// any other hit, or no hit, gives null.
SceneObject* PlayField::FindAt(float x, float y) {
    // Hits that qualify for nothing are passed over, so only the objects that could be chosen are tested.
    std::vector<SceneObject*> wanted;
    // Kept in step with wanted, so an index that HitsAt returns names the same object in both
    // vectors.
    std::vector<HitPicture> pictures;
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    for (SceneObject* object : objects_) {
        const orbSprite* picture = object->GetDrawable();
        // The bounding circle first: it needs only the picture's size.
        if (!picture ||
            !HitTest::IsCandidate(
                {object->GetAbsX(), object->GetAbsY(), 0, 0, 0, picture->GetWidth(), picture->GetHeight()}, x, y) ||
            !IsWanted(*object)) {
            continue;
        }
        wanted.push_back(object);
        pictures.push_back(HitTest::PictureOf(*picture, object->GetAbsX(), object->GetAbsY(), orb));
    }
    // These are indices into pictures and therefore into wanted.
    std::vector<std::size_t> hits = HitTest::HitsAt(x, y, pictures, *masks_);
    // Greatest depth first, so hits.front() is the chosen object; the stable sort keeps the
    // objects_ order among equal depths.
    std::stable_sort(hits.begin(), hits.end(),
                     [&](std::size_t a, std::size_t b) { return wanted[a]->GetDepth() > wanted[b]->GetDepth(); });
    SceneObject* found = hits.empty() ? nullptr : wanted[hits.front()];
    const std::string& locking = tasks_->GetLockingTask();
    // The lock is checked after the pixel test, so a click on empty space under a lock is also
    // null.
    if (!locking.empty() && (!found || found->GetObjectName() != tasks_->GetLockingObject())) {
        return nullptr;
    }
    return found;
}

// Since FindAt returns only the locking object while a lock is set, any non-null result here ends
// the lock.
SceneObject* PlayField::Pick(float x, float y) {
    SceneObject* found = FindAt(x, y);
    if (found && !tasks_->GetLockingTask().empty()) {
        tasks_->SetLockingTask("");
    }
    return found;
}

// Tells whether the mouse is over a tool target that is not locked; the cheap scan of names runs
// first, so the pixel test runs only when some tool target exists at all.
bool PlayField::IsOverToolTarget() {
    if (!loaded_) {
        return false;
    }
    const bool anyTarget = std::any_of(objects_.begin(), objects_.end(), [&](const SceneObject* object) {
        return tasks_->IsToolTarget(object->GetObjectName());
    });
    if (!anyTarget) {
        return false;
    }
    // The mouse position is scaled to scene units the same way ClickToScene does, but without the
    // side-by-side clamp.
    const SceneObject* top = FindAt(MouseX() * kScreenToScene, MouseY() * kScreenToScene);
    return top && tasks_->IsToolTarget(top->GetObjectName()) && !tasks_->IsLocked(top->GetObjectName());
}

// Moves a scene point to the matching point in the other picture. Side by side, x shifts left by
// kSideBySideShift when it lies right of the scaled clamp and right otherwise; stacked, y moves up
// by kStackedPictureHeight when it is at or below that height and down otherwise.
void PlayField::MirrorPoint(float& x, float& y) const {
    if (sideBySide_) {
        // Every click is limited to the left picture, so a click anywhere in it is mirrored to the right.
        x += x > kSideBySideClickClamp * kScreenToScene ? -kSideBySideShift : kSideBySideShift;
    } else {
        y += y >= kStackedPictureHeight ? -kStackedPictureHeight : kStackedPictureHeight;
    }
}

void PlayField::ClickToScene(float screenX, float screenY, float& x, float& y) const {
    // Side by side, screen x is clamped at kSideBySideClickClamp before scaling, so a click in the
    // right picture is treated as a click on the clamp's edge.
    x = (sideBySide_ ? std::min(screenX, kSideBySideClickClamp) : screenX) * kScreenToScene;
    y = screenY * kScreenToScene;
    // A stacked differences scene folds the lower picture onto the upper one, so a click at screen
    // y equal to kStackedPictureHeight/kScreenToScene + 10/kScreenToScene lands at scene y 10.
    if (findDifferences_ && !sideBySide_ && y >= kStackedPictureHeight) {
        y -= kStackedPictureHeight;
    }
}

// Turns a screen click into the object to click and, in differences scenes, its partner. It tries
// the point and then its twin. Outside differences the first hit is the whole answer. A hit with a
// partner reports both objects. A hit without a partner is replaced by the deeper object at the
// twin point if that one is a task object; otherwise the first hit is kept only if it is a task
// object. A result with no object is a miss.
PlayField::Click PlayField::ResolveClick(float screenX, float screenY) {
    Click click;
    float x = 0, y = 0;
    ClickToScene(screenX, screenY, x, y);
    float twinX = x, twinY = y;
    MirrorPoint(twinX, twinY);
    SceneObject* found = FindAt(x, y);
    if (!found && findDifferences_) {
        found = FindAt(twinX, twinY);
    }
    if (!found || !findDifferences_) {
        click.object = found;
        return click;
    }
    auto partnerOf = [&](const SceneObject* object) { return FindObject(tasks_->PartnerOf(object->GetObjectName())); };
    if (SceneObject* partner = partnerOf(found)) {
        click.object = found;
        click.partner = partner;
        return click;
    }
    // When the first FindAt found nothing and the twin gave the hit, this finds the same object
    // again, so deeper is simply found.
    SceneObject* second = FindAt(twinX, twinY);
    SceneObject* deeper = second && second->GetDepth() > found->GetDepth() ? second : found;
    // Scenery that IsWanted let through but that belongs to no task ends here as a miss.
    SceneObject* chosen = tasks_->IsTaskObject(deeper->GetObjectName())  ? deeper
                          : tasks_->IsTaskObject(found->GetObjectName()) ? found
                                                                         : nullptr;
    if (chosen) {
        click.object = chosen;
        click.partner = partnerOf(chosen);
    }
    return click;
}

// Acts only on presses. The compass check uses screen coordinates: a press within 100 px of the
// base shows the compass, and a press within 10 px of the target while the reading shows "2.0"
// hides it, clears the clues and sends Win. The normal pick still runs after either case.
void PlayField::OnLeftButton(bool down) {
    if (!down || !inputEnabled_) {
        return;
    }
    const float mx = MouseX(), my = MouseY();
    if (compassBase_) {
        LogInfo("Compass clicked");
        UpdateCompass();  // the reading at the press, whatever the frame's order
        if (std::hypot(mx - kCompassBaseX, my - kCompassBaseY) <= 100.0f) {
            ShowCompass(true);
        } else if (std::hypot(mx - kCompassTargetX, my - kCompassTargetY) <= 10.0f &&
                   compassText_->GetText() == "2.0") {
            ShowCompass(false);
            tasks_->ClearClues();
            Send("Win", "");
        }
    }
    firstClickMade_ = true;
    // The count before the click lets CountMisclick tell whether this click finished anything.
    const int objectsLeft = ObjectsLeftInTasks();
    const Click click = ResolveClick(mx, my);
    if (click.IsMiss()) {
        MissFeedback(mx, my);
    } else {
        if (!tasks_->GetLockingTask().empty()) {
            tasks_->SetLockingTask("");  // its object was the one picked
        }
        tasks_->OnObjectClick(click.object);
        // The partner is clicked after the object, so in a differences pair both halves are
        // reported to the task engine.
        if (click.partner) {
            tasks_->OnObjectClick(click.partner);
        }
    }
    // Hits are counted too, and a hit that changed no task still counts when it comes quickly
    // after the previous click.
    CountMisclick(objectsLeft);
    // With a tool cursor, OnRightButton falls into its non-normal branch and restores the normal
    // cursor, so each left click drops the tool; side by side, OnRightButton returns early and the
    // tool stays.
    if (cursorType_ == kCursorTool) {
        OnRightButton(true);
    }
}

// Right press: any special cursor goes back to normal. From the normal cursor it switches to the
// magnifier, and resets the saved cursor to the magnifier with no sprite or tool, only when there
// is no magnifier clue or that clue has no objects left. Side by side, the right button does
// nothing.
void PlayField::OnRightButton(bool down) {
    if (!down || !inputEnabled_ || sideBySide_) {
        return;
    }
    if (cursorType_ != kCursorNormal) {
        SetCursor(kCursorNormal, "", "");
        return;
    }
    const TaskEngine::ClueEntry* clue = tasks_->FindClue(kMagnifierTask);
    if (!clue || clue->objectsLeft <= 0) {
        SetCursor(kCursorMagnifier, "", "");
        savedType_ = kCursorMagnifier;
        savedSprite_.clear();
        savedTool_.clear();
    }
}

// ---- Feedback ----------------------------------------------------------------------------------------

ParticleSystemEntity* PlayField::SpawnBurst(const char* file, const char* sprite, float x, float y, float depth) {
    // The burst is parented to the play field and always kept in bursts_, whether or not a manager
    // was there to add it to.
    auto* burst = new ParticleSystemEntity;
    burst->Load(file, LookupSprite(engine_, sprite));
    burst->SetParent(this);
    burst->SetPosition(x, y);
    burst->SetDepth(depth);
    if (CEntityManager* manager = Manager()) {
        manager->Add(burst);
    }
    bursts_.push_back(burst);
    return burst;
}

void PlayField::MissFeedback(float screenX, float screenY) {
    // The burst draws at its position times the play field's scale: under the magnifying glass too it
    // lands on the mouse.
    const float scale = GetMaxAbsScale();
    const char* file = ContentNames::File("data/ParticleSystem/ObjectMiss.psi");
    const char* sprite = ContentNames::Sprite("ObjectMissParticle");
    // Dividing by the scale cancels the play field's scale on the burst's position.
    SpawnBurst(file, sprite, screenX / scale, screenY / scale, 2000.0f);
    if (findDifferences_) {
        // The second burst marks the twin spot: side by side it is shifted right by the ghost
        // offset; stacked, the layer gives the vertical offset for this y.
        const float x = sideBySide_ ? screenX + SceneObjectsLayer::kGhostOffset : screenX;
        const float y = sideBySide_ ? screenY : screenY + objectLayer_->TwinOffsetY(screenY);
        SpawnBurst(file, sprite, x / scale, y / scale, 2000.0f);
    }
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("OnEmptyPlaceClicked"));
    }
    LogDebug("Play field: a click on nothing at (" + std::to_string(static_cast<int>(screenX)) + ", " +
             std::to_string(static_cast<int>(screenY)) + ")");
}

void PlayField::SpawnPickParticle(const SceneObject& object) {
    const float scale = GetMaxAbsScale();
    // Placed at the object's position in screen units, with a depth a hair below the object's own.
    SpawnBurst(ContentNames::File("data/ParticleSystem/ObjectPick.psi"), ContentNames::Sprite("ObjectPickParticle"),
               object.GetAbsX() * SceneObject::kSceneToScreen / scale,
               object.GetAbsY() * SceneObject::kSceneToScreen / scale, object.GetDepth() - 0.0001f);
}

// ---- For authors and scripted runs -------------------------------------------------------------------

bool PlayField::FindPickPoint(const SceneObject& object, float& screenX, float& screenY) {
    // Searches for the screen point nearest the middle of the object's picture box whose click
    // would resolve to this object or to it as partner. Points are taken every 2 px from
    // floor(edge) + 1, so a box left 10.3 wide 5 tries x 11, 13 and 15. It returns false and
    // leaves screenX and screenY untouched when no point qualifies.
    const orbSprite* drawable = object.GetDrawable();
    if (!drawable) {
        return false;
    }
    const HitPicture picture =
        HitTest::PictureOf(*drawable, object.GetAbsX(), object.GetAbsY(), engine_ ? engine_->GetOrb() : nullptr);
    const float k = SceneObject::kSceneToScreen;
    // The box's top-left corner comes from the picture's position minus its hot spot, turned into
    // screen units.
    const float left = (picture.x - picture.hotX) * k, top = (picture.y - picture.hotY) * k;
    const float width = picture.w * k, height = picture.h * k;
    // Side by side, the object of the right picture is clicked in the left one.
    std::vector<float> shifts = {0};
    if (findDifferences_ && sideBySide_) {
        // A second pass over the box shifted left by the ghost offset, so the right picture's
        // object is sought at its spot in the left picture.
        shifts.push_back(-SceneObjectsLayer::kGhostOffset);
    }
    float best = -1;
    for (const float shift : shifts) {
        const float midX = left + shift + width / 2, midY = top + height / 2;
        for (float y = std::floor(top) + 1; y < top + height; y += 2) {
            for (float x = std::floor(left + shift) + 1; x < left + shift + width; x += 2) {
                // The same bounds a real click has: the play rect, the 800 by 600 screen and, side
                // by side, the clamp.
                if (x < GetRectX1() || x >= std::min(GetRectX2(), 800.0f) || y < 0 || y >= 600 ||
                    (sideBySide_ && x > kSideBySideClickClamp)) {
                    continue;
                }
                const float distance = std::hypot(x - midX, y - midY);
                // Only a point strictly nearer the middle can replace the best found so far, which
                // also skips the costly tests below.
                if (best >= 0 && distance >= best) {
                    continue;
                }
                // Only where the object itself shows (here or in the other picture) can the click be its.
                float sx = 0, sy = 0;
                ClickToScene(x, y, sx, sy);
                float tx = sx, ty = sy;
                MirrorPoint(tx, ty);
                // The opacity check is only a quick filter; ResolveClick below decides, with depth
                // order, partners and locking taken into account.
                if (!HitTest::IsOpaqueAt(picture, sx, sy, *masks_) &&
                    !(findDifferences_ && HitTest::IsOpaqueAt(picture, tx, ty, *masks_))) {
                    continue;
                }
                const Click click = ResolveClick(x, y);
                if (click.object == &object || click.partner == &object) {
                    best = distance;
                    screenX = x;
                    screenY = y;
                }
            }
        }
    }
    return best >= 0;
}

// Finds a screen point whose click resolves to nothing. It walks the perimeters of growing squares
// around the middle of the clickable area in 8 px steps, up to 59 steps out. Ring 0 tests the
// middle four times, and corners are tested twice. The first miss is returned; otherwise false,
// with the outputs untouched.
bool PlayField::FindMissPoint(float& screenX, float& screenY) {
    // From the middle of the clickable area outwards, ring by ring of 8 px steps.
    const float midX = (GetRectX1() + std::min(GetRectX2(), sideBySide_ ? kSideBySideClickClamp : 800.0f)) / 2;
    // Half of the 600 px screen height.
    const float midY = 300;
    for (int ring = 0; ring < 60; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (const auto& [dx, dy] :
                 {std::pair{i, -ring}, std::pair{i, ring}, std::pair{-ring, i}, std::pair{ring, i}}) {
                const float x = midX + 8.0f * static_cast<float>(dx), y = midY + 8.0f * static_cast<float>(dy);
                if (x < GetRectX1() || x >= std::min(GetRectX2(), 800.0f) || y < 0 || y >= 600 ||
                    (sideBySide_ && x > kSideBySideClickClamp)) {
                    continue;
                }
                if (ResolveClick(x, y).IsMiss()) {
                    screenX = x;
                    screenY = y;
                    return true;
                }
            }
        }
    }
    return false;
}
