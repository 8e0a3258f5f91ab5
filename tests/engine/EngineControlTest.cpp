// The program's calls into the engine beyond the ORB interface: forwarded to the one engine, and
// harmless without it.
#include "engine/EngineControl.h"

#include "engine/EngineFixture.h"
#include "engine/OggFixture.h"
#include "engine/backend/AudioDevice.h"
#include "engine/backend/GraphicsDevice.h"

namespace {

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

    EngineControl::SetContentFolder(Path("game"));
    EXPECT_EQ(std::string(orb_->Resource_MakePath("a.png")), Path("game") + "/a.png");

    EXPECT_FALSE(EngineControl::LoadScript(Path("missing.txt")));
    WriteFile("script.txt", "wait 1\nquit\n");
    EXPECT_TRUE(EngineControl::LoadScript(Path("script.txt")));
    EngineControl::SetFixedDelta(0.25f);
    float delta = 0;
    RunFrames(5, [&](int) {
        delta = orb_->Timer_GetDelta();
        return false;
    });
    EXPECT_EQ(delta, 0.25f);
}

TEST(EngineControl, PlayableOggNeedsNoEngine) {
    EXPECT_TRUE(EngineControl::IsPlayableOgg(MakeOggTone(0.2f)));
    EXPECT_TRUE(EngineControl::IsPlayableOgg(MakeOggTone(0.2f, 2)));
    std::vector<std::uint8_t> cut = MakeOggTone(0.2f);
    cut.resize(cut.size() / 8);  // cut off inside its headers
    EXPECT_FALSE(EngineControl::IsPlayableOgg(cut));
    EXPECT_FALSE(EngineControl::IsPlayableOgg({'O', 'g', 'g', 'S'}));
    EXPECT_FALSE(EngineControl::IsPlayableOgg({}));
}

}  // namespace
