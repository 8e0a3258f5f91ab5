#pragma once
// Base of every framework object that should show up in the leak count written at shutdown.

namespace KorbitFramework {

class CCountBase {
public:
    CCountBase() { ++liveCount_; }
    CCountBase(const CCountBase&) { ++liveCount_; }
    CCountBase& operator=(const CCountBase&) = default;
    virtual ~CCountBase() { --liveCount_; }

    // Objects constructed and not yet destroyed, process-wide. Read at shutdown: 0 means no leak.
    static int GetLiveCount() { return liveCount_; }

private:
    static inline int liveCount_ = 0;  // one thread only
};

}  // namespace KorbitFramework
