/*
 * Synthesises a recipe into a levelled sample buffer. Each voice event is rendered mono by one of
 * three generators: additive sine partials, two-operator FM, or filtered noise. The event is then
 * shaped by an envelope, an optional lowpass and tremolo, and panned into the mix at its start
 * time. Looped recipes render a tail that is folded back onto the start, and their reverb gets a
 * warm-up pass, so the buffer wraps seamlessly. One-shot sounds get a short end fade instead.
 * Levelling then targets either a peak or the gated integrated loudness that IntegratedLoudness
 * measures.
 */
#include "synth/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kTableSize = 4096;

/// Sine by table with linear interpolation; the phase is in cycles.
class SineTable {
public:
    // The table holds kTableSize + 1 entries, ending with the value at a full turn, so
    // interpolating from the last index can read i + 1 without wrapping.
    SineTable() {
        for (int i = 0; i <= kTableSize; ++i)
            table_[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    }
    float operator()(double cycles) const {
        // Only the fractional part of the phase is used, so any real phase works; e.g. 2.25 cycles
        // gives f = 1024, the quarter-turn entry.
        double f = (cycles - std::floor(cycles)) * kTableSize;
        int i = static_cast<int>(f);
        float frac = static_cast<float>(f - i);
        return table_[static_cast<std::size_t>(i)] +
               frac * (table_[static_cast<std::size_t>(i) + 1] - table_[static_cast<std::size_t>(i)]);
    }
    /// The same for a 32-bit phase (a full turn is 2^32): the fast path of the oscillators.
    float Fixed(std::uint32_t phase) const {
        // The top 12 bits of the phase pick the entry (2^12 is kTableSize) and the low 20 bits the
        // interpolation fraction; e.g. phase 0x40000000 gives i = 1024 and frac 0.
        const std::uint32_t i = phase >> 20;
        const float frac = static_cast<float>(phase & 0xFFFFFu) * (1.0f / 1048576.0f);
        return table_[i] + frac * (table_[i + 1] - table_[i]);
    }

private:
    std::array<float, kTableSize + 1> table_{};
};

// Built on first use and shared by every render after that.
const SineTable& Sine() {
    static const SineTable table;
    return table;
}

/// Two-pole state-variable filter (topology-preserving transform).
class Svf {
public:
    void Set(double cutoff, double q, double rate) {
        // The cutoff is held between 10 and 0.45 of the rate, which keeps the tan below its pole
        // at half the rate.
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        double g = std::tan(std::numbers::pi * cutoff / rate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double Run(double x, FilterKind kind) {
        // ic1_ and ic2_ are the two integrator states, each updated as 2v minus its old value; the
        // lowpass, bandpass and highpass outputs all come from this one step.
        double v3 = x - ic2_;
        double v1 = a1_ * ic1_ + a2_ * v3;
        double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
            case FilterKind::Lowpass:
                return v2;
            case FilterKind::Highpass:
                return x - k_ * v1 - v2;
            case FilterKind::Bandpass:
                return v1;
            case FilterKind::None:
                break;
        }
        return x;
    }

private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

/// Deterministic white noise in [-1, 1].
class Noise {
public:
    // An all-zero xorshift state would stay zero forever, so a zero seed is replaced by a fixed
    // nonzero value.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    double White() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The 32-bit state maps onto -1 up to just below 1; e.g. 2^31 gives 0.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double Next(NoiseColour colour) {
        double w = White();
        switch (colour) {
            case NoiseColour::Pink:
                // Pink sums three leaky integrators of the white sample plus a share of the sample
                // itself. Brown is a single leaky integrator. Both are then scaled by a fixed
                // factor.
                b0_ = 0.99765 * b0_ + w * 0.0990460;
                b1_ = 0.96300 * b1_ + w * 0.2965164;
                b2_ = 0.57000 * b2_ + w * 1.0526913;
                return (b0_ + b1_ + b2_ + w * 0.1848) * 0.2;
            case NoiseColour::Brown:
                b0_ = (b0_ + 0.02 * w) / 1.02;
                return b0_ * 3.5;
            case NoiseColour::White:
                break;
        }
        return w;
    }

private:
    std::uint32_t state_;
    double b0_ = 0, b1_ = 0, b2_ = 0;
};

/// Attack, hold, decay and release shape of one event at time t (seconds from its start).
double Envelope(const Voice& v, double t, double decay) {
    double e = 1.0;
    if (v.attack > 0 && t < v.attack)
        e = std::sin(0.5 * std::numbers::pi * t / v.attack);
    if (decay > 0 && t > v.attack + v.hold)
        e *= std::exp(-(t - v.attack - v.hold) / decay);
    if (t > v.dur) {
        double r = v.release > 0 ? 1.0 - (t - v.dur) / v.release : 0.0;
        e *= r > 0 ? r * r : 0.0;
    }
    return e;
}

/// Renders one event (one repetition) as mono samples.
std::vector<float> RenderEvent(const Voice& v, int rate, std::uint32_t seed) {
    const double total = v.dur + v.release;
    // The buffer covers dur plus release and always has at least one sample.
    const auto n = static_cast<std::size_t>(std::max(1.0, std::ceil(total * rate)));
    std::vector<float> out(n, 0.f);
    const SineTable& sine = Sine();
    // Without a glide time, the frequency and cutoff sweeps span the whole duration.
    const double glide = v.glide > 0 ? v.glide : v.dur;
    auto frequencyAt = [&](double t) {
        double f = v.freq;
        if (v.freqTo > 0 && v.kind != VoiceKind::Noise)
            f = v.freq * std::pow(v.freqTo / v.freq, std::min(1.0, t / glide));
        // Vibrato depth is in semitones: depth 0.5 swings the frequency by a factor of
        // 2^(±0.5/12).
        if (v.vibratoRate > 0)
            f *= std::pow(2.0, v.vibratoDepth / 12.0 * sine(v.vibratoRate * t));
        return f;
    };
    if (v.kind == VoiceKind::Tone) {
        // Shared per-sample work first: the envelope without decay and the frequency curve.
        std::vector<float> base(n), freq(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            // Decay is left out here because each partial decays at its own rate in the loop
            // below.
            base[i] = static_cast<float>(Envelope(v, t, 0.0));
            freq[i] = static_cast<float>(frequencyAt(t));
        }
        const auto decayStart = static_cast<std::size_t>((v.attack + v.hold) * rate);
        // Detune is in cents, split into one copy up and one copy down by half of it; e.g. detune
        // 20 gives ratios 2^(±10/1200).
        const std::array<double, 2> detunes{v.detune > 0 ? std::pow(2.0, v.detune / 2400.0) : 1.0,
                                            v.detune > 0 ? std::pow(2.0, -v.detune / 2400.0) : 1.0};
        const int copies = v.detune > 0 ? 2 : 1;
        for (const auto& [ratio, amplitude] : v.partials) {
            // Only the starting frequency is checked against 0.45 of the rate here; the glide is
            // checked per sample below.
            if (v.freq * ratio > 0.45 * rate || amplitude == 0)
                continue;
            // Brightness shortens the decay of higher partials; e.g. decay 1 with bright 0.5 gives
            // partial 3 a decay of 0.5 s. step is the per-sample multiplier with that time
            // constant.
            const double decay = v.decay > 0 ? v.decay / (1.0 + v.bright * (ratio - 1.0)) : 0.0;
            const double step = decay > 0 ? std::exp(-1.0 / (decay * rate)) : 1.0;
            for (int c = 0; c < copies; ++c) {
                std::uint32_t phase = c == 0 ? 0u : 0x5E000000u;  // decorrelate the detuned copy
                double level = amplitude / copies;
                // scale turns a frequency into a 32-bit phase increment per sample, where 2^32 is
                // a full turn.
                const double scale = ratio * detunes[static_cast<std::size_t>(c)] / rate * 4294967296.0;
                const double limit = 0.48 * 4294967296.0;
                for (std::size_t i = 0; i < n; ++i) {
                    // Decay starts only after attack plus hold. A partial that has fallen below
                    // 1e-5 stops early, as does one whose gliding frequency reaches 0.48 of the
                    // rate.
                    if (i > decayStart) {
                        level *= step;
                        if (level < 1e-5)
                            break;
                    }
                    const double inc = freq[i] * scale;
                    if (inc > limit)
                        break;
                    out[i] += static_cast<float>(level) * base[i] * sine.Fixed(phase);
                    // Unsigned addition wraps, so the phase returns to the start of a turn with no
                    // extra work.
                    phase += static_cast<std::uint32_t>(inc);
                }
            }
        }
    } else if (v.kind == VoiceKind::Fm) {
        double pc = 0, pm = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double f = frequencyAt(t);
            const double index = v.indexDecay > 0 ? v.index * std::exp(-t / v.indexDecay) : v.index;
            // The modulator phase pm runs at ratio times the carrier. Its sine, scaled by index /
            // 2pi because phases here are in cycles, offsets the carrier phase. With indexDecay
            // set, the index falls exponentially.
            out[i] = static_cast<float>(Envelope(v, t, v.decay) * sine(pc + index / kTwoPi * sine(pm)));
            pc += f / rate;
            pm += f * v.ratio / rate;
        }
    } else {
        Noise noise(seed);
        Svf filter;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            // Coefficients are recomputed every 16 samples rather than every sample, following the
            // same glide curve as the frequency sweep.
            if (v.filter != FilterKind::None && i % 16 == 0) {
                double cutoff =
                    v.cutoffTo > 0 ? v.cutoff * std::pow(v.cutoffTo / v.cutoff, std::min(1.0, t / glide)) : v.cutoff;
                filter.Set(cutoff, v.q, rate);
            }
            double x = noise.Next(v.colour);
            if (v.filter != FilterKind::None)
                x = filter.Run(x, v.filter);
            out[i] = static_cast<float>(x * Envelope(v, t, v.decay));
        }
    }
    // Noise voices use their own filter above, so this lowpass applies to tone and FM voices only.
    if (v.lowpass > 0 && v.kind != VoiceKind::Noise) {
        Svf filter;
        filter.Set(v.lowpass, v.q, rate);
        for (auto& s : out)
            s = static_cast<float>(filter.Run(s, FilterKind::Lowpass));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double g = v.amp;
        // Tremolo moves the gain between 1 and 1 - depth; e.g. depth 0.4 swings it between 1 and
        // 0.6.
        if (v.tremoloRate > 0)
            g *= 1.0 - v.tremoloDepth * 0.5 * (1.0 + sine(v.tremoloRate * t));
        out[i] = static_cast<float>(out[i] * g);
    }
    return out;
}

/// A small Schroeder/Moorer reverb: four damped combs and two all-passes per channel.
class ReverbChannel {
public:
    // Delay lengths are scaled from a 44100 base to the rate, and spread lengthens every line so
    // the channels differ.
    ReverbChannel(int rate, int spread, const Reverb& p) {
        const double scale = rate / 44100.0;
        for (int d : {1116, 1188, 1277, 1356})
            combs_.push_back({std::vector<float>(static_cast<std::size_t>((d + spread) * scale)), 0, 0.f});
        for (int d : {556, 441})
            allpasses_.push_back({std::vector<float>(static_cast<std::size_t>((d + spread) * scale)), 0});
        feedback_ = static_cast<float>(p.room);
        damp_ = static_cast<float>(p.damp);
    }
    float Run(float x) {
        float out = 0;
        for (auto& c : combs_) {
            // Each comb outputs the sample written one buffer length ago. It writes back the input
            // scaled by 0.015 plus a one-pole lowpassed copy of that output times room, so damp
            // sets how much high end each round trip loses.
            float y = c.buffer[c.pos];
            c.store = y * (1 - damp_) + c.store * damp_;
            c.buffer[c.pos] = x * 0.015f + c.store * feedback_;
            c.pos = (c.pos + 1) % c.buffer.size();
            out += y;
        }
        for (auto& a : allpasses_) {
            // The two all-passes run in series over the summed comb output.
            float b = a.buffer[a.pos];
            a.buffer[a.pos] = out + b * 0.5f;
            a.pos = (a.pos + 1) % a.buffer.size();
            out = b - out;
        }
        return out;
    }

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t pos;
        float store;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t pos;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allpasses_;
    float feedback_ = 0.7f, damp_ = 0.4f;
};

/// Adds reverb to interleaved samples; with `periodic`, runs one pass first so the tail wraps into the start.
void ApplyReverb(std::vector<float>& s, int channels, int rate, const Reverb& p, bool periodic) {
    if (p.mix <= 0)
        return;
    const std::size_t frames = s.size() / static_cast<std::size_t>(channels);
    for (int c = 0; c < channels; ++c) {
        ReverbChannel reverb(rate, 23 * c, p);
        // For loops, a first pass over the buffer fills the delay lines, so the reverb at the
        // start already carries the tail of the end.
        if (periodic)
            for (std::size_t i = 0; i < frames; ++i)
                reverb.Run(s[i * channels + c]);
        for (std::size_t i = 0; i < frames; ++i) {
            float& x = s[i * channels + c];
            x = static_cast<float>(x * (1.0 - p.mix) + reverb.Run(x) * p.mix * 3.0);
        }
    }
}

// A transposed direct form II biquad whose coefficients are normalised so that a0 is 1.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

double PeakOf(const std::vector<float>& s) {
    float peak = 0;
    for (float x : s)
        peak = std::max(peak, std::fabs(x));
    return peak;
}

/// Memoryless soft limit above `threshold` (keeps a looped signal periodic).
void SoftLimit(std::vector<float>& s, float threshold) {
    for (auto& x : s) {
        float a = std::fabs(x);
        if (a > threshold) {
            // The excess over threshold is squeezed by tanh into the remaining headroom, so the
            // output stays below 1; e.g. threshold 0.79 and input 0.895 give over 0.5 and about
            // 0.887.
            float over = (a - threshold) / (1.f - threshold);
            x = std::copysign(threshold + (1.f - threshold) * std::tanh(over), x);
        }
    }
}

}  // namespace

double IntegratedLoudness(const std::vector<float>& s, int channels, int rate) {
    const std::size_t frames = s.size() / static_cast<std::size_t>(channels);
    std::vector<std::vector<double>> weighted(static_cast<std::size_t>(channels), std::vector<double>(frames));
    for (int c = 0; c < channels; ++c) {
        // K-weighting: a high shelf of about +4 dB and the RLB high-pass, designed for this sample rate.
        double K = std::tan(std::numbers::pi * 1681.974450955533 / rate);
        const double Q = 0.7071752369554196, Vh = std::pow(10.0, 3.999843853973347 / 20.0);
        const double Vb = std::pow(Vh, 0.4996667741545416);
        double a0 = 1 + K / Q + K * K;
        Biquad shelf{(Vh + Vb * K / Q + K * K) / a0, 2 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
                     2 * (K * K - 1) / a0, (1 - K / Q + K * K) / a0};
        K = std::tan(std::numbers::pi * 38.13547087602444 / rate);
        const double Q2 = 0.5003270373238773;
        a0 = 1 + K / Q2 + K * K;
        Biquad highpass{1, -2, 1, 2 * (K * K - 1) / a0, (1 - K / Q2 + K * K) / a0};
        for (std::size_t i = 0; i < frames; ++i)
            weighted[static_cast<std::size_t>(c)][i] = highpass.Run(shelf.Run(s[i * channels + c]));
    }
    // Blocks of 0.4 s advance by a quarter block, so they overlap by three quarters; e.g. at 48000
    // a block is 19200 frames and the hop is 4800. Sound shorter than one block yields no blocks
    // and so -200.
    const std::size_t block = static_cast<std::size_t>(0.4 * rate), hop = block / 4;
    std::vector<double> powers;
    for (std::size_t start = 0; start + block <= frames; start += hop) {
        double sum = 0;
        for (const auto& ch : weighted) {
            double z = 0;
            for (std::size_t i = start; i < start + block; ++i)
                z += ch[i] * ch[i];
            // Mean square per channel, with every channel summed at equal weight.
            sum += z / static_cast<double>(block);
        }
        powers.push_back(sum);
    }
    auto lufs = [](double power) { return -0.691 + 10.0 * std::log10(std::max(power, 1e-20)); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double p : powers)
            if (lufs(p) > gate) {
                sum += p;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    // The absolute gate keeps blocks above -70 LUFS. The relative gate then keeps blocks above the
    // loudness of their mean minus 10. -200 is returned when no block passes.
    double absolute = gatedMean(-70.0);
    if (absolute <= 0)
        return -200;
    double relative = gatedMean(lufs(absolute) - 10.0);
    return relative > 0 ? lufs(relative) : -200;
}

Rendered Render(const SynthRecipe& recipe) {
    Rendered out;
    out.rate = recipe.rate;
    out.channels = recipe.channels;
    const auto loopFrames = static_cast<std::size_t>(std::llround(recipe.length * recipe.rate));
    // Music renders past the loop end so late notes can ring on; the overhang is folded onto the start.
    double overhang = 0;
    // The overhang is how far the latest event, counting repeats and release, ends past length;
    // e.g. length 8 and a last note at 7.5 with dur 1 and release 0.5 give 1 s.
    for (const auto& v : recipe.voices)
        overhang = std::max(overhang, v.at + (v.repeat - 1) * v.every + v.dur + v.release - recipe.length);
    // One frame beyond the rounded overhang is kept; one-shot recipes get no tail and are cut at
    // length.
    const std::size_t tailFrames =
        recipe.loop ? static_cast<std::size_t>(std::ceil(std::max(0.0, overhang) * recipe.rate)) + 1 : 0;
    const auto ch = static_cast<std::size_t>(recipe.channels);
    std::vector<float> mix((loopFrames + tailFrames) * ch, 0.f);

    // The recipe seed is spread by a multiplication, and each event then advances it, so every
    // repetition of every voice gets its own noise seed, the same on every run.
    std::uint32_t seed = recipe.seed * 2654435761u + 1;
    for (const auto& v : recipe.voices) {
        for (int rep = 0; rep < v.repeat; ++rep) {
            seed = seed * 1664525u + 1013904223u;
            auto event = RenderEvent(v, recipe.rate, seed);
            const auto start = static_cast<long long>(std::llround((v.at + rep * v.every) * recipe.rate));
            // Constant-power pan: pan -1..1 maps to an angle 0..pi/2, and the sqrt2 factor gives
            // both sides a gain of 1 at centre.
            const double angle = (v.pan + 1.0) * std::numbers::pi / 4.0;
            const std::array<float, 2> gains{static_cast<float>(std::cos(angle) * std::numbers::sqrt2),
                                             static_cast<float>(std::sin(angle) * std::numbers::sqrt2)};
            for (std::size_t i = 0; i < event.size(); ++i) {
                const long long at = start + static_cast<long long>(i);
                if (at < 0 || static_cast<std::size_t>(at) >= loopFrames + tailFrames)
                    continue;
                for (std::size_t c = 0; c < ch; ++c)
                    mix[static_cast<std::size_t>(at) * ch + c] += ch == 1 ? event[i] : event[i] * gains[c];
            }
        }
    }
    if (recipe.loop) {
        // The tail is added back onto the start, wrapping again if it is longer than the loop.
        for (std::size_t i = 0; i < tailFrames * ch; ++i)
            mix[i % (loopFrames * ch)] += mix[loopFrames * ch + i];
        mix.resize(loopFrames * ch);
    }
    // Reverb runs after the fold, so its warm-up pass sees the finished loop.
    ApplyReverb(mix, recipe.channels, recipe.rate, recipe.reverb, recipe.loop);
    if (!recipe.loop) {
        // Effects end with a short fade so a cut-off tail never clicks.
        const std::size_t fade = std::min<std::size_t>(loopFrames, static_cast<std::size_t>(0.01 * recipe.rate));
        for (std::size_t i = 0; i < fade; ++i)
            for (std::size_t c = 0; c < ch; ++c)
                mix[(loopFrames - 1 - i) * ch + c] *= static_cast<float>(i) / static_cast<float>(fade);
    }

    if (recipe.useLoudness) {
        // Scale toward the target loudness; the soft limiter trims the few peaks above -2 dBFS.
        for (int pass = 0; pass < 3; ++pass) {
            // Measuring again after each gain and limit step lets the later passes correct the
            // change the limiter made. A reading at or below -150 means silence and stops the
            // loop.
            double now = IntegratedLoudness(mix, recipe.channels, recipe.rate);
            if (now <= -150)
                break;
            const float gain = static_cast<float>(std::pow(10.0, (recipe.loudness - now) / 20.0));
            for (auto& x : mix)
                x *= gain;
            SoftLimit(mix, 0.79f);
        }
        const double peak = PeakOf(mix);
        if (peak > 0.89)  // hold peaks below -1 dBFS
            for (auto& x : mix)
                x = static_cast<float>(x * 0.89 / peak);
    } else {
        const double peak = PeakOf(mix);
        if (peak > 0) {
            // Without a loudness target, the buffer is scaled so its peak sits exactly at peakDb;
            // a silent buffer is left as it is.
            const float gain = static_cast<float>(std::pow(10.0, recipe.peakDb / 20.0) / peak);
            for (auto& x : mix)
                x *= gain;
        }
    }
    // Both reported figures are measured on the final samples.
    out.peakDb = 20.0 * std::log10(std::max(PeakOf(mix), 1e-10));
    out.loudness = IntegratedLoudness(mix, recipe.channels, recipe.rate);
    out.samples = std::move(mix);
    return out;
}
