#pragma once
// An Ogg Vorbis decoder over bytes in memory that it owns, giving 16-bit PCM. Shared by the audio devices
// of both platforms, so that what one device cannot decode the other cannot either.

#include <cstdint>
#include <memory>
#include <vector>

namespace orb::backend {

class OggDecoder {
public:
    explicit OggDecoder(std::vector<std::uint8_t> bytes);
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;
    ~OggDecoder();

    // Opened, mono or stereo, with a sample rate: the devices play nothing else.
    bool Usable() const;
    int Channels() const;
    int Rate() const;
    int FrameBytes() const { return Channels() * 2; }
    bool Rewind();
    // Up to size bytes of interleaved 16-bit PCM; 0 at the end, negative on a damaged stream.
    long Read(char* out, int size);
    // Sample frames in the whole stream as its pages tell, without decoding it; negative when unknown.
    std::int64_t TotalFrames();

private:
    struct File;
    std::unique_ptr<File> file_;
};

}  // namespace orb::backend
