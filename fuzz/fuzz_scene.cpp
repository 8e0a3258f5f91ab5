// libFuzzer target: a scene file through the game's scene reader, as the play field and the data checker
// read it (bad XML, missing or odd attributes and elements must give problems, never a crash or a hang).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/XMLDocument.h"
#include "game/play/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XMLDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    const SceneFile scene = ParseSceneFile(*document.GetRoot(), "fuzz.xml");
    for (const SceneObjectDef& object : scene.objects) {
        if (!scene.FindUnit(object.unit) || object.name.empty()) {
            __builtin_trap();  // the reader keeps only objects it can resolve
        }
    }
    if (scene.usable() && scene.resGroup == 0) {
        __builtin_trap();
    }
    (void)scene.ProblemLines();
    return 0;
}
