#include <gtest/gtest.h>

#include "VisualFixture.h"
#include "engine/helpers/orbAnimation.h"
#include "framework/visuals/AnimExEntity.h"
#include "framework/visuals/CAnimEntity.h"

using namespace KorbitFramework;

namespace {

// Four 16 x 16 frames side by side in a 64 x 16 strip, eight frames a second (eight 1/64 s updates
// a frame).
class AnimEntityTest : public VisualFixture {
protected:
    void SetUp() override {
        WritePng("strip.png", 64, 16);
        UseResources("Animation \"Walk\" { texture = \"%/strip.png\" rect = 0,0,16,16 frames = 4 fps = 8 }\n");
    }
};

}  // namespace

TEST_F(AnimEntityTest, FramesAdvanceWithTheUpdatesAndDrawAtTheAbsolutePlacement) {
    auto* parent = new CEntity;
    parent->SetPosition(100, 100);
    parent->SetScale(2);
    Manager().Add(parent);
    auto* e = new CAnimEntity;
    e->CreateAnimation(folder.Path("strip.png"), 4, 8, 0, 0, 16, 16);
    e->SetParent(parent);
    e->SetPosition(10, 0);
    e->SetColour(0xFF00FF00);
    e->SetAlpha(0.5f);
    e->Play();
    Manager().Add(e);

    auto quads = FrameQuads();  // admitted and drawn, not yet updated
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].cx, 110);
    EXPECT_FLOAT_EQ(quads[0].w, 32);
    EXPECT_EQ(quads[0].colour, 0x7F00FF00u);
    EXPECT_FLOAT_EQ(quads[0].u0, 0);

    // The first update only arms the animation's clock; each frame then lasts 1/8 s.
    const struct {
        int frames;
        int shown;
    } steps[] = {{1, 0}, {7, 0}, {1, 1}, {8, 2}, {8, 3}, {8, 0}};
    for (const auto& step : steps) {
        Frames(step.frames - 1);
        quads = FrameQuads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(e->GetAnimation()->GetFrame(), step.shown);
        EXPECT_FLOAT_EQ(quads[0].u0, step.shown * 0.25f);
    }

    e->Pause();  // a paused entity is drawn but its animation stands still
    Frames(20);
    EXPECT_EQ(e->GetAnimation()->GetFrame(), 0);
}

TEST_F(AnimEntityTest, AnimExDrawsUniformlyInTheAnimationsOwnColourAndRestoresIt) {
    orbAnimation* shared = resources->GetAnimation("Walk");
    ASSERT_NE(shared, nullptr);
    shared->SetColor(0x80FF8040);
    auto* e = new AnimExEntity;
    e->SetAnimationByName("Walk");
    e->SetPosition(50, 60);
    e->SetScaleX(0.5f);
    e->SetScaleY(3);
    e->SetAlpha(0.5f);
    Manager().Add(e);
    const auto quads = FrameQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(e->GetAnimation(), shared);
    EXPECT_FLOAT_EQ(quads[0].w, 48);  // the larger scale both ways
    EXPECT_FLOAT_EQ(quads[0].h, 48);
    EXPECT_EQ(quads[0].colour, 0x40FF8040u);
    EXPECT_EQ(shared->GetColor(), 0x80FF8040u);
}

TEST_F(AnimEntityTest, AnimExCopiesAreItsOwn) {
    orbAnimation* shared = resources->GetAnimation("Walk");
    auto* e = new AnimExEntity;
    e->CopyAnimationByName("Walk");
    ASSERT_NE(e->GetAnimation(), nullptr);
    EXPECT_NE(e->GetAnimation(), shared);
    e->GetAnimation()->SetColor(0xFF0000FF);  // tints the copy only
    EXPECT_EQ(shared->GetColor(), 0xFFFFFFFFu);
    Manager().Add(e);
    ASSERT_EQ(FrameQuads().size(), 1u);
    EXPECT_EQ(Quads()[0].colour, 0xFF0000FFu);

    e->CopyAnimationByName("Walk");  // replaces the copy (the sanitizer build checks the old one is freed)
    EXPECT_EQ(e->GetAnimation()->GetColor(), 0xFFFFFFFFu);
    e->CopyAnimationByName("Nothing");
    EXPECT_EQ(e->GetAnimation(), nullptr);
    EXPECT_TRUE(FrameQuads().empty());
}
