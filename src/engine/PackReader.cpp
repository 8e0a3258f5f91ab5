#include "engine/PackReader.h"

#include <unzip.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/DiskPath.h"

namespace orb {

namespace {

// minizip file functions over a block of memory.
voidpf MemOpen(voidpf opaque, const void*, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    return opaque;
}

struct Stream {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

uLong MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<Stream*>(stream);
    const std::size_t left = s->size - s->pos;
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
    if (offset > s->size || base + offset > s->size) return -1;
    s->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

int MemClose(voidpf, voidpf) { return 0; }
int MemError(voidpf, voidpf) { return 0; }

// The traditional PKWARE ("ZipCrypto") cipher of password-protected entries. The system's minizip is
// built without it, so entries are read raw and deciphered here.
class ZipCrypto {
public:
    explicit ZipCrypto(const std::string& password) {
        for (const char c : password) Update(static_cast<unsigned char>(c));
    }
    void Decrypt(unsigned char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint32_t t = (keys_[2] & 0xFFFF) | 2;
            data[i] ^= static_cast<unsigned char>(((t * (t ^ 1)) >> 8) & 0xFF);
            Update(data[i]);
        }
    }

private:
    static std::uint32_t Crc(std::uint32_t crc, unsigned char b) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        return crc;
    }
    void Update(unsigned char c) {
        keys_[0] = Crc(keys_[0], c);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = Crc(keys_[2], static_cast<unsigned char>(keys_[1] >> 24));
    }
    std::uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

constexpr std::size_t kCryptHeader = 12;

}  // namespace

std::string PackReader::NormalizeName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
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
        if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        name.assign(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(zf, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK)
            return false;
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
    if (info.uncompressed_size > kMaxEntrySize || info.compressed_size > kMaxEntrySize) return nullptr;
    const bool encrypted = (info.flag & 1) != 0;
    if (encrypted && password.empty()) return nullptr;

    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zf, &method, &level, encrypted ? 1 : 0) != UNZ_OK) return nullptr;
    if (encrypted && method != 0 && method != Z_DEFLATED) {
        unzCloseCurrentFile(zf);
        return nullptr;
    }

    // Plain entries come out inflated; encrypted ones come out as the raw stored bytes.
    const auto total = static_cast<std::size_t>(encrypted ? info.compressed_size : info.uncompressed_size);
    std::vector<unsigned char> raw;
    unsigned char* out = nullptr;
    void* block = nullptr;
    if (encrypted) {
        raw.resize(total);
        out = raw.data();
    } else {
        block = std::malloc(total > 0 ? total : 1);
        out = static_cast<unsigned char*>(block);
    }
    bool ok = out != nullptr || total == 0;
    std::size_t got = 0;
    while (ok && got < total) {
        const std::size_t chunk = total - got < (1u << 24) ? total - got : (1u << 24);
        const int n = unzReadCurrentFile(zf, out + got, static_cast<unsigned>(chunk));
        if (n <= 0) ok = false;
        else got += static_cast<std::size_t>(n);
    }
    // For plain entries a damaged file shows as a checksum error when the entry is closed.
    if (unzCloseCurrentFile(zf) != UNZ_OK) ok = false;
    if (ok && encrypted) {
        block = Decipher(raw, method, password, info.crc, info.flag, info.dosDate, info.uncompressed_size);
        ok = block != nullptr;
    }
    if (!ok) {
        std::free(block);
        return nullptr;
    }
    size = static_cast<std::uint32_t>(info.uncompressed_size);
    return block;
}

void* PackReader::Decipher(std::vector<unsigned char>& raw, int method, const std::string& password,
                           std::uint64_t crc, std::uint64_t flag, std::uint64_t dosDate, std::uint64_t size) {
    if (raw.size() < kCryptHeader) return nullptr;
    ZipCrypto cipher(password);
    cipher.Decrypt(raw.data(), raw.size());
    // The header's last byte repeats the top byte of the checksum (or of the time, for entries whose
    // checksum follows the data): a quick test of the password before any inflating.
    const auto check = static_cast<unsigned char>((flag & 8) ? (dosDate >> 8) : (crc >> 24));
    if (raw[kCryptHeader - 1] != check) return nullptr;

    const unsigned char* data = raw.data() + kCryptHeader;
    const std::size_t dataSize = raw.size() - kCryptHeader;
    auto* block = static_cast<unsigned char*>(std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1));
    if (!block) return nullptr;
    bool ok = false;
    if (method == 0) {
        ok = dataSize == size;
        if (ok && size > 0) std::memcpy(block, data, dataSize);
    } else {
        z_stream zs{};
        if (inflateInit2(&zs, -MAX_WBITS) == Z_OK) {
            zs.next_in = const_cast<unsigned char*>(data);
            zs.avail_in = static_cast<uInt>(dataSize);
            zs.next_out = block;
            zs.avail_out = static_cast<uInt>(size);
            const int rc = inflate(&zs, Z_FINISH);
            ok = (rc == Z_STREAM_END || (rc == Z_BUF_ERROR && size == 0)) && zs.total_out == size;
            inflateEnd(&zs);
        }
    }
    ok = ok && crc32(0, block, static_cast<uInt>(size)) == crc;
    if (!ok) {
        std::free(block);
        return nullptr;
    }
    return block;
}

}  // namespace orb
