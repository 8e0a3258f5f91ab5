/*
 * Checks conversion of Windows-1252 text to UTF-8 and HTML escaping of text in either encoding.
 */
#include "app/TextEncoding.h"

#include <gtest/gtest.h>

using namespace KorbitFramework;

TEST(TextEncoding, Cp1252BecomesUtf8) {
    EXPECT_EQ(Cp1252ToUtf8("Wanderlorn \x99"), "Wanderlorn \xE2\x84\xA2");  // the trade-mark sign
    EXPECT_EQ(Cp1252ToUtf8("\x80 \xE9 \x9F plain"), "\xE2\x82\xAC \xC3\xA9 \xC5\xB8 plain");
}

TEST(TextEncoding, HtmlEscapingHandlesMarkupUtf8AndCp1252) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a<b>&\"c\"", "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"50% 'ok'", "50% 'ok'"},
        {"Wanderlorn \x99", "Wanderlorn &#8482;"},     // Windows-1252 title
        {"/home/j\xC3\xB3zef/", "/home/j&#243;zef/"},  // UTF-8 path
        {"caf\xE9", "caf&#233;"},                      // a lone Latin-1 byte
        {"\xE2\x84", "&#226;&#8222;"},                 // a cut-off UTF-8 sequence
    };
    for (const auto& c : cases) {
        // Valid UTF-8 sequences become one numeric reference per code point. A lone high byte or a
        // cut-off sequence is read byte by byte as Windows-1252.
        EXPECT_EQ(EscapeHtml(c.text), c.expected) << c.text;
    }
}
