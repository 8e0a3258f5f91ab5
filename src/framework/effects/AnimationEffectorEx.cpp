/*
 * Drives the parent's keyed properties by rate. Update steps every track with the elapsed time,
 * Step chooses each track's segment, and Current and Set read and write the property that a track
 * index stands for. Once no track is active, the effector loops or pauses.
 */
#include "framework/effects/AnimationEffectorEx.h"

#include <algorithm>

AnimationEffectorEx::AnimationEffectorEx() = default;
AnimationEffectorEx::~AnimationEffectorEx() = default;

void AnimationEffectorEx::AddKey(int track, float time, float value) {
    if (track < 1 || track > kTracks) {
        return;
    }
    Track& t = tracks_[track - 1];
    t.keys.push_back({time, value});
    // Only the first key is applied at once, and only when a parent is already attached.
    if (t.keys.size() == 1 && parent_) {
        Set(track - 1, value);
    }
}

float AnimationEffectorEx::Current(int track) const {
    switch (track) {
        case 0:
            return parent_->GetX();
        case 1:
            return parent_->GetY();
        case 2:
            return parent_->GetAngle();
        case 3:
            return parent_->GetAlpha();
        default:
            return std::max(parent_->GetScaleX(), parent_->GetScaleY());
    }
}

void AnimationEffectorEx::Set(int track, float value) {
    switch (track) {
        case 0:
            parent_->SetX(value);
            break;
        case 1:
            parent_->SetY(value);
            break;
        case 2:
            parent_->SetAngle(value);
            break;
        case 3:
            parent_->SetAlpha(value);
            break;
        default:
            parent_->SetScale(value);
            break;
    }
}

bool AnimationEffectorEx::Step(int track, float dt) {
    Track& t = tracks_[track];
    const unsigned count = static_cast<unsigned>(t.keys.size());
    if (count == 0 || t.position >= count) {
        return false;
    }
    if (time_ <= t.keys.front().time) {
        return true;  // waiting for the first key
    }
    // The key index moves on by at most one per update. A track enters its first segment (keys 0
    // and 1) on the first update whose elapsed time is past its first key.
    if (time_ > t.keys[t.position].time) {
        ++t.position;
    }
    if (t.position >= count) {
        Set(track, t.keys[count - 1].value);
        return false;
    }
    const Key& a = t.keys[t.position - 1];
    const Key& b = t.keys[t.position];
    // Two keys at the same time make an empty segment: it has no slope, the next update moves on.
    if (b.time > a.time) {
        // Example: keys (0, 0) and (2, 10) give a slope of 5 per second, so dt 0.5 adds 2.5 to the
        // parent's current value.
        Set(track, Current(track) + (b.value - a.value) / (b.time - a.time) * dt);
    }
    return true;
}

void AnimationEffectorEx::Update(float dt) {
    if (!running_ || !parent_) {
        return;
    }
    bool active = false;
    for (int t = 0; t < kTracks; ++t) {
        active = Step(t, dt) || active;
    }
    if (!active) {
        if (mode_ & kLoop) {
            time_ = 0;
            for (Track& t : tracks_) {
                t.position = 1;
            }
            return;
        }
        Pause();
    }
    time_ += dt;
}
