#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/CEngine.h"
#include "framework/CEntity.h"

using namespace KorbitFramework;

namespace {

// Notes its update (with the mouse position it saw), its drawing and its deletion in the engine
// stand-in's call list.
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

class EngineTest : public FrameworkFixture {};

using J = std::vector<std::string>;

}  // namespace

TEST_F(EngineTest, FrameReadsInputUpdatesThenCallsTheHook) {
    Manager().Add(new Witness(orb));
    Frame();
    orb.calls.clear();

    MoveMouse(120, 45);
    orb.delta = 0.25f;
    EXPECT_FALSE(engine.Frame());
    EXPECT_EQ(orb.calls, (J{"Update 120,45 250", "OnFrame"}));

    engine.quitRequested = true;
    EXPECT_TRUE(CEngine::FrameFunction());  // forwards to currentEngine
}

TEST_F(EngineTest, RenderDrawsTheTreeBetweenBeginAndEnd) {
    Manager().Add(new Witness(orb));
    Frame();
    orb.calls.clear();
    EXPECT_FALSE(CEngine::RenderFunction());
    EXPECT_EQ(orb.calls, (J{"BeginScene", "Clear", "Render", "OnRender", "EndScene"}));
}

TEST_F(EngineTest, DestructionDeletesEntitiesBeforeReleasingTheEngine) {
    FakeOrb other;
    {
        auto second = std::make_unique<TestEngine>(&other);
        EXPECT_EQ(currentEngine, second.get());
        second->GetEntityManager()->Add(new Witness(other));
        second.reset();
    }
    EXPECT_EQ(currentEngine, nullptr);
    EXPECT_EQ(other.calls, (J{"Deleted", "Shutdown", "Release"}));
    EXPECT_FALSE(CEngine::FrameFunction() == false);  // nothing to run: the loop is told to end
}
