/*
 * Plays key tracks on the parent. AddKey keeps each track sorted with distinct times and stretches
 * the duration, Start resets through ForwardStart or ReverseStart, and Update moves the time and
 * interpolates in the current direction. Reaching an end of the duration decides between
 * reversing, looping and pausing. index_ holds, per track, the key that the current segment starts
 * from.
 */
#include "framework/effects/CAnimationEffector.h"

#include <algorithm>

namespace KorbitFramework {

CAnimationEffector::CAnimationEffector() {
    paused_ = true;
}

CAnimationEffector::~CAnimationEffector() = default;

void CAnimationEffector::AddKey(int track, float time, float value) {
    if (track < 1 || track > kTracks) {
        return;
    }
    auto& keys = tracks_[track - 1];
    // Removing a key of equal time first keeps times within a track distinct, so no segment has
    // zero length in the interpolation.
    std::erase_if(keys, [time](const Key& k) { return k.time == time; });
    keys.push_back({time, value});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    duration_ = std::max(duration_, time);
}

void CAnimationEffector::ClearKeys() {
    for (auto& keys : tracks_) {
        keys.clear();
    }
}

void CAnimationEffector::Start() {
    if (!parent_) {
        return;
    }
    for (auto& keys : tracks_) {
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }
    if (mode & kReverse) {
        ReverseStart();
    } else {
        ForwardStart();
    }
    Resume();
}

void CAnimationEffector::ForwardStart() {
    time_ = 0;
    for (int t = 0; t < kTracks; ++t) {
        index_[t] = -1;
        if (!tracks_[t].empty()) {
            Apply(t, tracks_[t].front().value);
        }
    }
    // Leaves the effector paused; every caller resumes it right after.
    Pause();
}

void CAnimationEffector::ReverseStart() {
    time_ = duration_;
    for (int t = 0; t < kTracks; ++t) {
        index_[t] = static_cast<int>(tracks_[t].size());
        if (!tracks_[t].empty()) {
            Apply(t, tracks_[t].back().value);
        }
    }
    Pause();
}

void CAnimationEffector::Apply(int track, float value) {
    CEntity* target = parent_;
    switch (track) {
        case 0:
            target->SetX(value);
            break;
        case 1:
            target->SetY(value);
            break;
        case 2:
            target->SetAngle(value);
            break;
        case 3:
            target->SetAlpha(value);
            break;
        case 4:
            target->SetScale(value);
            break;
        case 5:
            target->SetScaleX(value);
            break;
        case 6:
            target->SetScaleY(value);
            break;
        default:
            break;
    }
}

void CAnimationEffector::Update(float dt) {
    if (!parent_) {
        return;
    }
    if (mode & kReverse) {
        UpdateReverse(dt);
    } else {
        UpdateForward(dt);
    }
}

void CAnimationEffector::UpdateForward(float dt) {
    time_ += dt;
    if (time_ > duration_) {
        if (mode & kPingPong) {
            // Ping-pong replaces the whole mode, dropping the loop bit, and restarts from the end
            // of the duration.
            mode = kReverse | kPingPong;
            ReverseStart();
            Resume();
        } else if (mode & kLoop) {
            ForwardStart();
            Resume();
        } else {
            // The update that overshoots the duration does not interpolate: every track jumps to
            // its last value.
            for (int t = 0; t < kTracks; ++t) {
                if (!tracks_[t].empty()) {
                    Apply(t, tracks_[t].back().value);
                }
            }
            time_ = duration_;
            Pause();
        }
        return;
    }
    for (int t = 0; t < kTracks; ++t) {
        // A track starts only once the time reaches its first key; until then it keeps the first
        // key's value applied on start.
        if (index_[t] == -1 && !tracks_[t].empty() && tracks_[t].front().time <= time_) {
            index_[t] = 0;
        }
    }
    for (int t = 0; t < kTracks; ++t) {
        const auto& keys = tracks_[t];
        const int count = static_cast<int>(keys.size());
        const int i = index_[t];
        if (i < 0 || i >= count - 1) {
            continue;
        }
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        // Example: keys (1, 0) and (3, 10) at time 2 give 0 + 1 * 10 / 2 = 5.
        Apply(t, a.value + (time_ - a.time) * (b.value - a.value) / (b.time - a.time));
        // Passing the segment's end lands exactly on that key and moves on by one key only, even
        // if dt spans several keys.
        if (b.time <= time_) {
            index_[t] = i + 1;
            Apply(t, b.value);
        }
    }
}

void CAnimationEffector::UpdateReverse(float dt) {
    time_ -= dt;
    if (time_ < 0) {
        if (mode & kPingPong) {
            // Back at the start, ping-pong plays forward again with only the ping-pong bit kept.
            mode = kPingPong;
            ForwardStart();
            Resume();
        } else if (mode & kLoop) {
            ReverseStart();
            Resume();
        } else {
            for (int t = 0; t < kTracks; ++t) {
                if (!tracks_[t].empty()) {
                    Apply(t, tracks_[t].front().value);
                }
            }
            time_ = 0;
            Pause();
        }
        return;
    }
    for (int t = 0; t < kTracks; ++t) {
        const int count = static_cast<int>(tracks_[t].size());
        // In reverse a track starts when the time falls to its last key; a track ending before the
        // duration holds its last value until then.
        if (count > 0 && index_[t] == count && tracks_[t].back().time >= time_) {
            index_[t] = count - 1;
        }
    }
    for (int t = 0; t < kTracks; ++t) {
        const auto& keys = tracks_[t];
        const int count = static_cast<int>(keys.size());
        const int i = index_[t];
        // Index 0 has no earlier key, so a track that has reached its first key stops there.
        if (i <= 0 || i >= count) {
            continue;
        }
        const Key& a = keys[i];
        const Key& b = keys[i - 1];
        Apply(t, a.value + (time_ - a.time) * (b.value - a.value) / (b.time - a.time));
        if (b.time >= time_) {
            index_[t] = i - 1;
            Apply(t, b.value);
        }
    }
}

}  // namespace KorbitFramework
