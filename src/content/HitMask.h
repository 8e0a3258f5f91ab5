#pragma once
// What pixel hit tests read instead of a texture's pixels: one bit a texel, set where the texel's alpha
// byte is not zero. A scene's textures keep only these bits in memory (a 1024 x 768 picture is 96 KB of
// mask against 3 MB of pixels); the decoded image is dropped as soon as its mask is made.
//
// Ownership: the cache owns its masks; the textures stay the resource manager's. The cache does not see
// textures being freed, so whoever frees them (a purge of their group) drops the cache first.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Orb.h"

class orbResourceManager;

class HitMask {
public:
    HitMask() = default;
    // From 0xAARRGGBB pixels, top row first, rows `stride` pixels apart.
    HitMask(const std::uint32_t* argb, int width, int height, int stride);

    // False outside the picture.
    bool IsOpaque(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return false;
        }
        const std::size_t word = static_cast<std::size_t>(y) * wordsPerRow_ + static_cast<std::size_t>(x >> 6);
        return (bits_[word] >> (x & 63)) & 1u;
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::size_t ByteSize() const { return bits_.size() * sizeof(std::uint64_t); }

private:
    int width_ = 0, height_ = 0;
    std::size_t wordsPerRow_ = 0;
    std::vector<std::uint64_t> bits_;
};

class HitMaskCache {
public:
    // Both may be null: without the resource manager masks come from a read-back of the texture, without an
    // engine nothing is ever opaque.
    HitMaskCache(ORB* orb, orbResourceManager* resources) : orb_(orb), resources_(resources) {}
    HitMaskCache(const HitMaskCache&) = delete;
    HitMaskCache& operator=(const HitMaskCache&) = delete;

    // Whether the texel (x, y) of the texture shows: its alpha byte is not zero. The texture's mask is made
    // on the first question, from its image file (decoded once) or, for a texture that has no file, from
    // one read-back of its pixels. Where no mask can be made the one texel is locked and read, as the
    // engine allows; a texel that cannot be read is transparent.
    bool IsOpaque(HTEXTURE tex, int x, int y);

    // The texture's mask (made now if needed); null when none can be made.
    const HitMask* Find(HTEXTURE tex);

    std::size_t MaskCount() const { return masks_.size(); }
    std::size_t ByteSize() const;

private:
    std::unique_ptr<HitMask> Build(HTEXTURE tex) const;
    std::unique_ptr<HitMask> FromFile(HTEXTURE tex, int width, int height) const;
    std::unique_ptr<HitMask> FromReadBack(HTEXTURE tex, int width, int height) const;

    ORB* orb_;
    orbResourceManager* resources_;  // asked only for the files of textures it has made
    // A null entry: no mask could be made for that texture, so its texels are locked one at a time.
    std::unordered_map<HTEXTURE, std::unique_ptr<HitMask>> masks_;
};
