#pragma once
// Animates its parent along key tracks: 1 x, 2 y, 3 angle, 4 opacity, 5 scale (both), 6 scale x,
// 7 scale y. Plays forward or in reverse, once, looping or ping-ponging, and interpolates linearly
// between keys, landing exactly on every key it passes (at most one key per track per update).
// Constructed paused; Start plays it. Once finished (without loop or ping-pong) it pauses itself:
// callers test IsPaused() and replay with Start.

#include <vector>

#include "framework/effects/CEffector.h"

namespace KorbitFramework {

class CAnimationEffector : public CEffector {
public:
    static constexpr int kTracks = 7;
    // Mode bits; others have no effect. The default, 2, plays forward once.
    static constexpr int kReverse = 1;
    static constexpr int kLoop = 4;
    static constexpr int kPingPong = 8;

    CAnimationEffector();
    ~CAnimationEffector() override;
    void Update(float dt) override;

    // Track 1..7, other numbers are ignored. A key at exactly this time on the track is replaced.
    void AddKey(int track, float time, float value);
    // Removes every key; the duration (the largest key time ever added) is kept.
    void ClearKeys();
    // Nothing without a parent. Applies the first (or, reversed, the last) key of every track and
    // runs.
    void Start();

    int mode = 2;

    float GetDuration() const { return duration_; }
    float GetTime() const { return time_; }

private:
    struct Key {
        float time;
        float value;
    };

    void ForwardStart();
    void ReverseStart();
    void Apply(int track, float value);  // track index 0..6
    void UpdateForward(float dt);
    void UpdateReverse(float dt);

    std::vector<Key> tracks_[kTracks];  // each sorted by time
    int index_[kTracks] = {};           // -1 before the first key (forward), count after the last (reverse)
    float duration_ = 0;
    float time_ = 0;
};

}  // namespace KorbitFramework
