/*
 * Plays the game unattended: it registers itself as the engine's input driver and, each frame,
 * turns the active screen into synthetic mouse, key and text events. BeforeFrame finds the top
 * screen, asks it what to do through Ask, and expands each answer with Queue into a list of
 * per-frame event batches, playing one batch per frame; empty batches are idle frames. A signature
 * of screen and task is timed, and once it stays unchanged past the configured limit, Stall logs
 * the recent actions, saves the frame and asks the engine to quit. With a snapshot folder set,
 * each screen is saved as a PNG once it has settled, and AfterFrame keeps a thumbnail of each
 * image. WriteContactSheet then tiles those thumbnails into one picture.
 */
#include "app/Autoplayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "app/GameApp.h"
#include "app/GameLog.h"
#include "engine/Orb.h"
#include "engine/ScriptPlayer.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/layout/Dialog.h"
#include "game/minigames/ACMinigame.h"
#include "game/minigames/ScreenMinigame.h"
#include "game/play/LevelScreen.h"
#include "game/story/CMenuScreen.h"
#include "game/story/CreditsScreen.h"

using orb::backend::EventType;
using orb::backend::PlatformEvent;
using namespace KorbitFramework;

namespace {

// Each saved snapshot is sampled down to this size for the contact sheet.
constexpr int kThumbW = 160, kThumbH = 120;
// Only the most recent action descriptions are kept for the stall report; older ones are dropped
// first.
constexpr std::size_t kTriedKept = 8;

PlatformEvent Mouse(EventType type, int button, float x, float y) {
    return orb::MouseEvent(type, button, x, y);
}

PlatformEvent KeyEvent(EventType type, int key) {
    PlatformEvent ev = orb::KeyEvent(type, key);
    // The space key-down also carries the space character, so code reading typed characters sees
    // it as well as the key code.
    if (type == EventType::KeyDown && key == ORBK_SPACE) {
        ev.chr = ' ';
    }
    return ev;
}

AutoplayAction ClickButton(const CGUIEntity* button, const std::string& what) {
    // Clicks the centre of the control's rectangle: a button spanning 100..200 by 50..90 is
    // clicked at 150,70.
    return AutoplayAction::ClickAt((button->GetRectX1() + button->GetRectX2()) / 2,
                                   (button->GetRectY1() + button->GetRectY2()) / 2, what);
}

bool Usable(const CGUIEntity* control) {
    // A null control gives false; otherwise it must be visible, not paused anywhere up its tree,
    // and not dead.
    return control && control->IsVisible() && !control->IsPausedInTree() && !control->IsDead();
}

std::string Describe(const AutoplayAction& a) {
    // Kinds without a position leave this empty, so only the action's own text is logged.
    char where[96] = "";
    switch (a.kind) {
        case AutoplayAction::Kind::Click:
        case AutoplayAction::Kind::RightClick:
        case AutoplayAction::Kind::Move:
            std::snprintf(where, sizeof where, " at %.0f,%.0f", a.x, a.y);
            break;
        case AutoplayAction::Kind::Drag:
            std::snprintf(where, sizeof where, " from %.0f,%.0f to %.0f,%.0f", a.x, a.y, a.x2, a.y2);
            break;
        default:
            break;
    }
    return a.what + where;
}

}  // namespace

Autoplayer::Autoplayer(AutoplayOptions options) : options_(std::move(options)) {
    // Destroying the autoplayer clears the engine's input driver outright, whatever driver was set
    // in between.
    EngineControl::SetInputDriver(this);
}

Autoplayer::~Autoplayer() {
    EngineControl::SetInputDriver(nullptr);
}

std::string Autoplayer::ScreenName(const CScreenEntity* screen) {
    if (!screen) {
        return "(no screen)";
    }
    int status = 0;
    // __cxa_demangle allocates with malloc, hence the free; if it fails, the raw typeid name is
    // used instead.
    char* name = abi::__cxa_demangle(typeid(*screen).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(*screen).name();
    std::free(name);
    return result;
}

void Autoplayer::Report(const std::string& line) const {
    // The engine log is written only once an engine with a system exists; stderr always gets the
    // line.
    if (currentEngine && currentEngine->GetOrb()) {
        currentEngine->GetOrb()->System_Log("%s", line.c_str());
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Checks run in order (credits, dialogs, the menu after the credits, then any screen that answers
// for itself); task labels what is being done and feeds the stall signature, and an empty list
// means wait.
std::vector<AutoplayAction> Autoplayer::Ask(CScreenEntity* top, std::string& task) {
    if (!top) {
        // Before the menu (logos, loading) no screen is on the stack: the newest screen that answers.
        CEntityManager* manager = currentEngine->GetEntityManager();
        const std::vector<CEntity*>& entities = manager->GetEntities();
        // Newest entity first; a live one with answers wins, and if none is found the code below
        // reports a screen change.
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
            auto* answers = dynamic_cast<IAutoplayAnswers*>(*it);
            if (answers && !(*it)->IsDead()) {
                task = answers->AutoplayTask();
                return answers->AutoplayNext();
            }
        }
    }
    // Dead or fading screens get nothing queued until they settle.
    if (!top || top->IsDead() || top->IsFadingIn() || top->IsFadingOut()) {
        task = "(changing screens)";
        return {};
    }
    if (auto* credits = dynamic_cast<CreditsScreen*>(top)) {
        creditsSeen_ = true;
        task = "the credits";
        // onScreen_ counts seconds since this screen became the top one.
        if (onScreen_ < 4.0f) {
            return {};  // a player reads a little of them
        }
        if (Usable(credits->GetOkButton())) {
            return {ClickButton(credits->GetOkButton(), "close the credits")};
        }
        return {AutoplayAction::Press(ORBK_ESCAPE, "close the credits")};
    }
    if (auto* dialog = dynamic_cast<Dialog*>(top)) {
        const std::string& question = dialog->GetName();
        task = "question " + question;
        bool yes = true;
        // The exit question is answered yes only after the credits have been seen, which ends the
        // run; EXIT_TO_MENU and DL are always refused so play continues.
        if (question == GameApp::kExitQuestion) {
            yes = creditsSeen_;  // the game is over: leave it
        } else if (question == "EXIT_TO_MENU" || question == "DL") {
            yes = false;
        }
        ButtonExEntity* button = yes ? dialog->GetOkButton() : dialog->GetCancelButton();
        if (!Usable(button)) {
            button = dialog->GetOkButton();  // a notice has one button only
        }
        if (!Usable(button)) {
            return {};
        }
        // Finished is set only when yes really goes to the exit question; BeforeFrame stops asking
        // once the queue has drained.
        if (yes && question == GameApp::kExitQuestion) {
            outcome_ = Outcome::Finished;
        }
        return {ClickButton(button, std::string(yes ? "yes" : "no") + " to " + question)};
    }
    // After the credits, the menu's Exit button is pressed, but only once the menu is active, the
    // button usable and its panel present.
    if (auto* menu = dynamic_cast<CMenuScreen*>(top); menu && creditsSeen_) {
        task = "leave the game";
        ButtonExEntity* exit = menu->GetButton("Exit");
        if (!menu->IsActive() || !Usable(exit) || menu->GetPanel() == nullptr) {
            return {};
        }
        return {ClickButton(exit, "Exit")};
    }
    if (auto* answers = dynamic_cast<IAutoplayAnswers*>(top)) {
        task = answers->AutoplayTask();
        std::vector<AutoplayAction> actions = answers->AutoplayNext();
        auto* screenGame = dynamic_cast<ScreenMinigame*>(top);
        auto* elementGame = dynamic_cast<ACMinigame*>(top);
        const bool playing = (screenGame && screenGame->GetState() == ScreenMinigame::kPlaying) ||
                             (elementGame && !elementGame->IsFinished() && !elementGame->IsClosing());
        // Only for a minigame still in play: a ScreenMinigame in kPlaying, or an ACMinigame
        // neither finished nor closing.
        if (actions.empty() && playing) {
            // A minigame that gives no move: the level's skip button, once it may be pressed.
            for (CScreenEntity* screen : currentEngine->GetEntityManager()->GetScreens()) {
                auto* level = dynamic_cast<LevelScreen*>(screen);
                ButtonExEntity* skip = level ? level->GetHintButton() : nullptr;
                // Each level in skip mode with its recharge at or below zero and a usable hint
                // button adds one click.
                if (level && level->IsSkipMode() && level->GetRecharge() <= 0 && Usable(skip)) {
                    actions.push_back(ClickButton(skip, "skip the minigame"));
                }
            }
        }
        return actions;
    }
    task = "(the screen gives no answers)";
    return {};
}

void Autoplayer::Queue(const AutoplayAction& a) {
    // Each planned_ entry is one frame's batch of events. A click takes glide + 3 + settle frames:
    // 6 at the fast pace, 53 at the normal one.
    const int settle = options_.fastPace ? 3 : 30;  // frames after each action
    const int glide = options_.fastPace ? 0 : 20;   // frames the pointer takes to get there
    auto glideTo = [&](float x, float y) {
        for (int i = 1; i <= glide; ++i) {
            // Every glide frame repeats the target position rather than interpolating, so the
            // pointer jumps there and holds.
            planned_.push_back({Mouse(EventType::MouseMove, 0, x, y)});
        }
    };
    switch (a.kind) {
        case AutoplayAction::Kind::Click:
        case AutoplayAction::Kind::RightClick: {
            const int button = a.kind == AutoplayAction::Kind::Click ? ORBK_LBUTTON : ORBK_RBUTTON;
            glideTo(a.x, a.y);
            planned_.push_back({Mouse(EventType::MouseMove, 0, a.x, a.y)});
            planned_.push_back({Mouse(EventType::MouseDown, button, a.x, a.y)});
            planned_.push_back({Mouse(EventType::MouseUp, button, a.x, a.y)});
            break;
        }
        case AutoplayAction::Kind::Drag: {
            glideTo(a.x, a.y);
            planned_.push_back({Mouse(EventType::MouseMove, 0, a.x, a.y)});
            planned_.push_back({Mouse(EventType::MouseDown, ORBK_LBUTTON, a.x, a.y)});
            const int steps = options_.fastPace ? 12 : 40;
            // t runs from 1/steps up to 1, so the last move lands on the end point before the
            // button is released.
            for (int i = 1; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                planned_.push_back({Mouse(EventType::MouseMove, 0, a.x + (a.x2 - a.x) * t, a.y + (a.y2 - a.y) * t)});
            }
            planned_.push_back({Mouse(EventType::MouseUp, ORBK_LBUTTON, a.x2, a.y2)});
            break;
        }
        case AutoplayAction::Kind::Key:
            planned_.push_back({KeyEvent(EventType::KeyDown, a.key)});
            planned_.push_back({KeyEvent(EventType::KeyUp, a.key)});
            break;
        case AutoplayAction::Kind::Text:
            for (const char c : a.text) {
                PlatformEvent ev;
                ev.type = EventType::Text;
                ev.chr = static_cast<unsigned char>(c);
                planned_.push_back({ev});
                // Each character is followed by settle/3 idle frames (1 fast, 10 normal), and the
                // settle frames still follow at the end.
                for (int i = 0; i < settle / 3; ++i) {
                    planned_.push_back({});
                }
            }
            break;
        case AutoplayAction::Kind::Move:
            glideTo(a.x, a.y);
            planned_.push_back({Mouse(EventType::MouseMove, 0, a.x, a.y)});
            for (int i = 0; i < a.frames; ++i) {
                planned_.push_back({});
            }
            // Move and Wait skip the settle frames: their own frame count is the whole wait.
            return;
        case AutoplayAction::Kind::Wait:
            for (int i = 0; i < a.frames; ++i) {
                planned_.push_back({});
            }
            return;
    }
    for (int i = 0; i < settle; ++i) {
        planned_.push_back({});
    }
}

void Autoplayer::BeforeFrame() {
    // Once stuck, the autoplayer does nothing more.
    if (outcome_ == Outcome::Stuck || !currentEngine || !currentEngine->GetOrb()) {
        return;
    }
    ++frames_;
    const float dt = currentEngine->GetOrb()->Timer_GetDelta();
    CEntityManager* manager = currentEngine->GetEntityManager();
    CScreenEntity* top = manager ? manager->GetActiveScreen() : nullptr;
    // A new top screen restarts the on-screen timer and allows one new snapshot.
    if (top != lastTop_) {
        lastTop_ = top;
        onScreen_ = 0;
        shotTaken_ = false;
    } else {
        onScreen_ += dt;
    }
    // Only the path is set here; AfterFrame reads the frame once it has been drawn. The seventh
    // shot, for example, is named 007_ followed by the screen name.
    if (!options_.shotsFolder.empty() && !shotTaken_ && onScreen_ >= 2.5f && top && !top->IsFadingIn()) {
        shotTaken_ = true;
        char name[32];
        std::snprintf(name, sizeof name, "%03d_", ++shotCount_);
        shotDue_ = options_.shotsFolder + "/" + name + ScreenName(top) + ".png";
    }
    sinceProgress_ += dt;
    // While a queue plays, Ask is not consulted, but sinceProgress_ keeps growing.
    if (!planned_.empty()) {
        for (const PlatformEvent& ev : planned_.front()) {
            EngineControl::InjectEvent(ev);
        }
        planned_.pop_front();
        return;
    }
    if (outcome_ == Outcome::Finished) {
        return;  // the exit question has its yes: the game is closing
    }
    // With snapshots on, no action is taken until the settled screen has been captured untouched.
    if (!options_.shotsFolder.empty() && top && !shotTaken_) {
        return;  // its snapshot first, once it has settled
    }
    std::string task;
    const std::vector<AutoplayAction> actions = Ask(top, task);
    char id[32];
    // The screen's address is part of the signature, so a new screen of the same class counts as
    // progress, as does a changed task.
    std::snprintf(id, sizeof id, "@%p|", static_cast<const void*>(top));
    const std::string signature = ScreenName(top) + id + task;
    if (signature != lastSignature_) {
        lastSignature_ = signature;
        sinceProgress_ = 0;
    } else if (sinceProgress_ > options_.stallSeconds) {
        Stall(ScreenName(top), task);
        return;
    }
    if (actions.empty()) {
        // planned_ is empty here, so resizing adds 5 or 15 idle frames before the next question.
        planned_.resize(options_.fastPace ? 5 : 15);  // look again in a moment
        return;
    }
    for (const AutoplayAction& a : actions) {
        Queue(a);
        tried_.push_back(Describe(a));
        if (tried_.size() > kTriedKept) {
            tried_.erase(tried_.begin());
        }
    }
}

void Autoplayer::AfterFrame() {
    if (shotDue_.empty()) {
        return;
    }
    // Moved and then cleared, so a moved-from value can never trigger a second save.
    const std::string path = std::move(shotDue_);
    shotDue_.clear();
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    // A failed capture drops the shot without a report.
    if (!EngineControl::ReadFrame(pixels, w, h) || w <= 0 || h <= 0) {
        return;
    }
    if (!EngineControl::WritePng(path, pixels, w, h)) {
        Report("Autoplay: can't save snapshot " + path);
        return;
    }
    Thumb thumb;
    thumb.label = path;
    thumb.pixels.resize(kThumbW * kThumbH);
    for (int y = 0; y < kThumbH; ++y) {
        for (int x = 0; x < kThumbW; ++x) {
            // Nearest-neighbour sampling: on an 800x600 frame, thumbnail pixel 10,10 reads source
            // pixel 50,50.
            thumb.pixels[y * kThumbW + x] = pixels[static_cast<std::size_t>(y * h / kThumbH) * w + x * w / kThumbW];
        }
    }
    thumbs_.push_back(std::move(thumb));
}

void Autoplayer::WhileSuspended() {
    // The autoplayer never leaves the window; should something else take the focus, it takes it back.
    PlatformEvent ev;
    ev.type = EventType::FocusGained;
    EngineControl::InjectEvent(ev);
}

void Autoplayer::Stall(const std::string& screen, const std::string& task) {
    // Stuck stops BeforeFrame from here on; the image goes to the snapshot folder, or to the
    // current directory when none is set.
    outcome_ = Outcome::Stuck;
    const std::string folder = options_.shotsFolder.empty() ? "." : options_.shotsFolder;
    stuckShot_ = folder + "/autoplay-stuck.png";
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    // Counts as saved only if both the capture and the write succeed; the report says which.
    const bool saved = EngineControl::ReadFrame(pixels, w, h) && EngineControl::WritePng(stuckShot_, pixels, w, h);
    std::string tried;
    for (const std::string& t : tried_) {
        tried += (tried.empty() ? "" : "; ") + t;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", options_.stallSeconds);
    const std::string line = "Autoplay: no progress for " + std::string(seconds) + " s (after " +
                             std::to_string(frames_) + " frames) on screen " + screen + ", task \"" + task +
                             "\"; tried: " + (tried.empty() ? "nothing" : tried) +
                             (saved ? "; snapshot " + stuckShot_ : "; no snapshot");
    Report(line);
    GameLog().Error(line);
    // The engine is asked to quit, so a stalled run ends instead of idling.
    currentEngine->quitRequested = true;
}

void Autoplayer::WriteContactSheet() const {
    if (options_.shotsFolder.empty() || thumbs_.empty()) {
        return;
    }
    constexpr int kColumns = 6, kGap = 4;
    // Rows round up: 13 thumbnails give 3 rows and a 988x376 sheet whose gaps and empty cells stay
    // dark grey.
    const int rows = (static_cast<int>(thumbs_.size()) + kColumns - 1) / kColumns;
    const int w = kColumns * (kThumbW + kGap) + kGap;
    const int h = rows * (kThumbH + kGap) + kGap;
    std::vector<std::uint32_t> sheet(static_cast<std::size_t>(w) * h, 0xFF202020);
    for (std::size_t i = 0; i < thumbs_.size(); ++i) {
        const int left = kGap + static_cast<int>(i % kColumns) * (kThumbW + kGap);
        const int top = kGap + static_cast<int>(i / kColumns) * (kThumbH + kGap);
        for (int y = 0; y < kThumbH; ++y) {
            // Copies the thumbnail one row at a time into its cell.
            std::copy_n(thumbs_[i].pixels.begin() + y * kThumbW, kThumbW, sheet.begin() + (top + y) * w + left);
        }
    }
    const std::string path = options_.shotsFolder + "/contact-sheet.png";
    // A failed write is only printed to stderr.
    if (!EngineControl::WritePng(path, sheet, w, h)) {
        std::fprintf(stderr, "Autoplay: can't write %s\n", path.c_str());
    }
}
