/*
 * Reads single entries of ZIP resource packs through minizip, either from a file on disk or from a
 * block of the caller's memory that a set of read-only file callbacks serves. A reader is opened
 * with Open or OpenMemory, and each of these first closes whatever archive it held. Find then
 * moves onto an entry by comparing names in NormalizeName's form, and ReadCurrent decompresses
 * that entry into a malloc'd block. The destructor closes the last archive.
 */
#include "engine/PackReader.h"

#include <unzip.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/DiskPath.h"

namespace orb {

namespace {

// minizip file functions over a block of memory.
voidpf MemOpen(voidpf opaque, const void*, int mode) {
    // Only plain read mode is accepted. The "file" handed back is the opaque pointer, which is
    // memory_.
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    return opaque;
}

// Mirrors MemoryStream field for field, which the static_assert in OpenMemory checks, so the
// callbacks can cast minizip's stream pointer to it.
struct Stream {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

uLong MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<Stream*>(stream);
    const std::size_t left = s->size - s->pos;
    // A read past the end returns fewer bytes, and 0 at the end.
    const std::size_t n = size < left ? size : left;
    if (n > 0) std::memcpy(buf, s->data + s->pos, n);
    s->pos += n;
    return static_cast<uLong>(n);
}

uLong MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T MemTell(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->pos; }

long MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<Stream*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = s->pos; break;
        case ZLIB_FILEFUNC_SEEK_END: base = s->size; break;
        default: return -1;
    }
    // Checking offset alone first keeps base + offset from wrapping around for huge offsets.
    // Seeking exactly to the end is allowed: with size 100, SEEK_END plus 0 gives pos 100.
    if (offset > s->size || base + offset > s->size) return -1;
    s->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

// Closing releases nothing because the memory belongs to the caller.
int MemClose(voidpf, voidpf) { return 0; }
int MemError(voidpf, voidpf) { return 0; }

}  // namespace

std::string PackReader::NormalizeName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // "gfx/Title.png" becomes "GFX\TITLE.PNG".
        if (c == '/') c = '\\';
        else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool PackReader::Open(const std::string& path) {
    Close();
    zip_ = unzOpen64(ResolveDiskPath(path).c_str());
    return zip_ != nullptr;
}

bool PackReader::OpenMemory(const void* data, std::size_t size) {
    Close();
    static_assert(sizeof(MemoryStream) == sizeof(Stream));
    // Each open starts reading from position 0 of the caller's block.
    memory_ = {static_cast<const unsigned char*>(data), size, 0};
    zlib_filefunc64_def funcs{};
    funcs.zopen64_file = MemOpen;
    funcs.zread_file = MemRead;
    funcs.zwrite_file = MemWrite;
    funcs.ztell64_file = MemTell;
    funcs.zseek64_file = MemSeek;
    funcs.zclose_file = MemClose;
    funcs.zerror_file = MemError;
    funcs.opaque = &memory_;
    // The name "memory" only reaches MemOpen, which ignores it.
    zip_ = unzOpen2_64("memory", &funcs);
    return zip_ != nullptr;
}

void PackReader::Close() {
    if (zip_) unzClose(static_cast<unzFile>(zip_));
    zip_ = nullptr;
}

bool PackReader::Find(const std::string& normalizedName) {
    if (!zip_) return false;
    auto* zf = static_cast<unzFile>(zip_);
    std::vector<char> name;
    for (int err = unzGoToFirstFile(zf); err == UNZ_OK; err = unzGoToNextFile(zf)) {
        unz_file_info64 info{};
        // The first call, with no buffer, only learns the name length; the second fills a buffer
        // one byte longer. An info error ends the search with false instead of skipping that
        // entry.
        if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        name.assign(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(zf, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return false;
        // Both sides are compared in normalised form, so of two entries whose names differ only in
        // case, the first in archive order wins.
        if (NormalizeName(std::string_view(name.data(), info.size_filename)) == normalizedName) return true;
    }
    return false;
}

void* PackReader::ReadCurrent(const std::string& password, std::uint32_t& size) {
    size = 0;
    if (!zip_) return nullptr;
    auto* zf = static_cast<unzFile>(zip_);
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return nullptr;
    // The 1 GiB limit is checked before anything is allocated, and it also keeps the size within
    // the 32-bit out-parameter.
    if (info.uncompressed_size > kMaxEntrySize) return nullptr;
    // An empty password is passed as null, meaning the entry is read without one.
    if (unzOpenCurrentFilePassword(zf, password.empty() ? nullptr : password.c_str()) != UNZ_OK) return nullptr;

    const auto total = static_cast<std::size_t>(info.uncompressed_size);
    // An empty entry gets a one-byte block, so success returns non-null with size 0.
    auto* block = static_cast<unsigned char*>(std::malloc(total > 0 ? total : 1));
    bool ok = block != nullptr;
    std::size_t got = 0;
    while (ok && got < total) {
        // Reads go in chunks of at most 16 MiB to fit minizip's unsigned count and int result: a
        // 40 MiB entry reads as 16, 16 and 8 MiB.
        const std::size_t chunk = total - got < (1u << 24) ? total - got : (1u << 24);
        const int n = unzReadCurrentFile(zf, block + got, static_cast<unsigned>(chunk));
        // A result of 0 or less before the total is reached means the data ended early or could
        // not be read.
        if (n <= 0) ok = false;
        else got += static_cast<std::size_t>(n);
    }
    // A wrong password or damaged data shows as a checksum error when the entry is closed.
    if (unzCloseCurrentFile(zf) != UNZ_OK) ok = false;
    if (!ok) {
        std::free(block);
        return nullptr;
    }
    // size stays 0 on every failure path, because it was set to 0 at the start.
    size = static_cast<std::uint32_t>(total);
    return block;
}

}  // namespace orb
