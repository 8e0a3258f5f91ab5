#include "FrameworkFixture.h"

#include "engine/OrbImpl.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "framework/GameManager.h"

using namespace KorbitFramework;
using orb::backend::EventType;
using orb::backend::HeadlessPlatform;
using orb::backend::PlatformEvent;

namespace {
HeadlessPlatform* g_platform = nullptr;  // the fixture's, for the render callback
}

TestEngine::TestEngine(ORB* orb) {
    SetOrb(orb);
    SetEntityManager(std::make_unique<CEntityManager>());
}

bool TestEngine::OnFrame(float) {
    ++frames;
    return false;
}

bool TestEngine::OnRender() {
    ++renders;
    return false;
}

FrameworkFixture::FrameworkFixture() {
    auto headless = std::make_unique<HeadlessPlatform>();
    platform = headless.get();
    g_platform = platform;
    orb::backend::SetNextPlatform(std::move(headless));
    orb = orbCreate(ORB_VERSION);
    orb->System_SetState(ORB_WINDOWED, true);
    orb->System_SetState(ORB_USESOUND, false);
    orb->System_SetState(ORB_SHOWSPLASH, false);
    orb->System_SetState(ORB_FRAMEFUNC, &CEngine::FrameFunction);
    orb->System_SetState(ORB_RENDERFUNC, &FrameworkFixture::RenderThenStop);
    EXPECT_TRUE(orb->System_Initiate()) << orb->System_GetErrorMessage();
    engine = std::make_unique<TestEngine>(orb);  // shuts the engine down and releases it when destroyed

    GameManager::Instance().GetTimer().Clear();
    SetGameLogSink(this);
}

FrameworkFixture::~FrameworkFixture() {
    engine.reset();
    SetGameLogSink(nullptr);
    GameManager::Instance().GetTimer().Clear();
    g_platform = nullptr;
}

// The render function, followed by a quit event so that System_Start returns after this one frame.
bool FrameworkFixture::RenderThenStop() {
    CEngine::RenderFunction();
    PlatformEvent quit;
    quit.type = EventType::Quit;
    g_platform->Push(quit);
    return false;
}

void FrameworkFixture::Frame(float dt) {
    ORB_Impl::Instance()->SetFixedDelta(dt);
    orb->System_Start();
}

void FrameworkFixture::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        Frame(dt);
    }
}

void FrameworkFixture::MoveMouse(float x, float y) {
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
    MoveMouse(x, y);
    MouseDown();
    Frame();
    MouseUp();
    Frame();
}
