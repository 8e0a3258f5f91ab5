/*
 * Draws one bottle of a clickable field and runs its life. It pops in when created, shows a face
 * picture with a brief particle sparkle while open, and finally shrinks, turns and fades before it
 * kills itself and tells the listener. Every live brick sits in one static list, so a brick can
 * tell whether another brick of greater depth covers it; only an uncovered, closed brick reports a
 * click. The animations come from key-frame effectors and a timer, created as children and handed
 * to the entity manager.
 */
#include "game/minigames/CBrickEntity.h"

#include <algorithm>
#include <cmath>

#include "content/ContentNames.h"
#include "engine/Orb.h"
#include "engine/helpers/orbParticleSystem.h"
#include "engine/helpers/orbSprite.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/effects/CTimer.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/CParticleEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/FieldListeners.h"

using namespace KorbitFramework;

namespace {

// The constructor adds each brick to this function-local static and the destructor removes it. It
// holds raw pointers, so a brick is listed exactly as long as it lives.
std::vector<CBrickEntity*>& BottleList() {
    static std::vector<CBrickEntity*> bottles;
    return bottles;
}

void Admit(CEntity* entity) {
    if (CEntityManager* manager = currentEngine ? currentEngine->GetEntityManager() : nullptr) {
        manager->Add(entity);
    }
}

CAnimationEffector* Keys(CEntity* target) {
    auto* keys = new CAnimationEffector;
    keys->SetParent(target);
    keys->mode = 0;
    Admit(keys);
    return keys;
}

// These colours carry no alpha; Render puts the brick's own alpha into the top byte.
constexpr std::uint32_t kHoverColour = 0xC8C8FF, kColour = 0xFFFFFF;

}  // namespace

const std::vector<CBrickEntity*>& CBrickEntity::Bottles() {
    return BottleList();
}

CBrickEntity::CBrickEntity(CBrickListener* listener, char id, const std::string& texture)
    : listener_(listener), id_(id) {
    BottleList().push_back(this);
    appear_ = Keys(this);
    // Both tracks rise from 0 to 1.2 at 0.5 s and settle to 1.0 at 1 s, an overshooting pop-in;
    // Update kills the effector once it ends.
    for (int track : {5, 4}) {
        appear_->AddKey(track, 0.0f, 0.0f);
        appear_->AddKey(track, 0.5f, 1.2f);
        appear_->AddKey(track, 1.0f, 1.0f);
    }
    appear_->Start();

    face_ = new SpriteExEntity;
    const orbSprite* look = texture.empty() ? nullptr : LookupSprite(engine_, texture);
    // With an empty texture name, or no such sprite, the face is created with size 0. It stays
    // hidden until Open.
    face_->CreateSprite(texture, 0, 0, look ? look->GetWidth() : 0.0f, look ? look->GetHeight() : 0.0f);
    face_->SetParent(this);
    face_->SetPosition(-1, -1);
    face_->SetDepth(0.1f);
    face_->SetScale(0.8f);
    face_->Hide();
    Admit(face_);
    SetSize(kHitWidth, kHitHeight);
}

CBrickEntity::~CBrickEntity() {
    auto& bottles = BottleList();
    bottles.erase(std::remove(bottles.begin(), bottles.end(), this), bottles.end());
}

void CBrickEntity::OnAdded() {
    CGUIEntity::OnAdded();
    SetSize(kHitWidth, kHitHeight);
}

void CBrickEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    // Nulling the pointer keeps the killed effector from being touched again.
    if (appear_ && appear_->IsPaused()) {
        appear_->Kill();
        appear_ = nullptr;
    }
    // IsDead makes the kill and the listener call happen once, even though the vanish effector
    // stays paused on later frames.
    if (vanish_ && vanish_->IsPaused() && !IsDead()) {
        Kill();
        if (listener_) {
            listener_->OnBrickDestroyed(this);
        }
    }
}

void CBrickEntity::Render() {
    orbSprite* bottle = LookupSprite(engine_, ContentNames::Sprite("Puzzle6.2Bottle"));
    if (!bottle) {
        return;
    }
    // The shared bottle sprite is tinted for this brick and restored after drawing, so the next
    // user starts from its own colour. Example: an absolute alpha of 0.5 gives lround(127.5) =
    // 128, so a hovered brick draws with 0x80C8C8FF. The clamp keeps the value within one byte.
    const std::uint32_t alpha = static_cast<std::uint32_t>(std::lround(std::clamp(GetAbsAlpha(), 0.0f, 1.0f) * 255));
    const std::uint32_t before = bottle->GetColor();
    bottle->SetColor((alpha << 24) | (hovered_ ? kHoverColour : kColour));
    bottle->RenderEx(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
    bottle->SetColor(before);
}

void CBrickEntity::OnMouseOver(bool over) {
    hovered_ = over;
}

void CBrickEntity::OnLeftButton(bool down) {
    // Only a press on a closed, uncovered brick reaches the listener.
    if (down && !open_ && listener_ && IsFree()) {
        listener_->OnBrickClicked(this);
    }
}

bool CBrickEntity::IsFree() {
    for (CBrickEntity* other : BottleList()) {
        // The comparisons are strict, so boxes that only share an edge do not cover each other,
        // and a brick at equal depth never blocks.
        if (other != this && other->GetDepth() > GetDepth() && other->x1_ < x2_ && x1_ < other->x2_ &&
            other->y1_ < y2_ && y1_ < other->y2_) {
            return false;
        }
    }
    return true;
}

void CBrickEntity::Open() {
    // While a sparkle exists, Open does nothing, not even set open_; the kSparkleGone event clears
    // it again.
    if (sparkle_) {
        return;
    }
    sparkle_ = new CParticleEntity;
    sparkle_->Load(ContentNames::File("data\\ParticleSystem\\Cigar.psi"),
                   ContentNames::Sprite("CigarAppearingParticle"));
    sparkle_->SetParent(this);
    sparkle_->SetDepth(20);
    sparkle_->Fire(0, false);
    Admit(sparkle_);
    CAnimationEffector* round = Keys(sparkle_);
    // Each row gives a time, an x and a y: the sparkle goes round the rectangle x ±20, y ±65 in
    // 0.4 s, one side per 0.1 s, and ends where it started.
    const float outline[][3] = {{0.0f, -20, -65}, {0.1f, 20, -65}, {0.2f, 20, 65}, {0.3f, -20, 65}, {0.4f, -20, -65}};
    for (const auto& [time, x, y] : outline) {
        round->AddKey(1, time, x);
        round->AddKey(2, time, y);
    }
    round->Start();
    auto* timer = new CTimer(kSparkleTimer, this);
    timer->SetParent(sparkle_);
    // At 0.4 s, the end of the path, the emitter stops; at 0.7 s the sparkle entity is killed.
    timer->AddEvent(kSparkleStops, 0.4f);
    timer->AddEvent(kSparkleGone, 0.7f);
    Admit(timer);
    timer->Resume();
    open_ = true;
    face_->Show();
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("BrickOpn"));
    }
}

void CBrickEntity::OnTimer(int timerId, int eventId) {
    // Events that arrive after Vanish killed the sparkle are ignored.
    if (timerId != kSparkleTimer || !sparkle_) {
        return;
    }
    if (eventId == kSparkleStops && sparkle_->GetSystem()) {
        sparkle_->GetSystem()->Stop();
    } else if (eventId == kSparkleGone) {
        sparkle_->Kill();
        sparkle_ = nullptr;
    }
}

void CBrickEntity::Close() {
    open_ = false;
    face_->Hide();
}

void CBrickEntity::Vanish() {
    // Runs only once; later calls are ignored.
    if (destroying_) {
        return;
    }
    if (sparkle_) {
        sparkle_->Kill();
        sparkle_ = nullptr;
    }
    vanish_ = Keys(this);
    // Over 0.6 s, track 5 goes from 1 to 1.3 at 0.2 s and then to 0. Track 4 holds 1 until 0.2 s
    // and then falls to 0. Track 3 reaches 0 at 0.2 s, then a random value in [-2, 2] (0 without
    // an orb) at 0.6 s. When the effector ends, Update kills the brick.
    vanish_->AddKey(5, 0.0f, 1.0f);
    vanish_->AddKey(4, 0.0f, 1.0f);
    vanish_->AddKey(5, 0.2f, 1.3f);
    vanish_->AddKey(4, 0.2f, 1.0f);
    vanish_->AddKey(3, 0.2f, 0.0f);
    vanish_->AddKey(5, 0.6f, 0.0f);
    vanish_->AddKey(4, 0.6f, 0.0f);
    ORB* orb = engine_ ? engine_->GetOrb() : nullptr;
    vanish_->AddKey(3, 0.6f, orb ? orb->Random_Float(-2, 2) : 0.0f);
    vanish_->Start();
    destroying_ = true;
    if (engine_) {
        engine_->PlaySound(ContentNames::Sound("BrickDes"));
    }
}
