// libFuzzer target: the string table parser.
#include <cstddef>
#include <cstdint>

#include "engine/helpers/StringTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StringTableEntries entries;
    // The parse result is not checked: whatever entries it filled, even on a failed parse, must
    // keep names and values within the table's length limits.
    ParseStringTable(reinterpret_cast<const char*>(data), size, entries);
    for (const auto& [name, value] : entries) {
        if (name.size() > kStringTableMaxName || value.size() > kStringTableMaxValue) {
            __builtin_trap();
        }
    }
    return 0;
}
