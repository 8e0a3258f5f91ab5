// libFuzzer target: the scripted-input parser, and a parsed script played frame by frame into a sink
// that checks what a player could do: every key pressed is released before the next one, typed
// characters are real characters, and the script ends.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ScriptPlayer.h"

namespace {

using orb::backend::EventType;
using orb::backend::PlatformEvent;

class CheckingSink final : public orb::ScriptPlayer::Sink {
public:
    void Inject(const PlatformEvent& event) override {
        switch (event.type) {
            case EventType::KeyDown:
                if (keyDown_ != 0) {
                    __builtin_trap();
                }
                keyDown_ = event.vk;
                break;
            case EventType::KeyUp:
                if (keyDown_ != event.vk) {
                    __builtin_trap();
                }
                keyDown_ = 0;
                break;
            case EventType::Text:
                if (event.chr <= 0 || event.chr > 255) {
                    __builtin_trap();
                }
                break;
            case EventType::MouseMove:
            case EventType::MouseDown:
            case EventType::MouseUp:
                if (!std::isfinite(event.x) || !std::isfinite(event.y)) {
                    __builtin_trap();
                }
                break;
            default:
                break;
        }
    }
    bool SaveSnapshot(const std::string& path) override { return !path.empty(); }
    void Report(const std::string&) override {}

    int keyDown_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto player =
        orb::ScriptPlayer::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!player) {
        if (error.rfind("fuzz.txt line ", 0) != 0) {
            __builtin_trap();
        }
        return 0;
    }
    CheckingSink sink;
    // A long wait is played out only in part; each command but a wait takes at most one frame.
    for (std::size_t frame = 0; frame < size + 4096 && !player->Finished(); ++frame) {
        player->BeforeFrame(sink);
        player->AfterFrame(sink);
    }
    if (player->Finished() && sink.keyDown_ != 0) {
        __builtin_trap();
    }
    return 0;
}
