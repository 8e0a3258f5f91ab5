/*
 * Turns image bytes into 0xAARRGGBB pixels with stb_image, and writes such pixels out as a 24-bit
 * BMP file. Decode reads only the header first, to refuse oversized images. It then loads with
 * four channels forced and repacks each pixel inside the loaded buffer before one copy into the
 * caller's vector. WriteBmp24 fills a 54-byte little-endian header and writes the rows bottom up,
 * each padded to four bytes.
 */
#include "engine/ImageCodec.h"

#include <stb_image.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

namespace orb {

bool ImageCodec::Decode(const void* data, std::size_t size, std::vector<std::uint32_t>& argb, int& width, int& height) {
    // stb_image takes an int length, so data longer than INT_MAX is refused rather than truncated.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    int w = 0, h = 0, channels = 0;
    const auto* bytes = static_cast<const stbi_uc*>(data);
    // Only the header is read here, so an image claiming 20000x20000 fails before any pixel buffer
    // is allocated.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxSide ||
        h > kMaxSide)
        return false;
    // The last argument, 4, forces RGBA output whatever the file holds, and stbi_image_free
    // releases the buffer on every return.
    std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
        stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4), stbi_image_free);
    if (!rgba || w <= 0 || h <= 0)
        return false;
    // R,G,B,A bytes become 0xAARRGGBB words in place, then move into the vector in one copy (no
    // zero-filling of a second image-sized buffer first).
    const std::size_t count = static_cast<std::size_t>(w) * h;
    stbi_uc* s = rgba.get();
    for (std::size_t i = 0; i < count; ++i, s += 4) {
        // R,G,B,A bytes 10,20,30,255 give 0xFF0A141E. Each pixel's four bytes are read before its
        // word overwrites them.
        const std::uint32_t px = (static_cast<std::uint32_t>(s[3]) << 24) | (s[0] << 16) | (s[1] << 8) | s[2];
        std::memcpy(s, &px, sizeof px);
    }
    const auto* words = reinterpret_cast<const std::uint32_t*>(rgba.get());
    argb.assign(words, words + count);
    width = w;
    height = h;
    return true;
}

bool ImageCodec::WriteBmp24(const char* path, const std::uint32_t* argb, int width, int height) {
    if (!path || !argb || width <= 0 || height <= 0)
        return false;
    // Each row takes 3 bytes per pixel, rounded up to a multiple of 4, so width 5 needs 15 bytes,
    // padded to 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::uint8_t header[54] = {'B', 'M'};
    auto put32 = [&header](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(2, 54 + imageBytes);  // file size
    put32(10, 54);              // pixel data offset
    put32(14, 40);              // info header size
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));  // positive: bottom-up
    header[26] = 1;                                 // planes
    header[28] = 24;                                // bits per pixel
    put32(34, imageBytes);
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);

    std::FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(header, 1, sizeof header, f) == sizeof header;
    std::vector<std::uint8_t> row(rowBytes, 0);
    // BMP stores the bottom row first, so the source is walked from its last row up; the padding
    // bytes stay zero from construction.
    for (int y = height - 1; ok && y >= 0; --y) {
        const std::uint32_t* src = argb + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Stored as blue, green, red: blue is the low byte of 0xAARRGGBB.
            row[x * 3 + 0] = static_cast<std::uint8_t>(src[x]);
            row[x * 3 + 1] = static_cast<std::uint8_t>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<std::uint8_t>(src[x] >> 16);
        }
        ok = std::fwrite(row.data(), 1, rowBytes, f) == rowBytes;
    }
    // fclose runs even after a failed write, and a failed close also fails the call.
    return std::fclose(f) == 0 && ok;
}

}  // namespace orb
