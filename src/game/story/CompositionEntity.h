#pragma once
// A picture show's building block: an entity that builds its pictures, captions and inner compositions
// in its constructor and schedules every later change (showing, pausing, fading, sliding) at the same
// moment, on its own timer. After construction nothing decides anything: the show plays out on timers.
// The intro and the outro are trees of compositions (IntroCompositions.h).
//
// Its own timer runs only while the composition is updated: a composition that is paused (itself or
// through a parent) waits, so the schedule of one that comes in later starts when it is first resumed.
//
// Ownership: everything a composition builds is its child and belongs to the entity manager; the
// picture table is GameManager's and outlives every show.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/effects/DelayedCalls.h"
#include "framework/entities/CEntity.h"
#include "game/GameManager.h"

class AnimationEffectorEx;
class SpriteExEntity;
namespace KorbitFramework {
class TextEntity;
}  // namespace KorbitFramework

class CompositionEntity : public KorbitFramework::CEntity {
public:
    CompositionEntity(const IntroPictureTable* pictures, float pivotX, float pivotY);

    // ---- CEntity ----------------------------------------------------------------------------------
    ~CompositionEntity() override;
    void Update(float dt) override;  // its own timer, nothing else

    // ---- Its own ------------------------------------------------------------------------------------
    virtual void SetPivot(float x, float y);
    virtual float GetPivotX();
    virtual float GetPivotY();

    GameManager::Timer& GetTimer() { return timer_; }
    const IntroPictureTable* GetPictures() const { return pictures_; }

    static constexpr std::uint32_t kInk = 0xFF2B1E16;  // captions on paper

    // One key of an effector track: 1 x, 2 y, 3 angle, 4 opacity, 5 scale.
    struct Key {
        int track;
        float time;
        float value;
    };

protected:
    // A picture of the table as a child, named "pSprite<number>": position, alpha, scale (both), depth,
    // hot spot at the picture's centre; added to the entity manager. A key the table lacks gives an
    // untextured panel of the picture's listed size, so a show never stops on a missing picture.
    SpriteExEntity* AddPicture(int number, int key, float x, float y, float depth, float alpha = 1, float scale = 1);
    // An inner composition, already constructed, as a child named "pComposition<number>".
    CompositionEntity* AddComposition(int number, CompositionEntity* composition, float x, float y, float depth,
                                      float scale = 1);
    // A caption on a picture or label: the alias's text in the font, centred on (x, y) relative to the
    // parent, just above it; it shows and hides with the parent.
    KorbitFramework::TextEntity* AddCaption(KorbitFramework::CEntity* parent, const char* alias, const char* font,
                                            float x, float y, float textScale, float depth);
    // A caption tag: picture `key` as a child named "pSprite<number>" at (x, y), scale, alpha 0 (it fades
    // in later), depth; its caption in the font "Intro", in ink on the paper, kept inside w x h about
    // (0, dy) of the tag.
    SpriteExEntity* AddLabel(int number, int key, float x, float y, float scale, float depth, const char* alias,
                             float dy, float w, float h);
    // An effector on the target, named after it (the effector of "pSprite3" is "pEffectorSprite3", of
    // "pComposition2" "pEffector2"), with its keys in time order, started and added.
    AnimationEffectorEx* AddEffector(KorbitFramework::CEntity* target, const std::vector<Key>& keys);
    // An element that comes in later: hidden and paused now, shown and resumed at `start` and hidden and
    // paused at `end`, in seconds on this composition's timer (a start below 0 runs at its first update).
    void Window(KorbitFramework::CEntity* element, float start, float end);

    // Opacity keys: from 0, in over [inStart, inEnd], held, out over [outStart, outEnd]. A negative
    // inEnd starts opaque; a negative outStart never fades out.
    static std::vector<Key> Fade(float inStart, float inEnd, float outStart, float outEnd);

    const IntroPictureTable* pictures_;  // GameManager's table
    GameManager::Timer timer_;           // updated by Update, not by the entity manager
    float pivotX_, pivotY_;
};
