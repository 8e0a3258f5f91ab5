// Under a real X server (Xvfb): a small screen built from a layout file and in code (window, buttons,
// slider, list box, texts) drawn through the SDL platform and the OpenGL device, snapshotted before
// and after scripted clicks on the list box and the slider. The two pictures differ where those
// controls changed and nowhere else.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "TestContent.h"
#include "engine/EngineControl.h"
#include "engine/backend/Platform.h"
#include "framework/controls/CListboxEntity.h"
#include "framework/controls/CSlCurEntity.h"
#include "framework/controls/CSliderEntity.h"
#include "framework/controls/CWindowEntity.h"
#include "framework/layout/ScreenLayout.h"
#include "framework/screens/CScreenEntity.h"

using namespace KorbitFramework;

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, top row first
    std::uint32_t At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * w + x]; }
};

Picture LoadPng(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 3);
    if (!data) {
        return p;
    }
    p.rgb.resize(static_cast<std::size_t>(p.w) * p.h);
    for (std::size_t i = 0; i < p.rgb.size(); ++i) {
        const unsigned char* px = data + i * 3;
        p.rgb[i] = (px[0] << 16) | (px[1] << 8) | px[2];
    }
    stbi_image_free(data);
    return p;
}

// Pixels inside [x0, x1) x [y0, y1) whose colour differs between the pictures.
int Differences(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return count;
}

class DisplayControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through tests/run-with-xvfb.sh";
        orb::backend::SetNextPlatform(orb::backend::MakeSdlPlatform());
        ORB* orb = orbCreate(ORB_VERSION);
        ASSERT_NE(orb, nullptr);
        orb->System_SetState(ORB_WINDOWED, true);
        orb->System_SetState(ORB_USESOUND, false);
        orb->System_SetState(ORB_SHOWSPLASH, false);
        orb->System_SetState(ORB_TEXTUREFILTER, false);
        orb->System_SetState(ORB_FRAMEFUNC, &CEngine::FrameFunction);
        orb->System_SetState(ORB_RENDERFUNC, &CEngine::RenderFunction);
        engine_ = std::make_unique<TestEngine>(orb);  // releases the engine when destroyed
        ASSERT_TRUE(orb->System_Initiate()) << orb->System_GetErrorMessage();
        content_.Install(*engine_);
    }
    void TearDown() override {
        if (engine_) {
            content_.Uninstall(*engine_);
            engine_.reset();
        }
    }

    TestContent content_;
    ControlRecorder rec_;
    std::unique_ptr<TestEngine> engine_;
};

TEST_F(DisplayControls, ClicksChangeTheScreenWhereTheControlsAre) {
    CEntityManager& manager = *engine_->GetEntityManager();
    auto* screen = new CScreenEntity("Options");
    manager.Add(screen);
    manager.PushScreen(screen);

    // The grey window covers 280..520 x 220..380.
    auto* window = new CWindowEntity;
    window->SetSprite("Window");
    window->SetPosition(400, 300);
    window->SetParent(screen);
    manager.Add(window);

    content_.WriteFile("options.xml", R"(<Options>
        <title message="Title" text_alias="TITLE" x="400" y="200" alignment="2"/>
        <button_apply message="Apply" sprite_up="BtnUp" sprite_over="BtnOver" sprite_down="BtnDown" x="350" y="360" z="2">
            <caption message="caption_apply" text="Apply" y="-6" alignment="2"/>
        </button_apply>
        <button_back message="Back" sprite_up="BtnUp" sprite_over="BtnOver" sprite_down="BtnDown" x="450" y="360" z="2"/>
    </Options>)");
    ScreenLayout layout(content_.Path("options.xml"));
    using Kind = ScreenLayout::Kind;
    ASSERT_EQ(layout
                  .Build(screen, &rec_,
                         {{"title", Kind::Text}, {"button_apply", Kind::Button}, {"button_back", Kind::Button}})
                  .size(),
              3u);

    // Slider track 300..500 at y 240; the knob starts at the left end.
    auto* slider = new CSliderEntity("Volume", &rec_);
    slider->SetBackground("Track");
    slider->SetPosition(400, 240);
    slider->SetDepth(1);
    slider->SetParent(screen);
    slider->SetSize(200, 8);
    slider->GetCursor()->SetSprite("Knob");
    slider->GetCursor()->SetSize(8, 20);
    manager.Add(slider);
    slider->SetValue(0);

    // List box 300..500 x 264..348: four rows of 21, of which three are drawn.
    auto* list = new CListboxEntity("Players", &rec_);
    list->SetPosition(400, 306);
    list->SetDepth(1);
    list->SetParent(screen);
    list->SetSize(200, 84);
    for (const char* name : {"Anna", "Bert", "Cleo"}) {
        list->AddItem(name, 0);
    }
    manager.Add(list);

    const std::string before = content_.Path("before.png"), after = content_.Path("after.png");
    content_.WriteFile("script.txt", "wait 3\nsnapshot " + before +
                                         "\nclick 420 290\nwait 2\nclick 450 240\nwait 3\nsnapshot " + after +
                                         "\nquit\n");
    EngineControl::SetFixedDelta(1.0f / 64);
    ASSERT_TRUE(EngineControl::LoadScript(content_.Path("script.txt")));
    engine_->GetOrb()->System_Start();

    EXPECT_EQ(rec_.Take(), (std::vector<std::string>{"select:Players=11111", "slider:Volume=0.75"}));
    EXPECT_EQ(list->GetSelected(), 1);
    EXPECT_EQ(slider->GetValue(), 0.75f);

    const Picture a = LoadPng(before), b = LoadPng(after);
    ASSERT_EQ(a.w, 800);
    ASSERT_EQ(a.h, 600);
    ASSERT_EQ(b.w, 800);
    ASSERT_EQ(b.h, 600);

    // What is drawn where, before the clicks.
    EXPECT_EQ(a.At(285, 225), TestContent::kWindowGrey & 0xFFFFFF);
    EXPECT_EQ(a.At(335, 353), TestContent::kUpRed & 0xFFFFFF);  // beside its caption
    EXPECT_EQ(a.At(301, 240), TestContent::kKnobWhite & 0xFFFFFF);
    EXPECT_EQ(a.At(400, 240), TestContent::kTrackYellow & 0xFFFFFF);
    EXPECT_EQ(a.At(10, 10), 0u);  // the cleared background
    int white = 0;                // the title's glyphs: "Options", 7 x 6 pixels wide, centred at 400 from y 200
    for (int x = 370; x < 430; ++x) {
        white += a.At(x, 205) == 0xFFFFFF ? 1 : 0;
    }
    EXPECT_EQ(white, 42);

    // The selection bar now lies over the second row (285..306): grey darkened by a 100/255 grey,
    // except where the row's white glyphs are drawn over it.
    EXPECT_GT(Differences(a, b, 300, 285, 500, 306), 200 * 21 * 3 / 4);
    const std::uint32_t bar = b.At(310, 300);
    EXPECT_NE(bar, a.At(310, 300));
    for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(static_cast<int>((bar >> shift) & 0xFF), 0x58, 2) << shift;
    }
    // The knob has moved from 300 to 450.
    EXPECT_EQ(b.At(301, 240), TestContent::kTrackYellow & 0xFFFFFF);
    EXPECT_EQ(b.At(450, 240), TestContent::kKnobWhite & 0xFFFFFF);
    EXPECT_GT(Differences(a, b, 296, 230, 305, 250), 0);
    EXPECT_GT(Differences(a, b, 446, 230, 455, 250), 0);

    // Nowhere else: above the slider, between the slider and the list, below the list, and the rest.
    EXPECT_EQ(Differences(a, b, 0, 0, 800, 229), 0);
    EXPECT_EQ(Differences(a, b, 0, 251, 800, 285), 0);
    EXPECT_EQ(Differences(a, b, 0, 306, 800, 600), 0);
    EXPECT_EQ(Differences(a, b, 0, 229, 296, 285), 0);
    EXPECT_EQ(Differences(a, b, 505, 229, 800, 285), 0);
}

}  // namespace
