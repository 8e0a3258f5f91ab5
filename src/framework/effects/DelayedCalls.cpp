#include "framework/effects/DelayedCalls.h"

#include <utility>

namespace KorbitFramework {

// A timer reaches no service, so it keeps no engine pointer: the process-wide one outlives every
// CEngine (tests create several) and must never reach a destroyed one.
DelayedCalls::DelayedCalls() {
    engine_ = nullptr;
}

DelayedCalls::~DelayedCalls() = default;

void DelayedCalls::Schedule(float delaySeconds, Call call) {
    entries_.push_back({delaySeconds, std::move(call), nextSerial_++});
}

void DelayedCalls::Clear() {
    entries_.clear();
    ++clearCount_;
}

void DelayedCalls::Update(float dt) {
    std::size_t i = 0;
    while (i < entries_.size()) {
        Entry& entry = entries_[i];
        entry.delay -= dt;
        if (entry.delay > 0) {
            ++i;
            continue;
        }
        // The call may schedule (reallocating the list) or clear it: run it from a moved-out copy
        // and find its entry again afterwards by serial.
        const unsigned long serial = entry.serial;
        const unsigned long clears = clearCount_;
        Call call = std::move(entry.call);
        if (call) {
            call();
        }
        if (clearCount_ != clears) {
            return;  // the call cleared the list; whatever it scheduled since waits for the next update
        }
        if (i < entries_.size() && entries_[i].serial == serial) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace KorbitFramework
