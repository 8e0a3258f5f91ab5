// wl_img: turns a picture rasterised by rsvg-convert into the game's format (by output extension) and
// checks that it has exactly the size the art manifest asks for.
// Usage: wl_img <in.png> <out.png|.jpg|.dds> <width> <height>
#include "img/ImageConvert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: wl_img <in.png> <out.png|.jpg|.dds> <width> <height>\n");
        return 2;
    }
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    RgbaImage image;
    std::string error;
    if (!LoadImage(argv[1], image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (image.width != w || image.height != h) {
        std::fprintf(stderr, "%s: rasterised at %dx%d, expected %dx%d\n", argv[2], image.width, image.height, w, h);
        return 1;
    }
    if (!WriteImage(argv[2], image, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
