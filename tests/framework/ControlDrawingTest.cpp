#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestContent.h"
#include "framework/controls/CButtonEntity.h"
#include "framework/controls/CListboxEntity.h"

using namespace KorbitFramework;

namespace {

class ControlDrawingTest : public ContentFixture {
protected:
    // Quads drawn in one frame, with the device's id of their texture (0 for none).
    struct Quad {
        orb::backend::TextureId texture;
        orbVertex topLeft;
    };
    std::vector<Quad> DrawFrame() {
        ClearDrawn();
        Frame();
        std::vector<Quad> quads;
        for (const auto& batch : Drawn()) {
            for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
                quads.push_back({batch.texture, batch.vertices[i]});
            }
        }
        return quads;
    }
};

}  // namespace

TEST_F(ControlDrawingTest, ButtonCutsItsStatesFromOneTextureAndDrawsTheOneItIsIn) {
    auto* button = new CButtonEntity("B", &rec);
    button->SetSprites("ButtonsTex", 0, 0, 32, 16);
    button->SetPosition(100, 100);
    button->SetSize(32, 16);
    Manager().Add(button);
    Frame();

    struct State {
        const char* what;
        bool over, pressed;
        float v;  // the top texture coordinate of the cell: the cells are stacked in a 48-high texture
    };
    for (const State& s : {State{"up", false, false, 0}, State{"over", true, false, 16.0f / 48},
                           State{"down", true, true, 32.0f / 48}, State{"down beats over", false, true, 32.0f / 48}}) {
        SCOPED_TRACE(s.what);
        button->SetOver(s.over);
        button->SetPressed(s.pressed);
        const auto quads = DrawFrame();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_FLOAT_EQ(quads[0].topLeft.ty, s.v);
        EXPECT_EQ(quads[0].topLeft.x, 84);  // hot spot at the cell's centre
        EXPECT_EQ(quads[0].topLeft.y, 92);
    }

    // A caption is drawn in "Main" centred on the button, its top half the font's height above it.
    button->SetCaption("YES");
    const auto quads = DrawFrame();
    ASSERT_EQ(quads.size(), 4u);  // the picture and "Yes"
    EXPECT_EQ(quads[1].topLeft.x, 100 - 9);
    EXPECT_EQ(quads[1].topLeft.y, 100 - 6);
}

TEST_F(ControlDrawingTest, ListboxDrawsTheRowsThatFitAndTheSelectionBar) {
    auto* list = new CListboxEntity("Players", &rec);
    const float row = list->GetRowHeight();
    EXPECT_EQ(row, 12 / 2 + 15);  // the "Main" font is 12 high
    list->SetPosition(200, 200);
    list->SetSize(100, 4 * row);  // exactly four rows high: three are drawn
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        list->AddItem(name, 0);
    }
    Manager().Add(list);
    Frame();

    struct Case {
        int first, selected;
        std::vector<float> glyphTops;  // one glyph per row
        bool bar;
    };
    const float top = 200 - 2 * row;
    const Case cases[] = {
        {0, -1, {top - 4, top - 4 + row, top - 4 + 2 * row}, false},
        {3, 4, {top - 4, top - 4 + row}, true},                      // only two items left from the fourth on
        {0, 4, {top - 4, top - 4 + row, top - 4 + 2 * row}, false},  // the selected row is not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        list->SetFirstVisible(c.first);
        list->SetSelected(c.selected);
        std::vector<float> glyphTops;
        int bars = 0;
        for (const Quad& q : DrawFrame()) {
            if (q.texture != 0) {
                glyphTops.push_back(q.topLeft.y);
            } else {
                ++bars;
                EXPECT_EQ(q.topLeft.x, 150);
                EXPECT_EQ(q.topLeft.y, top + row);  // the second visible row
                EXPECT_EQ(q.topLeft.col, 0x64646464u);
            }
        }
        EXPECT_EQ(glyphTops, c.glyphTops);
        EXPECT_EQ(bars, c.bar ? 1 : 0);
    }
}
