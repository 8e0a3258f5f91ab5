/*
 * Checks CEngine against FakeOrb. StandInEngine writes each hook's name into the fake's call list,
 * and Witness writes its update, drawing and deletion there too. One list therefore shows how
 * CEngine interleaves engine calls, entity work and application hooks. The static callbacks are
 * reached through currentEngine, which the constructor sets to the new engine. The last tests run
 * frames through FrameworkFixture and check its counters and recorded drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeOrb.h"
#include "FrameworkFixture.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntity.h"
#include "framework/entities/CEntityManager.h"

using namespace KorbitFramework;

namespace {

// CEngine on the engine stand-in: its hooks are noted in the stand-in's call list, between the
// engine calls that CEngine makes.
class StandInEngine : public CEngine {
public:
    explicit StandInEngine(FakeOrb& orb) : orb_(orb) {
        SetOrb(&orb);
        SetEntityManager(std::make_unique<CEntityManager>());
    }
    // Returning false lets Frame report false, which keeps the loop going until quitRequested is
    // set.
    bool OnFrame(float) override {
        orb_.calls.push_back("OnFrame");
        return false;
    }
    bool OnRender() override {
        orb_.calls.push_back("OnRender");
        return false;
    }
    bool OnGfxRestore() override {
        orb_.calls.push_back("OnGfxRestore");
        return answer;
    }
    bool OnFocusLost() override {
        orb_.calls.push_back("OnFocusLost");
        return answer;
    }
    bool OnFocusGain() override {
        orb_.calls.push_back("OnFocusGain");
        return answer;
    }
    bool OnExit() override {
        orb_.calls.push_back("OnExit");
        return answer;
    }

    // What the restore, focus and exit hooks return, so a test can check that the static callbacks
    // pass it on.
    bool answer = false;

private:
    FakeOrb& orb_;
};

// Notes its update (with the mouse position and dt it saw), its drawing and its deletion.
class Witness : public CEntity {
public:
    explicit Witness(FakeOrb& orb) : orb_(orb) {}
    ~Witness() override { orb_.calls.push_back("Deleted"); }
    void Update(float dt) override {
        // The mouse position is truncated to whole numbers and dt is shown in milliseconds: a
        // delta of 0.25 appears as 250.
        orb_.calls.push_back("Update " + std::to_string(static_cast<int>(engine_->GetMouseX())) + "," +
                             std::to_string(static_cast<int>(engine_->GetMouseY())) + " " +
                             std::to_string(static_cast<int>(dt * 1000)));
    }
    void Render() override { orb_.calls.push_back("Render"); }

private:
    FakeOrb& orb_;
};

using J = std::vector<std::string>;

}  // namespace

TEST(Engine, FrameReadsInputUpdatesThenCallsTheHook) {
    FakeOrb orb;
    StandInEngine engine(orb);
    engine.GetEntityManager()->Add(new Witness(orb));
    engine.Frame();  // admits the witness
    // The admitting frame's calls are dropped so that the next check sees one ordinary frame.
    orb.calls.clear();

    orb.mouseX = 120;
    orb.mouseY = 45;
    orb.delta = 0.25f;
    EXPECT_FALSE(engine.Frame());
    // Input is read before the updates, which see the new mouse position, and OnFrame runs after
    // them.
    EXPECT_EQ(orb.calls, (J{"Update 120,45 250", "OnFrame"}));

    engine.quitRequested = true;
    EXPECT_TRUE(CEngine::FrameFunction());  // forwards to currentEngine
}

TEST(Engine, RenderDrawsTheTreeBetweenBeginAndEnd) {
    FakeOrb orb;
    StandInEngine engine(orb);
    engine.GetEntityManager()->Add(new Witness(orb));
    engine.Frame();
    orb.calls.clear();
    EXPECT_FALSE(CEngine::RenderFunction());
    EXPECT_EQ(orb.calls, (J{"BeginScene", "Clear", "Render", "OnRender", "EndScene"}));
}

TEST(Engine, DestructionDeletesEntitiesBeforeReleasingTheEngine) {
    FakeOrb orb;
    auto engine = std::make_unique<StandInEngine>(orb);
    EXPECT_EQ(currentEngine, engine.get());
    engine->GetEntityManager()->Add(new Witness(orb));
    engine.reset();
    EXPECT_EQ(currentEngine, nullptr);
    // Entities are deleted while the engine is still alive, and only then is it shut down and
    // released. currentEngine no longer points at it.
    EXPECT_EQ(orb.calls, (J{"Deleted", "Shutdown", "Release"}));
    EXPECT_TRUE(CEngine::FrameFunction());  // no application: the loop is told to end
}

TEST(Engine, CallbacksForwardToTheApplication) {
    FakeOrb orb;
    StandInEngine engine(orb);
    engine.answer = true;
    EXPECT_TRUE(CEngine::GfxRestoreFunction());
    EXPECT_TRUE(CEngine::FocusLostFunction());
    EXPECT_TRUE(CEngine::FocusGainFunction());
    EXPECT_EQ(orb.calls, (J{"OnGfxRestore", "OnFocusLost", "OnFocusGain"}));

    // Closing the window: during the start-up phase the application decides, afterwards it closes.
    orb.calls.clear();
    engine.answer = false;
    // startupPhase is global. While it is true, the application's false answer keeps the window
    // open. Once false, the callback closes without asking OnExit again. It is set back to true
    // afterwards.
    startupPhase = true;
    EXPECT_FALSE(CEngine::ExitFunction());
    startupPhase = false;
    EXPECT_TRUE(CEngine::ExitFunction());
    EXPECT_EQ(orb.calls, J{"OnExit"});
    startupPhase = true;

    orb.calls.clear();
    // Run makes exactly these two engine calls, Seed before Start.
    engine.Run();
    EXPECT_EQ(orb.calls, (J{"Seed", "Start"}));
}

// Draws one white 10 x 10 quad at its absolute position.
class Square : public CEntity {
public:
    // At position (30, 40) the corners run from (30, 40) through (40, 40) and (40, 50) to (30,
    // 50), so vertex 2 has y 50.
    void Render() override {
        orbQuad q;
        q.blend = BLEND_DEFAULT;
        const float xs[4] = {0, 10, 10, 0}, ys[4] = {0, 0, 10, 10};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = GetAbsX() + xs[i];
            q.v[i].y = GetAbsY() + ys[i];
            q.v[i].col = 0xFFFFFFFF;
        }
        engine_->GetOrb()->Gfx_RenderQuad(&q);
    }
};

class EngineLoopTest : public FrameworkFixture {};

TEST_F(EngineLoopTest, EngineLoopDrivesTheFrameAndRenderSteps) {
    MoveMouse(120, 45);
    Frame();
    Frame();
    // Each fixture Frame runs one frame step and one render step.
    EXPECT_EQ(engine->frames, 2);
    EXPECT_EQ(engine->renders, 2);
    EXPECT_EQ(engine->GetMouseX(), 120);
    EXPECT_EQ(engine->GetMouseY(), 45);
    EXPECT_FLOAT_EQ(Orb().Timer_GetDelta(), kDt);
}

TEST_F(EngineLoopTest, WhatEntitiesDrawIsRecorded) {
    auto* square = new Square;
    square->SetPosition(30, 40);
    Manager().Add(square);
    Frame();
    ASSERT_FALSE(Drawn().empty());
    const auto& batch = Drawn().back();
    ASSERT_EQ(batch.vertices.size(), 4u);
    EXPECT_EQ(batch.vertices[0].x, 30);
    EXPECT_EQ(batch.vertices[2].y, 50);

    ClearDrawn();
    // Once hidden, the square is no longer drawn, so no batch from the next frame starts at x 30.
    square->Hide();
    Frame();
    for (const auto& b : Drawn()) {
        EXPECT_TRUE(b.vertices.empty() || b.vertices[0].x != 30);
    }
}
