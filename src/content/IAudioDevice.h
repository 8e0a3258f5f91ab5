#pragma once
// The seam between the audio manager and the sound library: sound effects decoded once to PCM, music
// streamed from the compressed file, and the few controls the manager uses. The OpenAL device plays
// for real; tests use a fake one.

#include <cstdint>
#include <memory>
#include <vector>

namespace KorbitFramework {

class IAudioDevice {
public:
    using Handle = std::uint32_t;  // 0 = none
    virtual ~IAudioDevice() = default;

    // Opens the default output. Nothing else is called unless this returned true.
    virtual bool Open() = 0;

    // A single-instance sound effect from the bytes of an Ogg file; 0 when they cannot be decoded.
    virtual Handle LoadEffect(const std::vector<std::uint8_t>& file) = 0;
    // A stream over the bytes of an Ogg file (kept by the device); 0 when they cannot be decoded.
    virtual Handle OpenStream(std::vector<std::uint8_t> file) = 0;
    virtual void Free(Handle sound) = 0;

    // Effects play from the start (a playing effect restarts); a stopped stream starts from its
    // beginning, a playing one goes on.
    virtual void Play(Handle sound) = 0;
    virtual void Stop(Handle sound) = 0;
    virtual bool IsPlaying(Handle sound) = 0;
    // A repeating stream wraps from its end to its start without a gap.
    virtual void SetRepeat(Handle sound, bool repeat) = 0;
    virtual void SetVolume(Handle sound, float volume) = 0;  // 0..1
    virtual float GetVolume(Handle sound) = 0;

    // Once per frame: keeps the streams fed.
    virtual void Service() = 0;
    // Silences everything that plays, and resumes exactly that (the window lost and regained focus).
    virtual void SetPaused(bool paused) = 0;
};

// The OpenAL Soft device (default output; ALSOFT_DRIVERS=null gives a silent one for tests).
std::unique_ptr<IAudioDevice> MakeOpenAlAudioDevice();

// Whether the bytes are an Ogg Vorbis file that the OpenAL device can play (mono or stereo, its first
// samples decode). Needs no device: the content checker asks it.
bool IsPlayableOgg(const std::vector<std::uint8_t>& file);

}  // namespace KorbitFramework
