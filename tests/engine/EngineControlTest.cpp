// The program's calls into the engine beyond the ORB interface: forwarded to the one engine, and
// harmless without it.
#include "engine/EngineControl.h"

#include <algorithm>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/OggFixture.h"
#include "engine/backend/AudioDevice.h"
#include "engine/backend/GraphicsDevice.h"

namespace {

// Runs with no engine created: calls that answer return false or nullptr, and the others return
// without effect.
TEST(EngineControl, WithoutAnEngineEveryCallDoesNothing) {
    ASSERT_FALSE(EngineControl::Exists());
    EXPECT_FALSE(EngineControl::LoadScript("script.txt"));
    EngineControl::SetFixedDelta(0.5f);
    EngineControl::SetContentFolder("/nowhere");
    EngineControl::DecodeImagesAhead({"a.png"});
    orb::backend::AdapterInfo adapter;
    EXPECT_FALSE(EngineControl::DescribeAdapter(adapter));
    EXPECT_EQ(EngineControl::GraphicsDevice(), nullptr);
    EXPECT_EQ(EngineControl::CreateAudioDevice(), nullptr);
}

using EngineControlTest = orbtest::EngineTest;

// The fixture creates the engine; the graphics device appears only after Initiate, while the audio
// device comes from the platform before it.
TEST_F(EngineControlTest, ReachesTheEngineAndItsPlatform) {
    EXPECT_TRUE(EngineControl::Exists());
    EXPECT_EQ(EngineControl::GraphicsDevice(), nullptr);  // before System_Initiate
    auto audio = EngineControl::CreateAudioDevice();      // the headless platform's silent device
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->Open());

    Initiate();
    EXPECT_NE(EngineControl::GraphicsDevice(), nullptr);
    orb::backend::AdapterInfo adapter;
    EXPECT_TRUE(EngineControl::DescribeAdapter(adapter));

    // The content folder becomes the base of the paths Resource_MakePath builds.
    EngineControl::SetContentFolder(Path("game"));
    EXPECT_EQ(std::string(orb_->Resource_MakePath("a.png")), Path("game") + "/a.png");

    EXPECT_FALSE(EngineControl::LoadScript(Path("missing.txt")));
    WriteFile("script.txt", "wait 1\nquit\n");
    EXPECT_TRUE(EngineControl::LoadScript(Path("script.txt")));
    // With a fixed delta, Timer_GetDelta reports exactly 0.25 each frame whatever time really
    // passes, so the exact float comparison holds.
    EngineControl::SetFixedDelta(0.25f);
    float delta = 0;
    RunFrames(5, [&](int) {
        delta = orb_->Timer_GetDelta();
        return false;
    });
    EXPECT_EQ(delta, 0.25f);
}

TEST(EngineControl, DecodesAWholeOggAsTheDevicesPlayItWithoutAnEngine) {
    EngineControl::DecodedOgg audio;
    // Decoded without an engine; samples counts channels times frames, so 2 x 1600.
    ASSERT_TRUE(EngineControl::DecodeOgg(MakeOggTone(0.2f, 2, 8000), audio));
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.rate, 8000);
    EXPECT_EQ(audio.samples.size(), 2u * 1600u);  // every frame the file was made of
    const auto peak = *std::max_element(audio.samples.begin(), audio.samples.end());
    // Samples are divided by 32768 so the peak can be compared with 0.2.
    EXPECT_NEAR(peak / 32768.0, 0.2, 0.05) << "the tone's level";

    std::vector<std::uint8_t> cut = MakeOggTone(0.2f);
    cut.resize(cut.size() / 8);  // cut off inside its headers
    const std::vector<std::vector<std::uint8_t>> unplayable = {
        cut, {'O', 'g', 'g', 'S'}, {}, MakeOgg(std::vector<float>(800, 0.1f), 3)};
    // audio still holds the stereo result above, so each failure must clear samples and set
    // channels back to 0.
    for (const auto& file : unplayable) {
        EXPECT_FALSE(EngineControl::DecodeOgg(file, audio)) << file.size() << " bytes";
        EXPECT_TRUE(audio.samples.empty());
        EXPECT_EQ(audio.channels, 0);
    }
}

}  // namespace
