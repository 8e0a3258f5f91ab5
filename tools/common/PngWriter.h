#pragma once
// Deterministic RGBA PNG writing (libpng, maximum compression, no time or text chunks).
#include <cstdint>
#include <string>
#include <vector>

/// An 8-bit RGBA picture with straight (not premultiplied) alpha, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* At(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

/// Writes the picture as a PNG file; false (with a message in `error`) when the file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);

/// Sets the colour of every fully transparent pixel to black, so equal shapes give equal bytes.
void ClearHiddenColour(RgbaImage& image);
