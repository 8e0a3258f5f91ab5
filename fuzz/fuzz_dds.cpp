// Fuzzes the DDS reader: any bytes are either refused or give an image whose pixel or block data
// matches its size, and compressed images decode without reading past their blocks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/DdsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orb::DdsImage img;
    if (!orb::DdsReader::Read(data, size, img))
        return 0;
    const std::size_t pixels = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height);
    if (img.width <= 0 || img.height <= 0)
        __builtin_trap();
    if (!img.compressed) {
        if (img.pixels.size() != pixels)
            __builtin_trap();
        return 0;
    }
    std::vector<std::uint32_t> argb;
    orb::DdsReader::Decompress(img, argb);
    if (argb.size() != pixels)
        __builtin_trap();
    return 0;
}
