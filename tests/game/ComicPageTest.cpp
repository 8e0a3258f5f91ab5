// The comic page reader: elements in document order with their defaults, the pairs whose second half
// is missing, departures of characters who are not on the page, and the step count that decides
// whether a page stays open.
#include <gtest/gtest.h>

#include <string>

#include "content/XMLDocument.h"
#include "game/story/ComicPage.h"

namespace {

// The XML is streamed with a parse failure so that the failing case shows.
ComicPage Read(const std::string& xml) {
    XMLDocument document;
    EXPECT_TRUE(document.Parse(xml)) << xml;
    return ReadComicPage(*document.GetRoot());
}

// Matches on both the line and a substring of the message, so one page's faults can be checked one
// by one.
bool HasFault(const ComicPage& page, int line, const std::string& part) {
    for (const ComicFault& fault : page.faults) {
        if (fault.line == line && fault.message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(ComicPage, ReadsElementsInOrderWithTheirDefaults) {
    const ComicPage page = Read(
        "<Page res_group=\"0x20\">\n"
        "<appear character=\"A\"><sprite name=\"S\"/><note/><sprite name=\"T\" Z=\"3\" Scale=\"0.5\"/></appear>\n"
        "<caption/>\n"
        "<replic Z=\"4\"/>\n"
        "<appear character=\"B\" from_x=\"-10\" to_x=\"20\" from_y=\"1\" to_y=\"2\" from_opacity=\"0\" "
        "to_opacity=\"1\" sound=\"Ding\"><sprite name=\"U\"/></appear>\n"
        "<replic texture_name=\"Bubble\" Z=\"5\" font=\"Dialog\" string=\"HELLO\" text_x=\"-3\" text_y=\"-4\" "
        "bubble_x=\"300\" bubble_y=\"90\" bubble_flip=\"true\" text_width=\"250\" text_height=\"80\"/>\n"
        "<disappear character=\"A\" offset_x=\"-200\" offset_opacity=\"-1\"/>\n"
        "</Page>");
    // `res_group` is read as hexadecimal here, so "0x20" gives 32.
    ASSERT_EQ(page.resGroup, 32);
    // Six children but five elements: the `<caption/>` and the `<note/>` inside an appear are not
    // taken.
    ASSERT_EQ(page.elements.size(), 5u);
    // The streamed message is evaluated only when the expectation fails, so `front()` is never
    // called on an empty list.
    EXPECT_TRUE(page.faults.empty()) << page.faults.front().message;

    // Unset positions default to x 0 and y 600 and opacities to 1. A sprite without Z has an empty
    // `z`.
    const ComicAppear& a = page.elements[0].appear;
    EXPECT_EQ(page.elements[0].line, 2);
    EXPECT_EQ(a.character, "A");
    EXPECT_EQ(a.fromX, 0);
    EXPECT_EQ(a.toX, 0);
    EXPECT_EQ(a.fromY, 600);
    EXPECT_EQ(a.toY, 600);
    EXPECT_EQ(a.fromOpacity, 1);
    EXPECT_EQ(a.toOpacity, 1);
    ASSERT_EQ(a.sprites.size(), 2u);
    EXPECT_EQ(a.sprites[0].name, "S");
    EXPECT_FALSE(a.sprites[0].z);
    EXPECT_EQ(a.sprites[1].z, 3.0f);
    EXPECT_EQ(a.sprites[1].scale, 0.5f);

    // A replic with only Z falls back to the "Comics" font and a 210 by 100 text box, unflipped.
    const ComicReplic& plain = page.elements[1].replic;
    EXPECT_EQ(plain.texture, "");
    EXPECT_EQ(plain.z, 4);
    EXPECT_EQ(plain.font, "Comics");
    EXPECT_EQ(plain.textWidth, 210);
    EXPECT_EQ(plain.textHeight, 100);
    EXPECT_FALSE(plain.flip);

    const ComicAppear& b = page.elements[2].appear;
    EXPECT_EQ(b.fromX, -10);
    EXPECT_EQ(b.toX, 20);
    EXPECT_EQ(b.toY, 2);
    EXPECT_EQ(b.fromOpacity, 0);
    EXPECT_EQ(b.sound, "Ding");

    const ComicReplic& full = page.elements[3].replic;
    EXPECT_EQ(full.texture, "Bubble");
    EXPECT_EQ(full.font, "Dialog");
    EXPECT_EQ(full.alias, "HELLO");
    EXPECT_EQ(full.textX, -3);
    EXPECT_EQ(full.textY, -4);
    EXPECT_EQ(full.bubbleX, 300);
    EXPECT_EQ(full.bubbleY, 90);
    EXPECT_TRUE(full.flip);
    EXPECT_EQ(full.textWidth, 250);
    EXPECT_EQ(full.textHeight, 80);

    // Known because A appeared earlier on the page. The unset offsets read 0.
    const ComicDisappear& d = page.elements[4].disappear;
    EXPECT_TRUE(d.known);
    EXPECT_EQ(d.offsetX, -200);
    EXPECT_EQ(d.offsetY, 0);
    EXPECT_EQ(d.offsetOpacity, -1);
}

TEST(ComicPage, ASecondHalfThatIsMissingTakesTheFirstAndIsNoted) {
    struct Case {
        const char* element;
        const char* missing;
    };
    const Case cases[] = {
        {"<appear character=\"A\" from_x=\"50\"><sprite name=\"S\"/></appear>", "to_x"},
        {"<appear character=\"A\" from_y=\"50\"><sprite name=\"S\"/></appear>", "to_y"},
        {"<appear character=\"A\" from_opacity=\"0.5\"><sprite name=\"S\"/></appear>", "to_opacity"},
        {"<replic Z=\"1\" text_x=\"50\"/>", "text_y"},
        {"<replic Z=\"1\" bubble_x=\"50\"/>", "bubble_y"},
        {"<replic Z=\"1\" text_width=\"50\"/>", "text_height"},
    };
    for (const Case& c : cases) {
        const ComicPage page = Read(std::string("<Page res_group=\"5\">\n") + c.element + "\n</Page>");
        ASSERT_EQ(page.elements.size(), 1u) << c.element;
        EXPECT_TRUE(HasFault(page, 2, c.missing)) << c.element;
        const ComicElement& e = page.elements[0];
        const std::string missing = c.missing;
        // Picks the second-half field named by the case.
        const float value = missing == "to_x"         ? e.appear.toX
                            : missing == "to_y"       ? e.appear.toY
                            : missing == "to_opacity" ? e.appear.toOpacity
                            : missing == "text_y"     ? e.replic.textY
                            : missing == "bubble_y"   ? e.replic.bubbleY
                                                      : e.replic.textHeight;
        // The missing half takes the value given for the first: 0.5 for opacity, 50 for the rest.
        EXPECT_EQ(value, missing == "to_opacity" ? 0.5f : 50.0f) << c.element;
    }
}

TEST(ComicPage, RequiredAttributesAndEmptyCharactersAreNoted) {
    const ComicPage page =
        Read("<Page>\n<appear/>\n<replic/>\n<appear character=\"B\"><sprite/></appear>\n<disappear/>\n</Page>");
    // A page without `res_group` reads as 0.
    EXPECT_FALSE(page.resGroup);
    EXPECT_TRUE(HasFault(page, 2, "\"character\""));
    EXPECT_TRUE(HasFault(page, 2, "no <sprite>"));
    EXPECT_TRUE(HasFault(page, 3, "\"Z\""));
    EXPECT_TRUE(HasFault(page, 4, "\"name\""));
    EXPECT_TRUE(HasFault(page, 5, "\"character\""));
}

TEST(ComicPage, ADepartureOfSomebodyNotOnThePageIsNotedAndKnownFalse) {
    // The map keeps a name's first group: a second appearance of "A" does not bring it back once A left.
    const ComicPage page = Read(
        "<Page>\n"
        "<disappear character=\"Ghost\"/>\n"
        "<appear character=\"A\"><sprite name=\"S\"/></appear>\n"
        "<appear character=\"A\"><sprite name=\"S\"/></appear>\n"
        "<disappear character=\"A\"/>\n"
        "<disappear character=\"A\"/>\n"
        "</Page>");
    ASSERT_EQ(page.elements.size(), 5u);
    EXPECT_FALSE(page.elements[0].disappear.known);
    EXPECT_TRUE(HasFault(page, 2, "\"Ghost\""));
    EXPECT_TRUE(page.elements[3].disappear.known);
    EXPECT_FALSE(page.elements[4].disappear.known);
    EXPECT_TRUE(HasFault(page, 6, "\"A\""));
    EXPECT_EQ(page.faults.size(), 2u);
}

TEST(ComicPage, StepsDecideWhetherThePageStaysOpen) {
    struct Case {
        // `total` is every step the page has; `queued` is how many are queued when it opens.
        const char* elements;  // a: appear, r: replic, d: disappear (of the first character)
        int total, queued;
    };
    const Case cases[] = {
        {"", 0, 0},       {"a", 1, 1},    {"aa", 2, 1},  // the second appearance runs the first at once
        {"ar", 3, 3},     {"arar", 6, 6},                // the second appearance makes four and runs nothing
        {"aarrd", 8, 7},                                 // the demo's pages without their backdrop
        {"aaarrd", 9, 7},                                // the demo's pages
        {"aaa", 3, 1},                                   // each appearance finds two and runs one
    };
    for (const Case& c : cases) {
        // Each letter expands into one element, all about the same character A.
        std::string xml = "<Page>";
        for (const char* e = c.elements; *e; ++e) {
            xml += *e == 'a'   ? "<appear character=\"A\"><sprite name=\"S\"/></appear>"
                   : *e == 'r' ? "<replic Z=\"1\"/>"
                               : "<disappear character=\"A\"/>";
        }
        const ComicSteps steps = Read(xml + "</Page>").Steps();
        EXPECT_EQ(steps.total, c.total) << c.elements;
        EXPECT_EQ(steps.queuedAtOpen, c.queued) << c.elements;
        // In every case the page stays open only when at least four steps are queued at opening.
        // "ar", with 3, closes, while "arar", with 6, stays.
        EXPECT_EQ(steps.StaysOpen(), c.queued >= 4) << c.elements;
    }
}
