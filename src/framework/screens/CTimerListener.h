#pragma once
// Hears the events of a CTimer as they come due.

namespace KorbitFramework {

class CTimerListener {
public:
    virtual ~CTimerListener() = default;
    virtual void OnTimer(int timerId, int eventId) {}
};

}  // namespace KorbitFramework
