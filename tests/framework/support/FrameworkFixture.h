#pragma once
// The test bed for everything built on the entity framework: the real engine on the headless
// platform (no window; draws are recorded by the headless device), a CEngine double with its entity
// manager, frames run through the engine's own loop with a fixed dt, and input injected as platform
// events that the engine reads at the start of the next Frame().
//
//   class MyTest : public FrameworkFixture {};
//   TEST_F(MyTest, Clicks) { auto* e = new MyControl; Manager().Add(e); Frame(); Click(10, 10); ... }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/CAudioManager.h"
#include "content/GameLogSink.h"
#include "engine/Orb.h"
#include "engine/backend/headless/HeadlessDevice.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"

namespace orb::backend {
class HeadlessPlatform;
}

// The application double: the framework's CEngine with an entity manager, hearing every sound
// played instead of playing it, and noting its frame and render hooks.
class TestEngine : public KorbitFramework::CEngine {
public:
    explicit TestEngine(ORB* orb);

    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void AskExit() override { ++exitQuestions; }
    bool OnFrame(float dt) override;
    bool OnRender() override;

    void DestroyEntityManager() { SetEntityManager(nullptr); }
    // The services stay the caller's; hand back null before destroying them.
    void UseResourceManager(orbResourceManager* manager) { SetResourceManager(manager); }
    void UseStringManager(KorbitFramework::CStringManager* manager) { SetStringManager(manager); }
    // Owned by the engine from here on (without an opened device it only keeps the volumes).
    void UseAudioManager(std::unique_ptr<KorbitFramework::CAudioManager> manager) {
        SetAudioManager(std::move(manager));
    }

    std::vector<std::string> sounds;
    int exitQuestions = 0;  // AskExit calls
    int frames = 0;         // OnFrame calls
    int renders = 0;        // OnRender calls
};

struct LogRow {
    KorbitFramework::LogLevel level;
    std::string text;
};

class FrameworkFixture : public ::testing::Test, private KorbitFramework::IGameLogSink {
protected:
    static constexpr float kDt = 1.0f / 64;  // exact in binary, so key-frame values come out exact

    FrameworkFixture();
    ~FrameworkFixture() override;

    KorbitFramework::CEntityManager& Manager() { return *engine->GetEntityManager(); }
    ORB& Orb() { return *orb; }

    // One pass of the engine's loop: the queued input, the frame function, the render function.
    void Frame(float dt = kDt);
    void Frames(int count, float dt = kDt);

    // Input for the next Frame(). Keys and buttons are virtual-key codes (ORBK_...).
    void MoveMouse(float x, float y);
    void PressKey(int vk);    // goes down (and is the frame's key) in the next frame, held until released
    void ReleaseKey(int vk);  // goes up in the next frame
    void MouseDown(int button = ORBK_LBUTTON);  // at the current mouse position
    void MouseUp(int button = ORBK_LBUTTON);
    // Moves there, presses the left button in one frame and releases it in the next.
    void Click(float x, float y);

    // What the engine drew since the last ClearDrawn(): every flushed batch with a copy of its vertices.
    const std::vector<orb::backend::HeadlessDevice::Batch>& Drawn() const { return device->Batches(); }
    void ClearDrawn() { device->ClearBatches(); }

    ORB* orb = nullptr;
    orb::backend::HeadlessPlatform* platform = nullptr;  // owned by the engine
    orb::backend::HeadlessDevice* device = nullptr;      // owned by the engine
    std::unique_ptr<TestEngine> engine;
    std::vector<LogRow> logRows;  // game-log rows written during the test

private:
    void Write(KorbitFramework::LogLevel level, const std::string& text) override { logRows.push_back({level, text}); }
    static bool RenderThenStop();

    float mouseX_ = 0, mouseY_ = 0;
};
