/*
 * Turns a script's text into a list of commands and replays it one frame at a time through a Sink.
 * Parse checks every line before anything runs, and one bad line discards the whole list.
 * BeforeFrame walks the list from next_, injecting events until it reaches a command that takes up
 * the frame, and AfterFrame saves any snapshot that BeforeFrame queued. A click or key press
 * leaves its release in release_, and the next BeforeFrame injects that release before anything
 * else, so each press lasts exactly one frame.
 */
#include "engine/ScriptPlayer.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/Cp1252.h"
#include "engine/DiskPath.h"
#include "engine/KeyNames.h"
#include "engine/Orb.h"

namespace orb {

namespace {

using backend::EventType;
using backend::PlatformEvent;

// An empty or all-whitespace input gives an empty view; otherwise the span runs from the first to
// the last non-whitespace character.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    const std::size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Splits off the first word of s.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    const std::size_t end = s.find_first_of(" \t");
    const std::string_view word = s.substr(0, end);
    // With no space or tab left, the whole remainder was the word and s becomes empty; callers
    // test rest.empty() to refuse trailing text.
    s = end == std::string_view::npos ? std::string_view{} : Trim(s.substr(end));
    return word;
}

// strtof needs a terminated string, hence the copy; the whole word must be consumed, so "12px"
// fails, as do out-of-range values (errno set), inf and nan.
bool ParseNumber(std::string_view word, float& out) {
    if (word.empty())
        return false;
    const std::string w(word);
    char* end = nullptr;
    errno = 0;
    out = std::strtof(w.c_str(), &end);
    return errno == 0 && end == w.c_str() + w.size() && std::isfinite(out);
}

// At most nine digits keeps the value below 10^9, so the int cannot overflow, and with no sign
// accepted a count is never negative.
bool ParseCount(std::string_view word, int& out) {
    if (word.empty() || word.size() > 9)
        return false;
    out = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

// Reads the text between double quotes, with \" and \\ escapes; false when the quoting is broken.
bool ParseQuoted(std::string_view s, std::string& out) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"')
        return false;
    s = s.substr(1, s.size() - 2);
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            out += s[++i];
        } else if (s[i] == '"') {
            return false;
        } else {
            out += s[i];
        }
    }
    return true;
}

}  // namespace

PlatformEvent MouseEvent(EventType type, int button, float x, float y) {
    PlatformEvent ev;
    ev.type = type;
    ev.vk = button;
    ev.x = x;
    ev.y = y;
    return ev;
}

PlatformEvent KeyEvent(EventType type, int key) {
    PlatformEvent ev;
    ev.type = type;
    ev.vk = key;
    // Only the down event carries a character; an up event or any other key leaves chr at 0.
    if (type == EventType::KeyDown) {
        switch (key) {  // the control characters Windows types with these keys
            case ORBK_ENTER:
                ev.chr = 13;
                break;
            case ORBK_BACKSPACE:
                ev.chr = 8;
                break;
            case ORBK_TAB:
                ev.chr = 9;
                break;
            case ORBK_ESCAPE:
                ev.chr = 27;
                break;
            default:
                break;
        }
    }
    return ev;
}

std::unique_ptr<ScriptPlayer> ScriptPlayer::Parse(std::string_view text, const std::string& name, std::string& error) {
    auto player = std::unique_ptr<ScriptPlayer>(new ScriptPlayer());
    int lineNo = 0;
    std::size_t pos = 0;
    // Lines split on '\n' alone; the '\r' of CRLF text is removed by Trim.
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const std::string_view raw = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNo;

        std::string_view rest = Trim(raw);
        if (rest.empty() || rest.front() == '#')
            continue;
        // Sets error from this first bad line and returns null, so the partly built player is
        // dropped.
        auto fail = [&](const char* what) {
            error = name + " line " + std::to_string(lineNo) + ": " + what + ": " + std::string(Trim(raw));
            return nullptr;
        };

        const std::string_view word = NextWord(rest);
        Command cmd;
        cmd.line = lineNo;
        // Besides two numbers, the line must have nothing after Y.
        auto takeXY = [&](std::string_view& r) {
            return ParseNumber(NextWord(r), cmd.x) && ParseNumber(NextWord(r), cmd.y) && r.empty();
        };
        if (word == "wait") {
            cmd.op = Op::Wait;
            if (!ParseCount(NextWord(rest), cmd.count) || !rest.empty())
                return fail("expected: wait FRAMES");
        } else if (word == "move") {
            cmd.op = Op::Move;
            if (!takeXY(rest))
                return fail("expected: move X Y");
        } else if (word == "down" || word == "up") {
            cmd.op = word == "down" ? Op::Down : Op::Up;
            const std::string_view button = NextWord(rest);
            if (button == "left")
                cmd.count = ORBK_LBUTTON;
            else if (button == "right")
                cmd.count = ORBK_RBUTTON;
            else
                return fail("expected: down|up left|right X Y");
            if (!takeXY(rest))
                return fail("expected: down|up left|right X Y");
        } else if (word == "click") {
            cmd.op = Op::Click;
            if (!takeXY(rest))
                return fail("expected: click X Y");
        } else if (word == "key") {
            cmd.op = Op::Key;
            // The whole rest of the line goes to KeyFromName, and a result of 0 is taken as an
            // unknown name.
            cmd.count = KeyFromName(rest);
            if (cmd.count == 0)
                return fail("unknown key name");
        } else if (word == "text") {
            std::string utf8;
            if (!ParseQuoted(rest, utf8))
                return fail("expected: text \"...\"");
            cmd.op = Op::Char;
            // Each converted character becomes its own Char command, so BeforeFrame types one a
            // frame; the unsigned char cast keeps bytes above 127 positive (0xE9 stays 233, not
            // -23), and an empty string adds nothing.
            for (const char c : Utf8ToCp1252(utf8)) {
                cmd.count = static_cast<unsigned char>(c);
                player->commands_.push_back(cmd);
            }
            // Skips the push below, since the characters were pushed already.
            continue;
        } else if (word == "snapshot") {
            cmd.op = Op::Snapshot;
            cmd.path = std::string(rest);
            // At least one character must precede the extension, compared without case: "a.png" (5
            // chars) passes, ".png" fails; the rest of the line, spaces included, is the path.
            if (cmd.path.size() < 5 || !EqualsNoCase(cmd.path.substr(cmd.path.size() - 4), ".png"))
                return fail("expected: snapshot FILE.png");
        } else if (word == "quit") {
            cmd.op = Op::Quit;
            if (!rest.empty())
                return fail("expected: quit");
        } else {
            return fail("unknown command");
        }
        player->commands_.push_back(std::move(cmd));
    }
    return player;
}

void ScriptPlayer::BeforeFrame(Sink& sink) {
    // The pending release goes out first, even on a frame that is only counting down a wait.
    if (hasRelease_) {
        hasRelease_ = false;
        sink.Inject(release_);
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        switch (c.op) {
            case Op::Wait:
                if (c.count > 0) {
                    // For wait 3, this frame consumes the command and sets 2, the next two frames
                    // only count down, and the fourth resumes at next_; wait 0 goes straight on to
                    // the following command in this frame.
                    waitFrames_ = c.count - 1;  // this frame is the first of them
                    return;
                }
                break;
            case Op::Move:
                sink.Inject(MouseEvent(EventType::MouseMove, 0, c.x, c.y));
                break;
            case Op::Down:
            case Op::Up:
                // A move to the spot precedes the press or release so it lands where the pointer
                // is; unlike click, down and up do not end the frame.
                sink.Inject(MouseEvent(EventType::MouseMove, 0, c.x, c.y));
                sink.Inject(
                    MouseEvent(c.op == Op::Down ? EventType::MouseDown : EventType::MouseUp, c.count, c.x, c.y));
                break;
            case Op::Click:
                sink.Inject(MouseEvent(EventType::MouseMove, 0, c.x, c.y));
                sink.Inject(MouseEvent(EventType::MouseDown, ORBK_LBUTTON, c.x, c.y));
                release_ = MouseEvent(EventType::MouseUp, ORBK_LBUTTON, c.x, c.y);
                hasRelease_ = true;
                return;
            case Op::Key:
                sink.Inject(KeyEvent(EventType::KeyDown, c.count));
                release_ = KeyEvent(EventType::KeyUp, c.count);
                hasRelease_ = true;
                return;
            case Op::Char: {
                PlatformEvent ev;
                ev.type = EventType::Text;
                ev.chr = c.count;
                sink.Inject(ev);
                return;
            }
            case Op::Snapshot:
                // Only queued here: AfterFrame saves it once this frame is drawn.
                snapshot_ = c.path;
                return;
            case Op::Quit: {
                PlatformEvent ev;
                ev.type = EventType::CloseRequest;
                sink.Inject(ev);
                return;
            }
        }
    }
}

void ScriptPlayer::AfterFrame(Sink& sink) {
    if (snapshot_.empty())
        return;
    // A moved-from string is valid but unspecified, hence the clear; a failed save is reported
    // once and not retried.
    const std::string path = std::move(snapshot_);
    snapshot_.clear();
    if (!sink.SaveSnapshot(path))
        sink.Report("Script: can't save snapshot " + path);
}

bool ScriptPlayer::Finished() const {
    return next_ >= commands_.size() && waitFrames_ == 0 && !hasRelease_ && snapshot_.empty();
}

}  // namespace orb
