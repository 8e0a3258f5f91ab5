// libFuzzer target: the element, sequence, bottle-pair and evidence-box files through the game's readers, as
// the minigames and the data checker read them (bad XML, missing or odd attributes must give problems or a
// refusal that says why, never a crash or a hang), and a bottle deal from whatever the reader keeps.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "content/XMLDocument.h"
#include "game/minigames/ElementSceneFile.h"
#include "game/minigames/EvidenceBoxFile.h"
#include "game/minigames/MemoryDeal.h"
#include "game/minigames/ScreenGameFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XMLDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    const XMLElement& root = *document.GetRoot();

    const ElementSceneFile scene = ParseElementSceneFile(root, "fuzz_scene.xml");
    int pieces = 0;
    for (const ElementSceneItem& item : scene.items) {
        if (item.piecesBefore != pieces) {
            __builtin_trap();  // a visual finds its piece by this count
        }
        pieces += item.kind == ElementSceneItem::Kind::Piece ? 1 : 0;
    }
    if (pieces != scene.PieceCount()) {
        __builtin_trap();
    }
    (void)scene.ProblemLines();

    const ScreenGameFile repeat = ParseScreenGameFile(root, "fuzz_repeat.xml", ScreenGameFile::Kind::Repeat);
    if (repeat.usable() && (!repeat.showOnFinish || repeat.resGroup == 0)) {
        __builtin_trap();
    }
    if (!repeat.usable() && repeat.problems.empty()) {
        __builtin_trap();  // a refused file says why
    }
    const ScreenGameFile memory = ParseScreenGameFile(root, "fuzz_memory.xml", ScreenGameFile::Kind::Memory);
    if (memory.usable()) {
        if (memory.bricks.size() != 2 * memory.units.size() || memory.resGroup == 0) {
            __builtin_trap();
        }
        std::vector<char> ids;
        for (const MemoryUnit& unit : memory.units) {
            ids.push_back(unit.id);
        }
        if (memory.bricks.size() <= 16 && MemoryDeal::Deal(ids, memory.bricks).size() != memory.bricks.size()) {
            __builtin_trap();  // every bottle gets a picture
        }
    }
    (void)memory.ProblemText();

    const EvidenceBoxFile box = ParseEvidenceBoxFile(root, "fuzz_box.xml");
    for (const EvidenceBoxEntry& entry : box.entries) {
        if (entry.sprite.empty() || entry.name.empty()) {
            __builtin_trap();  // left out and reported
        }
    }
    return 0;
}
