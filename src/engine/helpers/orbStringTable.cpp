#include "engine/helpers/orbStringTable.h"

#include "engine/helpers/ResourceFile.h"
#include "engine/helpers/StringTableFile.h"

orbStringTable::orbStringTable(const char* filename) : orb_(orbCreate(ORB_VERSION)) {
    // A malformed table keeps the entries before the fault.
    StringTableEntries entries;
    ParseResourceFile(orb_, filename, "String table",
                      [&entries](const char* data, std::size_t size) { return ParseStringTable(data, size, entries); });
    for (auto& [name, value] : entries) {
        strings_[name] = std::move(value);  // a later entry shadows an earlier one
    }
}

orbStringTable::~orbStringTable() {
    orb_->Release();
}

const char* orbStringTable::GetString(const char* name) const {
    if (!name) {
        return nullptr;
    }
    auto it = strings_.find(name);
    return it == strings_.end() ? nullptr : it->second.c_str();
}
