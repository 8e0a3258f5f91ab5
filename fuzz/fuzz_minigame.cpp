// libFuzzer target: a puzzle minigame's files through the game's readers, as the puzzle screens and the data
// checker read them: the minigame file (required attributes, the start angles it allows) and the same bytes as
// the puzzle's scene and start positions (bad XML, missing or odd attributes must give problems, never a crash
// or a hang).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/XMLDocument.h"
#include "game/minigames/PuzzleFile.h"
#include "game/play/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XMLDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    const XMLElement& root = *document.GetRoot();
    const PuzzleFile puzzle = ParsePuzzleFile(root, "fuzz.xml");
    if (!puzzle.usable() && puzzle.problems.empty()) {
        __builtin_trap();  // a refused file says why
    }
    if (puzzle.randomAngleStep && !(*puzzle.randomAngleStep > 0)) {
        __builtin_trap();  // a step the start-angle draw would divide by
    }
    if (LastStartAngle(puzzle.randomAngleStep) < 0) {
        __builtin_trap();
    }
    for (float angle : AllowedStartAngles(puzzle)) {
        if (IsIgnoredAngle(angle, puzzle.ignoredAngles)) {
            __builtin_trap();
        }
    }
    (void)puzzle.ProblemLines();

    const SceneFile scene = ParseSceneFile(root, "fuzz_scene.xml", SceneFileKind::Minigame);
    for (const SceneObjectDef& object : scene.objects) {
        if (!scene.FindUnit(object.unit)) {
            __builtin_trap();  // the reader keeps only objects whose unit it knows
        }
    }
    if (scene.usable() && scene.resGroup == 0) {
        __builtin_trap();
    }
    const SceneFile starts = ParseSceneFile(root, "fuzz_start.xml", SceneFileKind::StartPositions);
    (void)starts.ProblemLines();
    return 0;
}
