#include "FrameworkFixture.h"

#include "framework/GameManager.h"
#include "framework/ServiceSeam.h"

using namespace KorbitFramework;

TestEngine::TestEngine(FakeOrb* orb) : fake_(orb) {
    SetOrb(orb);
    SetEntityManager(std::make_unique<CEntityManager>());
}

bool TestEngine::OnFrame(float) {
    fake_->calls.push_back("OnFrame");
    return false;
}

bool TestEngine::OnRender() {
    fake_->calls.push_back("OnRender");
    return false;
}

FrameworkFixture::FrameworkFixture() {
    GameManager::Instance().GetTimer().Clear();
    seam::SetLogHook([this](const std::string& level, const std::string& text) { logRows.push_back({level, text}); });
}

FrameworkFixture::~FrameworkFixture() {
    seam::SetLogHook({});
    GameManager::Instance().GetTimer().Clear();
}

void FrameworkFixture::Frame(float dt) {
    orb.delta = dt;
    engine.Frame();
    engine.Render();
    orb.EndFrame();
}

void FrameworkFixture::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        Frame(dt);
    }
}

void FrameworkFixture::MoveMouse(float x, float y) {
    orb.mouseX = x;
    orb.mouseY = y;
}

void FrameworkFixture::PressKey(int vk) {
    orb.keysDown.insert(vk);
    orb.keysHeld.insert(vk);
    orb.lastKey = vk;
}

void FrameworkFixture::ReleaseKey(int vk) {
    orb.keysUp.insert(vk);
    orb.keysHeld.erase(vk);
}

void FrameworkFixture::Click(float x, float y) {
    MoveMouse(x, y);
    MouseDown();
    Frame();
    MouseUp();
    Frame();
}
