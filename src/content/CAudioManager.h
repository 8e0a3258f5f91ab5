#pragma once
// Plays all sound of the game: sound effects and looping background music by name, one volume for
// each kind, music that fades in and out. The application creates one on the audio device of the
// engine's platform, opens it, registers the tracks at start-up and calls Update once per frame.
// Without an open device every operation does nothing and the game is silent.

#include <memory>
#include <string>
#include <vector>

#include "content/CTrack.h"
#include "engine/backend/AudioDevice.h"

namespace KorbitFramework {

class CAudioManager {
public:
    // Music volume moves by this much per second while fading.
    static constexpr float kFadePerSecond = 0.2f;

    // Owns the device it plays through; without one (null) it stays closed and silent.
    explicit CAudioManager(std::unique_ptr<orb::backend::IAudioDevice> device = nullptr);
    CAudioManager(const CAudioManager&) = delete;
    CAudioManager& operator=(const CAudioManager&) = delete;
    // Stops and deletes every track, then closes the device.
    ~CAudioManager();

    // Opens the device. True when it is open; false without a device.
    bool Init();
    bool IsOpen() const { return open_; }

    // Register a track from an Ogg file (the name may use "\"; relative names are under the content
    // root). False when the file cannot be read or decoded: the name stays unregistered. Without a
    // device: true, and nothing is registered.
    bool AddSound(const std::string& name, const std::string& file);
    bool AddMusic(const std::string& name, const std::string& file);

    // Plays every sound track of that name at its volume, restarting one that still plays.
    void PlaySound(const std::string& name);
    // Starts the music of that name (from silence) and makes it current; the current one fades out.
    void PlayMusic(const std::string& name, bool fade);
    void StopMusic(const std::string& name, bool fade);

    // 0..1, for every track of the kind and for later registrations. The values are kept even without
    // a device, so that what the player chose is what gets saved.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume, bool fade);
    float GetSoundVolume() const { return soundVolume_; }
    float GetMusicVolume() const { return musicVolume_; }

    // Moves the music volumes by dt seconds of fading and keeps the streams fed. Once per frame.
    void Update(float dt);

    // Sound belongs to the game window: silence everything while it has no focus, resume on return.
    void Pause();
    void Resume();

    const CMusicTrack* GetCurrentMusic() const { return currentMusic_; }

private:
    bool ReadTrackFile(const std::string& name, const std::string& file, std::vector<std::uint8_t>& bytes) const;

    std::unique_ptr<orb::backend::IAudioDevice> device_;
    bool open_ = false;
    std::vector<std::unique_ptr<CSoundTrack>> sounds_;
    std::vector<std::unique_ptr<CMusicTrack>> musics_;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 0.8f;
    CMusicTrack* currentMusic_ = nullptr;  // one of musics_, or none
};

}  // namespace KorbitFramework
