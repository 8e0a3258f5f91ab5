/*
 * Encodes float samples into an in-memory Ogg Vorbis file using libvorbis and libogg. The three
 * header packets are flushed onto their own pages first. The samples are then analysed block by
 * block, and each packet is paged out until the end-of-stream page appears. Any buffered pages are
 * flushed, and the encoder state is cleared in reverse order of its setup. MakeOggTone only builds
 * a sine buffer and hands it to MakeOgg, and Append joins each page's two parts.
 */
#include "engine/OggFixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>

namespace {
// An Ogg page on disk is its header bytes followed directly by its body bytes, so appending both
// in this order yields a valid stream.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}  // namespace

std::vector<std::uint8_t> MakeOggTone(float seconds, int channels, int rate) {
    // The frame count truncates toward zero; for example, 0.5 seconds at 22050 Hz gives 11025
    // frames.
    std::vector<float> frames(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A 440 Hz sine at amplitude 0.2, which keeps every sample well inside the encoder's -1 to
        // 1 range.
        frames[i] = 0.2f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / static_cast<float>(rate));
    }
    return MakeOgg(frames, channels, rate);
}

std::vector<std::uint8_t> MakeOgg(const std::vector<float>& frames, int channels, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable-bitrate encoding at quality 0.1 keeps the test files small.
    vorbis_encode_init_vbr(&info, channels, rate, 0.1f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // Stream serial number 1; each file holds a single logical stream, so any fixed serial works.
    ogg_stream_init(&stream, 1);

    std::vector<std::uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Audio must start on a fresh page after the headers, so the headers are flushed out before
    // any sample is submitted.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    const int count = static_cast<int>(frames.size());
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The same mono value goes to every channel, so multi-channel files carry identical
            // channels.
            buffer[c][i] = frames[static_cast<std::size_t>(i)];
        }
    }
    vorbis_analysis_wrote(&dsp, count);
    // Writing zero frames marks the end of input, which lets the encoder emit its last blocks and
    // set end-of-stream.
    vorbis_analysis_wrote(&dsp, 0);

    ogg_packet packet;
    bool done = false;
    // Once a page with the end-of-stream flag has been appended, both loops stop taking pages.
    while (!done && vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (!done && ogg_stream_pageout(&stream, &page) != 0) {
                Append(out, page);
                done = ogg_page_eos(&page) != 0;
            }
        }
    }
    // Pages still held in the stream buffer after the last packet are forced out here.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(out, page);
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
