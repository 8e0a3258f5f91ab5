// libFuzzer target: the medal file reader. Any bytes read without harm; every medal read has an id that reads
// back to itself as the file's text would write it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/Medals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Medal> medals;
    if (!Medals::Parse(std::string_view(reinterpret_cast<const char*>(data), size), medals)) {
        return 0;
    }
    for (const Medal& medal : medals) {
        int id = 0;
        if (!Medals::ReadId(std::to_string(medal.id), id) || id != medal.id) {
            __builtin_trap();
        }
    }
    return 0;
}
