// libFuzzer target: a scene file through the game's scene reader, as the play field and the data checker
// read it (bad XML, missing or odd attributes and elements must give problems, never a crash or a hang).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "game/play/SceneFile.h"

namespace {

// The XML reader takes files: each input is written to one private file first.
const std::string& ScratchFile() {
    static const std::string path = "/tmp/fuzz_scene_" + std::to_string(getpid()) + ".xml";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nesting deeper than this is the XML reader's own limit to keep, not the scene reader's.
    std::size_t opened = 0;
    for (std::size_t i = 0; i < size; ++i) {
        opened += data[i] == '<';
    }
    if (opened > 2000) {
        return 0;
    }
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const SceneFile scene = ReadSceneFile(ScratchFile());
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
