#pragma once
// What the program may ask of the engine beyond the ORB interface: scripted input and fixed-step
// frames, the content folder, images decoded ahead at start-up, the graphics adapter and device, and a
// device for the audio manager. Each call goes to the one engine of the process (made by orbCreate);
// without an engine it does nothing and answers false or null.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orb::backend {
struct AdapterInfo;
struct PlatformEvent;
class IAudioDevice;
class IGraphicsDevice;
}  // namespace orb::backend

namespace EngineControl {

// Whether the engine exists (orbCreate was called and not every reference is released yet).
bool Exists();

// Scripted input (tests, QA, bug reports; the format is in engine/ScriptPlayer.h): played from the next
// frame on. False when the file cannot be read or parsed; the engine has printed and logged why.
bool LoadScript(const std::string& path);
// Every frame's delta is this value; 0 returns to the clock.
void SetFixedDelta(float seconds);

// The program's own input driver (the autoplayer, the random-input soak): it plays the player the way
// scripted input does, by injecting platform events that go through the same handling as the window's
// own, just before each frame function (after the script's events). Coordinates are those of the
// logical screen.
class InputDriver {
public:
    virtual ~InputDriver() = default;
    virtual void BeforeFrame() = 0;  // inject the coming frame's events here
    virtual void AfterFrame() {}     // after the frame is drawn (snapshots)
    // The window has no focus: the engine runs no frames and polls this instead, about once a
    // millisecond, until the focus returns.
    virtual void WhileSuspended() {}
};
// Not owned; null removes the driver.
void SetInputDriver(InputDriver* driver);
// Handled as if the platform had delivered it (a no-op without an engine).
void InjectEvent(const orb::backend::PlatformEvent& event);
// Saves the last drawn frame as a PNG, as the scripted "snapshot" does; false when it cannot.
bool SaveFrame(const std::string& path);
// The last drawn frame as 0xAARRGGBB, top row first; false before anything is drawn.
bool ReadFrame(std::vector<std::uint32_t>& pixels, int& width, int& height);
// Writes 0xAARRGGBB pixels (top row first) as an opaque PNG.
bool WritePng(const std::string& path, const std::vector<std::uint32_t>& pixels, int width, int height);

// Relative file names resolve under this folder instead of the executable's (a game folder given on the
// command line); screenshots go there too.
void SetContentFolder(const std::string& folder);

// Start-up: decodes these image files on a worker thread while the caller goes on, so that a later
// Texture_Load of one of them only uploads it. Only files from the disk take part.
void DecodeImagesAhead(const std::vector<std::string>& filenames);

// The graphics hardware, for the game log; false before System_Initiate.
bool DescribeAdapter(orb::backend::AdapterInfo& info);
// The graphics device (owned by the engine), for tests and benches that read a headless recording; null
// before System_Initiate.
orb::backend::IGraphicsDevice* GraphicsDevice();

// A new audio device of the engine's platform (OpenAL on the desktop, a silent one headless), for the
// audio manager to own.
std::unique_ptr<orb::backend::IAudioDevice> CreateAudioDevice();

// The whole of an Ogg Vorbis file as the audio devices decode it: interleaved 16-bit samples of its one
// or two channels. Needs no engine: the content checker plays and measures the shipped audio with it.
struct DecodedOgg {
    int channels = 0;
    int rate = 0;
    std::vector<std::int16_t> samples;
};
// False, with nothing filled in, when the devices could not play the file (not Ogg Vorbis, more than two
// channels, no samples) or its stream fails before its end.
bool DecodeOgg(const std::vector<std::uint8_t>& file, DecodedOgg& out);

}  // namespace EngineControl
