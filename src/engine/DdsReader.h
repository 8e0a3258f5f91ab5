#pragma once
// Reader for DirectDraw Surface files: uncompressed 16/24/32-bit RGB(A) surfaces and DXT1/3/5
// compressed ones. Only level 0 is read. Nothing here trusts the header: every size is checked
// against the bytes that are really there.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/backend/GraphicsDevice.h"

namespace orb {

struct DdsImage {
    int width = 0;
    int height = 0;
    bool compressed = false;
    backend::CompressedFormat format = backend::CompressedFormat::Dxt1;  // when compressed
    std::vector<std::uint8_t> blocks;    // compressed level 0, when compressed
    std::vector<std::uint32_t> pixels;   // 0xAARRGGBB, rows top first, when not compressed
};

class DdsReader {
public:
    static bool IsDds(const void* data, std::size_t size);  // begins with "DDS "
    // False for a file that is not a DDS, is truncated or has a format we do not read.
    static bool Read(const void* data, std::size_t size, DdsImage& out);
    // Software fallback for devices without compressed textures.
    static void Decompress(const DdsImage& in, std::vector<std::uint32_t>& argb);
};

}  // namespace orb
