#pragma once
// The tracks of the audio manager: sound effects and music, each under a name. The manager owns them;
// each holds its sound through a handle of the manager's audio device.

#include <string>

#include "engine/backend/AudioDevice.h"

namespace KorbitFramework {

class CTrack {
public:
    CTrack(const std::string& name, float volume, orb::backend::IAudioDevice::Handle sound);
    CTrack(const CTrack&) = delete;
    CTrack& operator=(const CTrack&) = delete;
    virtual ~CTrack();

    // How many tracks exist in the process; reported at shutdown ("AudioManager is destroyed: N").
    static int GetLiveCount();

    const std::string& GetName() const { return name_; }
    float GetVolume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }
    orb::backend::IAudioDevice::Handle GetSound() const { return sound_; }

private:
    std::string name_;  // at most 127 characters
    float volume_;
    orb::backend::IAudioDevice::Handle sound_;
};

// A single-instance sound effect: playing it again restarts it.
class CSoundTrack : public CTrack {
public:
    using CTrack::CTrack;
};

// A looping music stream that fades toward its volume while playing and to silence while stopping.
class CMusicTrack : public CTrack {
public:
    using CTrack::CTrack;

    bool playing = false;   // should be audible and move toward its volume
    bool stopping = false;  // going silent, then stopped
    bool fade = true;       // volume changes move at 0.2 per second instead of at once
};

}  // namespace KorbitFramework
