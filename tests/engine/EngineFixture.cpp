/*
 * Gives each engine test a headless engine whose executable folder is a fresh temporary folder,
 * and routes the engine's plain function-pointer callbacks to std::function hooks the test sets.
 * SetUp hands a headless platform to SetNextPlatform before orbCreate and keeps a raw pointer to
 * it. Initiate registers the thunks below and starts the engine. RunFrames drives System_Start
 * through the frame hook, and TearDown releases the engine. The thunks and every fixture's hooks_
 * share one static Hooks object, so a test's lambdas reach the callbacks without any per-callback
 * state.
 */
#include "engine/EngineFixture.h"

namespace orbtest {

// A function-local static, created on first use and shared by the thunks and every fixture
// instance.
Hooks& CurrentHooks() {
    static Hooks hooks;
    return hooks;
}

namespace {
// Calls the hook if one is set, otherwise returns the given default, so callbacks stay callable
// when a test sets no hook.
bool Call(const std::function<bool()>& f, bool otherwise) {
    return f ? f() : otherwise;
}
// With no frame hook this returns true; RunFrames treats true as the signal to stop.
bool FrameThunk() {
    return Call(CurrentHooks().frame, true);
}
bool RenderThunk() {
    return Call(CurrentHooks().render, false);
}
bool FocusLostThunk() {
    return Call(CurrentHooks().focusLost, false);
}
bool FocusGainThunk() {
    return Call(CurrentHooks().focusGain, false);
}
bool ExitThunk() {
    return Call(CurrentHooks().exit, true);
}
bool BeforeToggleThunk() {
    return Call(CurrentHooks().beforeToggle, true);
}
bool AfterToggleThunk() {
    return Call(CurrentHooks().afterToggle, false);
}
bool RestoreThunk() {
    return Call(CurrentHooks().restore, true);
}
}  // namespace

void EngineTest::SetUp() {
    // The static Hooks outlives each test, so lambdas left by an earlier test are dropped before
    // this one starts.
    hooks_ = Hooks{};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id, suite and test name keep parallel runs and separate tests in separate
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("orbtest-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    // Clears anything left by an earlier run with the same name before recreating the folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    appDir_ = dir_.string() + "/";

    // The raw pointer is taken before ownership moves into SetNextPlatform; the engine owns it
    // afterwards.
    auto platform = std::make_unique<orb::backend::HeadlessPlatform>();
    platform_ = platform.get();
    platform_->SetExecutableFolder(appDir_);
    orb::backend::SetNextPlatform(std::move(platform));
    orb_ = orbCreate(ORB_VERSION);
    // On failure the assertion returns from SetUp, leaving impl_ null.
    ASSERT_NE(orb_, nullptr);
    impl_ = ORB_Impl::Instance();
}

void EngineTest::TearDown() {
    // Released only if creation succeeded; the check below then fails the test if any other
    // reference kept the engine alive.
    if (orb_)
        orb_->Release();
    EXPECT_EQ(ORB_Impl::Instance(), nullptr) << "a test kept a reference to the engine";
    // Cleared again so lambdas capturing this test's locals cannot outlive it.
    hooks_ = Hooks{};
    std::filesystem::remove_all(dir_);
}

void EngineTest::Initiate() {
    orb_->System_SetState(ORB_SHOWSPLASH, false);
    orb_->System_SetState(ORB_WINDOWED, true);
    orb_->System_SetState(ORB_FRAMEFUNC, &FrameThunk);
    orb_->System_SetState(ORB_RENDERFUNC, &RenderThunk);
    orb_->System_SetState(ORB_FOCUSLOSTFUNC, &FocusLostThunk);
    orb_->System_SetState(ORB_FOCUSGAINFUNC, &FocusGainThunk);
    orb_->System_SetState(ORB_EXITFUNC, &ExitThunk);
    orb_->System_SetState(ORB_BEFORETOGGLEFUNC, &BeforeToggleThunk);
    orb_->System_SetState(ORB_AFTERTOGGLEFUNC, &AfterToggleThunk);
    orb_->System_SetState(ORB_GFXRESTOREFUNC, &RestoreThunk);
    ASSERT_TRUE(orb_->System_Initiate()) << orb_->System_GetErrorMessage();
}

void EngineTest::RunFrames(int maxFrames, const std::function<bool(int)>& body) {
    int frame = 0;
    // frame is captured by reference and counts finished frames, so with maxFrames 1 body(0) runs
    // once: it returns false, frame becomes 1, and 1 >= 1 stops the loop.
    hooks_.frame = [&] {
        const bool stop = body(frame);
        return stop || ++frame >= maxFrames;
    };
    EXPECT_TRUE(orb_->System_Start());
    // The hook refers to this call's locals, so it is cleared before they go out of scope.
    hooks_.frame = nullptr;
}

void EngineTest::WriteFile(const std::string& relative, const std::string& content) const {
    WriteText(dir_ / relative, content);
}

}  // namespace orbtest
