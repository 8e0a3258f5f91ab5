/*
 * Builds ZIP archives for tests. WriteZip writes the entries with minizip, deflating each one and
 * passing its CRC-32 up front. ZipBytes writes through a temporary file and returns the archive's
 * bytes. WriteZipWithPassword writes the entries into a scratch folder and packs them with the
 * external zip command.
 */
#include "engine/ZipBuilder.h"

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/FileText.h"

namespace orbtest {

bool WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf)
        return false;
    bool ok = true;
    for (const ZipEntry& e : entries) {
        zip_fileinfo info{};
        const auto* bytes = reinterpret_cast<const Bytef*>(e.data.data());
        const uLong crc = crc32(0, bytes, static_cast<uInt>(e.data.size()));
        // Entries use raw deflate (negative window bits), as ZIP needs, with the CRC computed
        // above. Once any step fails, the rest of the chain is skipped, but the loop still runs to
        // the end.
        ok = ok && zipOpenNewFileInZip3_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                           Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, crc,
                                           0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
    }
    // zipClose runs before ok is checked, so the archive is closed even after a failed entry.
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

std::string ZipBytes(const std::vector<ZipEntry>& entries) {
    // The process id keeps this temporary name apart from other test processes running at the same
    // time. A failed write gives an empty string.
    const auto path = std::filesystem::temp_directory_path() / ("orbzip-" + std::to_string(::getpid()) + ".zip");
    std::filesystem::remove(path);
    if (!WriteZip(path.string(), entries))
        return {};
    std::string bytes = ReadText(path);
    std::filesystem::remove(path);
    return bytes;
}

bool WriteZipWithPassword(const std::string& path, const std::vector<ZipEntry>& entries, const std::string& password) {
    const auto scratch = std::filesystem::temp_directory_path() / ("orbzip-src-" + std::to_string(::getpid()));
    std::filesystem::remove_all(scratch);
    std::string names;
    for (const ZipEntry& e : entries) {
        const auto file = scratch / e.name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << e.data;
        names += " '" + e.name + "'";
    }
    const std::string command =
        "cd '" + scratch.string() + "' && zip -q -X -P '" + password + "' '" + path + "'" + names + " >/dev/null 2>&1";
    // Only an exit status of 0 counts as success. Output is discarded, and the scratch folder is
    // removed either way.
    const bool ok = std::system(command.c_str()) == 0;
    std::filesystem::remove_all(scratch);
    return ok;
}

}  // namespace orbtest
