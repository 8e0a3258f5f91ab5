/*
 * Generates seeded random player input for soak runs and feeds it to the engine. MonkeyInput turns
 * a roll into one action (click, drag, mouse move, wheel, key, focus loss or Alt+Enter) and queues
 * it as frames, each a list of events. It hands out one frame per call, with idle frames between
 * actions. MonkeyDriver registers as the engine's input driver and accumulates frame time before
 * each frame, requesting quit once time is up. Otherwise it builds a MonkeyView of visible
 * controls, bound keys and the exit question's yes button and keys, then injects the frame's
 * events.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/GameApp.h"
#include "engine/Orb.h"
#include "engine/ScriptPlayer.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/controls/CGUIEntity.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"

using orb::backend::EventType;
using orb::backend::PlatformEvent;
using namespace KorbitFramework;

namespace {

// Generated positions stay within 0..799 by 0..599.
constexpr float kWidth = 800, kHeight = 600;

PlatformEvent Mouse(EventType type, int button, float x, float y) {
    return orb::MouseEvent(type, button, x, y);
}

PlatformEvent Key(EventType type, int key, bool alt = false) {
    PlatformEvent ev = orb::KeyEvent(type, key);
    // alt is set only for the Alt+Enter action; other key events keep the default.
    ev.alt = alt;
    return ev;
}

PlatformEvent Focus(bool gained) {
    PlatformEvent ev;
    ev.type = gained ? EventType::FocusGained : EventType::FocusLost;
    return ev;
}

bool Forbidden(const MonkeyView& view, float x, float y) {
    // The exit question's pixel test runs first, then the plain rectangles.
    if (view.forbiddenAt && view.forbiddenAt(x, y)) {
        return true;
    }
    return std::any_of(view.forbidden.begin(), view.forbidden.end(),
                       [&](const MonkeyView::Rect& r) { return r.Contains(x, y); });
}

bool ForbiddenKey(const MonkeyView& view, int key) {
    return std::find(view.forbiddenKeys.begin(), view.forbiddenKeys.end(), key) != view.forbiddenKeys.end();
}

}  // namespace

MonkeyInput::MonkeyInput(std::uint32_t seed) : random_(seed) {}

int MonkeyInput::Pick(int n) {
    // Uniform over 0..n-1. For n of 0 or 1 it returns 0 without drawing a number, so callers check
    // for empty lists themselves.
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_);
}

bool MonkeyInput::Chance(float p) {
    return std::uniform_real_distribution<float>(0, 1)(random_) < p;
}

std::pair<float, float> MonkeyInput::Anywhere() {
    return {std::uniform_real_distribution<float>(0, kWidth - 1)(random_),
            std::uniform_real_distribution<float>(0, kHeight - 1)(random_)};
}

// Mostly a control or a named spot, sometimes anywhere.
std::pair<float, float> MonkeyInput::Target(const MonkeyView& view) {
    // Rolls 0-4 pick a control and 5-7 a spot; otherwise the point is anywhere. With no controls,
    // a roll of 3 still falls to the spot branch, because it is also below 8.
    const int roll = Pick(10);
    if (roll < 5 && !view.controls.empty()) {
        const MonkeyView::Rect& r = view.controls[Pick(static_cast<int>(view.controls.size()))];
        const float x1 = std::clamp(r.x1, 0.0f, kWidth - 1), x2 = std::clamp(r.x2, 0.0f, kWidth - 1);
        const float y1 = std::clamp(r.y1, 0.0f, kHeight - 1), y2 = std::clamp(r.y2, 0.0f, kHeight - 1);
        // The rectangle is clamped to the screen, then a point is taken from its middle 80%: x
        // 100..200 gives a point between 110 and 190.
        return {x1 + (x2 - x1) * std::uniform_real_distribution<float>(0.1f, 0.9f)(random_),
                y1 + (y2 - y1) * std::uniform_real_distribution<float>(0.1f, 0.9f)(random_)};
    }
    if (roll < 8 && !view.spots.empty()) {
        const auto [x, y] = view.spots[Pick(static_cast<int>(view.spots.size()))];
        // The spot moves by up to 4 pixels each way, then is clamped back onto the screen.
        return {std::clamp(x + std::uniform_real_distribution<float>(-4, 4)(random_), 0.0f, kWidth - 1),
                std::clamp(y + std::uniform_real_distribution<float>(-4, 4)(random_), 0.0f, kHeight - 1)};
    }
    return Anywhere();
}

void MonkeyInput::Plan(const MonkeyView& view) {
    // Out of 1000: 0-549 click, 550-699 drag, 700-759 move, 760-779 wheel, 780-974 key, 975-989
    // focus loss, and 990-999 Alt+Enter.
    const int roll = Pick(1000);
    if (roll < 550) {  // a click, left mostly
        const auto [x, y] = Target(view);
        const int button = Chance(0.08f) ? ORBK_RBUTTON : ORBK_LBUTTON;
        PlatformEvent down = Mouse(EventType::MouseDown, button, x, y);
        down.repeat = Chance(0.05f);  // a double-click now and then
        // The move and press share one frame; the release comes in the next.
        planned_.push_back({Mouse(EventType::MouseMove, 0, x, y), down});
        planned_.push_back({Mouse(EventType::MouseUp, button, x, y)});
    } else if (roll < 700) {  // a drag from a control or spot to another place
        auto [x, y] = Target(view);
        const auto [tx, ty] = Chance(0.5f) ? Target(view) : Anywhere();
        planned_.push_back({Mouse(EventType::MouseMove, 0, x, y), Mouse(EventType::MouseDown, ORBK_LBUTTON, x, y)});
        // Between 3 and 22 intermediate moves, one per frame. The last uses t = 1 and so lands
        // exactly on the release point.
        const int steps = 3 + Pick(20);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            planned_.push_back({Mouse(EventType::MouseMove, 0, x + (tx - x) * t, y + (ty - y) * t)});
        }
        planned_.push_back({Mouse(EventType::MouseUp, ORBK_LBUTTON, tx, ty)});
    } else if (roll < 760) {  // the mouse wanders
        const auto [x, y] = Anywhere();
        planned_.push_back({Mouse(EventType::MouseMove, 0, x, y)});
    } else if (roll < 780) {  // the wheel
        const auto [x, y] = Target(view);
        PlatformEvent wheel = Mouse(EventType::MouseWheel, 0, x, y);
        wheel.wheel = Chance(0.5f) ? 1 : -1;
        planned_.push_back({wheel});
    } else if (roll < 975) {  // a key
        int key = 0;
        int chr = 0;
        const int which = Pick(10);
        // With no bound keys, rolls 0-3 fall through to Escape, raising its share from 20% to 60%.
        if (which < 4 && !view.boundKeys.empty()) {
            key = view.boundKeys[Pick(static_cast<int>(view.boundKeys.size()))];
        } else if (which < 6) {
            key = ORBK_ESCAPE;
        } else if (which < 7) {
            key = ORBK_ENTER;
            chr = 13;
        } else if (which < 8) {
            key = Chance(0.5f) ? ORBK_BACKSPACE : ORBK_SPACE;
            chr = key == ORBK_BACKSPACE ? 8 : ' ';
        } else {
            const int letter = Pick(26);
            key = ORBK_A + letter;
            chr = 'a' + letter;
        }
        // A key bound to "YES" on the exit question becomes Escape with no text event.
        if (ForbiddenKey(view, key)) {
            key = ORBK_ESCAPE;
            chr = 0;
        }
        Frame press{Key(EventType::KeyDown, key)};
        if (chr) {
            PlatformEvent text;
            text.type = EventType::Text;
            text.chr = chr;
            press.push_back(text);
        }
        planned_.push_back(press);
        planned_.push_back({Key(EventType::KeyUp, key)});
    } else if (roll < 990) {  // the player looks at another window for a while
        planned_.push_back({Focus(false)});
    } else {  // Alt+Enter: between a window and full screen
        planned_.push_back({Key(EventType::KeyDown, ORBK_ENTER, true)});
        planned_.push_back({Key(EventType::KeyUp, ORBK_ENTER)});
    }
}

std::vector<PlatformEvent> MonkeyInput::NextFrame(const MonkeyView& view) {
    if (planned_.empty()) {
        // Idle frames are spent only after all of an action's frames are gone, giving a pause
        // between actions.
        if (idleFrames_ > 0) {
            --idleFrames_;
            return {};
        }
        Plan(view);
        // 30% of actions are followed by 0-39 idle frames, the rest by 0-3.
        idleFrames_ = Chance(0.3f) ? Pick(40) : Pick(4);
    }
    Frame frame = std::move(planned_.front());
    planned_.pop_front();
    for (PlatformEvent& ev : frame) {
        // The screen may have changed since the action was planned: what would now land on the exit
        // question's yes goes to the corner instead.
        const bool pointer =
            ev.type == EventType::MouseDown || ev.type == EventType::MouseUp || ev.type == EventType::MouseMove;
        // Checked when the frame is handed out rather than when it was planned, because the view
        // passed now reflects the current screens.
        if (pointer && Forbidden(view, ev.x, ev.y)) {
            ev.x = 1;
            ev.y = 1;
        }
        if (ev.type == EventType::KeyDown && ForbiddenKey(view, ev.vk)) {
            ev.vk = ORBK_ESCAPE;
        }
        if (ev.type == EventType::FocusLost) {
            // The game then waits between 1 and 300 WhileSuspended polls before focus returns.
            suspendedPolls_ = 1 + Pick(300);
        }
    }
    return frame;
}

std::vector<PlatformEvent> MonkeyInput::WhileSuspended() {
    if (suspendedPolls_ <= 0) {
        // A suspension this input did not start gets focus back on the first poll.
        return {Focus(true)};  // not its own doing; still, the soak goes on
    }
    if (--suspendedPolls_ == 0) {
        return {Focus(true)};
    }
    return {};
}

// ---- The driver ---------------------------------------------------------------------------------------

MonkeyDriver::MonkeyDriver(float seconds, std::uint32_t seed)
    : input_(seed), seconds_(seconds), trace_(std::getenv("WANDERLORN_MONKEY_TRACE") != nullptr) {
    // The destructor clears this registration, so the driver must outlive its use by the engine.
    EngineControl::SetInputDriver(this);
}

MonkeyDriver::~MonkeyDriver() {
    EngineControl::SetInputDriver(nullptr);
}

MonkeyView MonkeyDriver::Look() const {
    MonkeyView view;
    for (CGUIEntity* control : CGUIEntity::Controls()) {
        if (!control->IsVisible() || control->IsPausedInTree() || control->IsDead()) {
            continue;
        }
        MonkeyView::Rect r{control->GetRectX1(), control->GetRectY1(), control->GetRectX2(), control->GetRectY2()};
        // A control without a rectangle gets an 80 by 40 box centred on its absolute position.
        if (r.x2 <= r.x1 || r.y2 <= r.y1) {
            // A control that takes the pointer by its picture: around its position.
            const float x = control->GetAbsX(), y = control->GetAbsY();
            r = {x - 40, y - 20, x + 40, y + 20};
        }
        // Boxes that lie entirely off screen are dropped.
        if (r.x2 > r.x1 && r.y2 > r.y1 && r.x2 > 0 && r.y2 > 0 && r.x1 < kWidth && r.y1 < kHeight) {
            view.controls.push_back(r);
        }
    }
    CEntityManager* manager = currentEngine ? currentEngine->GetEntityManager() : nullptr;
    if (!manager) {
        return view;
    }
    if (CScreenEntity* top = manager->GetActiveScreen()) {
        // Only the keys of the active screen are offered as targets.
        for (const auto& [key, command] : top->GetKeyBindings()) {
            view.boundKeys.push_back(key);
        }
    }
    for (CScreenEntity* screen : manager->GetScreens()) {
        // Every exit question on the stack adds its yes keys. forbiddenAt is reassigned for each
        // one, so with several it tests the last one's button.
        auto* dialog = dynamic_cast<Dialog*>(screen);
        if (!dialog || dialog->GetName() != GameApp::kExitQuestion) {
            continue;
        }
        if (ButtonExEntity* yes = dialog->GetOkButton()) {
            // The button takes the pointer by its picture's pixels; keep a few pixels clear of them.
            view.forbiddenAt = [yes](float x, float y) {
                // A 3 by 3 grid of points, 3 pixels apart, around the pointer.
                for (const float dx : {-3.0f, 0.0f, 3.0f}) {
                    for (const float dy : {-3.0f, 0.0f, 3.0f}) {
                        if (yes->HitTest(x + dx, y + dy)) {
                            return true;
                        }
                    }
                }
                return false;
            };
        }
        for (const auto& [key, command] : dialog->GetKeyBindings()) {
            if (command == "YES") {
                view.forbiddenKeys.push_back(key);
            }
        }
    }
    return view;
}

void MonkeyDriver::BeforeFrame() {
    if (!currentEngine || !currentEngine->GetOrb()) {
        return;
    }
    // The engine's frame time accumulates here, so the soak length follows game time rather than
    // the number of frames.
    elapsed_ += currentEngine->GetOrb()->Timer_GetDelta();
    if (TimeIsUp()) {
        currentEngine->quitRequested = true;  // the normal shutdown, after this frame
        return;
    }
    const MonkeyView view = Look();
    for (const PlatformEvent& ev : input_.NextFrame(view)) {
        if (trace_) {  // WANDERLORN_MONKEY_TRACE=1: every event, to find the step that breaks the game
            std::fprintf(stderr, "monkey %.2f: event %d key %d alt %d at %.0f,%.0f\n", elapsed_,
                         static_cast<int>(ev.type), ev.vk, ev.alt ? 1 : 0, ev.x, ev.y);
        }
        EngineControl::InjectEvent(ev);
    }
}

void MonkeyDriver::WhileSuspended() {
    // Events from MonkeyInput's own suspend count go straight to the engine, with no view or
    // trace.
    for (const PlatformEvent& ev : input_.WhileSuspended()) {
        EngineControl::InjectEvent(ev);
    }
}
