#pragma once
// Named strings read from a string-table file (see StringTableFile.h for the format). A file that is
// missing or malformed leaves the entries read before the fault (possibly none).

#include <string>
#include <unordered_map>

#include "engine/Orb.h"

class orbStringTable {
public:
    explicit orbStringTable(const char* filename);
    ~orbStringTable();
    orbStringTable(const orbStringTable&) = delete;
    orbStringTable& operator=(const orbStringTable&) = delete;

    // The value of the name (exact, case-sensitive), or null. Valid as long as the table lives.
    const char* GetString(const char* name) const;

private:
    ORB* orb_ = nullptr;  // own engine reference
    std::unordered_map<std::string, std::string> strings_;
};
