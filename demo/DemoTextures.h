#pragma once
// Procedural textures for the engine demo, painted through Texture_Create + Texture_Lock.

#include "engine/Orb.h"

namespace demo {

struct Textures {
    HTEXTURE glow = 0;    // 64x64 soft white disc, alpha falling off to the edge
    HTEXTURE wood = 0;    // 64x64 warm planks with grain
    HTEXTURE mask = 0;    // 64x64 round window with a soft edge (for the mask stage)
    HTEXTURE lantern = 0; // 32x32 little lantern sprite
};

Textures MakeTextures(ORB* orb);
void FreeTextures(ORB* orb, Textures& t);

}  // namespace demo
