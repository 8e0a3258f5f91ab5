#pragma once
// What the framework keeps for the whole process, beyond any single screen: the shared delayed calls
// and the dimmer flag of the question dialogs. Created on first use, destroyed at process exit. The
// game's GameManager shows both as its own members.

#include "framework/effects/DelayedCalls.h"

namespace KorbitFramework {

class SharedState {
public:
    static SharedState& Instance();

    SharedState(const SharedState&) = delete;
    SharedState& operator=(const SharedState&) = delete;

    // Calls that must survive the screen that scheduled them; the entity manager updates them first in
    // every frame.
    DelayedCalls& GetTimer() { return timer_; }

    bool dimmerShown = false;  // some screen has put up the shared dimming sprite

    // Counted entities (CCountBase) kept for the whole process: the shared timer. The shutdown's leak
    // count leaves them out.
    static constexpr int kLifetimeEntities = 1;

private:
    SharedState() = default;
    ~SharedState() = default;

    DelayedCalls timer_;
};

}  // namespace KorbitFramework
