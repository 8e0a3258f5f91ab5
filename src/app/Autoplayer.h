#pragma once
// The autoplayer (wanderlorn --autoplay): plays the whole game as a player does, through the engine's
// event path (as scripted input does). Each time the actions it was given are done it asks the topmost
// screen what a player would do next (IAutoplayAnswers, framework/screens/AutoplayAnswers.h) and plays
// the answer as mouse and key events. Question dialogs it answers itself: yes, except to leave the game
// before its end, to go back to the menu or to delete a player. After the credits it leaves the game
// from the menu with the exit question's yes.
//
// A watchdog ends the run when the screen and its step (AutoplayTask) have not changed for a set time:
// exit status 3, a snapshot "autoplay-stuck.png" (in the shots folder, or the working folder), and one
// log line naming the screen, the task and the actions tried.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/EngineControl.h"
#include "engine/backend/Platform.h"
#include "framework/screens/AutoplayAnswers.h"

namespace KorbitFramework {
class CScreenEntity;
}

struct AutoplayOptions {
    bool fastPace = true;      // fixed frame time: act as soon as the screen is ready
    std::string shotsFolder;   // --autoplay-shots DIR: one PNG per screen passed, and a contact sheet
    float stallSeconds = 120;  // game time without progress that ends the run
};

class Autoplayer final : public EngineControl::InputDriver {
public:
    enum class Outcome { Playing, Finished, Stuck };

    explicit Autoplayer(AutoplayOptions options);
    ~Autoplayer() override;

    void BeforeFrame() override;
    void AfterFrame() override;
    void WhileSuspended() override;

    Outcome GetOutcome() const { return outcome_; }
    int GetFrames() const { return frames_; }
    // Writes the contact sheet of the screens passed (nothing without a shots folder).
    void WriteContactSheet() const;

    // A readable class name for the log ("LevelScreen").
    static std::string ScreenName(const KorbitFramework::CScreenEntity* screen);

private:
    using Frame = std::vector<orb::backend::PlatformEvent>;
    std::vector<KorbitFramework::AutoplayAction> Ask(KorbitFramework::CScreenEntity* top, std::string& task);
    void Queue(const KorbitFramework::AutoplayAction& action);
    void Stall(const std::string& screen, const std::string& task);
    void Report(const std::string& line) const;

    AutoplayOptions options_;
    Outcome outcome_ = Outcome::Playing;
    std::deque<Frame> planned_;
    int frames_ = 0;
    float sinceProgress_ = 0;
    std::string lastSignature_;
    std::vector<std::string> tried_;  // the last actions, for the log when stuck
    bool creditsSeen_ = false;
    float onScreen_ = 0;  // seconds the current top screen has been on top
    const void* lastTop_ = nullptr;
    // Snapshots.
    int shotCount_ = 0;
    std::string shotDue_;  // saved after this frame is drawn
    bool shotTaken_ = false;
    struct Thumb {
        std::string label;
        std::vector<std::uint32_t> pixels;  // kThumbW x kThumbH
    };
    std::vector<Thumb> thumbs_;
    std::string stuckShot_;
};
