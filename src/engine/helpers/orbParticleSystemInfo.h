#pragma once
// The parameters of a particle system. A ".psi" file is exactly this block, 128 bytes little-endian
// (offsets below); its first word is a placeholder for the sprite, which the loader supplies.

#include <cstddef>
#include <cstdint>

class orbSprite;

struct orbColorRGB {
    float r = 0, g = 0, b = 0, a = 0;  // 0..1 each
};

struct orbParticleSystemInfo {
    orbSprite* sprite = nullptr;   //   0  not owned
    int emission = 0;              //   4  particles per second
    float lifetime = 0;            //   8  emitter lifetime in seconds, -1 endless
    float particleLifeMin = 0;     //  12  seconds
    float particleLifeMax = 0;     //  16
    float direction = 0;           //  20  radians, 0 points up
    float spread = 0;              //  24  full width of the cone
    bool relative = false;         //  28  direction relative to the emitter's movement (+3 unused bytes)
    float speedMin = 0;            //  32  pixels per second
    float speedMax = 0;            //  36
    float gravityMin = 0;          //  40  pixels per second squared, positive is down
    float gravityMax = 0;          //  44
    float radialAccelMin = 0;      //  48
    float radialAccelMax = 0;      //  52
    float tangentialAccelMin = 0;  //  56
    float tangentialAccelMax = 0;  //  60
    float sizeStart = 0;           //  64  scale factors of the sprite
    float sizeEnd = 0;             //  68
    float sizeVar = 0;             //  72  0..1
    float spinStart = 0;           //  76  radians per second
    float spinEnd = 0;             //  80
    float spinVar = 0;             //  84  0..1
    orbColorRGB colorStart;        //  88  r < 0: keep the sprite's colour, animate alpha only
    orbColorRGB colorEnd;          // 104
    float colorVar = 0;            // 120  0..1, for r, g, b
    float alphaVar = 0;            // 124  0..1
};

constexpr std::size_t kParticleInfoFileSize = 128;

// Reads the block from the first 128 bytes of a ".psi" file (the sprite stays null). False when the data
// is shorter than the block.
bool ParseParticleInfo(const void* data, std::size_t size, orbParticleSystemInfo& out);
// Whether every number of the block is finite (a file may hold any bits); for the content checker.
bool AllFinite(const orbParticleSystemInfo& info);
// Writes the block in the file layout (the sprite word as 0); for tools and tests.
void WriteParticleInfo(const orbParticleSystemInfo& info, std::uint8_t (&out)[kParticleInfoFileSize]);
