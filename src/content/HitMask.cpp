/*
 * Builds one-bit-per-texel opacity masks and caches them per texture handle. IsOpaque asks Find,
 * which on the first request calls Build: the engine gives the texture's size, then FromFile
 * decodes the image file behind the resource manager's texture with that handle, and FromReadBack
 * locks the texture's pixels as the fallback. Every result, null included, is stored in masks_, so
 * Build runs once per texture for a cache. A null entry makes IsOpaque lock the single texel on
 * each question.
 */
#include "content/HitMask.h"

#include "content/orbResourceManager.h"
#include "engine/DdsReader.h"
#include "engine/ImageCodec.h"
#include "engine/helpers/ResDescTypes.h"

// Negative sizes clamp to zero. Rows round up to whole 64-bit words: a width of 100 gives (100 +
// 63) / 64 = 2 words, with 28 bits unused. The vector starts all zero, so only opaque texels need
// setting.
HitMask::HitMask(const std::uint32_t* argb, int width, int height, int stride)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      wordsPerRow_((static_cast<std::size_t>(width_) + 63) / 64),
      bits_(wordsPerRow_ * static_cast<std::size_t>(height_)) {
    for (int y = 0; y < height_; ++y) {
        // The stride counts pixels, not bytes.
        const std::uint32_t* row = argb + static_cast<std::size_t>(y) * stride;
        std::uint64_t* out = &bits_[static_cast<std::size_t>(y) * wordsPerRow_];
        for (int x = 0; x < width_; ++x) {
            // Above 0x00FFFFFF means the top (alpha) byte is non-zero. The bit for x = 70 is word
            // 70 >> 6 = 1, bit 70 & 63 = 6.
            if (row[x] > 0x00FFFFFFu) {
                out[x >> 6] |= std::uint64_t{1} << (x & 63);
            }
        }
    }
}

bool HitMaskCache::IsOpaque(HTEXTURE tex, int x, int y) {
    if (const HitMask* mask = Find(tex)) {
        return mask->IsOpaque(x, y);
    }
    if (!orb_ || tex == 0 || x < 0 || y < 0) {
        return false;
    }
    const std::uint32_t* texel = orb_->Texture_Lock(tex, true, x, y, 1, 1);
    if (!texel) {
        return false;
    }
    const bool opaque = *texel > 0x00FFFFFFu;
    orb_->Texture_Unlock(tex);
    return opaque;
}

const HitMask* HitMaskCache::Find(HTEXTURE tex) {
    if (tex == 0) {
        return nullptr;
    }
    auto it = masks_.find(tex);
    if (it == masks_.end()) {
        // A null result is stored too, so a texture whose mask failed is not rebuilt. Masks live
        // on the heap behind unique_ptr, so the returned pointer survives later insertions into
        // the map.
        it = masks_.emplace(tex, Build(tex)).first;
    }
    return it->second.get();
}

std::size_t HitMaskCache::ByteSize() const {
    std::size_t bytes = 0;
    for (const auto& [tex, mask] : masks_) {
        bytes += mask ? mask->ByteSize() : 0;
    }
    return bytes;
}

std::unique_ptr<HitMask> HitMaskCache::Build(HTEXTURE tex) const {
    if (!orb_) {
        return nullptr;
    }
    const int width = orb_->Texture_GetWidth(tex);
    const int height = orb_->Texture_GetHeight(tex);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (auto mask = FromFile(tex, width, height)) {
        return mask;
    }
    return FromReadBack(tex, width, height);
}

// The image file the resource manager made the texture from, decoded once more and dropped again: the
// engine would otherwise keep a copy of the whole picture after a read-back.
std::unique_ptr<HitMask> HitMaskCache::FromFile(HTEXTURE tex, int width, int height) const {
    if (!resources_) {
        return nullptr;
    }
    std::string file;
    for (ResDesc* desc : resources_->Declared(RES_TEXTURE)) {
        // Asking a created texture for its object loads nothing.
        auto* texture = static_cast<RTexture*>(desc);
        if (texture->IsCreated() && texture->Get(*resources_) == tex) {
            file = texture->filename;
            break;
        }
    }
    if (file.empty()) {
        return nullptr;
    }
    std::uint32_t size = 0;
    // The loaded bytes are freed right after decoding, whichever decoder ran.
    void* data = orb_->Resource_Load(file.c_str(), &size);
    if (!data) {
        return nullptr;
    }
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    if (orb::DdsReader::IsDds(data, size)) {
        orb::DdsImage dds;
        if (orb::DdsReader::Read(data, size, dds)) {
            w = dds.width;
            h = dds.height;
            if (dds.compressed) {
                orb::DdsReader::Decompress(dds, argb);
            } else {
                argb = std::move(dds.pixels);
            }
        }
    } else {
        orb::ImageCodec::Decode(data, size, argb, w, h);
    }
    orb_->Resource_Free(data);
    // A file changed on disk since the texture was made is no picture of it.
    if (w != width || h != height || argb.size() < static_cast<std::size_t>(w) * h) {
        return nullptr;
    }
    return std::make_unique<HitMask>(argb.data(), w, h, w);
}

std::unique_ptr<HitMask> HitMaskCache::FromReadBack(HTEXTURE tex, int width, int height) const {
    const std::uint32_t* pixels = orb_->Texture_Lock(tex, true);
    if (!pixels) {
        return nullptr;
    }
    auto mask = std::make_unique<HitMask>(pixels, width, height, width);
    // Unlocked only after the constructor has copied the bits, because pixels points into the
    // locked texture.
    orb_->Texture_Unlock(tex);
    return mask;
}
