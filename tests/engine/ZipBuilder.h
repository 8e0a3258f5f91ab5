#pragma once
// Writes small ZIP archives for tests with minizip's zip API, and password-protected ones with the
// "zip" tool (the system's minizip cannot encrypt).

#include <string>
#include <vector>

namespace orbtest {

struct ZipEntry {
    std::string name;
    std::string data;
};

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);
std::string ZipBytes(const std::vector<ZipEntry>& entries);  // the archive in memory

// Packs the entries (written as files under a scratch folder) with "zip -P password"; false when the
// tool is missing or fails.
bool WriteZipWithPassword(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& password);

}  // namespace orbtest
