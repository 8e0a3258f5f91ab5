// Fuzzes the resource pack reader on archives in memory: opening, walking the entries, and reading
// each (plain, or deciphered with a password) must never crash, hang or overrun.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/PackReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orb::PackReader reader;
    if (!reader.OpenMemory(data, size))
        return 0;
    for (const std::string& name : reader.EntryNames(8)) {
        for (const char* password : {"", "pw"}) {
            if (!reader.Find(name))
                break;
            std::uint32_t got = 0;
            std::free(reader.ReadCurrent(password, got));
        }
    }
    return 0;
}
