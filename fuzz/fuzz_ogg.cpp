// libFuzzer target: Ogg Vorbis files through the game's sound path: the data check's whole decode, a sound
// effect decoded whole and a music stream played for a few frames, on OpenAL's silent null driver.
// Every page's checksum is put right first, so that mutations reach the Vorbis decoder instead of
// dying at the page check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/EngineControl.h"
#include "engine/backend/AudioDevice.h"

using orb::backend::IAudioDevice;

namespace {

std::uint32_t OggCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// Walks the pages ("OggS", 27-byte header, segment table, body) and rewrites each whole page's CRC.
void FixPageChecksums(std::vector<std::uint8_t>& file) {
    std::size_t at = 0;
    while (at + 27 <= file.size()) {
        if (file[at] != 'O' || file[at + 1] != 'g' || file[at + 2] != 'g' || file[at + 3] != 'S') {
            ++at;
            continue;
        }
        const std::size_t segments = file[at + 26];
        if (at + 27 + segments > file.size()) {
            return;
        }
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            length += file[at + 27 + i];
        }
        if (at + length > file.size()) {
            return;
        }
        for (int i = 0; i < 4; ++i) {
            file[at + 22 + i] = 0;
        }
        const std::uint32_t crc = OggCrc(file.data() + at, length);
        for (int i = 0; i < 4; ++i) {
            file[at + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
        }
        at += length;
    }
}

IAudioDevice* Device() {
    static std::unique_ptr<IAudioDevice> device = [] {
        setenv("ALSOFT_DRIVERS", "null", 1);
        auto d = orb::backend::MakeOpenAlAudioDevice();
        return d->Open() ? std::move(d) : nullptr;
    }();
    return device.get();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> file(data, data + size);
    FixPageChecksums(file);
    EngineControl::DecodedOgg decoded;
    static_cast<void>(EngineControl::DecodeOgg(file, decoded));

    IAudioDevice* device = Device();
    if (!device) {
        __builtin_trap();  // the null driver is always there
    }
    if (const IAudioDevice::Handle effect = device->LoadEffect(file)) {
        device->Play(effect);
        device->Free(effect);
    }
    // A stream opens on the header alone: a damaged body must still play out (or stop) without harm.
    const IAudioDevice::Handle music = device->OpenStream(file);
    if (music) {
        device->SetRepeat(music, true);
        device->Play(music);
        for (int frame = 0; frame < 4; ++frame) {
            device->Service(1.0f / 60);
        }
        device->Stop(music);
        device->Free(music);
    }
    return 0;
}
