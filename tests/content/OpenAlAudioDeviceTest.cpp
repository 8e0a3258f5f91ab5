// Runs on OpenAL Soft's null driver (ALSOFT_DRIVERS=null): it mixes in real time without a sound card.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "content/CAudioManager.h"
#include "content/FilePaths.h"
#include "content/IAudioDevice.h"
#include "content/OggFixture.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;

namespace {

// Writes the bytes as a binary file, replacing any earlier contents.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Services the device until the sound stops playing or the deadline passes; whether it still plays.
bool StillPlayingAfter(IAudioDevice& device, IAudioDevice::Handle sound, std::chrono::milliseconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    // Polls every 5 ms and services the device first so streams keep being fed. It returns false
    // as soon as the sound stops, or true if it still plays at the deadline.
    while (std::chrono::steady_clock::now() < end) {
        device.Service();
        if (!device.IsPlaying(sound)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace

TEST(OpenAlAudioDevice, ManagerPlaysRealOggFiles) {
    TempFolder temp;
    std::filesystem::create_directories(temp.Path("data/Sound"));
    WriteBytes(temp.Path("data/Sound/click.ogg"), MakeOggTone(0.1f));
    WriteBytes(temp.Path("data/Sound/theme.ogg"), MakeOggTone(0.3f, 2, 44100));
    std::ofstream(temp.Path("data/Sound/noise.ogg")) << "not an ogg file";
    const std::string oldRoot = files::ContentRoot();
    files::SetContentRoot(temp.Path());
    {
        // Built without a device argument; the block destroys the manager before the content root
        // is restored.
        CAudioManager audio;
        ASSERT_TRUE(audio.Init());
        EXPECT_TRUE(audio.AddSound("Click", "data\\Sound\\click.ogg"));
        EXPECT_TRUE(audio.AddMusic("theme", "data\\Sound\\theme.ogg"));
        EXPECT_FALSE(audio.AddSound("Noise", "data\\Sound\\noise.ogg"));
        audio.PlaySound("Click");
        audio.PlayMusic("theme", true);
        // Ten frames of 0.5 s count as 5 s for the fades, though they take far less real time.
        for (int frame = 0; frame < 10; ++frame) {
            audio.Update(0.5f);
        }
        audio.Pause();
        audio.Resume();
        audio.StopMusic("theme", false);
        audio.Update(0.01f);
        EXPECT_EQ(audio.GetCurrentMusic(), nullptr);
    }
    files::SetContentRoot(oldRoot);
}

TEST(OpenAlAudioDevice, RepeatingStreamWrapsWhileOtherStreamPlaysOut) {
    auto device = MakeOpenAlAudioDevice();
    ASSERT_TRUE(device->Open());
    // Two streams of the same 0.05 s tone: one plays once, and the other is set to repeat.
    const auto once = device->OpenStream(MakeOggTone(0.05f));
    const auto looped = device->OpenStream(MakeOggTone(0.05f));
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    device->SetRepeat(looped, true);
    device->Play(once);
    device->Play(looped);
    ASSERT_TRUE(device->IsPlaying(once));

    // Within 3 s of servicing, the single stream must finish while the repeating one wraps around
    // and keeps playing.
    EXPECT_FALSE(StillPlayingAfter(*device, once, std::chrono::seconds(3)));
    EXPECT_TRUE(device->IsPlaying(looped));

    device->Stop(looped);
    EXPECT_FALSE(device->IsPlaying(looped));
}

TEST(OpenAlAudioDevice, EffectsAndVolumesAndBadData) {
    auto device = MakeOpenAlAudioDevice();
    ASSERT_TRUE(device->Open());
    // Undecodable bytes and an empty file both give handle 0.
    EXPECT_EQ(device->LoadEffect({'n', 'o', 'p', 'e'}), 0u);
    EXPECT_EQ(device->OpenStream({}), 0u);

    const auto effect = device->LoadEffect(MakeOggTone(1.0f));
    ASSERT_NE(effect, 0u);
    device->SetVolume(effect, 0.25f);
    EXPECT_FLOAT_EQ(device->GetVolume(effect), 0.25f);
    device->Play(effect);
    EXPECT_TRUE(device->IsPlaying(effect));
    device->SetPaused(true);
    // Pausing the device keeps the effect in its playing state.
    EXPECT_TRUE(device->IsPlaying(effect));  // paused, not stopped
    device->SetPaused(false);
    device->Stop(effect);
    EXPECT_FALSE(device->IsPlaying(effect));
    device->Free(effect);
    // A freed handle reports not playing instead of failing.
    EXPECT_FALSE(device->IsPlaying(effect));
}

TEST(OpenAlAudioDevice, PlayableOggNeedsNoDevice) {
    // No device is opened; the check works on the bytes alone.
    EXPECT_TRUE(IsPlayableOgg(MakeOggTone(0.2f)));
    EXPECT_TRUE(IsPlayableOgg(MakeOggTone(0.2f, 2)));
    std::vector<std::uint8_t> cut = MakeOggTone(0.2f);
    cut.resize(cut.size() / 8);  // cut off inside its headers
    EXPECT_FALSE(IsPlayableOgg(cut));
    // The four-byte page marker alone is not enough, and neither are no bytes at all.
    EXPECT_FALSE(IsPlayableOgg({'O', 'g', 'g', 'S'}));
    EXPECT_FALSE(IsPlayableOgg({}));
}
