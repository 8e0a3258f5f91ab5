#pragma once
// A headless engine for tests (no window); released at the end of the scope.

#include "engine/Orb.h"
#include "engine/backend/Platform.h"

class HeadlessOrb {
public:
    HeadlessOrb() {
        orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
        orb_ = orbCreate(ORB_VERSION);
    }
    HeadlessOrb(const HeadlessOrb&) = delete;
    HeadlessOrb& operator=(const HeadlessOrb&) = delete;
    ~HeadlessOrb() {
        if (orb_) {
            orb_->Release();
        }
    }

    ORB* operator->() const { return orb_; }
    ORB& operator*() const { return *orb_; }
    ORB* Get() const { return orb_; }

private:
    ORB* orb_ = nullptr;
};
