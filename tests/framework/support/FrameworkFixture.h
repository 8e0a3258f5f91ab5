#pragma once
// The test bed for everything built on the entity framework: an engine stand-in, a CEngine double
// with its entity manager, and frames driven with a fixed dt. Input set through the helpers below
// is what the engine reports during the next Frame().
//
//   class MyTest : public FrameworkFixture {};
//   TEST_F(MyTest, ...) { auto* e = new CEntity; Manager().Add(e); Frame(); Click(10, 10); ... }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeOrb.h"
#include "framework/CEngine.h"
#include "framework/CEntityManager.h"

// The application double: records the sounds played and the order of its frame and render hooks
// (into the engine stand-in's call list, next to the graphics calls).
class TestEngine : public KorbitFramework::CEngine {
public:
    explicit TestEngine(FakeOrb* orb);

    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    bool OnFrame(float dt) override;
    bool OnRender() override;

    void DestroyEntityManager() { SetEntityManager(nullptr); }

    std::vector<std::string> sounds;

private:
    FakeOrb* fake_;
};

struct LogRow {
    std::string level;
    std::string text;
};

class FrameworkFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64;  // exact in binary, so key-frame values come out exact

    FrameworkFixture();
    ~FrameworkFixture() override;

    KorbitFramework::CEntityManager& Manager() { return *engine.GetEntityManager(); }

    // One frame: the frame function then the render function, as the engine's loop calls them.
    void Frame(float dt = kDt);
    void Frames(int count, float dt = kDt);

    void MoveMouse(float x, float y);
    void PressKey(int vk);    // down in the next frame (and read as its key), held until released
    void ReleaseKey(int vk);  // up in the next frame
    void MouseDown(int button = ORBK_LBUTTON) { PressKey(button); }
    void MouseUp(int button = ORBK_LBUTTON) { ReleaseKey(button); }
    // Moves there, presses the left button for one frame and releases it in the next.
    void Click(float x, float y);

    FakeOrb orb;  // declared first: the engine releases it when it is destroyed
    TestEngine engine{&orb};
    std::vector<LogRow> logRows;  // game-log rows written during the test
};
