#include "content/XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string Nest(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += "<a>";
    }
    for (std::size_t i = 0; i < depth; ++i) {
        text += "</a>";
    }
    return text;
}

// The depth of the tree the parser builds (it keeps what it built before a fault).
std::size_t ParsedDepth(const std::string& text) {
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    std::size_t deepest = 0;
    std::vector<std::pair<const TiXmlNode*, std::size_t>> open{{&document, 0}};
    while (!open.empty()) {
        const auto [node, depth] = open.back();
        open.pop_back();
        for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            if (child->ToElement()) {
                deepest = std::max(deepest, depth + 1);
                open.emplace_back(child, depth + 1);
            }
        }
    }
    return deepest;
}

}  // namespace

TEST(XmlText, NestingIsCountedAsTheParserReadsTheMarkup) {
    struct Case {
        const char* text;
        std::size_t depth;
    };
    const Case cases[] = {
        {"<a><b/><c><d/></c></a>", 3},
        {"<a/><b><c/></b>", 2},  // elements side by side at the top
        {"<a><!-- <b><c> --></a>", 1},
        {"<a><![CDATA[<b><c>]]></a>", 1},
        {"<a x=\"/>\" y='>'><b/></a>", 2},                   // quotes hide "/>" and ">"
        {"<a x=bare/><b/>", 1},                              // a bare value ends at "/"
        {"<a><?xml version=\"><b><b>\"?><c/></a>", 2},       // the declaration's values are quoted
        {"<a><?pi ><b><c/></b></a>", 3},                     // other "<?" markup ends at the first ">"
        {"<!DOCTYPE a [<!ENTITY b \"c\">]><a><b/></a>", 2},  // "<!" markup ends at the first ">"
        {"</a><a><b/></a>", 2},                              // an end tag outside any element is skipped
        {"<a>text &amp; &#x3C;b&#62; more</a>", 1},
        {"<r><a \xEF\xBB\xBF/><b><c/></b></r>", 3},  // a byte-order mark counts as a blank
        {"<a><b", 2},                                // a tag cut short still counts
        {"<\xC2\xBF>&#<#;<f", 2},                    // a reference runs to its ";", across a "<"
        {"<a>&#x<b>x3;<c/></a>", 2},                 // ... and in hexadecimal, back to the nearest "x"
        {"<a x=\"&#\"<b>#1;\"><c/></a>", 2},         // ... and across a quote
        {"<a>&#1<b>;<c/></a>", 1},                   // a reference that is no number ends the document
        {"<a>&#12<b/>", 1},                          // ... as does one without its ";"
    };
    for (const Case& c : cases) {
        const xmltext::Nesting nesting = xmltext::MeasureNesting(c.text);
        EXPECT_EQ(nesting.depth, c.depth) << c.text;
        EXPECT_LE(ParsedDepth(c.text), nesting.depth) << c.text;
    }
}

TEST(XmlText, CountingStopsJustPastTheLimitAndNamesTheLine) {
    EXPECT_EQ(xmltext::MeasureNesting(Nest(xmltext::kMaxDepth)).depth, xmltext::kMaxDepth);
    // Counting stops at the first element too deep, however deep the file goes.
    const xmltext::Nesting deep = xmltext::MeasureNesting("<x>\n\n" + Nest(50000));
    EXPECT_EQ(deep.depth, xmltext::kMaxDepth + 1);
    EXPECT_EQ(deep.line, 3);
}

TEST(XmlText, FilesBecomeUtf8WhateverTheyWereWrittenIn) {
    struct Case {
        std::string bytes, utf8;
    };
    const Case cases[] = {
        {"<a n=\"J\xC3\x9CRGEN\"/>", "<a n=\"J\xC3\x9CRGEN\"/>"},    // UTF-8 stays
        {"<a n=\"J\xDCRGEN\"/>", "<a n=\"J\xC3\x9CRGEN\"/>"},        // Windows-1252 of earlier versions
        {"<a n=\"\x80\x81\"/>", "<a n=\"\xE2\x82\xAC\xC2\x81\"/>"},  // the euro sign; an unassigned byte
        {"\xEF\xBB\xBF<a/>", "<a/>"},                                // the byte-order mark goes
        {"<a>\r\n<b/>\r</a>", "<a>\n<b/>\n</a>"},                    // line ends as the parser counts them
        {std::string("<a/>\0<b>", 8), "<a/>"},                       // the parser stops at a NUL
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmltext::FileToUtf8(c.bytes), c.utf8) << c.bytes;
    }
}

TEST(XmlText, EveryGameCharacterGoesToTheFileAndBack) {
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte >= 0x20 || byte == '\t' || byte == '\n') {
            all += static_cast<char>(byte);
        }
    }
    const std::string file = xmltext::ToFileText(all);
    EXPECT_EQ(xmltext::FileToUtf8(file), file);  // valid UTF-8: read as it stands
    EXPECT_EQ(xmltext::ToGameText(file), all);

    EXPECT_EQ(xmltext::ToFileText("a\x01"
                                  "b\x1F"),
              "a?b?");                                            // XML cannot hold these
    EXPECT_EQ(xmltext::ToGameText("\xC5\x81\xC3\xA9"), "?\xE9");  // a letter the code page lacks
    EXPECT_EQ(xmltext::ToGameText("\xC5\x81", '_'), "_");
}
