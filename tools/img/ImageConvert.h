#pragma once
// Converts a rasterised picture into the format its output name asks for: ".png" (RGBA, fully transparent
// pixels cleared), ".jpg" (quality 90, no alpha) or ".dds" (uncompressed A8R8G8B8 behind a 128-byte header).
#include "common/PngWriter.h"

#include <cstdint>
#include <string>
#include <vector>

/// The DDS file image of a picture: "DDS " and a 124-byte header, then BGRA rows top to bottom.
std::vector<std::uint8_t> DdsBytes(const RgbaImage& image);

/// Writes the picture in the format chosen by the extension of `path`; false with `error` set otherwise.
bool WriteImage(const std::string& path, const RgbaImage& image, std::string& error);

/// Loads a PNG (or any picture stb_image reads) as RGBA; false with `error` set when it cannot.
bool LoadImage(const std::string& path, RgbaImage& image, std::string& error);
