// Both audio devices through the same interface: the OpenAL one on OpenAL Soft's null driver
// (ALSOFT_DRIVERS=null mixes in real time without a sound card) and the silent one of the headless
// platform, whose time moves only by what Service is given.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/OggFixture.h"
#include "engine/backend/AudioDevice.h"

using orb::backend::IAudioDevice;

namespace {

struct DeviceKind {
    const char* name;
    std::unique_ptr<IAudioDevice> (*make)();
    bool realTime;  // sounds move on by themselves while the test waits
};

const DeviceKind kDevices[] = {
    {"OpenAl", orb::backend::MakeOpenAlAudioDevice, true},
    {"Silent", orb::backend::MakeSilentAudioDevice, false},
};

class AudioDeviceTest : public testing::TestWithParam<DeviceKind> {
protected:
    void SetUp() override {
        device = GetParam().make();
        ASSERT_TRUE(device->Open());
    }

    // Lets up to `seconds` pass in frames of 10 ms (in real time for a real device) until the sound
    // stops; whether it still plays.
    bool StillPlayingAfter(IAudioDevice::Handle sound, float seconds) {
        for (float passed = 0; passed < seconds; passed += 0.01f) {
            device->Service(0.01f);
            if (!device->IsPlaying(sound)) {
                return false;
            }
            if (GetParam().realTime) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        return true;
    }

    std::unique_ptr<IAudioDevice> device;
};

INSTANTIATE_TEST_SUITE_P(Devices, AudioDeviceTest, testing::ValuesIn(kDevices),
                         [](const testing::TestParamInfo<DeviceKind>& info) { return info.param.name; });

TEST_P(AudioDeviceTest, RejectsWhatItCannotDecode) {
    std::vector<std::uint8_t> cut = MakeOggTone(0.2f);
    cut.resize(cut.size() / 8);  // cut off inside its headers
    for (const std::vector<std::uint8_t>& bad :
         {std::vector<std::uint8_t>{'n', 'o', 'p', 'e'}, std::vector<std::uint8_t>{}, cut}) {
        EXPECT_EQ(device->LoadEffect(bad), 0u);
        EXPECT_EQ(device->OpenStream(bad), 0u);
    }
    // Unknown handles are ignored.
    device->Play(99);
    device->SetVolume(99, 0.5f);
    EXPECT_FALSE(device->IsPlaying(99));
    EXPECT_EQ(device->GetVolume(99), 0.0f);
}

TEST_P(AudioDeviceTest, EffectRestartsKeepsPlayingWhilePausedAndStops) {
    const auto effect = device->LoadEffect(MakeOggTone(1.0f));
    ASSERT_NE(effect, 0u);
    device->SetVolume(effect, 0.25f);
    EXPECT_FLOAT_EQ(device->GetVolume(effect), 0.25f);
    device->SetVolume(effect, 3.0f);
    EXPECT_FLOAT_EQ(device->GetVolume(effect), 1.0f);  // clamped

    device->Play(effect);
    EXPECT_TRUE(device->IsPlaying(effect));
    device->SetPaused(true);
    EXPECT_TRUE(StillPlayingAfter(effect, 0.2f));  // paused, not stopped
    device->SetPaused(false);
    device->Play(effect);  // from the start again
    EXPECT_TRUE(device->IsPlaying(effect));
    device->Stop(effect);
    EXPECT_FALSE(device->IsPlaying(effect));
    device->Free(effect);
    EXPECT_FALSE(device->IsPlaying(effect));
}

TEST_P(AudioDeviceTest, RepeatingStreamWrapsWhileOtherStreamPlaysOut) {
    const auto once = device->OpenStream(MakeOggTone(0.05f));
    const auto looped = device->OpenStream(MakeOggTone(0.05f, 2, 44100));
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    device->SetRepeat(looped, true);
    device->Play(once);
    device->Play(looped);
    ASSERT_TRUE(device->IsPlaying(once));

    EXPECT_FALSE(StillPlayingAfter(once, 3.0f));
    EXPECT_TRUE(device->IsPlaying(looped));

    device->Stop(looped);
    EXPECT_FALSE(device->IsPlaying(looped));
}

// The silent device's clock is the frames it is given: a sound ends after its decoded length.
TEST(SilentAudioDevice, SoundsLastTheirDecodedLength) {
    auto device = orb::backend::MakeSilentAudioDevice();
    ASSERT_TRUE(device->Open());
    const auto effect = device->LoadEffect(MakeOggTone(0.5f));
    const auto stream = device->OpenStream(MakeOggTone(1.0f, 2, 44100));
    ASSERT_NE(effect, 0u);
    ASSERT_NE(stream, 0u);
    device->Play(effect);
    device->Play(stream);

    device->Service(0.45f);
    EXPECT_TRUE(device->IsPlaying(effect));
    device->Play(stream);  // a playing stream goes on: it does not start over
    device->SetPaused(true);
    device->Service(10.0f);  // no time passes while paused
    device->SetPaused(false);
    device->Service(0.1f);
    EXPECT_FALSE(device->IsPlaying(effect));
    EXPECT_TRUE(device->IsPlaying(stream));
    device->Service(0.5f);
    EXPECT_FALSE(device->IsPlaying(stream));

    device->Play(effect);  // played out sounds play again from the start
    device->Service(0.45f);
    EXPECT_TRUE(device->IsPlaying(effect));
}

}  // namespace
