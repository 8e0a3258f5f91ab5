/*
 * Hands out the one process-wide instance.
 */
#include "framework/core/SharedState.h"

namespace KorbitFramework {

SharedState& SharedState::Instance() {
    // It is built on the first call.
    static SharedState instance;
    return instance;
}

}  // namespace KorbitFramework
