/*
 * Loads a file through the engine's resource loader, passes its bytes to the caller's parser,
 * frees the buffer and logs a format complaint when the parser refuses.
 */
#include "engine/helpers/ResourceFile.h"

#include <cstdint>

#include "engine/Orb.h"

bool ParseResourceFile(ORB* orb, const char* filename, const char* what,
                       const std::function<bool(const char* data, std::size_t size)>& parse) {
    if (!filename) {
        return false;
    }
    std::uint32_t size = 0;
    void* data = orb->Resource_Load(filename, &size);
    if (!data) {
        return false;
    }
    const bool ok = parse(static_cast<const char*>(data), size);
    // The buffer is freed before logging, whatever parse returned.
    orb->Resource_Free(data);
    if (!ok && what) {
        orb->System_Log("%s %s has incorrect format.", what, filename);
    }
    return ok;
}
