// Linked into every test program: tests run headless and silent, and never show a message box (one
// would wait forever for a click), whether started by ctest or by hand.
#include <stdlib.h>

namespace {
const bool kTestEnvironment = [] {
    setenv("WANDERLORN_HEADLESS", "1", 0);  // the display-test runner sets 0
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("WANDERLORN_NO_MESSAGEBOX", "1", 1);
    return true;
}();
}  // namespace
