// The program's calls into the engine object, each a no-op without one.
#include "engine/EngineControl.h"

#include <cstring>

#include "engine/OrbImpl.h"
#include "engine/backend/AudioDevice.h"
#include "engine/backend/OggDecoder.h"

namespace EngineControl {

// Each call fetches the engine again rather than caching it, so calls made while no engine exists
// answer false, null or nothing.
bool Exists() {
    return ORB_Impl::Instance() != nullptr;
}

bool LoadScript(const std::string& path) {
    ORB_Impl* engine = ORB_Impl::Instance();
    return engine && engine->LoadScript(path.c_str());
}

void SetFixedDelta(float seconds) {
    if (ORB_Impl* engine = ORB_Impl::Instance()) {
        engine->SetFixedDelta(seconds);
    }
}

void SetInputDriver(InputDriver* driver) {
    if (ORB_Impl* engine = ORB_Impl::Instance()) {
        engine->SetInputDriver(driver);
    }
}

void InjectEvent(const orb::backend::PlatformEvent& event) {
    if (ORB_Impl* engine = ORB_Impl::Instance()) {
        engine->InjectEvent(event);
    }
}

bool SaveFrame(const std::string& path) {
    ORB_Impl* engine = ORB_Impl::Instance();
    return engine && engine->SaveFramePng(path);
}

bool ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    ORB_Impl* engine = ORB_Impl::Instance();
    return engine && engine->GfxReadFrame(pixels, width, height);
}

// This is a static member of the engine class, so it works with no engine at all.
bool WritePng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height) {
    return ORB_Impl::WriteOpaquePng(path, pixels, width, height);
}

void SetContentFolder(const std::string& folder) {
    if (ORB_Impl* engine = ORB_Impl::Instance()) {
        engine->SetContentFolder(folder);
    }
}

void DecodeImagesAhead(const std::vector<std::string>& filenames) {
    if (ORB_Impl* engine = ORB_Impl::Instance()) {
        engine->DecodeImagesAhead(filenames);
    }
}

bool DescribeAdapter(orb::backend::AdapterInfo& info) {
    ORB_Impl* engine = ORB_Impl::Instance();
    return engine && engine->GfxAdapter(info);
}

orb::backend::IGraphicsDevice* GraphicsDevice() {
    ORB_Impl* engine = ORB_Impl::Instance();
    return engine ? engine->GfxDevice() : nullptr;
}

// The caller owns the returned device.
std::unique_ptr<orb::backend::IAudioDevice> CreateAudioDevice() {
    ORB_Impl* engine = ORB_Impl::Instance();
    return engine ? engine->Platform().CreateAudioDevice() : nullptr;
}

bool DecodeOgg(const std::vector<std::uint8_t>& file, DecodedOgg& out) {
    // out is cleared first, so every failure path leaves it empty. Samples are appended from 64
    // KiB reads until the decoder reports 0 bytes.
    out = {};
    orb::backend::OggDecoder decoder(file);
    if (!decoder.Usable()) {
        return false;
    }
    std::vector<char> block(65536);
    for (;;) {
        const long got = decoder.Read(block.data(), static_cast<int>(block.size()));
        // A negative count is a stream error; everything decoded so far is dropped.
        if (got < 0) {
            out = {};
            return false;
        }
        if (got == 0) {
            break;
        }
        // The byte count is cut to whole 16-bit samples, so 4096 bytes give 2048 samples and an
        // odd trailing byte of a read is not kept.
        const std::size_t count = static_cast<std::size_t>(got) / sizeof(std::int16_t);
        const std::size_t at = out.samples.size();
        out.samples.resize(at + count);
        std::memcpy(out.samples.data() + at, block.data(), count * sizeof(std::int16_t));
    }
    // A stream that ends before yielding any sample counts as a failure. Channels and rate are set
    // only on success.
    if (out.samples.empty()) {
        return false;
    }
    out.channels = decoder.Channels();
    out.rate = decoder.Rate();
    return true;
}

}  // namespace EngineControl
