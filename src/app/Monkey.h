#pragma once
// The random-input soak (--monkey SECONDS --seed N): clicks and drags aimed mostly at the controls and
// scene objects on screen, key presses (the screen's bound keys, Escape, Enter, letters), window focus
// lost and regained, Alt+Enter. It goes through the engine's event path, as scripted input does, and
// never answers the exit question with yes (no click on its yes button, no key bound to it, no close
// box, no Alt+F4): the run ends only when its time is up, with the normal shutdown. The same seed with
// --fixed-dt gives the same run, so a seed that breaks the game reproduces the fault.

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineControl.h"
#include "engine/backend/Platform.h"

// What the soak sees of the screen before each frame.
struct MonkeyView {
    struct Rect {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 <= x < x2, y1 <= y < y2
        bool Contains(float x, float y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    };
    std::vector<Rect> controls;                     // visible controls that take input
    std::vector<std::pair<float, float>> spots;     // scene objects and pieces the screen names
    std::vector<int> boundKeys;                     // keys the active screen binds to commands
    std::vector<Rect> forbidden;                    // never pressed: the exit question's yes
    std::function<bool(float, float)> forbiddenAt;  // the same, asked of the control itself
    std::vector<int> forbiddenKeys;                 // never pressed: keys that answer the exit question yes
};

// The soak's choices, apart from the game: before every frame it gives that frame's events.
class MonkeyInput {
public:
    explicit MonkeyInput(std::uint32_t seed);

    // The events to inject before the coming frame (often none). Button presses and releases never
    // fall inside a forbidden rectangle, and no forbidden key is pressed.
    std::vector<orb::backend::PlatformEvent> NextFrame(const MonkeyView& view);
    // Called while the window has no focus (after a FocusLost it gave): the focus event to inject when
    // the focus should come back, else nothing.
    std::vector<orb::backend::PlatformEvent> WhileSuspended();

private:
    using Frame = std::vector<orb::backend::PlatformEvent>;
    void Plan(const MonkeyView& view);
    std::pair<float, float> Target(const MonkeyView& view);
    std::pair<float, float> Anywhere();
    int Pick(int n);  // 0..n-1
    bool Chance(float p);

    std::mt19937 random_;
    std::deque<Frame> planned_;  // the coming frames of the action under way
    int idleFrames_ = 0;
    int suspendedPolls_ = 0;  // >0: the focus is away for that many more polls
};

// Drives the running game with MonkeyInput for a span of game time, then asks the program to end.
class MonkeyDriver final : public EngineControl::InputDriver {
public:
    MonkeyDriver(float seconds, std::uint32_t seed);
    ~MonkeyDriver() override;

    void BeforeFrame() override;
    void WhileSuspended() override;

    bool TimeIsUp() const { return elapsed_ >= seconds_; }

private:
    MonkeyView Look() const;

    MonkeyInput input_;
    float seconds_;
    float elapsed_ = 0;
    bool trace_;
};
