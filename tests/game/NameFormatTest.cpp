/*
 * FormatWithName puts the name in place of the first %s only, copies the name's own % signs as
 * text, turns %% into %, and leaves every other conversion, and a format without %s, unchanged.
 */
#include "game/progress/NameFormat.h"

#include <gtest/gtest.h>

TEST(NameFormat, TheNameGoesInAsTextWhateverItHolds) {
    struct Case {
        const char* format;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Welcome back, %s!", "ANN7", "Welcome back, ANN7!"},
        {"Welcome back, %s!", "100%", "Welcome back, 100%!"},
        {"Welcome back, %s!", "%s%n%d", "Welcome back, %s%n%d!"},
        {"%s: 100%% sure, %s", "BOB", "BOB: 100% sure, %s"},  // only the first %s is the name
        {"%d %x %", "BOB", "%d %x %"},                        // other conversions stay as text
        {"Hello", "BOB", "Hello"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWithName(c.format, c.name), c.expected) << c.format << " / " << c.name;
    }
}
