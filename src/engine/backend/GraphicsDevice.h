#pragma once
// The graphics device behind the engine's graphics operations: batches of vertices with their
// textures, blend mode and mask transform go in; pixels come out on screen (OpenGL 3.3 core) or into
// a recording kept in memory (headless). The engine's own code does the batching; the device only
// applies state and draws.

#include <memory>

namespace orb::backend {

class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;
    // (filled in by the graphics work: textures, targets, state, draw, read-back)
};

std::unique_ptr<IGraphicsDevice> MakeGlDevice();        // needs the platform's current GL context
std::unique_ptr<IGraphicsDevice> MakeHeadlessDevice();  // records every flushed batch

}  // namespace orb::backend
