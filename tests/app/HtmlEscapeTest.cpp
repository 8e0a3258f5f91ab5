#include "app/HtmlEscape.h"

#include <gtest/gtest.h>

TEST(HtmlEscape, HandlesMarkupUtf8AndWindows1252) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"50% 'ok'", "50% 'ok'"},
        {"Wanderlorn \x99", "Wanderlorn &#8482;"},     // the title's trade-mark byte
        {"/home/j\xC3\xB3zef/", "/home/j&#243;zef/"},  // UTF-8 path
        {"caf\xE9", "caf&#233;"},                      // a lone Windows-1252 byte
        {"\xE2\x84", "&#226;&#8222;"},                 // a cut-off UTF-8 sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeHtml(c.text), c.expected) << c.text;
    }
}
