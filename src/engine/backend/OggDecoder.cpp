/*
 * Decodes Ogg Vorbis with libvorbisfile from a byte vector the decoder owns, using read, seek and
 * tell callbacks over an in-memory cursor. The constructor moves the bytes into a heap File,
 * points the cursor at them and opens the stream; channels and rate stay 0 unless it is mono or
 * stereo, which Usable checks. Read, Rewind and TotalFrames all act on that one stream and return
 * failure when opening failed.
 */
#include "engine/backend/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace orb::backend {

namespace {

// ov_open_callbacks over bytes in memory.
struct MemoryFile {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t position = 0;
};

std::size_t MemoryRead(void* ptr, std::size_t size, std::size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    // Seeks past the end are refused and reads advance only by what is left, so position never
    // exceeds size and this cannot wrap.
    const std::size_t available = file->bytes->size() - file->position;
    // Only whole items are copied: with size 4 and 6 bytes left, one item is read and 2 bytes
    // stay; returning 0 tells vorbisfile the data has ended.
    const std::size_t wanted = size == 0 ? 0 : std::min(count, available / size);
    if (wanted == 0) {
        return 0;
    }
    std::memcpy(ptr, file->bytes->data() + file->position, wanted * size);
    file->position += wanted * size;
    return wanted;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    // SEEK_SET keeps base 0, so the offset is absolute.
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(file->position);
    } else if (whence == SEEK_END) {
        base = static_cast<ogg_int64_t>(file->bytes->size());
    }
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes->size())) {
        return -1;
    }
    file->position = static_cast<std::size_t>(target);
    return 0;
}

long MemoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

// No close callback: the bytes belong to File and are freed with it.
const ov_callbacks kMemoryCallbacks = {MemoryRead, MemorySeek, nullptr, MemoryTell};

}  // namespace

// Held behind file_ on the heap so the addresses of bytes and memory, which the cursor and the
// vorbis state point to, stay fixed.
struct OggDecoder::File {
    std::vector<std::uint8_t> bytes;
    MemoryFile memory;
    OggVorbis_File vorbis{};
    bool open = false;
    int channels = 0;
    int rate = 0;
};

OggDecoder::OggDecoder(std::vector<std::uint8_t> bytes) : file_(std::make_unique<File>()) {
    file_->bytes = std::move(bytes);
    file_->memory.bytes = &file_->bytes;
    file_->open = ov_open_callbacks(&file_->memory, &file_->vorbis, nullptr, 0, kMemoryCallbacks) == 0;
    if (file_->open) {
        const vorbis_info* info = ov_info(&file_->vorbis, -1);
        if (info && (info->channels == 1 || info->channels == 2)) {
            file_->channels = info->channels;
            file_->rate = static_cast<int>(info->rate);
        }
    }
}

OggDecoder::~OggDecoder() {
    if (file_->open) {
        ov_clear(&file_->vorbis);
    }
}

bool OggDecoder::Usable() const {
    return file_->open && file_->channels != 0 && file_->rate > 0;
}

int OggDecoder::Channels() const {
    return file_->channels;
}

int OggDecoder::Rate() const {
    return file_->rate;
}

bool OggDecoder::Rewind() {
    return file_->open && ov_pcm_seek(&file_->vorbis, 0) == 0;
}

long OggDecoder::Read(char* out, int size) {
    if (!file_->open) {
        return -1;
    }
    int section = 0;
    for (;;) {
        // The arguments ask for little-endian (0), 16-bit (2), signed (1) samples; OV_HOLE, a gap
        // in the data, is skipped by reading again, so callers see bytes, 0 at the end, or another
        // negative error.
        const long got = ov_read(&file_->vorbis, out, size, 0, 2, 1, &section);
        if (got != OV_HOLE) {
            return got;
        }
    }
}

std::int64_t OggDecoder::TotalFrames() {
    // Link -1 asks for the total over the whole stream.
    return file_->open ? ov_pcm_total(&file_->vorbis, -1) : -1;
}

}  // namespace orb::backend
