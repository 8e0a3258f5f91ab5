// The audio device on OpenAL Soft: effects are decoded once into an OpenAL buffer with their own
// source; music is decoded while it plays into a small ring of queued buffers, refilled once per frame.

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/AudioDevice.h"
#include "engine/backend/OggDecoder.h"

namespace orb::backend {

namespace {

// Each stream cycles through this many queued buffers.
constexpr int kStreamBuffers = 4;
// Each stream's pcm scratch holds this many frames times FrameBytes. At 4 bytes a frame, that is
// 65536 bytes per buffer.
constexpr int kStreamBufferFrames = 16384;  // about 1.5 s queued at 44.1 kHz: rides out a slow frame

// Any channel count other than 1 is uploaded as 16-bit stereo.
ALenum FormatOf(const OggDecoder& decoder) {
    return decoder.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
}

// One buffer, bound to one source in LoadEffect; both are freed together by DeleteEffect.
struct Effect {
    ALuint source = 0;
    ALuint buffer = 0;
};

// pcm is sized once in OpenStream and reused by every Fill of this stream's buffers.
struct Stream {
    ALuint source = 0;
    ALuint buffers[kStreamBuffers] = {};
    std::unique_ptr<OggDecoder> decoder;
    std::vector<char> pcm;
    bool repeat = false;
    bool active = false;  // started and not yet played out or stopped
    bool ended = false;   // the decoder has nothing more to give
};

class OpenAlAudioDevice final : public IAudioDevice {
public:
    // Sources and buffers are deleted while the context is still current, then the context is
    // detached and destroyed, and only then is the device closed.
    ~OpenAlAudioDevice() override {
        for (auto& [handle, effect] : effects_) {
            DeleteEffect(effect);
        }
        for (auto& [handle, stream] : streams_) {
            DeleteStream(stream);
        }
        if (context_) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context_);
        }
        if (device_) {
            alcCloseDevice(device_);
        }
    }

    // Uses the default output device; every later AL call relies on the context made current here.
    bool Open() override {
        device_ = alcOpenDevice(nullptr);
        if (!device_) {
            return false;
        }
        context_ = alcCreateContext(device_, nullptr);
        if (!context_ || !alcMakeContextCurrent(context_)) {
            return false;
        }
        return true;
    }

    Handle LoadEffect(const std::vector<std::uint8_t>& file) override {
        OggDecoder decoder(file);
        if (!decoder.Usable()) {
            return 0;
        }
        std::vector<char> pcm;
        char chunk[16384];
        // Decodes the whole file; any negative read abandons the load.
        for (long got; (got = decoder.Read(chunk, sizeof chunk)) != 0;) {
            if (got < 0) {
                return 0;
            }
            pcm.insert(pcm.end(), chunk, chunk + got);
        }
        // Clears any earlier error, so the check below covers only the calls between.
        alGetError();
        Effect effect;
        alGenBuffers(1, &effect.buffer);
        alBufferData(effect.buffer, FormatOf(decoder), pcm.data(), static_cast<ALsizei>(pcm.size()), decoder.Rate());
        alGenSources(1, &effect.source);
        alSourcei(effect.source, AL_BUFFER, static_cast<ALint>(effect.buffer));
        // One check covers buffer creation, upload, source creation and binding; whatever was
        // created is deleted on failure.
        if (alGetError() != AL_NO_ERROR) {
            DeleteEffect(effect);
            return 0;
        }
        // Effects and streams share this counter, which starts at 1, so 0 always means failure.
        const Handle handle = ++lastHandle_;
        effects_.emplace(handle, effect);
        return handle;
    }

    Handle OpenStream(std::vector<std::uint8_t> file) override {
        auto decoder = std::make_unique<OggDecoder>(std::move(file));
        if (!decoder->Usable()) {
            return 0;
        }
        alGetError();
        Stream stream;
        stream.pcm.resize(static_cast<std::size_t>(kStreamBufferFrames * decoder->FrameBytes()));
        stream.decoder = std::move(decoder);
        alGenBuffers(kStreamBuffers, stream.buffers);
        alGenSources(1, &stream.source);
        if (alGetError() != AL_NO_ERROR) {
            DeleteStream(stream);
            return 0;
        }
        const Handle handle = ++lastHandle_;
        streams_.emplace(handle, std::move(stream));
        return handle;
    }

    void Free(Handle sound) override {
        // Dropped from the paused set before deletion, so a later unpause never plays a deleted
        // source.
        pausedSources_.erase(SourceOf(sound));
        if (auto e = effects_.find(sound); e != effects_.end()) {
            DeleteEffect(e->second);
            effects_.erase(e);
        } else if (auto s = streams_.find(sound); s != streams_.end()) {
            DeleteStream(s->second);
            streams_.erase(s);
        }
    }

    void Play(Handle sound) override {
        ALuint source = 0;
        if (auto e = effects_.find(sound); e != effects_.end()) {
            source = e->second.source;
            // Replaying an effect restarts it from the beginning.
            alSourceStop(source);
            alSourceRewind(source);
        } else if (auto s = streams_.find(sound); s != streams_.end()) {
            Stream& stream = s->second;
            // Play does nothing on a stream that is already active; Stop must come first to
            // restart it.
            if (stream.active) {
                return;
            }
            StartStream(stream);
            source = stream.source;
        } else {
            return;
        }
        alSourcePlay(source);
        // A sound started while paused is paused at once and remembered, so it resumes with the
        // others.
        if (paused_) {
            alSourcePause(source);
            pausedSources_.insert(source);
        }
    }

    void Stop(Handle sound) override {
        if (auto e = effects_.find(sound); e != effects_.end()) {
            alSourceStop(e->second.source);
        } else if (auto s = streams_.find(sound); s != streams_.end()) {
            StopStream(s->second);
        }
        pausedSources_.erase(SourceOf(sound));
    }

    bool IsPlaying(Handle sound) override {
        if (auto e = effects_.find(sound); e != effects_.end()) {
            ALint state = AL_STOPPED;
            alGetSourcei(e->second.source, AL_SOURCE_STATE, &state);
            // A paused effect still counts as playing, so pausing the game does not make effects
            // look finished.
            return state == AL_PLAYING || state == AL_PAUSED;
        }
        if (auto s = streams_.find(sound); s != streams_.end()) {
            // This flag is cleared by Stop or by FeedStream once the queue runs empty.
            return s->second.active;
        }
        return false;
    }

    void SetRepeat(Handle sound, bool repeat) override {
        // A stream loops through Fill's rewind, while an effect loops through AL_LOOPING.
        if (auto s = streams_.find(sound); s != streams_.end()) {
            s->second.repeat = repeat;
        } else if (auto e = effects_.find(sound); e != effects_.end()) {
            alSourcei(e->second.source, AL_LOOPING, repeat ? AL_TRUE : AL_FALSE);
        }
    }

    void SetVolume(Handle sound, float volume) override {
        // Source 0 means the handle is unknown.
        if (const ALuint source = SourceOf(sound)) {
            alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        }
    }

    float GetVolume(Handle sound) override {
        ALfloat gain = 0.0f;
        if (const ALuint source = SourceOf(sound)) {
            alGetSourcef(source, AL_GAIN, &gain);
        }
        // An unknown handle reports 0.
        return gain;
    }

    void Service(float) override {  // OpenAL mixes in real time; the streams only need feeding
        for (auto& [handle, stream] : streams_) {
            if (stream.active) {
                FeedStream(stream);
            }
        }
    }

    void SetPaused(bool paused) override {
        // A repeated call with the same state is ignored, so the saved set is neither rebuilt nor
        // cleared twice.
        if (paused == paused_) {
            return;
        }
        paused_ = paused;
        if (paused) {
            // Only sources that are playing are paused and remembered, so stopped ones stay
            // stopped on resume.
            ForEachSource([this](ALuint source) {
                ALint state = AL_STOPPED;
                alGetSourcei(source, AL_SOURCE_STATE, &state);
                if (state == AL_PLAYING) {
                    alSourcePause(source);
                    pausedSources_.insert(source);
                }
            });
        } else {
            for (const ALuint source : pausedSources_) {
                alSourcePlay(source);
            }
            pausedSources_.clear();
        }
    }

private:
    template <class F>
    void ForEachSource(F&& f) {
        for (auto& [handle, effect] : effects_) {
            f(effect.source);
        }
        for (auto& [handle, stream] : streams_) {
            f(stream.source);
        }
    }

    ALuint SourceOf(Handle sound) const {
        if (auto e = effects_.find(sound); e != effects_.end()) {
            return e->second.source;
        }
        if (auto s = streams_.find(sound); s != streams_.end()) {
            return s->second.source;
        }
        return 0;
    }

    // Zeroing the effect makes a second delete a no-op.
    static void DeleteEffect(Effect& effect) {
        if (effect.source) {
            alSourceStop(effect.source);
            alDeleteSources(1, &effect.source);
        }
        if (effect.buffer) {
            alDeleteBuffers(1, &effect.buffer);
        }
        effect = {};
    }

    static void DeleteStream(Stream& stream) {
        if (stream.source) {
            alSourceStop(stream.source);
            // Detaches the queued buffers first, so they can be deleted below.
            alSourcei(stream.source, AL_BUFFER, 0);
            alDeleteSources(1, &stream.source);
        }
        // All buffers are generated together, so checking the first one stands for all of them.
        if (stream.buffers[0]) {
            alDeleteBuffers(kStreamBuffers, stream.buffers);
        }
        stream.source = 0;
        std::fill(std::begin(stream.buffers), std::end(stream.buffers), 0u);
    }

    // Decodes the next buffer's worth; a repeating stream wraps to its start inside the same buffer,
    // so the loop point has no gap. False when nothing was decoded.
    static bool Fill(Stream& stream, ALuint buffer) {
        OggDecoder& decoder = *stream.decoder;
        const int capacity = static_cast<int>(stream.pcm.size());
        int filled = 0;
        bool wrappedEmpty = false;  // a wrap that produced nothing: an empty stream must not spin
        while (filled < capacity && !stream.ended) {
            const long got = decoder.Read(stream.pcm.data() + filled, capacity - filled);
            if (got > 0) {
                filled += static_cast<int>(got);
                wrappedEmpty = false;
            } else if (got == 0 && stream.repeat && !wrappedEmpty && decoder.Rewind()) {
                wrappedEmpty = true;
            } else {
                stream.ended = true;
            }
        }
        // Nothing was decoded, so the caller leaves this buffer unqueued.
        if (filled == 0) {
            return false;
        }
        // Uploads only the bytes filled, which can be fewer than capacity at the end.
        alBufferData(buffer, FormatOf(decoder), stream.pcm.data(), filled, decoder.Rate());
        return true;
    }

    static void StartStream(Stream& stream) {
        // Stops the source and clears its old queue before rewinding, so stale audio is never
        // played.
        alSourceStop(stream.source);
        alSourcei(stream.source, AL_BUFFER, 0);
        // A failed rewind marks the stream as ended, so Fill gives nothing and no buffer is
        // queued.
        stream.ended = !stream.decoder->Rewind();
        // Stops at the first buffer that gets no data, so a short clip may queue only one buffer.
        for (ALuint buffer : stream.buffers) {
            if (!Fill(stream, buffer)) {
                break;
            }
            alSourceQueueBuffers(stream.source, 1, &buffer);
        }
        stream.active = true;
    }

    void StopStream(Stream& stream) {
        alSourceStop(stream.source);
        // Detaching empties the queue, so the next StartStream begins from a clean source.
        alSourcei(stream.source, AL_BUFFER, 0);
        stream.active = false;
    }

    void FeedStream(Stream& stream) {
        ALint processed = 0;
        alGetSourcei(stream.source, AL_BUFFERS_PROCESSED, &processed);
        // Each played buffer is refilled and requeued; one that gets nothing stays out, so the
        // queue shrinks to 0 at the end.
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(stream.source, 1, &buffer);
            if (Fill(stream, buffer)) {
                alSourceQueueBuffers(stream.source, 1, &buffer);
            }
        }
        ALint queued = 0;
        ALint state = AL_STOPPED;
        alGetSourcei(stream.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(stream.source, AL_SOURCE_STATE, &state);
        if (queued == 0) {
            stream.active = false;  // played out
        } else if (state == AL_STOPPED && !paused_) {
            alSourcePlay(stream.source);  // ran dry during a long frame: carry on
        }
    }

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::unordered_map<Handle, Effect> effects_;
    std::unordered_map<Handle, Stream> streams_;
    // Holds the sources stopped by SetPaused or started by Play during a pause, which unpausing
    // plays again.
    std::unordered_set<ALuint> pausedSources_;
    Handle lastHandle_ = 0;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<IAudioDevice> MakeOpenAlAudioDevice() {
    return std::make_unique<OpenAlAudioDevice>();
}

}  // namespace orb::backend
