#pragma once
// Fires numbered events at given times to a CTimerListener, forward or in reverse, once, looping
// or ping-ponging (the mode bits of CAnimationEffector), at most one event per update. Constructed
// paused; Resume starts it from the beginning (or, reversed, from the end), every time it is called.
// It runs only as the child of some entity.

#include <vector>

#include "framework/entities/CEntity.h"

namespace KorbitFramework {

class CTimerListener;

class CTimer : public CEntity {
public:
    static constexpr int kReverse = 1;
    static constexpr int kLoop = 4;
    static constexpr int kPingPong = 8;

    // The listener is not owned and must outlive the timer's updates.
    CTimer(int timerId, CTimerListener* listener);
    ~CTimer() override;
    void Update(float dt) override;
    void Resume() override;  // restarts; nothing without a parent

    // An event already at exactly this time is replaced.
    void AddEvent(int eventId, float time);
    // Jumps to t (clamped to 0..duration); the next event is the first one at or after t (forward)
    // or the last one at or before t (reverse).
    void SetTime(float t);

    int mode = 2;

    int GetTimerId() const { return timerId_; }
    float GetTime() const { return time_; }
    float GetDuration() const { return duration_; }

private:
    struct Event {
        int id;
        float time;
    };

    void SortEvents();
    void Fire(int index);
    bool ValidIndex() const { return index_ >= 0 && index_ < static_cast<int>(events_.size()); }
    int LastIndex() const { return static_cast<int>(events_.size()) - 1; }

    int timerId_;
    CTimerListener* listener_;
    std::vector<Event> events_;  // sorted by time
    int index_ = 0;
    float duration_ = 0;
    float time_ = 0;
};

}  // namespace KorbitFramework
