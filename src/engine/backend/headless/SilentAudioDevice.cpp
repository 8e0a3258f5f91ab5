// The audio device of the headless platform: it decodes what it is given as the OpenAL device does and
// keeps the same account of every sound (playing, position, repeat, volume, pause), but outputs nothing.
// Time moves only by the seconds Service is given, so a test's fixed frames decide when a sound ends.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/backend/AudioDevice.h"
#include "engine/backend/OggDecoder.h"

namespace orb::backend {

namespace {

struct Sound {
    bool stream = false;
    double length = 0;    // seconds
    double position = 0;  // seconds into the sound while it plays
    bool playing = false;
    bool repeat = false;
    float volume = 1.0f;
};

// The seconds of a whole effect, decoded to the end as the OpenAL device decodes it; negative when the
// bytes cannot be decoded.
double DecodedSeconds(OggDecoder& decoder) {
    std::vector<char> chunk(16384);
    std::int64_t bytes = 0;
    for (long got; (got = decoder.Read(chunk.data(), static_cast<int>(chunk.size()))) != 0;) {
        if (got < 0) {
            return -1;
        }
        bytes += got;
    }
    return static_cast<double>(bytes / decoder.FrameBytes()) / decoder.Rate();
}

class SilentAudioDevice final : public IAudioDevice {
public:
    bool Open() override { return true; }

    Handle LoadEffect(const std::vector<std::uint8_t>& file) override {
        OggDecoder decoder(file);
        if (!decoder.Usable()) {
            return 0;
        }
        const double seconds = DecodedSeconds(decoder);
        return seconds < 0 ? 0 : Add(false, seconds);
    }

    Handle OpenStream(std::vector<std::uint8_t> file) override {
        OggDecoder decoder(std::move(file));
        if (!decoder.Usable()) {
            return 0;
        }
        // A stream is decoded while it plays; its pages give the length without decoding it now.
        const std::int64_t frames = decoder.TotalFrames();
        const double seconds = frames >= 0 ? static_cast<double>(frames) / decoder.Rate() : DecodedSeconds(decoder);
        return Add(true, std::max(0.0, seconds));
    }

    void Free(Handle sound) override { sounds_.erase(sound); }

    void Play(Handle sound) override {
        Sound* s = Find(sound);
        if (!s || (s->stream && s->playing)) {
            return;
        }
        s->position = 0;
        s->playing = true;
    }

    void Stop(Handle sound) override {
        if (Sound* s = Find(sound)) {
            s->playing = false;
        }
    }

    bool IsPlaying(Handle sound) override {
        const Sound* s = Find(sound);
        return s && s->playing;
    }

    void SetRepeat(Handle sound, bool repeat) override {
        if (Sound* s = Find(sound)) {
            s->repeat = repeat;
        }
    }

    void SetVolume(Handle sound, float volume) override {
        if (Sound* s = Find(sound)) {
            s->volume = std::clamp(volume, 0.0f, 1.0f);
        }
    }

    float GetVolume(Handle sound) override {
        const Sound* s = Find(sound);
        return s ? s->volume : 0.0f;
    }

    void Service(float dt) override {
        if (paused_ || dt <= 0) {
            return;
        }
        for (auto& [handle, s] : sounds_) {
            if (!s.playing) {
                continue;
            }
            s.position += dt;
            if (s.position < s.length) {
                continue;
            }
            if (s.repeat && s.length > 0) {
                s.position = std::fmod(s.position, s.length);
            } else {
                s.playing = false;  // played out
            }
        }
    }

    void SetPaused(bool paused) override { paused_ = paused; }

private:
    Handle Add(bool stream, double seconds) {
        Sound s;
        s.stream = stream;
        s.length = seconds;
        sounds_.emplace(++lastHandle_, s);
        return lastHandle_;
    }

    Sound* Find(Handle sound) {
        const auto it = sounds_.find(sound);
        return it != sounds_.end() ? &it->second : nullptr;
    }

    std::unordered_map<Handle, Sound> sounds_;
    Handle lastHandle_ = 0;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<IAudioDevice> MakeSilentAudioDevice() {
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace orb::backend
