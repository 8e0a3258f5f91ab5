// Scene objects: the animation's waits, ambient sounds, drawing in scene space, the magnifier copies,
// fading out and the highlight sparkle.
#include "game/play/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFixture.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/orbAnimation.h"
#include "engine/helpers/orbParticleSystem.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/play/SceneObjectsLayer.h"

using namespace KorbitFramework;

namespace {

class SceneObjectTest : public SceneFixture {
protected:
    SceneObject* Make(const std::string& resource, bool animation, float delay = 0, float startDelay = 0,
                      bool lastFrame = false, CEntity* parent = nullptr) {
        auto* object = new SceneObject(resource, animation, delay, startDelay, lastFrame, "obj", &layer);
        if (parent) {
            object->SetParent(parent);
        }
        Manager().Add(object);
        Frame(0);
        return object;
    }
    // Runs frames of kDt until t seconds have passed since the last call.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }
    static orbAnimation& AnimationOf(const SceneObject& object) {
        return *static_cast<orbAnimation*>(object.GetDrawable());
    }
    bool Alive(const CEntity* entity) {
        const auto& all = Manager().GetEntities();
        return std::find(all.begin(), all.end(), entity) != all.end();
    }

    SceneObjectsLayer layer;
};

// "Anim" plays its two frames in 0.5 s and stops. With a start delay of 2 and a delay of 5 it waits 2 s,
// plays once, rests 5 s on its first (or last) frame and plays again.
TEST_F(SceneObjectTest, AnAnimationWaitsItsStartDelayPlaysOnceAndRestsForItsDelay) {
    for (const bool lastFrame : {false, true}) {
        SceneObject* object = Make("Anim", true, 5, 2, lastFrame);
        const orbAnimation& animation = AnimationOf(*object);
        const int restFrame = lastFrame ? 1 : 0;
        Run(1.0f);
        EXPECT_FALSE(animation.IsPlaying()) << lastFrame;
        EXPECT_EQ(animation.GetFrame(), restFrame);
        Run(1.1f);  // 2.1 s
        EXPECT_TRUE(animation.IsPlaying()) << lastFrame;
        Run(1.0f);  // 3.1 s: played once
        EXPECT_FALSE(animation.IsPlaying()) << lastFrame;
        EXPECT_EQ(animation.GetFrame(), restFrame);
        Run(4.0f);  // 7.1 s: still resting (it stopped at 2.5 s)
        EXPECT_FALSE(animation.IsPlaying()) << lastFrame;
        Run(0.6f);  // 7.7 s
        EXPECT_TRUE(animation.IsPlaying()) << lastFrame;
        // The lens copies keep step with it.
        EXPECT_TRUE(static_cast<orbAnimation*>(object->GetMagnifierCopy(0))->IsPlaying());
        object->Kill();
    }
}

// "box_music" lasts 0.5 s: with a delay of 1.5 its "Igrushka" sounds every 2 s from the start. An object
// that waits for its start makes no sound, and a negative delay counts as none.
TEST_F(SceneObjectTest, AnAmbientUnitSoundsEveryAnimationLengthPlusDelay) {
    const struct {
        float delay, startDelay;
        int soundsIn61Seconds;
    } cases[] = {{1.5f, 0, 3}, {1.5f, 2, 0}, {-10, 0, 12}};
    for (const auto& c : cases) {
        engine->sounds.clear();
        SceneObject* object = Make("box_music", true, c.delay, c.startDelay);
        Run(6.1f);
        EXPECT_EQ(std::count(engine->sounds.begin(), engine->sounds.end(), "Igrushka"), c.soundsIn61Seconds)
            << c.delay << " " << c.startDelay;
        object->Kill();
    }
    Make("Task", false);  // a sprite makes no sound
    Run(3);
    EXPECT_EQ(std::count(engine->sounds.begin(), engine->sounds.end(), "Igrushka"), 12);
}

// Scene space at 0.78125 on screen, with the object's own scale: magnifying the parent does not enlarge
// the normal picture, it puts the object in the magnifying glass (unless the object has its own scale).
TEST_F(SceneObjectTest, AnObjectDrawsAtScreenScaleWithItsOwnScaleAndEntersTheLensWhenMagnified) {
    CEntity parent;
    parent.SetScale(1.664f);
    SceneObject* plain = Make("Task", false, 0, 0, false, &parent);
    plain->SetPosition(100, 200);
    plain->SetAlpha(0.5f);
    layer.ClearMagnified();
    ClearDrawn();
    Frame();
    ASSERT_FALSE(Drawn().empty());
    const orbVertex* v = Drawn().back().vertices.data();
    EXPECT_FLOAT_EQ(v[0].x, 78.125f);
    EXPECT_FLOAT_EQ(v[0].y, 156.25f);
    EXPECT_FLOAT_EQ(v[2].x, 78.125f + 16 * 0.78125f);
    EXPECT_EQ(v[0].col >> 24, 128u);  // round(0.5 * 255)
    EXPECT_EQ(layer.GetMagnified(), std::vector<SceneObject*>{plain});

    layer.ClearMagnified();
    plain->SetScale(2);
    ClearDrawn();
    Frame();
    EXPECT_FLOAT_EQ(Drawn().back().vertices[2].x, 78.125f + 16 * 2 * 0.78125f);
    EXPECT_TRUE(layer.GetMagnified().empty());
    parent.Detach();
    plain->Detach();
}

// The lens copy is drawn so that the point under the mouse stays put, masked by the lens centred where
// the play field says.
TEST_F(SceneObjectTest, AMagnifiedCopyKeepsThePointUnderTheMouseInPlace) {
    CEntity parent;
    parent.SetScale(1.664f);
    SceneObject* object = Make("Task", false, 0, 0, false, &parent);
    object->SetPosition(400, 300);
    MoveMouse(320, 240);
    Frame();
    object->SetLensCentre(0, 10, 12);
    object->SetLensCentre(1, 10, 12);
    float mx = 0, my = 0;
    object->GetMagnifierCopy(0)->GetTexture2Pos(&mx, &my);
    EXPECT_FLOAT_EQ(mx, 10 - SceneObject::kLensCentreX);
    EXPECT_FLOAT_EQ(my, 12 - SceneObject::kLensCentreY);
    ClearDrawn();
    ASSERT_TRUE(orb->Gfx_BeginScene());
    object->RenderMagnified(0, 0, 0);
    object->RenderMagnified(0, 300, 1);
    orb->Gfx_EndScene();
    ASSERT_EQ(Drawn().size(), 2u);
    const float s = 1.664f;
    EXPECT_NEAR(Drawn()[0].vertices[0].x, s * 0.78125f * 400 - (s * 320 - 320), 1e-3);
    EXPECT_NEAR(Drawn()[0].vertices[0].y, s * 0.78125f * 300 - (s * 240 - 240), 1e-3);
    EXPECT_NEAR(Drawn()[1].vertices[0].y, s * 0.78125f * 300 - (s * 540 - 540), 1e-3);
    EXPECT_NE(Drawn()[0].mask, 0u);
    EXPECT_NEAR(Drawn()[0].vertices[2].x - Drawn()[0].vertices[0].x, 16 * s * 0.78125f, 1e-3);
    // Drawn only where the picture meets the lens's square; a picture off the lens is not drawn at all.
    EXPECT_EQ(Drawn()[0].clip.x, 307);
    EXPECT_EQ(Drawn()[0].clip.w, 22);
    object->SetLensCentre(0, 300, 12);
    ClearDrawn();
    ASSERT_TRUE(orb->Gfx_BeginScene());
    object->RenderMagnified(0, 0, 0);
    orb->Gfx_EndScene();
    EXPECT_TRUE(Drawn().empty());
    parent.Detach();
    object->Detach();
}

// An object's own particle system follows it to its screen position and is drawn before it.
TEST_F(SceneObjectTest, AnObjectsParticleSystemIsDrawnAtItsScreenPositionBeforeIt) {
    SceneObject* object = Make("Task", false);
    object->SetPosition(256, 128);
    orbParticleSystemInfo info;
    info.emission = 100;
    info.lifetime = -1;
    info.particleLifeMin = info.particleLifeMax = 5;
    info.sizeStart = info.sizeEnd = 1;
    info.colorStart = info.colorEnd = {1, 1, 1, 1};
    info.sprite = Resources().GetSprite("Highlight");
    auto system = std::make_unique<orbParticleSystem>(info);
    system->Fire();
    orbParticleSystem* particles = system.get();
    object->SetParticleSystem(std::move(system));
    Frames(4);
    EXPECT_GT(particles->GetParticlesAlive(), 0);
    float x = 0, y = 0;
    particles->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, 200);
    EXPECT_FLOAT_EQ(y, 100);
    ClearDrawn();
    Frame();
    ASSERT_GE(Drawn().size(), 2u);
    EXPECT_NE(Drawn().front().texture, Drawn().back().texture);  // the particles' sprite, then the object's
}

TEST_F(SceneObjectTest, AFadedObjectIsRemovedWithItsHighlight) {
    SceneObject* object = Make("Task", false);
    object->AddHighlight(1.0f);
    Frame();
    SpriteExEntity* highlight = object->GetHighlight();
    ASSERT_NE(highlight, nullptr);
    object->FadeOut(1.0f);
    Run(0.5f);
    EXPECT_NEAR(object->GetAlpha(), 0.5f, 0.05f);
    EXPECT_TRUE(Alive(object));
    Run(0.6f);
    EXPECT_FALSE(Alive(object));
    EXPECT_FALSE(Alive(highlight));
}

// The sparkle sits on the object's screen position and plays every period + 2 s.
TEST_F(SceneObjectTest, TheHighlightSparklesOnTheObjectEveryPeriodPlusTwoSeconds) {
    CEntity parent;
    parent.SetPosition(10, 0);
    SceneObject* object = Make("Task", false, 0, 0, false, &parent);
    object->SetPosition(200, 100);
    object->AddHighlight(1.0f);
    Frame();
    SpriteExEntity* highlight = object->GetHighlight();
    EXPECT_FLOAT_EQ(highlight->GetDrawX(), 210 * 0.78125f);
    EXPECT_FLOAT_EQ(highlight->GetDrawY(), 100 * 0.78125f);
    EXPECT_FLOAT_EQ(highlight->GetDepth(), 0.01f);
    Run(2.5f);
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), 0.0f);
    Run(0.7f);  // 3.2 s: the sparkle has begun
    EXPECT_GT(highlight->GetAlpha(), 0.5f);
    Run(2.5f);  // its 2 s are over
    EXPECT_FLOAT_EQ(highlight->GetAlpha(), 0.0f);
    Run(1.0f);  // 6.7 s: the second one
    EXPECT_GT(highlight->GetAlpha(), 0.5f);
    object->Kill();
    Frame();
    parent.Detach();
}

}  // namespace
