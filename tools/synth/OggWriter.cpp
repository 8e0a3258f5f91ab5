/*
 * Encodes interleaved float samples into an in-memory Ogg Vorbis file using libvorbis's VBR mode.
 * The three header packets are flushed onto their own pages first. The audio is then fed in chunks
 * of 4096 frames, and after each chunk every finished block and every full page is drained. A
 * final empty chunk tells the encoder the stream has ended, and a last flush emits the page still
 * pending.
 */
#include "synth/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

std::vector<std::uint8_t> EncodeVorbis(const std::vector<float>& samples, int channels, int rate, double quality,
                                       std::uint32_t serial) {
    std::vector<std::uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A rate, channel count or quality the encoder refuses yields empty bytes; at this point only
    // vi needs clearing.
    if (vorbis_encode_init_vbr(&vi, channels, rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "Wanderlorn content synth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The Ogg serial is passed as an int; masking off the top bit keeps the given serial
    // non-negative.
    ogg_stream_init(&os, static_cast<int>(serial & 0x7FFFFFFF));

    auto flushPage = [&](ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // ogg_stream_flush forces out a page even when it is not full, so the first audio packet
    // starts on a page of its own after the headers.
    while (ogg_stream_flush(&os, &page) != 0)
        flushPage(page);

    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    const std::size_t chunk = 4096;
    for (std::size_t start = 0;; start += chunk) {
        // Once start passes the last frame, count becomes 0. E.g. 10000 frames give chunks of
        // 4096, 4096 and 1808, then a fourth round with 0 that ends the stream.
        const std::size_t count = start < frames ? std::min(chunk, frames - start) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(count));
            for (std::size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] =
                        samples[(start + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(count));  // 0 marks the end of the stream
        // Every block the analysis has ready is encoded now, and its packets are paged out;
        // ogg_stream_pageout only returns pages that are full, leaving the rest for the final
        // flush.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0)
                    flushPage(page);
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&os, &page) != 0)
        flushPage(page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
