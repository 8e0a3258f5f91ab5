/*
 * Parses a line-based synth recipe into a SynthRecipe plus a list of problems, each tagged with
 * its line. Global statements set rate, channels, length, levelling and reverb, and tone, fm and
 * noise lines add single voices. The music statements expand named instrument voices into timed
 * notes: tempo, bars, beats, human, instrument and chords come first, then pad, arp and melody.
 * Parsing never stops at a problem: a bad line is reported and skipped. At the end, a recipe with
 * tempo and bars becomes a loop, and all random note variation comes from one seeded generator
 * drawn in line order.
 */
#include "synth/SynthRecipe.h"

#include "common/TextLines.h"

#include <cmath>
#include <map>
#include <random>

namespace {

struct Problems {
    std::vector<std::string>& list;
    int line = 0;
    void Add(const std::string& what) { list.push_back("line " + std::to_string(line) + ": " + what); }
};

// Splits on commas; any part TextLines::Number rejects fails the whole list, and out then holds
// only the parts read before it.
bool ParseNumberList(const std::string& text, std::vector<double>& out) {
    out.clear();
    std::size_t pos = 0;
    // After a trailing comma, pos equals the size, so the final empty part is still read and
    // checked.
    while (pos <= text.size()) {
        auto comma = text.find(',', pos);
        auto part = text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        auto n = TextLines::Number(part);
        if (!n)
            return false;
        out.push_back(*n);
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return !out.empty();
}

// A plain number is taken as the frequency; otherwise the text must be a note name, e.g. A4, which
// gives note 69 and 440.
std::optional<double> Frequency(const std::string& text) {
    if (auto n = TextLines::Number(text))
        return *n;
    int midi = NoteNumber(text);
    if (midi < 0)
        return std::nullopt;
    return NoteFrequency(midi);
}

// Fixed partial series: saw has harmonics 1..24 at 1/n, and square has the odd ones up to 23.
// Triangle has the odd ones up to 15 at 1/n^2 with alternating sign (1, -1/9, 1/25, ...). Any
// other name clears ok.
std::vector<std::pair<double, double>> WavePartials(const std::string& wave, bool& ok) {
    std::vector<std::pair<double, double>> p;
    ok = true;
    if (wave == "sine") {
        p.push_back({1, 1});
    } else if (wave == "saw") {
        for (int n = 1; n <= 24; ++n)
            p.push_back({n, 1.0 / n});
    } else if (wave == "square") {
        for (int n = 1; n <= 24; n += 2)
            p.push_back({n, 1.0 / n});
    } else if (wave == "triangle") {
        for (int n = 1; n <= 15; n += 2)
            p.push_back({n, ((n / 2) % 2 ? -1.0 : 1.0) / (n * n)});
    } else {
        ok = false;
    }
    return p;
}

/// Applies key=value options to a voice; unknown keys and bad values are problems.
void ApplyOptions(Voice& v, const TextLines::KeyValues& kv, Problems& problems) {
    // Each key is handled by the first branch that matches. need reports a bad value, and the
    // field then keeps its previous value.
    for (const auto& [key, value] : kv.values) {
        auto num = TextLines::Number(value);
        auto need = [&](bool good) {
            if (!good)
                problems.Add("bad value for " + key + ": " + value);
            return good;
        };
        std::vector<double> list;
        // Because need runs inside the condition, a key whose value fails falls through to the
        // later branches. It ends at the unknown-option check, which lists these keys so that they
        // are not reported a second time.
        if (key == "at" && need(num.has_value()))
            v.at = *num;
        else if (key == "dur" && need(num && *num > 0))
            v.dur = *num;
        else if (key == "amp" && need(num.has_value()))
            v.amp = *num;
        else if (key == "freq") {
            auto f = Frequency(value);
            if (need(f && *f > 0))
                v.freq = *f;
        } else if (key == "to") {
            auto f = Frequency(value);
            if (need(f && *f > 0)) {
                v.freqTo = *f;
                // to sets both sweep targets: RenderEvent uses freqTo for tone and FM voices and
                // cutoffTo for noise voices.
                v.cutoffTo = *f;
            }
        } else if (key == "glide" && need(num && *num > 0))
            v.glide = *num;
        else if (key == "wave") {
            bool ok = false;
            auto p = WavePartials(value, ok);
            if (need(ok))
                v.partials = p;
        } else if (key == "partials" && need(ParseNumberList(value, list))) {
            // partials gives harmonic amplitudes in order; e.g. 1,0.5,0.25 sets ratios 1, 2 and 3.
            v.partials.clear();
            for (std::size_t i = 0; i < list.size(); ++i)
                v.partials.push_back({static_cast<double>(i + 1), list[i]});
        } else if (key == "ratios") {
            v.partials.clear();
            std::size_t pos = 0;
            bool good = true;
            // ratios takes ratio:amplitude pairs, with amplitude 1 when there is no colon; e.g.
            // 1,2.76:0.5 gives (1, 1) and (2.76, 0.5). Reading stops at the first bad pair.
            while (good && pos < value.size()) {
                auto comma = value.find(',', pos);
                auto part = value.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
                auto colon = part.find(':');
                auto r = TextLines::Number(part.substr(0, colon));
                auto a =
                    colon == std::string::npos ? std::optional<double>(1.0) : TextLines::Number(part.substr(colon + 1));
                good = r && a && *r > 0;
                if (good)
                    v.partials.push_back({*r, *a});
                pos = comma == std::string::npos ? value.size() : comma + 1;
            }
            // Pairs read before a bad one stay in partials, and an empty list is also reported as
            // a bad value.
            need(good && !v.partials.empty());
        } else if (key == "attack" && need(num && *num >= 0))
            v.attack = *num;
        else if (key == "hold" && need(num && *num >= 0))
            v.hold = *num;
        else if (key == "decay" && need(num && *num >= 0))
            v.decay = *num;
        else if (key == "release" && need(num && *num >= 0))
            v.release = *num;
        else if (key == "bright" && need(num && *num >= 0))
            v.bright = *num;
        else if (key == "vibrato" && need(ParseNumberList(value, list) && list.size() == 2)) {
            v.vibratoRate = list[0];
            v.vibratoDepth = list[1];
        } else if (key == "tremolo" && need(ParseNumberList(value, list) && list.size() == 2)) {
            v.tremoloRate = list[0];
            v.tremoloDepth = list[1];
        } else if (key == "pan" && need(num && *num >= -1 && *num <= 1))
            v.pan = *num;
        else if (key == "lowpass" && need(num && *num > 0))
            v.lowpass = *num;
        else if (key == "q" && need(num && *num > 0.1))
            v.q = *num;
        else if (key == "ratio" && need(num && *num > 0))
            v.ratio = *num;
        else if (key == "index" && need(num && *num >= 0))
            v.index = *num;
        else if (key == "index_decay" && need(num && *num >= 0))
            v.indexDecay = *num;
        else if (key == "colour") {
            if (value == "white")
                v.colour = NoiseColour::White;
            else if (value == "pink")
                v.colour = NoiseColour::Pink;
            else if (need(value == "brown"))
                v.colour = NoiseColour::Brown;
        } else if (key == "filter") {
            if (value == "lowpass")
                v.filter = FilterKind::Lowpass;
            else if (value == "highpass")
                v.filter = FilterKind::Highpass;
            else if (value == "bandpass")
                v.filter = FilterKind::Bandpass;
            else if (need(value == "none"))
                v.filter = FilterKind::None;
        } else if (key == "cutoff" && need(num && *num > 0))
            v.cutoff = *num;
        else if (key == "detune" && need(num && *num >= 0))
            v.detune = *num;
        else if (key == "repeat" && need(num && *num >= 1 && *num <= 64))
            v.repeat = static_cast<int>(*num);
        else if (key == "every" && need(num && *num > 0))
            v.every = *num;
        else if (key != "at" && key != "dur" && key != "amp" && key != "freq" && key != "glide" && key != "attack" &&
                 key != "hold" && key != "decay" && key != "release" && key != "bright" && key != "vibrato" &&
                 key != "tremolo" && key != "pan" && key != "lowpass" && key != "q" && key != "ratio" &&
                 key != "index" && key != "index_decay" && key != "cutoff" && key != "detune" && key != "repeat" &&
                 key != "every" && key != "partials")
            problems.Add("unknown option " + key);
    }
}

/// Music state gathered while reading: tempo, chords and instruments.
struct Music {
    // tempo and bars stay 0 until set. musicReady refuses notes until both are positive, and at
    // the end they decide whether the recipe loops.
    double tempo = 0;
    int bars = 0;
    int beats = 4;
    // The largest random shift of a note's start, in seconds; the parser accepts at most 0.1.
    double human = 0;
    std::vector<Chord> chords;
    std::map<std::string, Voice> instruments;
    // Beat length in seconds; e.g. tempo 120 gives 0.5 s, and with 4 beats a 2 s bar.
    double Beat() const { return 60.0 / tempo; }
    double Bar() const { return Beat() * beats; }
};

}  // namespace

int NoteNumber(std::string_view name) {
    if (name.size() < 2)
        return -1;
    // Semitones above C for the letters A to G; e.g. C#4 gives 12 * 5 + 1 = 61 and A4 gives 69.
    static constexpr int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    char letter = name[0];
    if (letter < 'A' || letter > 'G')
        return -1;
    int pc = kPitch[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++pc;
        ++i;
    } else if (name[i] == 'b') {
        --pc;
        ++i;
    }
    auto octave = TextLines::Number(name.substr(i));
    // Everything after the accidental must be a whole octave from 0 to 9.
    if (!octave || *octave < 0 || *octave > 9 || *octave != std::floor(*octave))
        return -1;
    return 12 * (static_cast<int>(*octave) + 1) + pc;
}

// Equal temperament from 440 at note 69; the argument is a double, so fractional notes also work.
double NoteFrequency(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

bool ParseChord(std::string_view symbol, Chord& chord) {
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G')
        return false;
    static constexpr int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};
    int root = kPitch[symbol[0] - 'A'];
    std::size_t i = 1;
    // Unlike NoteNumber, no octave follows the accidental: the rest is the chord quality. E.g.
    // F#m7 gives root 6 with tones 0, 3, 7 and 10.
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) {
        root += symbol[i] == '#' ? 1 : -1;
        ++i;
    }
    static const std::map<std::string, std::vector<int>, std::less<>> kQualities{
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},     {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},     {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},     {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},       {"add9", {0, 4, 7, 14}}, {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"dim", {0, 3, 6}},
    };
    auto q = kQualities.find(symbol.substr(i));
    if (q == kQualities.end())
        return false;
    // Adding 12 before the modulo puts Cb at 11 rather than -1.
    chord.root = (root + 12) % 12;
    chord.tones = q->second;
    return true;
}

SynthParse ParseSynthRecipe(std::string_view text) {
    SynthParse out;
    SynthRecipe& r = out.recipe;
    Music music;
    Problems problems{out.problems};
    bool haveLength = false;
    // rng is reseeded from r.seed when the first note statement passes musicReady, so a seed
    // statement must come before the notes to shape them.
    std::mt19937 rng(1);
    bool rngSeeded = false;

    auto musicReady = [&]() {
        if (music.tempo <= 0 || music.bars <= 0) {
            problems.Add("tempo and bars must come before notes");
            return false;
        }
        if (!rngSeeded) {
            rng.seed(r.seed);
            rngSeeded = true;
        }
        return true;
    };
    auto humanise = [&](Voice& v, double vel) {
        // std::mt19937 is the same everywhere; the standard distributions are not, so map by hand.
        auto unit = [&]() { return static_cast<double>(rng()) / 4294967296.0; };
        // Both values are drawn for every note, even with human 0, so the draws for later notes do
        // not depend on human. level scales each note's amplitude by 0.9 up to 1.1 in every case.
        const double jitter = (unit() * 2.0 - 1.0) * music.human;
        const double level = 0.9 + 0.2 * unit();
        if (music.human > 0)
            v.at = std::max(0.0, v.at + jitter);
        v.amp *= vel * level;
    };
    auto instrument = [&](const std::string& name) -> const Voice* {
        auto it = music.instruments.find(name);
        if (it == music.instruments.end()) {
            problems.Add("unknown instrument " + name);
            return nullptr;
        }
        return &it->second;
    };
    // The range defaults to the whole piece, from bar 0 up to but not including bars; a value that
    // is not a number falls back to these defaults.
    auto barRange = [&](const TextLines::KeyValues& kv, int& from, int& to) {
        from = 0;
        to = music.bars;
        if (auto it = kv.values.find("from"); it != kv.values.end())
            from = static_cast<int>(TextLines::Number(it->second).value_or(0));
        if (auto it = kv.values.find("to"); it != kv.values.end())
            to = static_cast<int>(TextLines::Number(it->second).value_or(music.bars));
    };
    auto numberOr = [](const TextLines::KeyValues& kv, const char* key, double fallback) {
        auto it = kv.values.find(key);
        return it == kv.values.end() ? fallback : TextLines::Number(it->second).value_or(fallback);
    };
    // Chords repeat cyclically across the bars; e.g. with four chords, bar 5 uses the second.
    auto chordAt = [&](int bar) -> const Chord& {
        return music.chords[static_cast<std::size_t>(bar) % music.chords.size()];
    };

    // problems.line is set first, so every message raised while reading this line names it.
    for (const auto& line : TextLines::RecipeLines(text)) {
        problems.line = line.number;
        auto words = TextLines::Words(line.text);
        const std::string& cmd = words[0];
        // Requires exactly one number after the command, inside lo..hi, and reports the range
        // otherwise.
        auto single = [&](double lo, double hi) -> std::optional<double> {
            auto n = words.size() == 2 ? TextLines::Number(words[1]) : std::nullopt;
            if (!n || *n < lo || *n > hi) {
                problems.Add(cmd + " needs one number in " + std::to_string(lo) + " .. " + std::to_string(hi));
                return std::nullopt;
            }
            return n;
        };
        if (cmd == "rate") {
            if (auto n = single(8000, 48000))
                r.rate = static_cast<int>(*n);
        } else if (cmd == "channels") {
            if (auto n = single(1, 2))
                r.channels = static_cast<int>(*n);
        } else if (cmd == "length") {
            if (auto n = single(0.01, 600)) {
                r.length = *n;
                haveLength = true;
            }
        } else if (cmd == "peak") {
            if (auto n = single(-40, 0))
                r.peakDb = *n;
        } else if (cmd == "loudness") {
            if (auto n = single(-40, -3)) {
                r.loudness = *n;
                r.useLoudness = true;
            }
        } else if (cmd == "quality") {
            if (auto n = single(-0.1, 1))
                r.quality = *n;
        } else if (cmd == "seed") {
            if (auto n = single(0, 4e9))
                r.seed = static_cast<unsigned>(*n);
        } else if (cmd == "tempo") {
            if (auto n = single(20, 300))
                music.tempo = *n;
        } else if (cmd == "bars") {
            if (auto n = single(1, 512))
                music.bars = static_cast<int>(*n);
        } else if (cmd == "beats") {
            if (auto n = single(1, 16))
                music.beats = static_cast<int>(*n);
        } else if (cmd == "human") {
            if (auto n = single(0, 0.1))
                music.human = *n;
        } else if (cmd == "reverb") {
            auto kv = TextLines::SplitKeyValues(words, 1);
            // A reverb line without keys sets mix 0.2, room 0.7 and damp 0.4; values that are not
            // numbers fall back the same way.
            r.reverb.mix = numberOr(kv, "mix", 0.2);
            r.reverb.room = numberOr(kv, "room", 0.7);
            r.reverb.damp = numberOr(kv, "damp", 0.4);
            if (r.reverb.mix < 0 || r.reverb.mix > 1 || r.reverb.room < 0 || r.reverb.room > 0.98)
                problems.Add("reverb mix must be 0..1 and room 0..0.98");
        } else if (cmd == "tone" || cmd == "fm" || cmd == "noise") {
            Voice v;
            v.kind = cmd == "tone" ? VoiceKind::Tone : cmd == "fm" ? VoiceKind::Fm : VoiceKind::Noise;
            auto kv = TextLines::SplitKeyValues(words, 1);
            // Voice lines accept only key=value words after the command.
            if (!kv.plain.empty())
                problems.Add("unexpected word " + kv.plain[0]);
            ApplyOptions(v, kv, problems);
            r.voices.push_back(v);
        } else if (cmd == "instrument") {
            if (words.size() < 3 || (words[2] != "tone" && words[2] != "fm" && words[2] != "noise")) {
                problems.Add("instrument needs a name and a kind (tone, fm, noise)");
                continue;
            }
            Voice v;
            v.kind = words[2] == "tone" ? VoiceKind::Tone : words[2] == "fm" ? VoiceKind::Fm : VoiceKind::Noise;
            // Options start at the fourth word. A later instrument with the same name replaces the
            // earlier one, which affects only notes written after it, since each note copies the
            // voice when it is made.
            ApplyOptions(v, TextLines::SplitKeyValues(words, 3), problems);
            music.instruments[words[1]] = v;
        } else if (cmd == "chords") {
            for (std::size_t i = 1; i < words.size(); ++i) {
                Chord c;
                if (ParseChord(words[i], c))
                    music.chords.push_back(c);
                else
                    problems.Add("unknown chord " + words[i]);
            }
        } else if (cmd == "pad" || cmd == "arp") {
            // A line with no instrument name is skipped without a message; the failures below are
            // all reported.
            if (words.size() < 2 || !musicReady())
                continue;
            const Voice* inst = instrument(words[1]);
            if (!inst)
                continue;
            if (music.chords.empty()) {
                problems.Add("chords must come before " + cmd);
                continue;
            }
            auto kv = TextLines::SplitKeyValues(words, 2);
            int from = 0, to = 0;
            barRange(kv, from, to);
            // The chord root sits in octave oct, 3 for pads and 4 for arps by default; e.g. oct 3
            // with root C gives note 48.
            const int oct = static_cast<int>(numberOr(kv, "oct", cmd == "pad" ? 3 : 4));
            const double vel = numberOr(kv, "vel", 1.0);
            if (cmd == "pad") {
                // every is counted in beats. The default holds each chord for the whole bar, and
                // e.g. every 2 in a 4-beat bar plays it at beats 0 and 2.
                const double every = numberOr(kv, "every", music.beats);
                std::vector<double> tones;
                bool allTones = kv.values.find("tones") == kv.values.end();
                if (!allTones && !ParseNumberList(kv.values.at("tones"), tones))
                    problems.Add("bad tones list");
                for (int bar = from; bar < to; ++bar) {
                    const Chord& c = chordAt(bar);
                    // The 1e-9 margin keeps rounding from adding an extra step at the end of the
                    // bar.
                    for (double t = 0; t < music.beats - 1e-9; t += every) {
                        auto play = [&](int offset) {
                            Voice v = *inst;
                            v.freq = NoteFrequency(12 * (oct + 1) + c.root + offset);
                            v.at = bar * music.Bar() + t * music.Beat();
                            v.dur = every * music.Beat();
                            humanise(v, vel);
                            r.voices.push_back(v);
                        };
                        if (allTones)
                            for (int offset : c.tones)
                                play(offset);
                        else
                            for (double idx : tones) {
                                // Chord tones are picked by index, wrapping up an octave past the
                                // last one; e.g. index 4 on a three-tone chord is the second tone
                                // raised by 12.
                                int k = static_cast<int>(idx), n = static_cast<int>(c.tones.size());
                                play(c.tones[static_cast<std::size_t>(k % n)] + 12 * (k / n));
                            }
                    }
                }
            } else {
                const double step = numberOr(kv, "step", 0.5);
                const double legato = numberOr(kv, "legato", 1.5);
                auto pit = kv.values.find("pattern");
                if (pit == kv.values.end() || step <= 0) {
                    problems.Add("arp needs pattern= and a positive step=");
                    continue;
                }
                std::vector<std::string> pattern;
                // Pattern entries are comma-separated chord-tone indexes, with r marking a rest.
                for (std::size_t pos = 0; pos <= pit->second.size();) {
                    auto comma = pit->second.find(',', pos);
                    pattern.push_back(
                        pit->second.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
                    if (comma == std::string::npos)
                        break;
                    pos = comma + 1;
                }
                std::size_t k = 0;
                for (int bar = from; bar < to; ++bar) {
                    const Chord& c = chordAt(bar);
                    // k counts steps across all bars, rests included, so the pattern runs on
                    // across bar lines rather than restarting each bar.
                    for (double t = 0; t < music.beats - 1e-9; t += step, ++k) {
                        const std::string& token = pattern[k % pattern.size()];
                        if (token == "r")
                            continue;
                        auto idx = TextLines::Number(token);
                        if (!idx || *idx < 0) {
                            problems.Add("bad pattern entry " + token);
                            // A bad entry ends this bar's notes, and later bars keep reading the
                            // pattern.
                            break;
                        }
                        int i = static_cast<int>(*idx), n = static_cast<int>(c.tones.size());
                        Voice v = *inst;
                        v.freq = NoteFrequency(12 * (oct + 1) + c.root + c.tones[static_cast<std::size_t>(i % n)] +
                                               12 * (i / n));
                        v.at = bar * music.Bar() + t * music.Beat();
                        // A note lasts step times legato beats, so the default 1.5 overlaps each
                        // note into the next.
                        v.dur = step * legato * music.Beat();
                        // Only the note on the first beat of a bar gets the 1.1 accent, since t
                        // never reaches beats.
                        humanise(v, vel * (std::fmod(t, static_cast<double>(music.beats)) < 1e-9 ? 1.1 : 1.0));
                        r.voices.push_back(v);
                    }
                }
            }
        } else if (cmd == "melody") {
            if (words.size() < 2 || !musicReady())
                continue;
            const Voice* inst = instrument(words[1]);
            if (!inst)
                continue;
            std::size_t colon = 2;
            // Options sit between the instrument and a lone ':' word, and the notes follow that
            // word.
            while (colon < words.size() && words[colon] != ":")
                ++colon;
            if (colon == words.size()) {
                problems.Add("melody needs ':' before its notes");
                continue;
            }
            std::vector<std::string> head(words.begin(), words.begin() + static_cast<long>(colon));
            auto kv = TextLines::SplitKeyValues(head, 2);
            const double vel = numberOr(kv, "vel", 1.0);
            // bars= lists the bars at which the whole phrase starts; e.g. bars=0,4 plays it from
            // bar 0 and again from bar 4.
            std::vector<double> starts{0};
            if (auto it = kv.values.find("bars"); it != kv.values.end() && !ParseNumberList(it->second, starts))
                problems.Add("bad bars list");
            for (double startBar : starts) {
                double beat = startBar * music.beats;
                for (std::size_t i = colon + 1; i < words.size(); ++i) {
                    const std::string& w = words[i];
                    // Notes are written as name/length/velocity, with the length in beats and the
                    // velocity optional; e.g. E5/1.5/0.8.
                    auto s1 = w.find('/');
                    auto s2 = s1 == std::string::npos ? std::string::npos : w.find('/', s1 + 1);
                    double len = -1, noteVel = 1.0;
                    if (s1 != std::string::npos)
                        len = TextLines::Number(
                                  w.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1))
                                  .value_or(-1);
                    if (s2 != std::string::npos)
                        noteVel = TextLines::Number(w.substr(s2 + 1)).value_or(-1);
                    std::string name = w.substr(0, s1);
                    // A rest takes note 0 only to pass the check below; it advances the beat
                    // without adding a voice.
                    int midi = name == "r" ? 0 : NoteNumber(name);
                    if (len <= 0 || midi < 0 || noteVel < 0) {
                        problems.Add("bad note " + w + " (write e.g. E5/1 or r/0.5)");
                        // A bad note ends this pass of the phrase, and later start bars still play
                        // it.
                        break;
                    }
                    if (name != "r") {
                        Voice v = *inst;
                        v.freq = NoteFrequency(midi);
                        v.at = beat * music.Beat();
                        v.dur = len * music.Beat();
                        humanise(v, vel * noteVel);
                        r.voices.push_back(v);
                    }
                    beat += len;
                }
            }
        } else {
            problems.Add("unknown statement " + cmd);
        }
    }
    // With tempo and bars, the length is derived and overrides any length statement; e.g. 16 bars
    // of 4 beats at tempo 120 give 32 s.
    if (music.tempo > 0 && music.bars > 0) {
        r.loop = true;
        r.length = music.bars * music.Bar();
    } else if (!haveLength) {
        problems.line = 0;
        problems.Add("missing length (or tempo and bars for music)");
    }
    if (r.voices.empty()) {
        problems.line = 0;
        problems.Add("no voices");
    }
    return out;
}
