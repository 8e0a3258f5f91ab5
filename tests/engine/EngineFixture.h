#pragma once
// A headless engine for one test: its executable folder is a fresh temporary folder, its platform is
// kept as a raw pointer for injecting events and driving the fake clock. Callbacks are plain function
// pointers, so the fixture routes them to std::function hooks the test sets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/Orb.h"
#include "engine/OrbImpl.h"
#include "engine/backend/headless/HeadlessPlatform.h"
#include "support/FileText.h"

namespace orbtest {

struct Hooks {
    std::function<bool()> frame, render, focusLost, focusGain, exit, beforeToggle, afterToggle, restore;
};
Hooks& CurrentHooks();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Windowed, splash off, the fixture's callbacks installed; fails the test when start-up fails.
    void Initiate();
    // Runs System_Start with a frame function that calls body(frameIndex) and stops once it returns
    // true or after maxFrames frames.
    void RunFrames(int maxFrames, const std::function<bool(int)>& body);

    std::string Path(const std::string& relative) const { return (dir_ / relative).string(); }
    void WriteFile(const std::string& relative, const std::string& content) const;

    std::filesystem::path dir_;  // the engine's executable folder, with a trailing '/' in appDir_
    std::string appDir_;
    orb::backend::HeadlessPlatform* platform_ = nullptr;  // owned by the engine
    ORB* orb_ = nullptr;
    ORB_Impl* impl_ = nullptr;
    Hooks& hooks_ = CurrentHooks();
};

}  // namespace orbtest
