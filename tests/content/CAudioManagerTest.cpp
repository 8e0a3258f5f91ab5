/*
 * Tests the audio manager against a fake device that records every request, so fades, volumes and
 * lifetimes can be read from the fake's state. Each fixture test writes small sound files under a
 * temporary content root, builds a manager through MakeManager and steps it with Update, whose
 * seconds drive the fades. The fake hands out handles 1, 2, 3 in load order, so after MakeManager
 * music1 is sound 1 and music2 is sound 2. A last test runs the manager on both real device
 * backends with generated Ogg tones.
 */
#include "content/CAudioManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "content/FilePaths.h"
#include "engine/OggFixture.h"
#include "support/TempFolder.h"

using namespace KorbitFramework;
using orb::backend::IAudioDevice;

namespace {

// Records what the manager asks of the device. Files whose bytes read "bad" do not decode.
class FakeAudioDevice final : public IAudioDevice {
public:
    // The fake's view of one loaded sound; volume starts at 1 until the manager sets it.
    struct Sound {
        bool stream = false;
        bool playing = false;
        bool repeat = false;
        float volume = 1.0f;
        int plays = 0;
    };

    // freed counts Free calls in a counter owned by the fixture.
    FakeAudioDevice(bool opens, int& freed) : opens_(opens), freed_(freed) {}

    bool Open() override { return opens_; }
    Handle LoadEffect(const std::vector<std::uint8_t>& file) override { return Add(file, false); }
    Handle OpenStream(std::vector<std::uint8_t> file) override { return Add(file, true); }
    void Free(Handle sound) override {
        sounds.erase(sound);
        ++freed_;
    }
    void Play(Handle sound) override {
        sounds.at(sound).playing = true;
        ++sounds.at(sound).plays;
    }
    void Stop(Handle sound) override { sounds.at(sound).playing = false; }
    bool IsPlaying(Handle sound) override { return sounds.at(sound).playing; }
    void SetRepeat(Handle sound, bool repeat) override { sounds.at(sound).repeat = repeat; }
    void SetVolume(Handle sound, float volume) override { sounds.at(sound).volume = volume; }
    float GetVolume(Handle sound) override { return sounds.at(sound).volume; }
    void Service(float dt) override { serviced += dt; }
    void SetPaused(bool value) override { paused = value; }

    std::map<Handle, Sound> sounds;
    int loads = 0;
    float serviced = 0;  // seconds given to Service
    bool paused = false;

private:
    // Counts every load attempt. A file whose bytes are exactly bad returns handle 0, the failure
    // value, and takes no handle, so successful loads are numbered 1, 2, 3 without gaps.
    Handle Add(const std::vector<std::uint8_t>& file, bool stream) {
        ++loads;
        if (std::string(file.begin(), file.end()) == "bad") {
            return 0;
        }
        sounds[++last_].stream = stream;
        return last_;
    }

    bool opens_;
    int& freed_;  // outlives the device: the test reads it after the manager is gone
    Handle last_ = 0;
};

class AudioManagerTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp_.Path("data/Sound"));
        std::filesystem::create_directories(temp_.Path("data/Music"));
        for (const char* name :
             {"data/Sound/click.ogg", "data/Sound/OnKiss.ogg", "data/Music/music1.ogg", "data/Music/music2.ogg"}) {
            // The contents only need to differ from bad, which is all the fake looks at.
            std::ofstream(temp_.Path(name)) << "ogg";
        }
        std::ofstream(temp_.Path("data/Sound/broken.ogg")) << "bad";
        // The content root is global, so it is saved here and restored in TearDown.
        oldRoot_ = files::ContentRoot();
        files::SetContentRoot(temp_.Path());
    }
    void TearDown() override { files::SetContentRoot(oldRoot_); }

    // A manager on a fake device that is open, with music1 and music2 registered.
    std::unique_ptr<CAudioManager> MakeManager(bool opens = true) {
        auto device = std::make_unique<FakeAudioDevice>(opens, freed_);
        // Kept as a raw pointer before the move; it stays valid only while the returned manager
        // lives.
        device_ = device.get();
        auto audio = std::make_unique<CAudioManager>(std::move(device));
        audio->Init();
        audio->AddMusic("music1", "data\\Music\\music1.ogg");
        audio->AddMusic("music2", "data\\Music\\music2.ogg");
        return audio;
    }

    // The fake's record of the n-th registered sound (1-based, registration order).
    FakeAudioDevice::Sound& Sound(IAudioDevice::Handle n) { return device_->sounds.at(n); }

    TempFolder temp_;
    std::string oldRoot_;
    int freed_ = 0;
    FakeAudioDevice* device_ = nullptr;  // owned by the manager under test
};

}  // namespace

TEST_F(AudioManagerTest, MusicCrossFadesAtOneFifthPerSecond) {
    auto audio = MakeManager();
    // The target is set before any music plays, so music1 fades in towards 0.5, starting from 0.
    audio->SetMusicVolume(0.5f, true);
    audio->PlayMusic("music1", true);
    EXPECT_TRUE(Sound(1).playing);
    EXPECT_TRUE(Sound(1).repeat);
    EXPECT_FLOAT_EQ(Sound(1).volume, 0.0f);

    const float rising[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f};  // dt 0.5 s: 0.1 per frame, capped at 0.5
    for (const float expected : rising) {
        audio->Update(0.5f);
        EXPECT_NEAR(Sound(1).volume, expected, 1e-6f);
    }

    // Switching with a fade starts music2 at 0 and fades music1 out at the same 0.2 per second.
    audio->PlayMusic("music2", true);
    EXPECT_EQ(audio->GetCurrentMusic()->GetName(), "music2");
    const float falling[] = {0.4f, 0.3f, 0.2f, 0.1f};
    for (const float expected : falling) {
        audio->Update(0.5f);
        EXPECT_NEAR(Sound(1).volume, expected, 1e-6f);
        EXPECT_TRUE(Sound(1).playing);
    }
    audio->Update(0.5f);
    EXPECT_NEAR(Sound(1).volume, 0.0f, 1e-6f);
    EXPECT_NEAR(Sound(2).volume, 0.5f, 1e-6f);
    // Sound 1 reached 0 on the previous frame; this Update finds it silent and stops it.
    audio->Update(0.5f);
    EXPECT_EQ(Sound(1).volume, 0.0f);
    EXPECT_FALSE(Sound(1).playing);  // silent, so stopped
    EXPECT_TRUE(Sound(2).playing);
    // Twelve frames of 0.5 s were run (6 + 4 + 1 + 1), and each passed its full dt to Service.
    EXPECT_FLOAT_EQ(device_->serviced, 6.0f);  // the streams are fed every frame, with its seconds
}

TEST_F(AudioManagerTest, VolumeChangesFadeOrJump) {
    auto audio = MakeManager();
    audio->PlayMusic("music1", false);
    audio->Update(0.01f);
    EXPECT_FLOAT_EQ(Sound(1).volume, 0.8f);  // without fading the volume jumps to the default 0.8

    // Going from 0.8 to 0.3 at 0.2 per second takes 2.5 s, which is 10 frames of 0.25 s, so 23
    // frames end exactly at 0.3.
    audio->SetMusicVolume(0.3f, true);
    const float lowering[] = {0.75f, 0.7f, 0.65f};  // dt 0.25 s: 0.05 per frame
    for (const float expected : lowering) {
        audio->Update(0.25f);
        EXPECT_NEAR(Sound(1).volume, expected, 1e-6f);
    }
    for (int frame = 0; frame < 20; ++frame) {
        audio->Update(0.25f);
    }
    EXPECT_FLOAT_EQ(Sound(1).volume, 0.3f);  // stops at the target, no overshoot

    // Stopping without a fade clears the current music at once; the sound itself is silenced and
    // stopped on the next Update.
    audio->StopMusic("music1", false);
    EXPECT_EQ(audio->GetCurrentMusic(), nullptr);
    audio->Update(0.01f);
    EXPECT_FLOAT_EQ(Sound(1).volume, 0.0f);
    EXPECT_FALSE(Sound(1).playing);
}

TEST_F(AudioManagerTest, MusicStillFadingOutComesBackWithoutRestarting) {
    auto audio = MakeManager();
    audio->SetMusicVolume(0.4f, false);
    audio->PlayMusic("music1", false);
    // Without a fade, music1 jumps to 0.4 here.
    audio->Update(0.1f);
    audio->PlayMusic("music2", true);
    // One second of fading out takes 0.2 off, so 0.4 becomes 0.2.
    audio->Update(1.0f);
    EXPECT_NEAR(Sound(1).volume, 0.2f, 1e-6f);

    // music1 is still playing at 0.2, so it fades back in from there. Half a second adds 0.1,
    // giving 0.3, and Play is not called again.
    audio->PlayMusic("music1", true);
    audio->Update(0.5f);
    EXPECT_EQ(Sound(1).plays, 1);
    EXPECT_NEAR(Sound(1).volume, 0.3f, 1e-6f);
    EXPECT_EQ(audio->GetCurrentMusic()->GetName(), "music1");
}

TEST_F(AudioManagerTest, SoundsPlayByNameAtTheSoundVolume) {
    auto audio = MakeManager();
    audio->SetSoundVolume(0.6f);
    // music1 and music2 hold handles 1 and 2, so these three get 3, 4 and 5.
    ASSERT_TRUE(audio->AddSound("Click", "data\\Sound\\click.ogg"));    // 3
    ASSERT_TRUE(audio->AddSound("Click", "data/Sound/onkiss.OGG"));     // 4: same name, case-folded file
    ASSERT_TRUE(audio->AddSound("OnKiss", "data\\Sound\\OnKiss.ogg"));  // 5

    // Both sounds registered as Click play on each call.
    audio->PlaySound("Click");
    audio->PlaySound("Click");  // the device restarts a playing effect
    EXPECT_EQ(Sound(3).plays, 2);
    EXPECT_EQ(Sound(4).plays, 2);
    EXPECT_EQ(Sound(5).plays, 0);
    EXPECT_FLOAT_EQ(Sound(3).volume, 0.6f);

    audio->SetSoundVolume(0.2f);
    // OnKiss gets the new volume on its first play.
    audio->PlaySound("OnKiss");
    EXPECT_FLOAT_EQ(Sound(5).volume, 0.2f);
    audio->PlaySound("click");  // names are case-sensitive
    audio->PlaySound("Unknown");
    EXPECT_EQ(Sound(3).plays, 2);
}

TEST_F(AudioManagerTest, UnreadableFilesStayUnregistered) {
    auto audio = MakeManager();
    EXPECT_FALSE(audio->AddSound("Missing", "data\\Sound\\missing.ogg"));
    EXPECT_FALSE(audio->AddSound("Broken", "data\\Sound\\broken.ogg"));
    EXPECT_FALSE(audio->AddMusic("Broken", "data\\Sound\\broken.ogg"));
    // The failed loads still reached the device but took no handle, so this count is the baseline.
    const std::size_t known = device_->sounds.size();
    audio->PlaySound("Broken");
    audio->PlayMusic("Broken", true);
    EXPECT_EQ(device_->sounds.size(), known);
    EXPECT_EQ(audio->GetCurrentMusic(), nullptr);
}

TEST_F(AudioManagerTest, WithoutADeviceEverythingIsSilentButVolumesAreKept) {
    auto audio = MakeManager(false);
    EXPECT_FALSE(audio->IsOpen());
    // With the device closed, registration succeeds even for a missing file, and the device is
    // never asked to load.
    EXPECT_TRUE(audio->AddSound("Click", "data\\Sound\\click.ogg"));
    EXPECT_TRUE(audio->AddSound("Missing", "data\\Sound\\missing.ogg"));
    audio->PlaySound("Click");
    audio->PlayMusic("music1", true);
    audio->Update(1.0f);
    audio->Pause();
    EXPECT_EQ(device_->loads, 0);
    EXPECT_EQ(device_->serviced, 0.0f);
    EXPECT_FALSE(device_->paused);
    EXPECT_EQ(audio->GetCurrentMusic(), nullptr);

    // Volumes set while closed are stored and read back.
    audio->SetMusicVolume(0.3f, true);
    audio->SetSoundVolume(0.7f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.7f);
}

TEST_F(AudioManagerTest, TracksAreCountedAndFreedWithTheManager) {
    const int before = CTrack::GetLiveCount();
    auto audio = MakeManager();
    audio->AddSound("Click", "data\\Sound\\click.ogg");
    // The three tracks are music1, music2 and Click.
    EXPECT_EQ(CTrack::GetLiveCount(), before + 3);
    audio->PlayMusic("music1", true);
    // Destroying the manager, even with music playing, frees every device sound and ends every
    // track.
    audio.reset();
    EXPECT_EQ(CTrack::GetLiveCount(), before);
    EXPECT_EQ(freed_, 3);
}

TEST_F(AudioManagerTest, PauseAndResumeSilenceTheDevice) {
    auto audio = MakeManager();
    audio->Pause();
    EXPECT_TRUE(device_->paused);
    audio->Resume();
    EXPECT_FALSE(device_->paused);
}

// The manager on both devices of the engine's platforms, with real Ogg files: the music fades in to its
// volume, loops and stops; a file that does not decode stays unregistered.
TEST(AudioManagerOnDevices, PlaysRealOggFiles) {
    TempFolder temp;
    std::filesystem::create_directories(temp.Path("data/Sound"));
    const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(temp.Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("data/Sound/click.ogg", MakeOggTone(0.1f));
    write("data/Sound/theme.ogg", MakeOggTone(0.3f, 2, 44100));
    std::ofstream(temp.Path("data/Sound/noise.ogg")) << "not an ogg file";
    const std::string oldRoot = files::ContentRoot();
    files::SetContentRoot(temp.Path());
    for (auto make : {orb::backend::MakeOpenAlAudioDevice, orb::backend::MakeSilentAudioDevice}) {
        auto owned = make();
        // The reference outlives the move and stays valid while audio exists in this iteration.
        IAudioDevice& device = *owned;  // the manager's from here on
        CAudioManager audio(std::move(owned));
        ASSERT_TRUE(audio.Init());
        EXPECT_TRUE(audio.AddSound("Click", "data\\Sound\\click.ogg"));
        EXPECT_TRUE(audio.AddMusic("theme", "data\\Sound\\theme.ogg"));
        // Text that is not Ogg is refused by both backends.
        EXPECT_FALSE(audio.AddSound("Noise", "data\\Sound\\noise.ogg"));
        audio.PlaySound("Click");
        audio.PlayMusic("theme", true);
        const IAudioDevice::Handle theme = audio.GetCurrentMusic()->GetSound();
        for (int frame = 0; frame < 10; ++frame) {
            audio.Update(0.5f);
        }
        EXPECT_TRUE(device.IsPlaying(theme));  // 5 s of a 0.3 s loop
        // Fading in at 0.2 per second reaches the default 0.8 after 4 of the 5 simulated seconds.
        EXPECT_NEAR(device.GetVolume(theme), 0.8f, 1e-5f);
        audio.Pause();
        audio.Resume();
        audio.StopMusic("theme", false);
        // StopMusic without a fade clears the current music; this Update stops the stream.
        audio.Update(0.01f);
        EXPECT_EQ(audio.GetCurrentMusic(), nullptr);
        EXPECT_FALSE(device.IsPlaying(theme));
    }
    files::SetContentRoot(oldRoot);
}
