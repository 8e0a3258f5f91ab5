// Fuzzes the ini parser and writer: any bytes parse, and a value written reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    orb::IniFile ini = orb::IniFile::Parse(text);
    (void)ini.Get("SYSTEM", "Width");
    ini.Set("System", "width", "1024");
    ini.Set("New Section", "Key", "value");
    const orb::IniFile again = orb::IniFile::Parse(ini.ToText());
    if (again.Get("SYSTEM", "WIDTH") != "1024" || again.Get("new section", "key") != "value")
        __builtin_trap();
    return 0;
}
