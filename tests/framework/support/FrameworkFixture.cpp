/*
 * Runs the real engine on a headless platform for tests, one frame per call. The constructor
 * queues a wrapper around `HeadlessPlatform` with `SetNextPlatform` before the engine is created.
 * The wrapper forwards every call except `CreateGraphicsDevice`, whose device it records in the
 * fixture's `device` pointer. `Frame` fixes the delta and calls `System_Start`, which returns
 * because `RenderThenStop` pushes a Quit event after rendering. The input methods only queue
 * platform events, which the engine reads at the start of the next `Frame`. `g_platform` gives the
 * argument-less static render callback the fixture's platform.
 */
#include "FrameworkFixture.h"

#include "engine/EngineControl.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "framework/core/SharedState.h"

using namespace KorbitFramework;
using orb::backend::EventType;
using orb::backend::HeadlessPlatform;
using orb::backend::PlatformEvent;

namespace {

// Set by the fixture's constructor and cleared by its destructor; as a single global it serves one
// live fixture at a time.
HeadlessPlatform* g_platform = nullptr;  // the fixture's, for the render callback

// The headless platform, but keeping hold of the graphics device it hands to the engine so that
// tests can read what was drawn.
class RecordingPlatform final : public orb::backend::IPlatform {
public:
    // `device` binds to the fixture's own pointer member, so writes through `device_` land in the
    // fixture. That member must outlive this wrapper, which the engine owns.
    RecordingPlatform(std::unique_ptr<HeadlessPlatform> inner, orb::backend::HeadlessDevice*& device)
        : inner_(std::move(inner)), device_(device) {}

    // Each override below except `CreateGraphicsDevice` forwards to the wrapped platform. Events
    // pushed through the fixture's raw platform pointer therefore reach the engine through
    // `PollEvent`.
    bool OpenWindow(const orb::backend::WindowConfig& config) override { return inner_->OpenWindow(config); }
    void CloseWindow() override { inner_->CloseWindow(); }
    void* NativeWindow() const override { return inner_->NativeWindow(); }
    void SetTitle(const char* utf8) override { inner_->SetTitle(utf8); }
    void SetWindowed(bool windowed) override { inner_->SetWindowed(windowed); }
    void DrawableSize(int& width, int& height) override { inner_->DrawableSize(width, height); }
    void SetVSync(bool on) override { inner_->SetVSync(on); }
    void SwapBuffers() override { inner_->SwapBuffers(); }
    bool PollEvent(PlatformEvent& event) override { return inner_->PollEvent(event); }
    bool IsKeyHeld(int vk) override { return inner_->IsKeyHeld(vk); }
    int ToggledLocks() override { return inner_->ToggledLocks(); }
    bool IsMouseInClient() override { return inner_->IsMouseInClient(); }
    void SetCursorVisible(bool visible) override { inner_->SetCursorVisible(visible); }
    void WarpMouse(float x, float y) override { inner_->WarpMouse(x, y); }
    void SetMouseCapture(bool captured) override { inner_->SetMouseCapture(captured); }
    std::uint32_t Milliseconds() override { return inner_->Milliseconds(); }
    void SleepMs(std::uint32_t ms) override { inner_->SleepMs(ms); }
    int PowerStatus() override { return inner_->PowerStatus(); }
    bool OpenUrl(const char* url) override { return inner_->OpenUrl(url); }
    std::string ExecutableFolder() override { return inner_->ExecutableFolder(); }
    std::string DescribeSystem() override { return inner_->DescribeSystem(); }
    std::string LastError() override { return inner_->LastError(); }
    // The inner platform is not asked here. A fresh `HeadlessDevice` is built and its raw address
    // stored before ownership passes to the engine, so `Drawn()` and `ClearDrawn()` read the
    // device the engine draws on.
    std::unique_ptr<orb::backend::IGraphicsDevice> CreateGraphicsDevice() override {
        auto device = std::make_unique<orb::backend::HeadlessDevice>();
        device_ = device.get();
        return device;
    }
    std::unique_ptr<orb::backend::IAudioDevice> CreateAudioDevice() override { return inner_->CreateAudioDevice(); }

private:
    std::unique_ptr<HeadlessPlatform> inner_;
    // A reference member, so the wrapper cannot be reseated or assigned after construction.
    orb::backend::HeadlessDevice*& device_;
};

}  // namespace

// Gives the double a fresh entity manager, which `Manager()` dereferences; `DestroyEntityManager`
// replaces it with null.
TestEngine::TestEngine(ORB* orb) {
    SetOrb(orb);
    SetEntityManager(std::make_unique<CEntityManager>());
}

// Only counts calls so that tests can see the hook ran.
bool TestEngine::OnFrame(float) {
    ++frames;
    return false;
}

bool TestEngine::OnRender() {
    ++renders;
    return false;
}

FrameworkFixture::FrameworkFixture() {
    // The raw pointer is taken before the `unique_ptr` moves into the wrapper. From then on the
    // object belongs to the wrapper and so to the engine.
    auto headless = std::make_unique<HeadlessPlatform>();
    platform = headless.get();
    g_platform = platform;
    // Must come before `orbCreate` and `System_Initiate`, so that the engine is built on the
    // recording wrapper and not on a platform of its own.
    orb::backend::SetNextPlatform(std::make_unique<RecordingPlatform>(std::move(headless), device));
    orb = orbCreate(ORB_VERSION);
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_USESOUND, false);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    orb->System_SetState(ORB_FRAMEFUNC, &CEngine::FrameFunction);
    // The render callback is the static `RenderThenStop`, which is what makes each `System_Start`
    // run a single frame.
    orb->System_SetState(ORB_RENDERFUNC, &FrameworkFixture::RenderThenStop);
    // A non-fatal expectation, so a failed start is reported with the engine's error message and
    // construction still goes on.
    EXPECT_TRUE(orb->System_Initiate()) << orb->System_GetErrorMessage();
    EXPECT_NE(device, nullptr);
    // Built only after `System_Initiate`.
    engine = std::make_unique<TestEngine>(orb);  // shuts the engine down and releases it when destroyed

    // Clears the shared timer so that entries left by an earlier test cannot fire in this one.
    SharedState::Instance().GetTimer().Clear();
    // From here on, game-log writes go to `Write`, which appends them to `logRows`.
    SetGameLogSink(this);
}

FrameworkFixture::~FrameworkFixture() {
    // The engine is shut down first, while this fixture is still the log sink. The sink is then
    // unhooked, since it is this object, which is about to go.
    engine.reset();
    SetGameLogSink(nullptr);
    SharedState::Instance().GetTimer().Clear();
    g_platform = nullptr;
}

// The render function, followed by a quit event so that System_Start returns after this one frame.
bool FrameworkFixture::RenderThenStop() {
    // The quit event is queued after the render, so the engine's loop sees it at its next poll and
    // `System_Start` returns after exactly this frame.
    CEngine::RenderFunction();
    PlatformEvent quit;
    quit.type = EventType::Quit;
    g_platform->Push(quit);
    return false;
}

void FrameworkFixture::Frame(float dt) {
    // The delta is fixed before the loop runs. With the default `kDt` of 1/64, `Frames(64)`
    // advances the game by exactly one second.
    EngineControl::SetFixedDelta(dt);
    orb->System_Start();
}

void FrameworkFixture::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        Frame(dt);
    }
}

void FrameworkFixture::MoveMouse(float x, float y) {
    // The position is remembered because `MouseDown` and `MouseUp` send their events at it.
    mouseX_ = x;
    mouseY_ = y;
    platform->PushMouse(EventType::MouseMove, 0, x, y);
}

void FrameworkFixture::PressKey(int vk) {
    platform->PushKey(vk, true);
}
void FrameworkFixture::ReleaseKey(int vk) {
    platform->PushKey(vk, false);
}
void FrameworkFixture::MouseDown(int button) {
    platform->PushMouse(EventType::MouseDown, button, mouseX_, mouseY_);
}
void FrameworkFixture::MouseUp(int button) {
    platform->PushMouse(EventType::MouseUp, button, mouseX_, mouseY_);
}

void FrameworkFixture::Click(float x, float y) {
    // Spans two frames: the first sees the move and the press, the second sees the release.
    MoveMouse(x, y);
    MouseDown();
    Frame();
    MouseUp();
    Frame();
}
