/*
 * Holds FakeOrb's out-of-line members: log formatting, the single boolean state it tracks, and
 * resource and batch requests that hand back nothing while zeroing their out-parameters.
 */
#include "FakeOrb.h"

#include <cstdarg>
#include <cstdio>

// Each call appends one formatted entry. vsnprintf truncates anything past 1023 characters.
void FakeOrb::System_Log(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    logLines.emplace_back(line);
}

void FakeOrb::System_SetStateBool(orbBoolState state, bool value) {
    // Only the hide-mouse flag is kept, matching what System_GetStateBool reports. Every other
    // state is dropped.
    if (state == ORB_HIDEMOUSE) {
        hideMouse = value;
    }
}

// Reports an empty load by zeroing the size, when a size pointer is given, and returning null.
void* FakeOrb::Resource_Load(const char*, std::uint32_t* size) {
    if (size) {
        *size = 0;
    }
    return nullptr;
}

// Sets the batch capacity to zero when a pointer is given and returns no vertex buffer.
orbVertex* FakeOrb::Gfx_StartBatch(int, HTEXTURE, HTEXTURE, int, int* max_prim) {
    if (max_prim) {
        *max_prim = 0;
    }
    return nullptr;
}
