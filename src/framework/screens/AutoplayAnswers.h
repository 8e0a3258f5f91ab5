#pragma once
// What the autoplayer (wanderlorn --autoplay) asks a screen: "what would a player do next here?". A
// screen that knows answers the player finds by looking (where an object is, where a piece docks, the
// sequence to repeat, the prices) offers this interface beside CScreenEntity; the autoplayer asks the
// topmost screen each time the actions it was given before are done, and plays them as input events
// through the engine's event path, exactly as scripted input does. It never calls game logic.
//
// An answer is a short list of actions in logical screen pixels. An empty list means "nothing to do
// now" (an animation plays, the screen is fading): the autoplayer waits a few frames and asks again.
// A screen that gives actions that change nothing for long is stuck; the autoplayer's watchdog then
// names the screen, AutoplayTask() and the actions tried.

#include <string>
#include <vector>

namespace KorbitFramework {

struct AutoplayAction {
    enum class Kind {
        Click,       // left button down and up at (x, y)
        RightClick,  // right button down and up at (x, y)
        Drag,        // left button down at (x, y), moved over some frames to (x2, y2), released there
        Key,         // press and release the key (an engine key code)
        Text,        // type the characters of text, one a frame
        Wait,        // let frames pass
        Move,        // move the pointer to (x, y) and let it rest there for frames
    };
    Kind kind = Kind::Wait;
    float x = 0, y = 0;
    float x2 = 0, y2 = 0;
    int key = 0;
    int frames = 0;    // Wait: how many
    std::string text;  // Text: what to type
    std::string what;  // for the log: what the action means ("the lamp", "Play")

    static AutoplayAction ClickAt(float x, float y, std::string what) {
        AutoplayAction a;
        a.kind = Kind::Click;
        a.x = x;
        a.y = y;
        a.what = std::move(what);
        return a;
    }
    static AutoplayAction DragFromTo(float x, float y, float x2, float y2, std::string what) {
        AutoplayAction a = ClickAt(x, y, std::move(what));
        a.kind = Kind::Drag;
        a.x2 = x2;
        a.y2 = y2;
        return a;
    }
    static AutoplayAction Press(int key, std::string what) {
        AutoplayAction a;
        a.kind = Kind::Key;
        a.key = key;
        a.what = std::move(what);
        return a;
    }
    static AutoplayAction Type(std::string text) {
        AutoplayAction a;
        a.kind = Kind::Text;
        a.what = "type " + text;
        a.text = std::move(text);
        return a;
    }
    static AutoplayAction MoveTo(float x, float y, int frames, std::string what) {
        AutoplayAction a = ClickAt(x, y, std::move(what));
        a.kind = Kind::Move;
        a.frames = frames;
        return a;
    }
    static AutoplayAction WaitFrames(int frames) {
        AutoplayAction a;
        a.frames = frames;
        a.what = "wait";
        return a;
    }
};

class CGUIEntity;

// Whether a player can press the control now: shown, not paused, alive.
bool AutoplayUsable(const CGUIEntity* control);
// A click in the middle of the control's hit rectangle.
AutoplayAction AutoplayClickOn(const CGUIEntity* control, std::string what);

class IAutoplayAnswers {
public:
    virtual ~IAutoplayAnswers() = default;
    // What a player does next on this screen; empty: nothing yet, ask again soon.
    virtual std::vector<AutoplayAction> AutoplayNext() = 0;
    // The step the screen is on, for the log and the watchdog (a task name, a page, a piece count): a
    // change means progress.
    virtual std::string AutoplayTask() { return {}; }
};

}  // namespace KorbitFramework
