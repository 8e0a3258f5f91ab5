// wl_datacheck: checks a built data folder (fonts, audio, particle files, string tables, app.ini).
// Usage: wl_datacheck <folder holding data/ and app.ini>
#include "check/DataCheck.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wl_datacheck <build folder>\n");
        return 2;
    }
    auto result = CheckData(argv[1]);
    for (const auto& p : result.problems)
        std::printf("%s: %s\n", p.file.c_str(), p.message.c_str());
    std::printf("%d files checked, %zu problem(s)\n", result.filesChecked, result.problems.size());
    return result.problems.empty() ? 0 : 1;
}
