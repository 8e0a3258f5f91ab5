// wl_strtab: compiles a UTF-8 string-table source into the Windows-1252 file the game reads.
// Usage: wl_strtab <source.txt> <output.txt>
// Which aliases a table must hold is the game's data check's to say (wanderlorn --check-data).
#include "common/TextLines.h"
#include "strtab/StringTable.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wl_strtab <source.txt> <output.txt>\n");
        return 2;
    }
    const std::string source = argv[1];
    auto text = TextLines::ReadFile(source);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", source.c_str());
        return 1;
    }
    auto compiled = StringTable::Compile(*text);
    if (!compiled.ok()) {
        for (const auto& p : compiled.problems)
            std::fprintf(stderr, "%s: %s\n", source.c_str(), p.c_str());
        return 1;
    }
    if (!TextLines::WriteFile(argv[2], compiled.bytes)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
