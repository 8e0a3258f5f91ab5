/*
 * Chooses the engine's platform: one installed through SetNextPlatform is moved out, leaving the
 * slot empty for the next call; otherwise headless when WANDERLORN_HEADLESS is exactly "1", else
 * SDL.
 */
#include "engine/backend/Platform.h"

#include <cstdlib>
#include <cstring>

namespace orb::backend {

namespace {
std::unique_ptr<IPlatform>& NextPlatform() {
    static std::unique_ptr<IPlatform> next;
    return next;
}
}  // namespace

void SetNextPlatform(std::unique_ptr<IPlatform> platform) { NextPlatform() = std::move(platform); }

std::unique_ptr<IPlatform> TakeNextPlatform() {
    if (auto next = std::move(NextPlatform())) return next;
    const char* headless = std::getenv("WANDERLORN_HEADLESS");
    if (headless && std::strcmp(headless, "1") == 0) return MakeHeadlessPlatform();
    return MakeSdlPlatform();
}

}  // namespace orb::backend
