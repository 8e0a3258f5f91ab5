/*
 * Converts between the 128-byte little-endian ".psi" block and orbParticleSystemInfo. Parsing, the
 * finiteness check and writing all walk the same offset table in VisitFloats, so the float layout
 * is spelled out only once. The emission word at 4 and the relative byte at 28 are handled apart
 * from that table. The sprite word at 0 and the bytes 29..31 are never read.
 */
#include "engine/helpers/orbParticleSystemInfo.h"

#include <bit>
#include <cmath>

namespace {

// Least significant byte first: the bytes 01 02 00 00 give 0x0201 = 513.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Calls fn(offset, field) for every float field of the block, in file order.
template <typename Info, typename Fn>
void VisitFloats(Info& i, Fn&& fn) {
    fn(8, i.lifetime);
    fn(12, i.particleLifeMin);
    fn(16, i.particleLifeMax);
    fn(20, i.direction);
    fn(24, i.spread);
    // These 24 fields sit back to back from 32 in file order, so the loop below places them at 32,
    // 36, ... 124, and the last one ends at the block size of 128.
    float* tail[] = {&i.speedMin,
                     &i.speedMax,
                     &i.gravityMin,
                     &i.gravityMax,
                     &i.radialAccelMin,
                     &i.radialAccelMax,
                     &i.tangentialAccelMin,
                     &i.tangentialAccelMax,
                     &i.sizeStart,
                     &i.sizeEnd,
                     &i.sizeVar,
                     &i.spinStart,
                     &i.spinEnd,
                     &i.spinVar,
                     &i.colorStart.r,
                     &i.colorStart.g,
                     &i.colorStart.b,
                     &i.colorStart.a,
                     &i.colorEnd.r,
                     &i.colorEnd.g,
                     &i.colorEnd.b,
                     &i.colorEnd.a,
                     &i.colorVar,
                     &i.alphaVar};
    std::size_t offset = 32;
    for (float* f : tail) {
        fn(offset, *f);
        offset += 4;
    }
}

}  // namespace

bool ParseParticleInfo(const void* data, std::size_t size, orbParticleSystemInfo& out) {
    // On a null pointer or a short buffer, out is left exactly as it was, because the reset below
    // only runs after this check.
    if (!data || size < kParticleInfoFileSize) {
        return false;
    }
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Resets every field first, so the sprite comes back null and the unused bytes can leave
    // nothing behind.
    out = orbParticleSystemInfo{};
    // The word is taken as unsigned and then cast, so a word of 0x80000000 or above comes out as a
    // negative count.
    out.emission = static_cast<int>(ReadU32(p + 4));
    out.relative = p[28] != 0;
    // bit_cast keeps the stored bits as they are, so infinities and NaNs pass through unchanged;
    // AllFinite is what screens them.
    VisitFloats(out, [p](std::size_t offset, float& f) { f = std::bit_cast<float>(ReadU32(p + offset)); });
    return true;
}

bool AllFinite(const orbParticleSystemInfo& info) {
    // VisitFloats hands each field out as a non-const float&, so it walks a copy rather than the
    // const argument.
    orbParticleSystemInfo copy = info;
    bool finite = true;
    VisitFloats(copy, [&finite](std::size_t, float& f) { finite = finite && std::isfinite(f); });
    return finite;
}

void WriteParticleInfo(const orbParticleSystemInfo& info, std::uint8_t (&out)[kParticleInfoFileSize]) {
    orbParticleSystemInfo copy = info;
    // Zero-filling first leaves the sprite word and the three bytes after the relative flag at 0.
    for (std::uint8_t& b : out) {
        b = 0;
    }
    WriteU32(out + 4, static_cast<std::uint32_t>(copy.emission));
    out[28] = copy.relative ? 1 : 0;
    VisitFloats(copy,
                [&out](std::size_t offset, float& f) { WriteU32(out + offset, std::bit_cast<std::uint32_t>(f)); });
}
