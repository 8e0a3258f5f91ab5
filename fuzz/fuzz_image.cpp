// libFuzzer target: PNG, JPEG and BMP files (and DDS, which shares the door) through the game's image
// path: the decoder, then a texture made from the file's bytes by the headless engine.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ImageCodec.h"
#include "engine/Orb.h"
#include "engine/backend/Platform.h"

namespace {

ORB* Engine() {
    static ORB* orb = [] {
        orb::backend::SetNextPlatform(orb::backend::MakeHeadlessPlatform());
        ORB* e = orbCreate(ORB_VERSION);
        e->System_SetState(ORB_WINDOWED, true);
        e->System_SetState(ORB_SHOWSPLASH, false);
        e->System_SetState(ORB_USESOUND, false);
        e->System_Initiate();
        return e;
    }();
    return orb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint32_t> argb;
    int width = 0, height = 0;
    if (orb::ImageCodec::Decode(data, size, argb, width, height) &&
        (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height)) {
        __builtin_trap();
    }

    if (size == 0) {
        return 0;  // a size of 0 would make the bytes a file name
    }
    ORB* orb = Engine();
    // With a size, the name is the file's bytes in memory.
    const HTEXTURE tex = orb->Texture_Load(reinterpret_cast<const char*>(data), static_cast<std::uint32_t>(size));
    if (tex) {
        if (orb->Texture_GetWidth(tex, true) <= 0 || orb->Texture_GetHeight(tex, true) <= 0) {
            __builtin_trap();
        }
        orb->Texture_Free(tex);
    }
    return 0;
}
