// The world map's flag of a just-completed place: three frames of a falling flag, the landing animations,
// the planted flag, and the glide of the view to the place that has just opened.
#include <cmath>

#include "content/ContentNames.h"
#include "engine/helpers/orbAnimation.h"
#include "framework/core/CEngine.h"
#include "framework/core/ResourceLookup.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/AnimExEntity.h"
#include "game/progress/GlobalMapScreen.h"
#include "game/progress/LevelNode.h"

using namespace KorbitFramework;

namespace {

// The moments of the flag and the glide, in seconds from its start.
constexpr float kFallStart = 1.0f;
constexpr float kFallIntermediate = 1.033f;
constexpr float kFallFinish = 1.066f;
constexpr float kLanding = 1.1f;
constexpr float kHold = 1.15f;
constexpr float kArrive = 2.15f;
constexpr float kFlagLayer = 1;  // above every place of the map

}  // namespace

CEntity* GlobalMapScreen::AddFlagPart(CEntity* parent, const std::string& name, float x, float y, std::uint32_t colour,
                                      bool animation) {
    CEntity* part = nullptr;
    if (animation) {
        auto* anim = new AnimExEntity;
        anim->CopyAnimationByName(name);
        if (orbAnimation* copy = anim->GetAnimation()) {
            copy->SetColor(colour);
        }
        part = anim;
    } else {
        auto* sprite = new CSpriteEntity;
        sprite->SetSprite(LookupSprite(engine_, name));
        sprite->SetColour(colour);
        part = sprite;
    }
    part->SetPosition(x, y);
    part->SetParent(parent);
    part->Hide();
    if (CEntityManager* manager = Manager()) {
        manager->Add(part);
    }
    return part;
}

void GlobalMapScreen::PlantFlagAndGlide(LevelNode* solved, std::function<void()> after) {
    CEntityManager* manager = Manager();
    if (!solved || !manager || nodes_.empty()) {
        return;
    }
    LevelNode* newest = nodes_.back();
    const FlagSet& set = solved->GetFlagSet();
    const std::uint32_t banner = 0xFF000000 | solved->GetFlagColour();
    const float nx = solved->GetOffsetX(), ny = solved->GetOffsetY();

    // The falling flag: each frame's staff and banner show for a moment, one after the other.
    struct Frame {
        const std::string& staff;
        const std::string& banner;
        float dx, dy, from, to;
    };
    const Frame frames[] = {
        {set.staffStart, set.bannerStart, set.flyingFromDx, set.flyingFromDy, kFallStart, kFallIntermediate},
        {set.staffIntermediate, set.bannerIntermediate, (set.flyingFromDx - set.flyingToDx) * 0.5f,
         (set.flyingFromDy - set.flyingToDy) * 0.5f, kFallIntermediate, kFallFinish},
        {set.staffFinish, set.bannerFinish, set.flyingToDx, set.flyingToDy, kFallFinish, kLanding},
    };
    for (const Frame& frame : frames) {
        CEntity* staff = AddFlagPart(this, frame.staff, nx + frame.dx, ny + frame.dy, 0xFFFFFFFF, false);
        CEntity* cloth = AddFlagPart(this, frame.banner, nx + frame.dx, ny + frame.dy, banner, false);
        staff->SetLayer(kFlagLayer);
        cloth->SetLayer(kFlagLayer);
        timer_.Schedule(frame.from, [staff, cloth] {
            staff->Show();
            cloth->Show();
        });
        timer_.Schedule(frame.to, [staff, cloth] {
            staff->Kill();
            cloth->Kill();
        });
    }

    // The landing: the staff and banner animations where the flag stands, from the moment it sticks.
    auto* landing = new CEntity;
    landing->SetPosition(nx + set.movingDx, ny + set.movingDy);
    landing->SetLayer(kFlagLayer);
    landing->SetParent(this);
    landing->Hide();
    manager->Add(landing);
    auto* staffMoving = static_cast<AnimExEntity*>(AddFlagPart(landing, set.staffMoving, 0, 0, 0xFFFFFFFF, true));
    auto* bannerMoving = static_cast<AnimExEntity*>(AddFlagPart(landing, set.bannerMoving, 0, 0, banner, true));
    staffMoving->Show();
    bannerMoving->Show();
    timer_.Schedule(kLanding, [this, landing, staffMoving, bannerMoving] {
        if (engine_) {
            engine_->PlaySound(ContentNames::Sound("FlagStuck"));
        }
        landing->Show();
        staffMoving->Play();
        bannerMoving->Play();
    });

    // The view holds on the flag, then glides to the place that has just opened; clicks wait for it.
    introAnimation_ = true;
    const float fromX = GetX(), fromY = GetY();
    const float toX = CentreX(newest->GetOffsetX()), toY = CentreY(newest->GetOffsetY());
    auto* glide = new CAnimationEffector;
    glide->AddKey(1, 0, fromX);
    glide->AddKey(1, kHold, fromX);
    glide->AddKey(1, kArrive, toX);
    glide->AddKey(2, 0, fromY);
    glide->AddKey(2, kHold, fromY);
    glide->AddKey(2, kArrive, toY);
    glide->SetParent(this);
    manager->Add(glide);
    glide->Start();
    timer_.Schedule(kArrive, [this, solved, newest, landing, glide, toX, toY, after] {
        glide->Kill();
        SetPosition(toX, toY);
        introAnimation_ = false;
        newest->ShowHighlightRing();
        solved->SetFlagShown(true);
        landing->Kill();
        if (after) {
            after();
        }
    });
}
