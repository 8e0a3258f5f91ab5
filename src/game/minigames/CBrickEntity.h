#pragma once
// One bottle of the bottle game: a control drawn as the shared bottle picture with its own picture on the
// label, hidden until the bottle is opened. It pops in when created, sparkles round its outline while it
// opens, and spins away when it vanishes. It takes clicks on a box of 40 x 130 pixels about its position,
// and only while no bottle of greater depth covers any part of that box.
//
// Every bottle is in one process-wide list while it exists (the covering test looks there).
//
// Ownership: the entity manager owns the bottle, its label picture, its effectors and its sparkle.

#include <string>
#include <vector>

#include "framework/controls/CGUIEntity.h"
#include "framework/screens/CTimerListener.h"

class CBrickListener;
class SpriteExEntity;
namespace KorbitFramework {
class CAnimationEffector;
class CParticleEntity;
}  // namespace KorbitFramework

class CBrickEntity : public KorbitFramework::CGUIEntity, public KorbitFramework::CTimerListener {
public:
    static constexpr float kHitWidth = 40, kHitHeight = 130;
    static constexpr int kSparkleTimer = 2;
    static constexpr int kSparkleStops = 101, kSparkleGone = 102;

    // The picture is the texture of that name, cut to the size of the resource sprite of that name.
    CBrickEntity(CBrickListener* listener, char id, const std::string& texture);

    // ---- CEntity ------------------------------------------------------------------------------
    ~CBrickEntity() override;        // leaves the bottle list
    void Update(float dt) override;  // the mouse; the end of the pop-in and of the vanishing
    void Render() override;          // the bottle picture, tinted blue while the mouse is over it
    void OnAdded() override;         // the hit box goes round the position

    // ---- CGUIEntity -------------------------------------------------------------------------------
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;  // a free, closed bottle tells its field it was clicked

    // ---- CTimerListener ---------------------------------------------------------------------------
    void OnTimer(int timerId, int eventId) override;  // the sparkle stops, then goes

    // ---- Its own ----------------------------------------------------------------------------------
    void Open();    // sparkle, picture shown, "BrickOpn"
    void Close();   // picture hidden
    void Vanish();  // spins and shrinks away, "BrickDes"; the bottle then kills itself
    bool IsFree();  // no bottle of greater depth overlaps its box

    char GetId() const { return id_; }
    bool IsOpen() const { return open_; }
    bool IsOpening() const { return sparkle_ != nullptr; }
    bool IsDestroying() const { return destroying_; }
    bool IsHovered() const { return hovered_; }
    SpriteExEntity* GetFace() const { return face_; }

    static const std::vector<CBrickEntity*>& Bottles();

private:
    CBrickListener* listener_;
    char id_;
    bool hovered_ = false;
    bool open_ = false;
    bool destroying_ = false;
    SpriteExEntity* face_ = nullptr;                         // child
    KorbitFramework::CAnimationEffector* appear_ = nullptr;  // child, until it has run
    KorbitFramework::CAnimationEffector* vanish_ = nullptr;  // child
    KorbitFramework::CParticleEntity* sparkle_ = nullptr;    // child, while opening
};
