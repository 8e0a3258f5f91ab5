/*
 * Tests ScreenLayout, which reads an XML layout file and builds buttons and text entities for the
 * elements a caller names, under a given parent and with a given listener. Load writes the XML
 * into the test content folder and constructs the layout from that file. Build takes a
 * name-to-kind map, skips elements not in it and returns what it made in file order. GetButton and
 * GetText then find the built entities by element name. The tests cover attribute parsing, where
 * text is drawn, how much room captions and labels get, failed loads, and warnings about elements
 * a known screen needs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "TestContent.h"
#include "content/FilePaths.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;
using Kind = ScreenLayout::Kind;

namespace {

class ScreenLayoutTest : public ContentFixture {
protected:
    // Each call overwrites the same layout.xml, so only the latest content is read.
    ScreenLayout Load(const std::string& xml) {
        content.WriteFile("layout.xml", xml);
        return ScreenLayout(content.Path("layout.xml"));
    }
};

}  // namespace

TEST_F(ScreenLayoutTest, BuildsTheElementsItIsToldAboutInFileOrder) {
    ScreenLayout layout = Load(R"(<Menu>
        <button_play message="Play" sprite_up="BtnUp" sprite_over="BtnOver" sprite_down="BtnDown" x="100" y="50" z="3" colour="ignored">
            <caption message="caption_play" text_alias="YES" x="2"/>
            <rect x="-40" y="-10" w="80" h="20"/>
            <unknown/>
        </button_play>
        <decoration sprite_up="BtnUp"/>
        <title message="Title" text="Options" x="400" y="20"/>
        <button_exit message="Exit" sprite_up="BtnUp"/>
    </Menu>)");
    ASSERT_TRUE(layout.IsLoaded());
    auto* screen = new CEntity;
    Manager().Add(screen);
    // decoration is not in the map, so it is not built. Unknown attributes such as colour and
    // unknown children such as <unknown/> are ignored.
    const auto built = layout.Build(
        screen, &rec, {{"button_play", Kind::Button}, {"title", Kind::Text}, {"button_exit", Kind::Button}});
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(built[0].element, "button_play");
    EXPECT_EQ(built[1].element, "title");
    EXPECT_EQ(built[2].element, "button_exit");

    ButtonExEntity* play = layout.GetButton("button_play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetName(), "Play");
    EXPECT_EQ(play->GetParent(), screen);
    EXPECT_EQ(play->GetX(), 100);
    EXPECT_EQ(play->GetY(), 50);
    EXPECT_EQ(play->GetDepth(), 3);
    ASSERT_NE(play->GetCaption(), nullptr);
    EXPECT_EQ(play->GetCaption()->GetName(), "caption_play");
    // The text_alias YES resolves to the text Yes.
    EXPECT_EQ(play->GetCaption()->GetText(), "Yes");
    EXPECT_EQ(play->GetCaption()->GetParent(), play);
    EXPECT_EQ(layout.GetText("button_play"), nullptr);

    TextEntity* title = layout.GetText("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Options");
    EXPECT_EQ(title->GetDepth(), 1);  // the default
    EXPECT_EQ(title->GetFont(), FindFont("Main"));
    EXPECT_EQ(layout.GetButton("button_exit")->GetDepth(), 1);
    // An element that is missing from the map gives null from both lookups.
    EXPECT_EQ(layout.GetButton("decoration"), nullptr);

    // Everything built is admitted by the next update; the play button's rectangle catches clicks
    // beside its 32 x 16 picture.
    Frame();
    EXPECT_EQ(Manager().FindByName("Title"), nullptr);  // full names run through the parent
    screen->SetName("Menu");
    EXPECT_EQ(Manager().FindByName("Menu.Play.caption_play"), play->GetCaption());
    // Around x 100 the picture spans 84..116 while the rectangle spans 60..140, so x 135 hits only
    // the rectangle.
    Click(135, 55);
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"over:Play", "pressed:Play", "released:Play"}));
}

TEST_F(ScreenLayoutTest, TextElementAttributesAndChildren) {
    struct Case {
        const char* xml;
        std::function<void(const TextEntity&)> check;
    };
    // An angle ending in d is read as degrees and turned into radians. A colour may be written in
    // hex or decimal, and a small value fills only the low byte. Between text and text_alias,
    // whichever comes later in the element wins.
    const Case cases[] = {
        {R"(<t angle="90d"/>)", [](const TextEntity& t) { EXPECT_FLOAT_EQ(t.GetAngle(), 1.5707963f); }},
        {R"(<t angle="1.5"/>)", [](const TextEntity& t) { EXPECT_FLOAT_EQ(t.GetAngle(), 1.5f); }},
        {R"(<t color="0xFF00FF00"/>)", [](const TextEntity& t) { EXPECT_EQ(t.GetColour(), 0xFF00FF00u); }},
        {R"(<t color="0xFF"/>)", [](const TextEntity& t) { EXPECT_EQ(t.GetColour(), 0x000000FFu); }},
        {R"(<t color="255"/>)", [](const TextEntity& t) { EXPECT_EQ(t.GetColour(), 0x000000FFu); }},
        {R"(<t/>)",
         [](const TextEntity& t) {
             EXPECT_EQ(t.GetColour(), 0xFFFFFFFFu);
             EXPECT_EQ(t.GetAlignment(), 10);
             EXPECT_EQ(t.GetBoxWidth(), -1);
             EXPECT_FALSE(t.IsClipping());
             EXPECT_FALSE(t.HasTracking());
             EXPECT_EQ(t.GetTextScale(), 1);
         }},
        {R"(<t text_alias="YES" text="Literal"/>)", [](const TextEntity& t) { EXPECT_EQ(t.GetText(), "Literal"); }},
        {R"(<t text="Literal" text_alias="YES"/>)", [](const TextEntity& t) { EXPECT_EQ(t.GetText(), "Yes"); }},
        {R"(<t alignment="1" tracking="-8" scale="0.5" font="Dialog" x="3" y="4" z="7"/>)",
         [](const TextEntity& t) {
             EXPECT_EQ(t.GetAlignment(), 1);
             EXPECT_TRUE(t.HasTracking());
             EXPECT_EQ(t.GetTracking(), -8);
             EXPECT_EQ(t.GetTextScale(), 0.5f);
             EXPECT_EQ(t.GetFont(), FindFont("Dialog"));
             EXPECT_EQ(t.GetX(), 3);
             EXPECT_EQ(t.GetY(), 4);
             EXPECT_EQ(t.GetDepth(), 7);
         }},
        {R"(<t font="NoSuchFont"/>)", [](const TextEntity& t) { EXPECT_EQ(t.GetFont(), nullptr); }},
        {R"(<t><border w="120" h="40"/><clipping x="1" y="2" w="3" h="4"/></t>)",
         [](const TextEntity& t) {
             EXPECT_EQ(t.GetBoxWidth(), 120);
             EXPECT_EQ(t.GetBoxHeight(), 40);
             EXPECT_TRUE(t.IsClipping());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        ScreenLayout layout = Load(std::string("<Screen>") + c.xml + "</Screen>");
        // A text element builds with neither a parent nor a listener.
        const auto built = layout.Build(nullptr, nullptr, {{"t", Kind::Text}});
        ASSERT_EQ(built.size(), 1u);
        c.check(*layout.GetText("t"));
    }
}

TEST_F(ScreenLayoutTest, TextDrawsAtItsPlaceInsideItsClippingAndBox) {
    ScreenLayout layout = Load(R"(<Screen>
        <t text="AB" x="200" y="100" alignment="0" color="0x80FF0000">
            <clipping x="190" y="90" w="30" h="40"/>
        </t>
    </Screen>)");
    auto* parent = new CEntity;
    // The parent sits at (5, 6) with alpha 0.5. So text at (200, 100) draws at (205, 106), and the
    // colour's alpha 0x80 times 0.5 gives 0x40.
    parent->SetPosition(5, 6);
    Manager().Add(parent);
    layout.Build(parent, nullptr, {{"t", Kind::Text}});
    parent->SetAlpha(0.5f);
    ClearDrawn();
    Frame();
    ASSERT_EQ(Drawn().size(), 1u);
    const auto& batch = Drawn()[0];
    ASSERT_EQ(batch.count, 2);  // two glyphs
    EXPECT_EQ(batch.vertices[0].x, 205);
    EXPECT_EQ(batch.vertices[0].y, 106);
    // The second glyph starts 6 units after the first.
    EXPECT_EQ(batch.vertices[4].x, 211);
    EXPECT_EQ(batch.vertices[0].col, 0x40FF0000u);  // the colour's alpha times the absolute opacity
    EXPECT_EQ(batch.clip.x, 195);                   // relative to the parent
    // The clip's y of 90 plus the parent's 6.
    EXPECT_EQ(batch.clip.y, 96);
    EXPECT_EQ(batch.clip.w, 30);
    EXPECT_EQ(batch.clip.h, 40);
    // The font is left as it was found.
    EXPECT_EQ(FindFont("Main")->GetColor(), 0xFFFFFFFFu);
}

TEST_F(ScreenLayoutTest, CaptionsAndLabelsKeepInsideTheirRoom) {
    // Glyphs are 6 wide. The button's picture is 32 x 16: its caption has 32 - 0.8 * 16 = 19.2 of it.
    ScreenLayout layout = Load(R"(<Screen>
        <b message="B" sprite_up="BtnUp" x="100" y="50">
            <caption text="ABCD" alignment="2"/>
        </b>
        <t text="ABCDEFG" x="300" y="50" alignment="0">
            <fit w="30" h="0"/>
        </t>
        <wide text="ABCDEFG" x="500" y="50" alignment="0"/>
    </Screen>)");
    layout.Build(nullptr, nullptr, {{"b", Kind::Button}, {"t", Kind::Text}, {"wide", Kind::Text}});
    ClearDrawn();
    Frame();
    struct Span {
        // left starts above any x used here and right below, so the first vertex sets both.
        float left = 800, right = 0;
    };
    Span spans[3];  // the caption about x 100, the label from x 300, the label without a room from x 500
    for (const auto& batch : Drawn()) {
        if (batch.vertices.size() <= 4) {
            continue;  // the button's picture: one quad of its own texture; the glyphs come in longer batches
        }
        for (const auto& v : batch.vertices) {
            // Vertices are sorted by x: the caption near 100, the fitted label from 300 and the
            // free label from 500.
            Span& span = spans[v.x < 200 ? 0 : v.x < 400 ? 1 : 2];
            span.left = std::min(span.left, v.x);
            span.right = std::max(span.right, v.x);
        }
    }
    // The caption must fit within 19.2 and start no more than 9.6 left of x 100.
    EXPECT_LE(spans[0].right - spans[0].left, 19.2f);
    EXPECT_GE(spans[0].left, 100 - 9.6f);
    EXPECT_LE(spans[1].right - spans[1].left, 30.0f);
    EXPECT_FLOAT_EQ(spans[2].right - spans[2].left, 42.0f);  // no room: drawn as it is
}

TEST_F(ScreenLayoutTest, AMissingOrBrokenFileGivesAnEmptyLayoutAndOneWarning) {
    content.WriteFile("broken.xml", "<Screen><button_ok message=\"YES\"></Screen>");
    std::string deep = "<Screen>";
    // 50000 nested, unclosed elements go past the 1000-level depth limit named in the expected
    // warning.
    for (int i = 0; i < 50000; ++i) {
        deep += "<button_ok>";
    }
    content.WriteFile("deep.xml", deep);
    struct Case {
        std::string file, why;
    };
    const Case cases[] = {
        {content.Path("nothing-here.xml"), "cannot be opened"},
        {content.Path("broken.xml"), "Error reading end tag. at line 1"},
        {content.Path("deep.xml"), "elements nest deeper than 1000 levels at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        logRows.clear();
        ScreenLayout layout(c.file);
        EXPECT_FALSE(layout.IsLoaded());
        EXPECT_TRUE(layout.GetRoot().GetChildren().empty());
        // Build on a layout that failed to load makes nothing.
        EXPECT_TRUE(layout.Build(nullptr, &rec, {{"button_ok", Kind::Button}}).empty());
        ASSERT_EQ(logRows.size(), 1u);
        EXPECT_EQ(logRows[0].level, LogLevel::Warning);
        // Each failure logs exactly one warning that gives the file and the reason.
        EXPECT_EQ(logRows[0].text, "Screen layout is NOT loaded: " + c.file + " (" + c.why + ")");
    }
}

TEST_F(ScreenLayoutTest, ALayoutWithoutAnElementTheScreenNeedsIsNamedWithIt) {
    const std::string oldRoot = files::ContentRoot();
    // The content root points at the test folder, so the relative data/Screens path resolves
    // there; the old root is put back at the end.
    files::SetContentRoot(content.Path(""));
    std::filesystem::create_directories(content.Path("data/Screens"));
    struct Case {
        std::string xml, warning;
    };
    // Missing button_new or button_delete in the PlayersScreen layout is named in one warning,
    // worded for one or several elements, and the layout still loads.
    const Case cases[] = {
        {"<Players><button_ok/><window_caption/></Players>",
         "Screen layout data/Screens/PlayersScreen.xml has no <button_new>, <button_delete>: the screen opens "
         "without them."},
        {"<Players><button_ok/><button_new/></Players>",
         "Screen layout data/Screens/PlayersScreen.xml has no <button_delete>: the screen opens without it."},
        {"<Players><button_delete/><button_new/><button_ok/></Players>", ""},  // the caption is not required
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        content.WriteFile("data/Screens/PlayersScreen.xml", c.xml);
        logRows.clear();
        const ScreenLayout layout("data/Screens/PlayersScreen.xml");
        EXPECT_TRUE(layout.IsLoaded());
        if (c.warning.empty()) {
            EXPECT_TRUE(logRows.empty());
        } else {
            ASSERT_EQ(logRows.size(), 1u);
            EXPECT_EQ(logRows[0].level, LogLevel::Warning);
            EXPECT_EQ(logRows[0].text, c.warning);
        }
    }
    files::SetContentRoot(oldRoot);
}
