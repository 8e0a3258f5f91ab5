#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeOrb.h"
#include "FrameworkFixture.h"
#include "framework/CEngine.h"
#include "framework/CEntity.h"
#include "framework/CEntityManager.h"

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
    bool OnFrame(float) override {
        orb_.calls.push_back("OnFrame");
        return false;
    }
    bool OnRender() override {
        orb_.calls.push_back("OnRender");
        return false;
    }

private:
    FakeOrb& orb_;
};

// Notes its update (with the mouse position and dt it saw), its drawing and its deletion.
class Witness : public CEntity {
public:
    explicit Witness(FakeOrb& orb) : orb_(orb) {}
    ~Witness() override { orb_.calls.push_back("Deleted"); }
    void Update(float dt) override {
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
    orb.calls.clear();

    orb.mouseX = 120;
    orb.mouseY = 45;
    orb.delta = 0.25f;
    EXPECT_FALSE(engine.Frame());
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
    EXPECT_EQ(orb.calls, (J{"Deleted", "Shutdown", "Release"}));
    EXPECT_TRUE(CEngine::FrameFunction());  // no application: the loop is told to end
}

class EngineLoopTest : public FrameworkFixture {};

TEST_F(EngineLoopTest, EngineLoopDrivesTheFrameAndRenderSteps) {
    MoveMouse(120, 45);
    Frame();
    Frame();
    EXPECT_EQ(engine->frames, 2);
    EXPECT_EQ(engine->renders, 2);
    EXPECT_EQ(engine->GetMouseX(), 120);
    EXPECT_EQ(engine->GetMouseY(), 45);
    EXPECT_FLOAT_EQ(Orb().Timer_GetDelta(), kDt);
}
