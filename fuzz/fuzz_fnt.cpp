// libFuzzer target: the bitmap font description parser.
#include <cstddef>
#include <cstdint>

#include "engine/helpers/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FontFileData font;
    if (ParseFontFile(reinterpret_cast<const char*>(data), size, font)) {
        FolderOf(font.bitmap);
    }
    return 0;
}
