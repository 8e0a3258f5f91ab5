#include "engine/helpers/orbStringTable.h"

#include "engine/helpers/StringTableFile.h"

orbStringTable::orbStringTable(const char* filename) : orb_(orbCreate(ORB_VERSION)) {
    if (!filename) {
        return;
    }
    std::uint32_t size = 0;
    void* data = orb_->Resource_Load(filename, &size);
    if (!data) {
        return;  // the engine has logged the missing file
    }
    StringTableEntries entries;
    const bool ok = ParseStringTable(static_cast<const char*>(data), size, entries);
    orb_->Resource_Free(data);
    if (!ok) {
        orb_->System_Log("String table %s has incorrect format.", filename);
    }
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
