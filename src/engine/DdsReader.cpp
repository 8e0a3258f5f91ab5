/*
 * Parses DDS images held in memory and expands DXT blocks to 32-bit ARGB. Read checks the 128-byte
 * header, then does one of two things. For DXT1, DXT3 or DXT5 it copies the block data of the
 * first image into blocks. For uncompressed 16/24/32-bit RGB it converts each pixel through the
 * header's channel masks into pixels. Decompress later turns a compressed DdsImage into ARGB
 * pixels block by block, using ColourBlock for colour and the DXT3 or DXT5 alpha helper for the 8
 * bytes those formats place first.
 */
#include "engine/DdsReader.h"

#include <cstring>

namespace orb {

namespace {

constexpr std::size_t kHeaderSize = 128;  // "DDS " + the 124-byte header
constexpr std::uint32_t kFlagFourCC = 0x4;
constexpr std::uint32_t kFlagRgb = 0x40;
constexpr std::uint32_t kFlagAlphaPixels = 0x1;
constexpr int kMaxSide = 16384;

std::uint32_t Le32(const std::uint8_t* p) {
    // p[3] is widened before the shift, so its top bit lands in the unsigned result rather than in
    // an int's sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(a) | (static_cast<std::uint32_t>(b) << 8) |
           (static_cast<std::uint32_t>(c) << 16) | (static_cast<std::uint32_t>(d) << 24);
}

// Extracts the channel under `mask` and widens it to 8 bits; 255 for an empty mask (no channel).
std::uint32_t Channel(std::uint32_t v, std::uint32_t mask, std::uint32_t missing) {
    if (mask == 0) return missing;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const std::uint32_t m = mask >> shift;
    // Shifts the channel down to bit 0, then rescales it from its maximum m to 255 with rounding.
    // With the 5-bit mask 0xF800, m is 31, so 31 gives 255 and 16 gives (16*255+15)/31 = 132.
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>((v >> shift) & m) * 255u + m / 2) / m);
}

std::uint32_t Rgb565(std::uint16_t c) {
    const std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
    // Each field is widened by repeating its top bits in the new low bits, so 31 in 5 bits becomes
    // 248|7 = 255 and 0 stays 0; alpha is always opaque.
    return 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int wa, int wb, int div) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
        out |= static_cast<std::uint32_t>((ca * wa + cb * wb) / div) << shift;
    }
    return out;
}

// Fills the 16 colours of one DXT colour block; `dxt1` allows the 3-colour + transparent mode.
void ColourBlock(const std::uint8_t* b, bool dxt1, std::uint32_t out[16]) {
    const std::uint16_t c0 = Le16(b), c1 = Le16(b + 2);
    std::uint32_t pal[4];
    pal[0] = Rgb565(c0);
    pal[1] = Rgb565(c1);
    // In a DXT1 block, c0 <= c1 selects three colours plus transparent black; DXT3 and DXT5 colour
    // blocks always use the four-colour mode.
    if (!dxt1 || c0 > c1) {
        pal[2] = 0xFF000000u | Mix(pal[0], pal[1], 2, 1, 3);
        pal[3] = 0xFF000000u | Mix(pal[0], pal[1], 1, 2, 3);
    } else {
        pal[2] = 0xFF000000u | Mix(pal[0], pal[1], 1, 1, 2);
        pal[3] = 0;  // transparent black
    }
    const std::uint32_t bits = Le32(b + 4);
    // Each pixel takes two bits of the index word, with pixel 0 in the lowest bits.
    for (int i = 0; i < 16; ++i) out[i] = pal[(bits >> (2 * i)) & 3];
}

void AlphaBlockDxt3(const std::uint8_t* b, std::uint32_t px[16]) {
    for (int i = 0; i < 16; ++i) {
        // Each byte holds two 4-bit alphas, low nibble first. Multiplying by 17 maps 15 to 255 and
        // 8 to 136.
        const std::uint32_t a4 = (b[i / 2] >> ((i & 1) * 4)) & 0xF;
        px[i] = (px[i] & 0x00FFFFFFu) | ((a4 * 17) << 24);
    }
}

void AlphaBlockDxt5(const std::uint8_t* b, std::uint32_t px[16]) {
    const std::uint32_t a0 = b[0], a1 = b[1];
    std::uint32_t pal[8] = {a0, a1};
    if (a0 > a1) {
        // When a0 > a1 there are eight levels, six of them between the ends; for example, a0 255
        // and a1 0 give pal[2] = 6*255/7 = 218. Otherwise there are six levels plus fixed 0 and
        // 255.
        for (int i = 1; i < 7; ++i) pal[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    } else {
        for (int i = 1; i < 5; ++i) pal[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        pal[6] = 0;
        pal[7] = 255;
    }
    std::uint64_t bits = 0;
    // The 48 bits after the two endpoints hold 16 three-bit indices, with pixel 0 lowest.
    for (int i = 0; i < 6; ++i) bits |= static_cast<std::uint64_t>(b[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) px[i] = (px[i] & 0x00FFFFFFu) | (pal[(bits >> (3 * i)) & 7] << 24);
}

std::size_t CompressedSize(int w, int h, backend::CompressedFormat f) {
    // Blocks cover 4x4 pixels, rounding up: a 5x3 image is 2x1 blocks, which is 16 bytes for DXT1
    // and 32 for DXT3 or DXT5.
    const std::size_t bw = static_cast<std::size_t>((w + 3) / 4), bh = static_cast<std::size_t>((h + 3) / 4);
    return bw * bh * (f == backend::CompressedFormat::Dxt1 ? 8u : 16u);
}

}  // namespace

bool DdsReader::IsDds(const void* data, std::size_t size) {
    return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool DdsReader::Read(const void* data, std::size_t size, DdsImage& out) {
    if (!IsDds(data, size) || size < kHeaderSize) return false;
    const auto* p = static_cast<const std::uint8_t*>(data);
    // The header-size field must be 124; height comes before width, at offsets 12 and 16.
    if (Le32(p + 4) != 124) return false;
    const std::uint32_t h = Le32(p + 12), w = Le32(p + 16);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    const std::uint32_t pfFlags = Le32(p + 80), fourCC = Le32(p + 84), bitCount = Le32(p + 88);
    const std::uint32_t rMask = Le32(p + 92), gMask = Le32(p + 96), bMask = Le32(p + 100), aMask = Le32(p + 104);
    const std::uint8_t* body = p + kHeaderSize;
    const std::size_t bodySize = size - kHeaderSize;

    out = DdsImage{};
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    if (pfFlags & kFlagFourCC) {
        if (fourCC == FourCC('D', 'X', 'T', '1')) {
            out.format = backend::CompressedFormat::Dxt1;
        } else if (fourCC == FourCC('D', 'X', 'T', '3')) {
            out.format = backend::CompressedFormat::Dxt3;
        } else if (fourCC == FourCC('D', 'X', 'T', '5')) {
            out.format = backend::CompressedFormat::Dxt5;
        } else {
            return false;
        }
        const std::size_t need = CompressedSize(out.width, out.height, out.format);
        if (bodySize < need) return false;
        out.compressed = true;
        // Only the blocks of the first image are kept; any bytes after them are ignored.
        out.blocks.assign(body, body + need);
        return true;
    }
    if (!(pfFlags & kFlagRgb) || (bitCount != 16 && bitCount != 24 && bitCount != 32)) return false;
    if (rMask == 0 && gMask == 0 && bMask == 0) return false;
    const std::size_t bpp = bitCount / 8;
    const std::size_t need = static_cast<std::size_t>(w) * h * bpp;
    if (bodySize < need) return false;
    // Alpha is read only when the alpha-pixels flag is set; otherwise Channel returns its missing
    // value of 255 and every pixel is opaque.
    const std::uint32_t alpha = (pfFlags & kFlagAlphaPixels) ? aMask : 0;
    out.pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        const std::uint8_t* s = body + i * bpp;
        // Pixels are little-endian and bpp bytes long; a 16-bit pixel uses only the two bytes read
        // here.
        std::uint32_t v = s[0] | (s[1] << 8);
        if (bpp >= 3) v |= static_cast<std::uint32_t>(s[2]) << 16;
        if (bpp == 4) v |= static_cast<std::uint32_t>(s[3]) << 24;
        out.pixels[i] = (Channel(v, alpha, 255) << 24) | (Channel(v, rMask, 0) << 16) | (Channel(v, gMask, 0) << 8) |
                        Channel(v, bMask, 0);
    }
    return true;
}

void DdsReader::Decompress(const DdsImage& in, std::vector<std::uint32_t>& argb) {
    const int w = in.width, h = in.height;
    // The output is zero-filled first, so a block buffer too short for the image size returns
    // all-transparent black.
    argb.assign(static_cast<std::size_t>(w) * h, 0);
    const std::size_t blockBytes = in.format == backend::CompressedFormat::Dxt1 ? 8 : 16;
    const int bw = (w + 3) / 4, bh = (h + 3) / 4;
    if (in.blocks.size() < static_cast<std::size_t>(bw) * bh * blockBytes) return;
    for (int by = 0; by < bh; ++by) {
        for (int bx = 0; bx < bw; ++bx) {
            const std::uint8_t* b = in.blocks.data() + (static_cast<std::size_t>(by) * bw + bx) * blockBytes;
            std::uint32_t px[16];
            switch (in.format) {
            case backend::CompressedFormat::Dxt1:
                ColourBlock(b, true, px);
                break;
            case backend::CompressedFormat::Dxt3:
                ColourBlock(b + 8, false, px);
                AlphaBlockDxt3(b, px);
                break;
            case backend::CompressedFormat::Dxt5:
                ColourBlock(b + 8, false, px);
                AlphaBlockDxt5(b, px);
                break;
            }
            for (int i = 0; i < 16; ++i) {
                // Pixel i of a block sits at row i>>2, column i&3. Pixels past the right or bottom
                // edge are dropped when a side is not a multiple of 4.
                const int x = bx * 4 + (i & 3), y = by * 4 + (i >> 2);
                if (x < w && y < h) argb[static_cast<std::size_t>(y) * w + x] = px[i];
            }
        }
    }
}

}  // namespace orb
