/*
 * Loads pictures with stb_image and writes them as PNG, uncompressed 32-bit DDS or JPEG, chosen by
 * the lower-cased file extension. WriteImage works on a copy whose fully transparent pixels are
 * turned black. It hands that copy to WritePng, to DdsBytes plus WriteFile, or to stb's JPEG
 * encoder, which gathers bytes in memory through AppendBytes. LoadImage always asks for four
 * channels, so its result fits RgbaImage.
 */
#include "img/ImageConvert.h"

#include "common/TextLines.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace {

// Stores `v` little-endian: 124 becomes 7C 00 00 00.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::string LowerExtension(const std::string& path) {
    // The extension runs from the last dot and includes it. A path without a dot gives "", which
    // WriteImage rejects as an unknown format.
    auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Called by stb for each chunk of encoded output; `context` is the byte vector being filled.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> DdsBytes(const RgbaImage& image) {
    // 128 bytes hold the 4-byte "DDS " tag and the 124-byte header, with unset fields left zero.
    // The pixels follow directly.
    std::vector<std::uint8_t> b(128 + image.pixels.size(), 0);
    std::memcpy(b.data(), "DDS ", 4);
    Put32(b, 4, 124);                             // header size
    Put32(b, 8, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    Put32(b, 12, static_cast<std::uint32_t>(image.height));
    Put32(b, 16, static_cast<std::uint32_t>(image.width));
    Put32(b, 20, static_cast<std::uint32_t>(image.width) * 4);  // pitch
    Put32(b, 76, 32);                                           // pixel format size
    Put32(b, 80, 0x1 | 0x40);                                   // alpha pixels, RGB
    Put32(b, 88, 32);                                           // bits per pixel
    // The masks describe each pixel as a little-endian 32-bit value, which puts blue first in
    // memory.
    Put32(b, 92, 0x00FF0000);                                   // red mask
    Put32(b, 96, 0x0000FF00);                                   // green
    Put32(b, 100, 0x000000FF);                                  // blue
    Put32(b, 104, 0xFF000000);                                  // alpha
    Put32(b, 108, 0x1000);                                      // caps: texture
    // Red and blue are swapped to match the masks: RGBA (10,20,30,255) is stored as 30,20,10,255.
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        b[128 + i + 0] = image.pixels[i + 2];
        b[128 + i + 1] = image.pixels[i + 1];
        b[128 + i + 2] = image.pixels[i + 0];
        b[128 + i + 3] = image.pixels[i + 3];
    }
    return b;
}

bool WriteImage(const std::string& path, const RgbaImage& source, std::string& error) {
    // Works on a copy so that the caller's image keeps its hidden colours.
    RgbaImage image = source;
    ClearHiddenColour(image);
    const std::string ext = LowerExtension(path);
    if (ext == ".png")
        return WritePng(path, image, error);
    if (ext == ".dds") {
        auto bytes = DdsBytes(image);
        if (!TextLines::WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }
    if (ext == ".jpg" || ext == ".jpeg") {
        // No alpha in JPEG: what is see-through is laid over black.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
        // Each colour is multiplied by alpha with rounding: 200 at alpha 128 gives (25600+127)/255
        // = 100.
        for (std::size_t p = 0, n = static_cast<std::size_t>(image.width) * image.height; p < n; ++p)
            for (int c = 0; c < 3; ++c)
                rgb[p * 3 + c] =
                    static_cast<std::uint8_t>((image.pixels[p * 4 + c] * image.pixels[p * 4 + 3] + 127) / 255);
        std::vector<std::uint8_t> bytes;
        // JPEG quality is 90. The encoded bytes are written in one go by WriteFile, which also
        // creates missing folders.
        if (!stbi_write_jpg_to_func(&AppendBytes, &bytes, image.width, image.height, 3, rgb.data(), 90) ||
            !TextLines::WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
            error = "cannot write " + path;
            return false;
        }
        return true;
    }
    error = "unknown picture format for " + path + " (use .png, .jpg or .dds)";
    return false;
}

bool LoadImage(const std::string& path, RgbaImage& image, std::string& error) {
    int w = 0, h = 0, n = 0;
    // `n` receives the file's own channel count, while the returned data always has 4 channels.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "cannot read picture " + path;
        return false;
    }
    image = RgbaImage(w, h);
    // stb's buffer holds w*h*4 bytes, exactly the size of `pixels`.
    std::memcpy(image.pixels.data(), data, image.pixels.size());
    stbi_image_free(data);
    return true;
}
