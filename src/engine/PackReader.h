#pragma once
// Reading one entry of a resource pack (a ZIP archive, optionally with password-protected entries)
// through minizip. Names inside packs are compared upper-cased with "\" separators.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orb {

// One attached pack: its path upper-cased, as the engine compares pack names, the path as given (to
// open it on a case-sensitive disk) and its password (empty: none).
struct PackEntry {
    std::string path;
    std::string openPath;
    std::string password;
};

class PackReader {
public:
    PackReader() = default;
    PackReader(const PackReader&) = delete;
    PackReader& operator=(const PackReader&) = delete;
    ~PackReader() { Close(); }

    // The form names are compared in: upper-case ASCII, "/" turned into "\".
    static std::string NormalizeName(std::string_view name);

    bool Open(const std::string& path);
    // The archive is the caller's memory, which must outlive the reader (tests and fuzzing).
    bool OpenMemory(const void* data, std::size_t size);
    void Close();
    bool IsOpen() const { return zip_ != nullptr; }

    // Walks the entries in archive order and stops at the first whose normalised name equals
    // normalizedName; that entry becomes the current one.
    bool Find(const std::string& normalizedName);

    // Reads the current entry whole. Returns a block from malloc (the caller frees it) and its size, or
    // null when the entry cannot be opened, is too large, is cut short or fails its checksum (which is
    // also what a wrong password gives).
    void* ReadCurrent(const std::string& password, std::uint32_t& size);

    static constexpr std::uint64_t kMaxEntrySize = 1ull << 30;

private:
    struct MemoryStream {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        std::size_t pos = 0;
    };
    void* zip_ = nullptr;  // unzFile
    MemoryStream memory_;
};

}  // namespace orb
