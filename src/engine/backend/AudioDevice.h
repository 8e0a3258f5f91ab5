#pragma once
// The audio device behind the game's audio manager: sound effects decoded once to PCM, music streamed
// from the compressed file, and the few controls the manager uses. Each platform makes its own, as it
// makes its graphics device: OpenAL Soft on the desktop, a silent one that keeps the same account of
// what plays (and for how long) when headless. The audio manager owns the device it is given.

#include <cstdint>
#include <memory>
#include <vector>

namespace orb::backend {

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
    // beginning, a playing one goes on. A sound plays for its decoded length, then stops by itself.
    virtual void Play(Handle sound) = 0;
    virtual void Stop(Handle sound) = 0;
    // Paused sounds still count as playing.
    virtual bool IsPlaying(Handle sound) = 0;
    // A repeating sound wraps from its end to its start without a gap.
    virtual void SetRepeat(Handle sound, bool repeat) = 0;
    virtual void SetVolume(Handle sound, float volume) = 0;  // clamped to 0..1
    virtual float GetVolume(Handle sound) = 0;               // 0 for an unknown handle

    // Once per frame with the frame's seconds: keeps the streams fed.
    virtual void Service(float dt) = 0;
    // Silences everything that plays, and resumes exactly that (the window lost and regained focus).
    virtual void SetPaused(bool paused) = 0;
};

// The OpenAL Soft device (default output; ALSOFT_DRIVERS=null gives one that mixes without a sound card).
std::unique_ptr<IAudioDevice> MakeOpenAlAudioDevice();
// The device without any output: handles, lengths, repeat, volumes and pause as a real one keeps them;
// time moves only by what Service is given.
std::unique_ptr<IAudioDevice> MakeSilentAudioDevice();

}  // namespace orb::backend
