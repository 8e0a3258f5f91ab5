/*
 * Checks the verdicts of CheckAudio on files encoded to Ogg Vorbis from generated sine waves.
 * Sound effects are judged by length and peak level, and unreadable or absent files are reported.
 * Music is checked for a click where it loops. Each test writes into its own scratch folder and
 * compares only the first problem reported.
 */
#include "common/TextLines.h"
#include "synth/AudioCheck.h"
#include "synth/OggWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace fs = std::filesystem;

namespace {

// One sample is taken every 1/rate seconds and the count is truncated, so 0.3 s at 22050 gives
// 6615 samples.
std::vector<float> Sine(double seconds, int rate, double hz, double amplitude) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return s;
}

/// A scratch folder for the encoded files.
class AudioCheck : public testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::path(testing::TempDir()) / "audiocheck" / testing::UnitTest::GetInstance()->current_test_info()->name();
        // Emptied before use so that files left by an earlier run of the same test cannot be read.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    std::string Ogg(const std::string& name, const std::vector<float>& samples, int rate) {
        auto bytes = EncodeVorbis(samples, 1, rate, 0.3, 1);
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(TextLines::WriteFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
        return path;
    }
    std::string Problem(const std::string& path, bool music) {
        auto problems = CheckAudio(path, music);
        // An empty string means no problem was found; only the first problem is compared.
        return problems.empty() ? "" : problems[0];
    }
    fs::path folder_;
};

}  // namespace

TEST_F(AudioCheck, JudgesEffectLengthAndLevel) {
    // The 0.3 s tone at amplitude 0.5 passes. The same tone fails on length when it lasts 1 s, and
    // fails on peak at amplitude 0.01.
    EXPECT_EQ(Problem(Ogg("ok.ogg", Sine(0.3, 22050, 440, 0.5), 22050), false), "");
    EXPECT_NE(Problem(Ogg("long.ogg", Sine(1.0, 22050, 440, 0.5), 22050), false).find("length"), std::string::npos);
    EXPECT_NE(Problem(Ogg("quiet.ogg", Sine(0.3, 22050, 440, 0.01), 22050), false).find("peak"), std::string::npos);
    ASSERT_TRUE(TextLines::WriteFile((folder_ / "junk.ogg").string(), "not an ogg"));
    EXPECT_NE(Problem((folder_ / "junk.ogg").string(), false).find("not Ogg Vorbis"), std::string::npos);
    EXPECT_NE(Problem((folder_ / "absent.ogg").string(), false).find("missing"), std::string::npos);
}

TEST_F(AudioCheck, FindsAClickAtTheMusicLoopPoint) {
    // 61 s at 4 kHz: 100 Hz fits the loop exactly; a sudden step before the end is a click.
    auto loop = Sine(61.0, 4000, 100, 0.5);
    EXPECT_EQ(Problem(Ogg("smooth.ogg", loop, 4000), true), "");
    // Holding the last 20 samples (5 ms) at 0.45 leaves a jump to the first sample, which is 0.
    for (std::size_t i = loop.size() - 20; i < loop.size(); ++i)
        loop[i] = 0.45f;
    EXPECT_NE(Problem(Ogg("click.ogg", loop, 4000), true).find("click"), std::string::npos);
}
