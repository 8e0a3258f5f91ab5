/*
 * Exercises the synth tool from recipe text to encoded file: note and chord names, parse errors,
 * rendering of one-shot effects and looping music to their length, peak and loudness targets, the
 * loudness meter itself, and whether Vorbis encoding of a render is byte-for-byte repeatable.
 */
#include "synth/OggWriter.h"
#include "synth/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Returns the recipe even when parsing fails; the failure is logged as a test error with the first
// problem, if there is one.
SynthRecipe Parsed(const char* text) {
    auto p = ParseSynthRecipe(text);
    EXPECT_TRUE(p.ok()) << (p.problems.empty() ? "" : p.problems[0]);
    return p.recipe;
}

// Largest jump between neighbouring samples, the yardstick for judging whether the loop seam is
// any rougher than the signal itself; empty or one-sample input gives 0.
float MaxStep(const std::vector<float>& s) {
    float m = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}

}  // namespace

TEST(Synth, NamesNotesAndChords) {
    // The numbers put octave n at 12 * (n + 1), so C4 = 60 and C0 = 12. A name without an octave,
    // an unknown letter, E# and a two-digit octave are all refused with -1.
    const std::pair<const char*, int> notes[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"C0", 12},
                                                 {"H4", -1}, {"C", -1},  {"E#", -1},  {"G10", -1}};
    for (auto [name, midi] : notes)
        EXPECT_EQ(NoteNumber(name), midi) << name;
    EXPECT_NEAR(NoteFrequency(69), 440.0, 1e-9);
    Chord c;
    ASSERT_TRUE(ParseChord("Bbmaj7", c));
    // The root is a pitch class counted from C (Bb = 10, F# = 6), and the tones are semitones
    // above it, so maj7 gives 0, 4, 7, 11.
    EXPECT_EQ(c.root, 10);
    EXPECT_EQ(c.tones, (std::vector<int>{0, 4, 7, 11}));
    ASSERT_TRUE(ParseChord("F#m", c));
    EXPECT_EQ(c.root, 6);
    EXPECT_FALSE(ParseChord("Cmaj13", c));
}

TEST(Synth, RejectsBrokenRecipes) {
    const char* bad[] = {
        "tone dur=0.1\n",                                                 // no length
        "length 0.2\n",                                                   // no voices
        "length 0.2\ntone freq=Q4\n",                                     // bad note
        "length 0.2\ntone wobble=3\n",                                    // unknown option
        "length 0.2\nchime at=0\n",                                       // unknown statement
        "instrument p tone\nmelody p : C4/1\n",                           // notes before tempo
        "tempo 60\nbars 1\ninstrument p tone\nmelody p : C4/x\n",         // bad length
        "tempo 60\nbars 1\ninstrument p tone\narp p pattern=0 step=1\n",  // arp without chords
    };
    for (const char* text : bad)
        EXPECT_FALSE(ParseSynthRecipe(text).ok()) << text;
}

TEST(Synth, EffectIsLevelledToItsPeakAndLength) {
    Rendered r =
        Render(Parsed("rate 22050\nlength 0.3\npeak -6\ntone at=0 dur=0.2 freq=440 attack=0.01 decay=0.1\n"
                      "noise at=0.1 dur=0.1 colour=pink filter=bandpass cutoff=2000 to=500\n"));
    // 0.3 s at 22050 Hz is 6615 samples, so the render is cut to the stated length, not to the end
    // of its last voice.
    EXPECT_EQ(r.samples.size(), static_cast<std::size_t>(0.3 * 22050));
    EXPECT_NEAR(r.peakDb, -6.0, 0.01);
    EXPECT_FLOAT_EQ(r.samples.back(), 0.f);  // faded out, never cut off
}

TEST(Synth, LoopFoldsItsTailOntoTheStart) {
    // One long note starts in the last bar and rings past the loop end: it must sound at the start.
    Rendered r =
        Render(Parsed("rate 8000\nchannels 1\ntempo 120\nbeats 4\nbars 2\nloudness -20\n"
                      "instrument p tone partials=1,0.3 attack=0.01 release=0.5\n"
                      "melody p bars=1 : r/3 A4/2\n"));
    ASSERT_EQ(r.samples.size(), 32000u);  // 2 bars of 4 beats at 120 bpm
    // The first 400 samples are 0.05 s at 8000 Hz, and the melody's note starts only in the last
    // bar, so any sound there must be its tail wrapped round from the end.
    float early = 0;
    for (std::size_t i = 0; i < 400; ++i)
        early = std::max(early, std::fabs(r.samples[i]));
    EXPECT_GT(early, 0.05f);
    // The jump from the last sample to the first may be at most 1% above the largest step
    // anywhere, so repeating adds no click.
    EXPECT_LE(std::fabs(r.samples.back() - r.samples.front()), MaxStep(r.samples) * 1.01f);
}

TEST(Synth, MeasuresLoudnessOnTheStandardScale) {
    // A full-scale 997 Hz sine in one channel reads -3.01 LUFS.
    std::vector<float> sine(48000 * 3);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 997.0 * static_cast<double>(i) / 48000.0));
    EXPECT_NEAR(IntegratedLoudness(sine, 1, 48000), -3.01, 0.1);
    for (auto& s : sine)
        s *= 0.1f;
    // Scaling by 0.1 is -20 dB, so the reading drops by 20. Pure silence must read far below any
    // real level.
    EXPECT_NEAR(IntegratedLoudness(sine, 1, 48000), -23.01, 0.1);
    EXPECT_LT(IntegratedLoudness(std::vector<float>(48000, 0.f), 1, 48000), -100);
}

TEST(Synth, MusicReachesItsLoudnessTarget) {
    Rendered r =
        Render(Parsed("rate 8000\nchannels 2\ntempo 120\nbars 4\nloudness -16\n"
                      "instrument p tone partials=1,0.5 attack=0.01 decay=0.5 release=0.2 pan=-0.5\n"
                      "chords C Am F G\narp p pattern=0,1,2,1 step=0.5 oct=4\n"));
    EXPECT_NEAR(r.loudness, -16.0, 0.3);
    EXPECT_LT(r.peakDb, -0.9);
}

TEST(Synth, EncodingIsRepeatable) {
    SynthRecipe recipe = Parsed("rate 22050\nlength 0.2\nnoise at=0 dur=0.15 colour=white\n");
    Rendered a = Render(recipe), b = Render(recipe);
    // Two renders must match sample for sample even with a noise voice; only then does comparing
    // the two encodings test the encoder alone.
    ASSERT_EQ(a.samples, b.samples);
    auto ea = EncodeVorbis(a.samples, 1, 22050, 0.4, 7), eb = EncodeVorbis(b.samples, 1, 22050, 0.4, 7);
    EXPECT_GT(ea.size(), 200u);
    EXPECT_EQ(ea, eb);
    // Every Ogg stream begins with the "OggS" page signature.
    EXPECT_EQ(std::string(ea.begin(), ea.begin() + 4), "OggS");
}
