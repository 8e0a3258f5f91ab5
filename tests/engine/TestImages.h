#pragma once
// Small images for the texture tests, made on the spot.

#include <stb_image_write.h>

#include <vector>

namespace orbtest {

// A w x h RGBA PNG whose pixel (x, y) has red x*10, green y*10, blue 7 and alpha 200.
inline std::vector<unsigned char> MakePng(int w, int h) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            rgba.insert(rgba.end(), {static_cast<unsigned char>(x * 10), static_cast<unsigned char>(y * 10), 7, 200});
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(ctx);
            out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

}  // namespace orbtest
