/*
 * Writes an RgbaImage to disk as an 8-bit RGBA PNG through libpng, and blanks the colour of fully
 * transparent pixels. WritePng creates missing parent folders, opens the file, sets up libpng's
 * write and info structures, writes the header and then each row from top to bottom. A libpng
 * error jumps back to the setjmp point and is reported through `error`. WriteImage in the image
 * converter calls ClearHiddenColour on a copy before writing.
 */
#include "common/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>

bool WritePng(const std::string& path, const RgbaImage& image, std::string& error) {
    std::error_code ec;
    // Errors from folder creation stay in `ec`; if the folder is missing, the fopen below fails
    // and reports it.
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    // fclose runs when `file` leaves scope, on every return path.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    // With null handlers, libpng reports errors by jumping to png_jmpbuf.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        error = "libpng initialisation failed";
        return false;
    }
    // Returns non-zero when a later libpng call fails and control jumps back here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(image.At(0, y)));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void ClearHiddenColour(RgbaImage& image) {
    // `i + 3 < size` keeps a trailing partial pixel untouched; e.g. (200,10,10,0) becomes
    // (0,0,0,0).
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        if (image.pixels[i + 3] == 0)
            image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 0;
}
