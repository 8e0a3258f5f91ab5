/*
 * Keeps two lists of tracks that own device handles: sounds_, loaded as effects, and musics_,
 * opened as streams, with currentMusic_ pointing into musics_. PlayMusic and StopMusic only set
 * each track's playing, stopping and fade flags, starting a stream at silence. Update runs once
 * per frame: it moves each stream's device volume toward its track volume or down to zero, stops
 * streams that reach zero, then services the device. Loading, playback and Update do nothing until
 * Init opens the device, while the volume setters work regardless.
 */
#include "content/CAudioManager.h"

#include <algorithm>

#include "content/FilePaths.h"
#include "content/GameLogSink.h"

namespace KorbitFramework {

using orb::backend::IAudioDevice;

CAudioManager::CAudioManager(std::unique_ptr<IAudioDevice> device) : device_(std::move(device)) {}

// Handles are stopped and freed only when the device was opened; the track lists are cleared
// before device_ is reset, so no track outlives its device.
CAudioManager::~CAudioManager() {
    if (open_) {
        for (const auto& sound : sounds_) {
            device_->Stop(sound->GetSound());
            device_->Free(sound->GetSound());
        }
        for (const auto& music : musics_) {
            device_->Stop(music->GetSound());
            device_->Free(music->GetSound());
        }
    }
    currentMusic_ = nullptr;
    sounds_.clear();
    musics_.clear();
    device_.reset();
}

bool CAudioManager::Init() {
    // Open is attempted only while closed, so a failed Open can be retried by a later Init.
    if (!open_ && device_) {
        open_ = device_->Open();
    }
    return open_;
}

bool CAudioManager::ReadTrackFile(const std::string& name, const std::string& file,
                                  std::vector<std::uint8_t>& bytes) const {
    // Shared by both loaders; the warning names the resolved path, so the log shows where the file
    // was looked for.
    const std::string path = files::ResolvePath(file);
    if (!files::ReadFile(path, bytes)) {
        LogWarning("Sound \"" + name + "\" is NOT loaded: cannot read " + path);
        return false;
    }
    return true;
}

bool CAudioManager::AddSound(const std::string& name, const std::string& file) {
    if (!open_) {
        // With no device, success is reported so that start-up does not count silence as a load
        // failure.
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadTrackFile(name, file, bytes)) {
        return false;
    }
    const IAudioDevice::Handle effect = device_->LoadEffect(bytes);
    // A null handle means the device could not use the bytes; nothing is added, so the name stays
    // unregistered.
    if (!effect) {
        LogWarning("Sound \"" + name + "\" is NOT loaded: not a playable Ogg file: " + file);
        return false;
    }
    // The track takes the current soundVolume_, so a volume chosen before registration applies to
    // it.
    sounds_.push_back(std::make_unique<CSoundTrack>(name, soundVolume_, effect));
    return true;
}

bool CAudioManager::AddMusic(const std::string& name, const std::string& file) {
    if (!open_) {
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadTrackFile(name, file, bytes)) {
        return false;
    }
    // The bytes are moved into the stream, while LoadEffect is only handed them.
    const IAudioDevice::Handle stream = device_->OpenStream(std::move(bytes));
    if (!stream) {
        LogWarning("Music \"" + name + "\" is NOT loaded: not a playable Ogg file: " + file);
        return false;
    }
    musics_.push_back(std::make_unique<CMusicTrack>(name, musicVolume_, stream));
    return true;
}

void CAudioManager::PlaySound(const std::string& name) {
    if (!open_) {
        return;
    }
    // No early exit: every track with that name plays, and an unknown name plays nothing.
    for (const auto& sound : sounds_) {
        if (sound->GetName() == name) {
            device_->SetVolume(sound->GetSound(), sound->GetVolume());
            device_->Play(sound->GetSound());
        }
    }
}

void CAudioManager::PlayMusic(const std::string& name, bool fade) {
    if (!open_) {
        return;
    }
    for (const auto& music : musics_) {
        if (music->GetName() != name) {
            continue;
        }
        // Only flags change here, and the old track fades in Update. If the name is already
        // current, that track is flagged stopping and then playing again at once, so it keeps
        // playing.
        if (currentMusic_) {
            currentMusic_->fade = fade;
            currentMusic_->playing = false;
            currentMusic_->stopping = true;
        }
        music->fade = fade;
        music->playing = true;
        music->stopping = false;
        // A stream still playing, such as one fading out, is not restarted; a new one loops from
        // volume 0 and Update raises it.
        if (!device_->IsPlaying(music->GetSound())) {
            device_->SetRepeat(music->GetSound(), true);
            device_->SetVolume(music->GetSound(), 0.0f);
            device_->Play(music->GetSound());
        }
        // With duplicate names the last match ends up current, and each earlier match is flagged
        // to stop.
        currentMusic_ = music.get();
    }
}

void CAudioManager::StopMusic(const std::string& name, bool fade) {
    if (!open_) {
        return;
    }
    for (const auto& music : musics_) {
        if (music->GetName() == name) {
            // Flags only; Update brings the volume to zero and then stops the stream.
            music->fade = fade;
            music->playing = false;
            music->stopping = true;
            currentMusic_ = nullptr;
        }
    }
}

void CAudioManager::SetSoundVolume(float volume) {
    soundVolume_ = volume;
    for (const auto& sound : sounds_) {
        sound->SetVolume(volume);
    }
}

void CAudioManager::SetMusicVolume(float volume, bool fade) {
    musicVolume_ = volume;
    for (const auto& music : musics_) {
        music->SetVolume(volume);
        // The fade flag is stored on each track, and Update then moves playing tracks to the new
        // volume gradually or at once.
        music->fade = fade;
    }
}

void CAudioManager::Update(float dt) {
    if (!open_) {
        return;
    }
    // The most a volume moves this frame: at 0.2 per second and dt 0.016, about 0.0032.
    const float step = kFadePerSecond * dt;
    for (const auto& music : musics_) {
        const IAudioDevice::Handle stream = music->GetSound();
        if (music->playing) {
            const float v = device_->GetVolume(stream);
            const float t = music->GetVolume();
            float volume = v;
            // Moves v toward t by at most step, or jumps to t when not fading or within a step: v
            // 0.5, t 0.8, step 0.1 gives 0.6, and v 0.75 gives 0.8.
            if (t > v) {
                volume = (!music->fade || t < v + step) ? t : v + step;
            }
            if (volume > t) {
                volume = (!music->fade || t > volume - step) ? t : volume - step;
            }
            device_->SetVolume(stream, volume);
        }
        // A stopping track fades or drops to 0 and is stopped there; one already silent is stopped
        // on its first frame.
        if (music->stopping) {
            float volume = device_->GetVolume(stream);
            if (volume > 0.0f) {
                volume = music->fade ? std::max(0.0f, volume - step) : 0.0f;
                device_->SetVolume(stream, volume);
            }
            if (volume <= 0.0f) {
                device_->Stop(stream);
                music->stopping = false;
            }
        }
    }
    // The device gets the frame time last, after every volume for this frame has been set.
    device_->Service(dt);
}

void CAudioManager::Pause() {
    // Pause and Resume act on the whole device and leave every track's flags and volumes as they
    // were.
    if (open_) {
        device_->SetPaused(true);
    }
}

void CAudioManager::Resume() {
    if (open_) {
        device_->SetPaused(false);
    }
}

}  // namespace KorbitFramework
