#pragma once
// The synthesiser's recipe language. One statement per line, "#" starts a comment, options are key=value.
//
// Settings
//   rate <Hz>               sample rate (22050 for effects, 44100 for music)
//   channels <1|2>
//   length <s>              total length of an effect (music: set by tempo, bars and beats)
//   peak <dBFS>             scale so the loudest sample sits at this level (effects)
//   loudness <LUFS>         scale to this integrated loudness, peaks held below -1 dBFS (music)
//   quality <q>             Vorbis quality, -0.1 .. 1
//   seed <n>                noise and humanisation seed
//   reverb mix=<0..1> room=<0..1> damp=<0..1>
//   tempo <bpm>, bars <n>, beats <per bar>   a music loop of bars*beats beats; the end flows into the start
//   human <s>               random timing offset of music notes (at most this many seconds)
//
// Voices (each line is one sound event; all times in seconds, frequencies in Hz or note names like "F#4")
//   tone  at= dur= freq= [to= glide=] wave=sine|triangle|saw|square [partials=a1,a2,..] [ratios=r:a,r:a,..]
//   fm    at= dur= freq= ratio=<modulator/carrier> index=<depth> [index_decay=<s>]
//   noise at= dur= colour=white|pink|brown filter=lowpass|highpass|bandpass cutoff=<Hz> [to=<Hz>] [q=]
//   Options for all voices:
//     amp=  attack= hold= decay= (exp. time constant, 0 = sustain) release= (fade after dur)
//     bright=<k> (partial n decays k*(n-1)+1 times faster)  vibrato=<Hz>,<semitones>  tremolo=<Hz>,<depth>
//     lowpass=<Hz> (tone/fm)  q=  pan=<-1..1>  detune=<cents> (a second, detuned copy)  repeat=<n> every=<s>
//
// Music (needs tempo/bars/beats)
//   instrument <name> <tone|fm|noise> <options>     a voice template for the lines below
//   chords <symbol> ...                             one chord per bar, repeated to fill the loop
//                                                   (C, Cm, C7, Cmaj7, Cm7, C6, Cm6, Csus2, Csus4, Cadd9, C9,
//                                                   Cmaj9, Cm9, Cdim; sharps "#", flats "b")
//   pad <instrument> [oct=3] [tones=0,1,2] [every=<beats>] [vel=] [from=<bar>] [to=<bar>]
//   arp <instrument> pattern=0,2,1,r,.. step=<beats> [oct=4] [legato=1.5] [vel=] [from=] [to=]
//   melody <instrument> [bars=0,8] [vel=] : <note>/<beats>[/<velocity>] ... ("r" rests)
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class VoiceKind { Tone, Fm, Noise };
enum class NoiseColour { White, Pink, Brown };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };

struct Voice {
    VoiceKind kind = VoiceKind::Tone;
    double at = 0, dur = 0.1, amp = 1;
    double freq = 440, freqTo = 0, glide = 0;
    std::vector<std::pair<double, double>> partials{{1.0, 1.0}};  ///< frequency ratio, amplitude
    double attack = 0.005, hold = 0, decay = 0, release = 0.02;
    double bright = 0;
    double vibratoRate = 0, vibratoDepth = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    double pan = 0;
    double lowpass = 0, q = 0.707;
    double ratio = 1, index = 0, indexDecay = 0;
    NoiseColour colour = NoiseColour::White;
    FilterKind filter = FilterKind::None;
    double cutoff = 1000, cutoffTo = 0;
    double detune = 0;
    int repeat = 1;
    double every = 0;
};

struct Reverb {
    double mix = 0, room = 0.7, damp = 0.4;
};

struct SynthRecipe {
    int rate = 22050;
    int channels = 1;
    double length = 0.3;
    bool loop = false;  ///< music: the rendered end continues into the start
    double peakDb = -6;
    bool useLoudness = false;
    double loudness = -14;
    double quality = 0.4;
    unsigned seed = 1;
    Reverb reverb;
    std::vector<Voice> voices;
};

struct SynthParse {
    SynthRecipe recipe;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

SynthParse ParseSynthRecipe(std::string_view text);

/// MIDI note number of a name like "C4", "F#3", "Bb5" (C4 = 60), or -1.
int NoteNumber(std::string_view name);
/// Frequency of a MIDI note number (A4 = 440 Hz).
double NoteFrequency(double midi);
/// Semitone offsets of a chord symbol's tones above its root, with the root's pitch class; empty if unknown.
struct Chord {
    int root = 0;
    std::vector<int> tones;
};
bool ParseChord(std::string_view symbol, Chord& chord);
