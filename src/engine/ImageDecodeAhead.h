#pragma once
// Decodes image files on a worker thread while the main thread does other start-up work (opening the
// window, compiling shaders, reading scripts), so that loading those textures later costs only the
// upload. Nothing here touches the engine's state: the worker reads files by their disk paths and
// decodes them into 0xAARRGGBB pixels; the main thread takes each result by the same path.
//
// Both threads decode: the worker goes through the list in order, and a file the main thread asks
// for before the worker has started on it is handed back to the main thread, which then loads it the
// usual way. The main thread only ever waits for a file that is being decoded right now. Decoded
// pixels waiting to be taken are capped; past the cap the worker pauses until some are taken.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace orb {

struct DecodedImage {
    std::vector<std::uint32_t> argb;
    int width = 0;
    int height = 0;
};

class ImageDecodeAhead {
public:
    // Starts the worker over the disk paths, in this order; a path listed twice is decoded twice.
    explicit ImageDecodeAhead(std::vector<std::string> paths, std::size_t maxWaitingBytes = 12u << 20);
    ~ImageDecodeAhead();  // stops the worker after the file in hand; results not taken are dropped
    ImageDecodeAhead(const ImageDecodeAhead&) = delete;
    ImageDecodeAhead& operator=(const ImageDecodeAhead&) = delete;

    // The decoded image of the path, waiting while the worker is on it. False when the path was not
    // listed (or all its copies are taken), when the worker has not started on it (it is then
    // dropped from the worker's list), and when the file could not be read or is not an image this
    // decoder handles (DDS files are left to the usual loader): the caller loads it the usual way.
    bool Take(const std::string& path, DecodedImage& out);
    // How many files the worker has finished so far (taken or not).
    std::size_t Finished() const;

private:
    struct Result {
        bool ok = false;
        DecodedImage image;
    };

    void Run();
    static bool ReadAndDecode(const std::string& path, DecodedImage& out);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;                      // not started yet
    std::unordered_multimap<std::string, Result> done_;  // finished, not taken
    std::unordered_map<std::string, int> inProgress_;    // the worker's current file
    std::size_t waitingBytes_ = 0;
    std::size_t finished_ = 0;
    const std::size_t maxWaitingBytes_;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace orb
