#pragma once
// Changes its parent by rates rather than by setting values: between two keys of a track the
// target's current value grows by the slope of that segment each frame, so changes made to the target
// meanwhile are kept; each track ends exactly on its last value. Tracks: 1 x, 2 y, 3 angle,
// 4 opacity, 5 scale (both). Lives outside the framework namespace, as the game has always named it.

#include <vector>

#include "framework/entities/CEntity.h"

class AnimationEffectorEx : public KorbitFramework::CEntity {
public:
    static constexpr int kTracks = 5;
    static constexpr int kLoop = 4;  // mode bit: after the last key, go on from the second key again

    AnimationEffectorEx();
    ~AnimationEffectorEx() override;
    void Update(float dt) override;  // nothing until Start, nor without a parent

    // Track 1..5, others are ignored. Keys must come in time order; a track's first key gives the
    // target its value at once.
    void AddKey(int track, float time, float value);
    void SetMode(int mode) { mode_ = mode; }
    void Start() { running_ = true; }  // nothing is reset

    bool IsRunning() const { return running_; }

private:
    struct Key {
        float time;
        float value;
    };
    struct Track {
        std::vector<Key> keys;
        unsigned position = 0;
    };

    bool Step(int track, float dt);
    float Current(int track) const;
    void Set(int track, float value);

    int mode_ = 0;
    float time_ = 0;
    bool running_ = false;
    Track tracks_[kTracks];
};
