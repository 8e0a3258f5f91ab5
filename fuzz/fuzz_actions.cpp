// libFuzzer target: the action database as the task engine reads it (any XML: groups without a type,
// entries without a name, odd nesting must give problems or paths, never a crash).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/XMLDocument.h"
#include "game/play/ActionDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XMLDocument document;
    if (!document.Parse(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    std::vector<ActionDatabase::Problem> problems;
    const ActionDatabase database = ActionDatabase::Parse(*document.GetRoot(), &problems);
    for (const auto& [type, entries] : database.GetTable()) {
        for (const auto& [name, path] : entries) {
            if (name.empty() || database.Resolve(type, name) != path) {
                __builtin_trap();  // every entry has a name and resolves to its own path
            }
        }
    }
    if (database.Resolve("\x01unlisted", "x") != "x") {
        __builtin_trap();
    }
    return 0;
}
