// The engine's random generator (a linear congruential step with a scrambled output) and the timer.
#include "engine/OrbImpl.h"

void ORB_Impl::Random_Seed(int seed) {
    // A fixed-step run is meant to repeat itself: seed 0 then starts from the same number every time.
    constexpr std::uint32_t kFixedStepSeed = 20231;
    seed_ = seed != 0          ? static_cast<std::uint32_t>(seed)
            : forcedDelta_ > 0 ? kFixedStepSeed
                               : platform_->Milliseconds();
}

int ORB_Impl::Random_Int(int min, int max) {
    seed_ = seed_ * 214013u + 2531011u;
    const std::uint32_t range = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min) + 1u;
    const std::uint32_t mixed = seed_ ^ (seed_ >> 15);
    // A range of zero means the whole 32-bit span (min = INT_MIN, max = INT_MAX).
    const std::uint32_t offset = range == 0 ? mixed : mixed % range;
    return static_cast<int>(static_cast<std::uint32_t>(min) + offset);
}

float ORB_Impl::Random_Float(float min, float max) {
    seed_ = seed_ * 214013u + 2531011u;
    return min + static_cast<float>(seed_ >> 16) * (1.0f / 65535.0f) * (max - min);
}

float ORB_Impl::Timer_GetTime() {
    return time_;
}

float ORB_Impl::Timer_GetDelta() {
    return deltaTime_;
}

int ORB_Impl::Timer_GetFPS() {
    return fpsCount_;
}
