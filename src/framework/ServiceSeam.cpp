/*
 * Routes the framework's info and warning rows to one stored hook, tagged with the level's name;
 * while no hook is set the rows are dropped.
 */
#include "framework/ServiceSeam.h"

#include <utility>

namespace KorbitFramework::seam {

namespace {
// A function-local static, built on first use.
LogHook& Hook() {
    static LogHook hook;
    return hook;
}
}  // namespace

void SetLogHook(LogHook hook) { Hook() = std::move(hook); }

void LogInfo(const std::string& text) {
    if (Hook()) {
        Hook()("Info", text);
    }
}

void LogWarning(const std::string& text) {
    if (Hook()) {
        Hook()("Warning", text);
    }
}

}  // namespace KorbitFramework::seam
