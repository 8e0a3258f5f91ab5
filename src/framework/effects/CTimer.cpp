/*
 * Fires timed events in order while time runs forward or backward. AddEvent keeps events sorted by
 * time, and Resume restarts from one end. Update advances the time and fires at most the one event
 * that index_ points at, while SetTime repositions both the time and index_.
 */
#include "framework/effects/CTimer.h"

#include <algorithm>

#include "framework/screens/CTimerListener.h"

namespace KorbitFramework {

CTimer::CTimer(int timerId, CTimerListener* listener) : timerId_(timerId), listener_(listener) {
    paused_ = true;
    SetRenderable(false);
}

CTimer::~CTimer() = default;

void CTimer::AddEvent(int eventId, float time) {
    // An existing event at the same time is dropped first, so two ids are never stored at one
    // time.
    std::erase_if(events_, [time](const Event& e) { return e.time == time; });
    events_.push_back({eventId, time});
    SortEvents();
    duration_ = std::max(duration_, time);
}

void CTimer::SortEvents() {
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
}

void CTimer::Resume() {
    if (!parent_) {
        return;
    }
    SortEvents();
    if (mode & kReverse) {
        time_ = duration_;
        index_ = LastIndex();
    } else {
        time_ = 0;
        index_ = 0;
    }
    paused_ = false;
}

void CTimer::Fire(int index) {
    if (listener_) {
        // Without a listener nothing is reported, but the index still advances.
        listener_->OnTimer(timerId_, events_[index].id);
    }
}

void CTimer::Update(float dt) {
    if (!parent_) {
        return;
    }
    if (mode & kReverse) {
        time_ -= dt;
        if (ValidIndex() && events_[index_].time >= time_) {
            Fire(index_);
            --index_;
        }
        if (time_ < 0) {
            if (mode & kPingPong) {
                time_ = 0;
                mode = kPingPong;
                index_ = 0;
            } else if (mode & kLoop) {
                time_ = duration_;
                index_ = LastIndex();
            } else {
                Pause();
            }
        }
        return;
    }
    time_ += dt;
    // Example: events at 0.5 and 1.0 with dt 0.6 fire on the first update (time 0.6) and the
    // second (time 1.2), which then ends the run. Only one event fires per update even when
    // several are due.
    if (ValidIndex() && events_[index_].time <= time_) {
        Fire(index_);
        ++index_;
    }
    if (time_ > duration_) {
        if (mode & kPingPong) {
            // Ping-pong overwrites the mode, dropping loop, and continues from the last event.
            mode = kReverse | kPingPong;
            time_ = duration_;
            index_ = LastIndex();
        } else if (mode & kLoop) {
            time_ = 0;
            index_ = 0;
        } else {
            Pause();
        }
    }
}

void CTimer::SetTime(float t) {
    time_ = std::clamp(t, 0.0f, duration_);
    const int count = static_cast<int>(events_.size());
    if (mode & kReverse) {
        index_ = 0;
        for (int i = count - 1; i >= 0; --i) {
            if (events_[i].time <= time_) {
                index_ = i;
                break;
            }
        }
        return;
    }
    // Past the last event the index stays on the last one, or 0 with no events.
    index_ = std::max(count - 1, 0);
    for (int i = 0; i < count; ++i) {
        if (events_[i].time >= time_) {
            index_ = i;
            break;
        }
    }
}

}  // namespace KorbitFramework
