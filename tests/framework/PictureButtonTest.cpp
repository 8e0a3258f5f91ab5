#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestContent.h"
#include "content/orbResourceManager.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CButtonEntity.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;
using Calls = std::vector<std::string>;

namespace {

class PictureButtonTest : public ContentFixture {
protected:
    // The 4 x 4 "Pixel" picture scaled by 10 around (100, 100): it covers 80..120 in x and y, and its
    // transparent top-left texel 80..90 before any turn. A plain button lies under all of it.
    ButtonExEntity* AddPixelButton(float angle) {
        auto* below = new CButtonEntity("Below", &rec);
        below->SetPosition(100, 100);
        below->SetSize(60, 60);
        Manager().Add(below);
        auto* button = new ButtonExEntity("Pixel", "Pixel", "Pixel", "P", &rec);
        button->SetPosition(100, 100);
        button->SetScale(10);
        button->SetAngle(angle);
        Manager().Add(button);
        Frame();  // drawn once: the picture it shows is known from now on
        return button;
    }
};

}  // namespace

TEST_F(PictureButtonTest, WithoutARectangleOnlyOpaqueTexelsCatchTheMouse) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        float angle, x, y;
        bool hit;
    };
    const Case cases[] = {
        {0, 85, 85, false},  // the transparent texel
        {0, 95, 85, true},
        {0, 115, 85, true},
        {0, 115, 115, true},
        {0, 100, 79, false},  // outside the picture
        {0, 121, 100, false},
        {kPi, 115, 115, false},  // turned half round: the transparent texel is at the bottom
                                 // right
        {kPi, 85, 85, true},
        {kPi / 2, 115, 85, false},  // a quarter turn puts it at the top right
        {kPi / 2, 85, 85, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "angle " << c.angle << " at " << c.x << "," << c.y);
        ButtonExEntity* button = AddPixelButton(c.angle);
        MoveMouse(c.x, c.y);
        MouseDown();
        Frame();
        const Calls calls = rec.Take();
        const std::string winner = c.hit ? "P" : "Below";
        EXPECT_NE(std::find(calls.begin(), calls.end(), "pressed:" + winner), calls.end());
        EXPECT_EQ(
            std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("pressed:", 0) == 0; }),
            1);
        EXPECT_EQ(button->IsPressed(), c.hit);
        MouseUp();
        Frame();
        for (CEntity* e : Manager().GetEntities()) {
            e->Kill();
        }
        Frame();
        rec.Take();
    }
}

TEST_F(PictureButtonTest, ARectangleReplacesThePictureAndStatesPickTheirSprites) {
    auto* button = new ButtonExEntity("BtnUp", "BtnOver", "BtnDown", "B", &rec);
    button->SetPosition(200, 200);
    button->SetHitRect(-50, -10, 100, 20);  // wider than the 32 x 16 picture
    Manager().Add(button);
    ASSERT_NE(button->GetCaption(), nullptr);
    EXPECT_EQ(button->GetCaption()->GetParent(), button);
    Frame();
    EXPECT_EQ(button->GetCurrentSprite(), content.Resources()->GetSprite("BtnUp"));

    MoveMouse(245, 205);  // outside the picture, inside the rectangle
    Frame();
    EXPECT_EQ(button->GetCurrentSprite(), content.Resources()->GetSprite("BtnOver"));
    MouseDown();
    Frame();
    EXPECT_EQ(button->GetCurrentSprite(), content.Resources()->GetSprite("BtnDown"));
    // The picture is drawn white with the button's opacity.
    button->SetAlpha(0.5f);
    ClearDrawn();
    Frame();
    ASSERT_FALSE(Drawn().empty());
    EXPECT_EQ(Drawn().back().vertices[0].col, 0x7FFFFFFFu);
    MouseUp();
    Frame();
    EXPECT_EQ(rec.Take(), (Calls{"over:B", "pressed:B", "released:B"}));
}

TEST_F(PictureButtonTest, CallbacksFollowTheListenerAndPausingSilencesTheButton) {
    auto* button = new ButtonExEntity("BtnUp", "BtnOver", "BtnDown", "B", &rec);
    button->SetPosition(200, 200);
    button->SetHitRect(-16, -8, 32, 16);
    button->SetShortcut(ORBK_SPACE);
    for (const char* what : {"press", "release", "over", "leave"}) {
        auto note = [this, what] { rec.calls.push_back(std::string("call:") + what); };
        if (what == std::string("press")) {
            button->SetOnPress(note);
        } else if (what == std::string("release")) {
            button->SetOnRelease(note);
        } else if (what == std::string("over")) {
            button->SetOnOver(note);
        } else {
            button->SetOnLeave(note);
        }
    }
    Manager().Add(button);
    Frame();
    Click(200, 200);
    EXPECT_EQ(rec.Take(), (Calls{"over:B", "call:over", "pressed:B", "call:press", "released:B", "call:release"}));

    // A pause makes the mouse leave, and nothing reaches the listener until the resume, which finds
    // the mouse still over the button.
    button->Pause();
    EXPECT_EQ(rec.Take(), (Calls{"leave:B", "call:leave"}));
    Click(200, 200);
    PressKey(ORBK_SPACE);
    Frame();
    ReleaseKey(ORBK_SPACE);
    EXPECT_TRUE(rec.Take().empty());
    button->Resume();
    EXPECT_EQ(rec.Take(), (Calls{"over:B", "call:over"}));
    Frame();
    PressKey(ORBK_SPACE);
    Frame();
    EXPECT_EQ(rec.Take(), (Calls{"pressed:B", "call:press"}));
}
