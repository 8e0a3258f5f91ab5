#include "synth/AudioCheck.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

namespace {

// Length and level bounds of the shipped audio.
constexpr double kEffectMin = 0.05, kEffectMax = 0.65;
constexpr double kMusicMin = 60.0, kMusicMax = 120.0;
constexpr double kQuietestPeakDb = -20.0;
constexpr std::size_t kSeamWindow = 16;  // samples looked at on each side of a loop point

}  // namespace

std::vector<std::string> CheckAudio(const std::string& path, bool music) {
    std::vector<std::string> problems;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return {"missing or not Ogg Vorbis"};
    const vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 1;
    const double seconds = ov_time_total(&vf, -1);
    // The first channel is kept whole for the loop-seam test; the peak covers every channel.
    float peak = 0;
    std::vector<float> mono;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 1024, &section);
        if (n < 0) {
            ov_clear(&vf);
            return {"decoding error"};
        }
        if (n == 0)
            break;
        for (long i = 0; i < n; ++i) {
            mono.push_back(pcm[0][i]);
            for (int c = 0; c < channels; ++c)
                peak = std::max(peak, std::fabs(pcm[c][i]));
        }
    }
    ov_clear(&vf);
    const double lo = music ? kMusicMin : kEffectMin, hi = music ? kMusicMax : kEffectMax;
    if (!(seconds >= lo && seconds <= hi))
        problems.push_back("length " + std::to_string(seconds) + " s outside " + std::to_string(lo) + ".." +
                           std::to_string(hi) + " s");
    const double peakDb = 20.0 * std::log10(std::max(peak, 1e-9f));
    if (peak >= 1.0f || peakDb < kQuietestPeakDb)
        problems.push_back("peak " + std::to_string(peakDb) + " dBFS (clipping or nearly silent)");
    // A loop must run from its last sample into its first no harder than it moves on either side of the
    // seam; a jump well beyond that (and beyond an inaudible 0.02) is a click every time the music repeats.
    if (music && mono.size() > 2 * kSeamWindow) {
        float local = 0;
        for (std::size_t i = 1; i < kSeamWindow; ++i) {
            local = std::max(local, std::fabs(mono[i] - mono[i - 1]));
            local = std::max(local, std::fabs(mono[mono.size() - i] - mono[mono.size() - i - 1]));
        }
        if (std::fabs(mono.front() - mono.back()) > std::max(0.02f, 3.f * local))
            problems.push_back("click at the loop point");
    }
    return problems;
}
