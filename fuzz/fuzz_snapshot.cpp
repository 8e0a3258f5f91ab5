// libFuzzer target: a play-field snapshot as a resumed level reads it (the scene it came from, then the
// scene reader): a corrupt or foreign file must be refused with a reason, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/XMLDocument.h"
#include "game/play/TaskEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XMLDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    const TaskEngine::Snapshot snapshot = TaskEngine::ReadSnapshot(*document.GetRoot(), "fuzz_playfield.xml");
    if (snapshot.usable() == !snapshot.why.empty()) {
        __builtin_trap();  // a refusal always says why, an accepted snapshot never does
    }
    if (snapshot.usable() && (snapshot.source.empty() || !snapshot.scene.usable())) {
        __builtin_trap();
    }
    return 0;
}
