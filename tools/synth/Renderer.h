#pragma once
// Renders a recipe into interleaved float samples, then levels it (peak for effects, loudness for music).
#include "synth/SynthRecipe.h"

#include <vector>

struct Rendered {
    int rate = 0;
    int channels = 1;
    std::vector<float> samples;  ///< interleaved
    double peakDb = -200;        ///< after levelling
    double loudness = -200;      ///< integrated loudness after levelling, LUFS
};

/// Mixes every voice, adds the reverb, and levels the result. A looped recipe is rendered with a tail that
/// is folded back onto the start (and the reverb runs over two passes), so the last sample flows into the
/// first without a click.
Rendered Render(const SynthRecipe& recipe);

/// Integrated loudness (ITU-R BS.1770 K-weighting, 400 ms blocks, absolute and relative gates) in LUFS.
double IntegratedLoudness(const std::vector<float>& interleaved, int channels, int rate);
