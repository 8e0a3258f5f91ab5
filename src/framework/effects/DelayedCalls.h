#pragma once
// Runs stored calls after a delay. Every screen embeds one and updates it itself; the process-wide
// one (SharedState) is updated by the entity manager once per frame. The game knows it as
// GameManager::Timer.

#include <functional>
#include <vector>

#include "framework/entities/CEntity.h"

namespace KorbitFramework {

class DelayedCalls : public CEntity {
public:
    using Call = std::function<void()>;

    DelayedCalls();
    ~DelayedCalls() override;
    // Subtracts dt from every entry in order and runs those that come due. Calls scheduled by a
    // running call are appended and looked at in the same pass, so a delay of 0 runs at once.
    void Update(float dt) override;

    void Schedule(float delaySeconds, Call call);
    void Clear();  // drops every pending call without running it
    bool IsEmpty() const { return entries_.empty(); }
    std::size_t GetPendingCount() const { return entries_.size(); }

private:
    struct Entry {
        float delay;
        Call call;
        unsigned long serial;  // tells entries apart when calls change the list under the walk
    };
    std::vector<Entry> entries_;  // in the order they were scheduled
    unsigned long nextSerial_ = 0;
    unsigned long clearCount_ = 0;  // lets a pass notice that a call cleared the list
};

}  // namespace KorbitFramework
