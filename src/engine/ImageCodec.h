#pragma once
// Image files in and out: PNG, JPEG and BMP decoding (stb_image) into 0xAARRGGBB pixels, and the
// 24-bit BMP writer used for snapshots.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orb {

class ImageCodec {
public:
    // The longest side of a texture the engine makes.
    static constexpr int kMaxSide = 16384;

    // Rows top first, alpha 255 where the file has none. False when the data is not an image, or when
    // its header claims a side longer than kMaxSide (which no texture could hold): such a file is
    // refused before any pixel memory is taken for it.
    static bool Decode(const void* data, std::size_t size, std::vector<std::uint32_t>& argb, int& width, int& height);
    // Uncompressed 24-bit BMP, bottom-up rows padded to 4 bytes; alpha is dropped.
    static bool WriteBmp24(const char* path, const std::uint32_t* argb, int width, int height);
};

}  // namespace orb
