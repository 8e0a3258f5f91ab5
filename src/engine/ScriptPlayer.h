#pragma once
// Scripted input: a plain-text list of timed commands that drives the engine as a player would, for
// tests, QA runs and bug reports. One command a line:
//   wait N                 let N frames pass
//   move X Y               move the mouse
//   down left|right X Y    press a button there      up left|right X Y   release it there
//   click X Y              press the left button, let one frame pass, release it
//   key NAME               press a key, let one frame pass, release it (NAME as Input_GetKeyName gives it)
//   text "..."             type the characters, one a frame (\" and \\ inside the quotes)
//   snapshot FILE.png      save the frame as the player sees it, after it is drawn
//   quit                   as if the window's close box was pressed
//   # comment              (and blank lines) ignored
// Coordinates are those of the logical screen. A script that does not parse is not run at all.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/Platform.h"

namespace orb {

class ScriptPlayer {
public:
    // Where the player's actions go: the engine's event handling and its frame read-back.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void Inject(const backend::PlatformEvent& event) = 0;
        virtual bool SaveSnapshot(const std::string& path) = 0;
        virtual void Report(const std::string& message) = 0;  // one log line
    };

    // Null with error set to "<name> line <n>: <what is wrong>: <the line>" for the first bad line.
    static std::unique_ptr<ScriptPlayer> Parse(std::string_view text, const std::string& name, std::string& error);

    // Injects the events of the coming frame; call just before the frame function.
    void BeforeFrame(Sink& sink);
    // Takes a snapshot asked for in this frame; call after the render function.
    void AfterFrame(Sink& sink);

    bool Finished() const;

private:
    enum class Op { Wait, Move, Down, Up, Click, Key, Char, Snapshot, Quit };
    struct Command {
        Op op = Op::Wait;
        int line = 0;
        int count = 0;  // Wait: frames; Down/Up: button code; Key: key code; Char: Windows-1252 character
        float x = 0, y = 0;
        std::string path;  // Snapshot
    };

    std::vector<Command> commands_;
    std::size_t next_ = 0;
    int waitFrames_ = 0;
    bool hasRelease_ = false;
    backend::PlatformEvent release_;  // the button or key release due at the start of the next frame
    std::string snapshot_;            // due after this frame's render
};

// The events a player's mouse button and key make, as scripted input injects them (a key down also
// carries the control character Windows types with Enter, Backspace, Tab and Escape).
backend::PlatformEvent MouseEvent(backend::EventType type, int button, float x, float y);
backend::PlatformEvent KeyEvent(backend::EventType type, int key);

}  // namespace orb
