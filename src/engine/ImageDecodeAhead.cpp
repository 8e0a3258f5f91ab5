/*
 * Decodes listed image files on one worker thread ahead of the main thread, with all shared state
 * guarded by one mutex and one condition variable. Run takes paths from the queue, decodes them
 * outside the lock and files each result in done_. Take hands a result over, waits only while its
 * path is in progress, and otherwise withdraws the path from the queue. waitingBytes_ counts the
 * pixel bytes held in done_ and pauses the worker at the cap.
 */
#include "engine/ImageDecodeAhead.h"

#include <sys/stat.h>

#include <cstdio>

#include "engine/DdsReader.h"
#include "engine/ImageCodec.h"

namespace orb {

ImageDecodeAhead::ImageDecodeAhead(std::vector<std::string> paths, std::size_t maxWaitingBytes)
    : queue_(paths.begin(), paths.end()), maxWaitingBytes_(maxWaitingBytes) {
    // With no paths no thread starts, and the destructor's joinable check then skips the join.
    if (!queue_.empty())
        worker_ = std::thread([this] { Run(); });
}

ImageDecodeAhead::~ImageDecodeAhead() {
    {
        std::lock_guard lock(mutex_);
        // stop_ is set under the lock, so the worker cannot miss it between testing its wait
        // condition and going to sleep.
        stop_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

bool ImageDecodeAhead::Take(const std::string& path, DecodedImage& out) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (auto it = done_.find(path); it != done_.end()) {
            const bool ok = it->second.ok;
            if (ok) {
                // Only successful results were added to waitingBytes_, so only they are
                // subtracted; the notify lets a worker paused at the cap go on.
                waitingBytes_ -= it->second.image.argb.size() * sizeof(std::uint32_t);
                out = std::move(it->second.image);
            }
            done_.erase(it);
            lock.unlock();
            changed_.notify_all();
            return ok;
        }
        // A path neither done nor in progress is either queued or unknown. One queued copy is
        // removed so the worker does not decode it as well.
        if (inProgress_.count(path) == 0) {
            // Not started: the caller is quicker loading it now than waiting for its turn.
            for (auto q = queue_.begin(); q != queue_.end(); ++q) {
                if (*q == path) {
                    queue_.erase(q);
                    break;
                }
            }
            return false;
        }
        changed_.wait(lock);
    }
}

std::size_t ImageDecodeAhead::Finished() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

void ImageDecodeAhead::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The cap is checked only before a file starts, so waiting bytes can pass it by up to one
        // image. With a 12 MiB cap and 11 MiB waiting, a 4 MiB image still starts.
        changed_.wait(lock, [this] { return stop_ || queue_.empty() || waitingBytes_ < maxWaitingBytes_; });
        if (stop_ || queue_.empty())
            return;
        const std::string path = std::move(queue_.front());
        queue_.pop_front();
        ++inProgress_[path];
        // The lock is released while reading and decoding, so Take and Finished do not wait on
        // file work.
        lock.unlock();

        Result result;
        result.ok = ReadAndDecode(path, result.image);

        lock.lock();
        if (--inProgress_[path] == 0)
            inProgress_.erase(path);
        if (result.ok)
            waitingBytes_ += result.image.argb.size() * sizeof(std::uint32_t);
        done_.emplace(path, std::move(result));
        ++finished_;
        changed_.notify_all();
    }
}

bool ImageDecodeAhead::ReadAndDecode(const std::string& path, DecodedImage& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    struct stat st {};
    std::vector<unsigned char> bytes;
    bool ok = ::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= 0x7FFFFFFF;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    // DDS data is refused even when read, so Take sends it back to the usual loader.
    if (!ok || DdsReader::IsDds(bytes.data(), bytes.size()))
        return false;
    return ImageCodec::Decode(bytes.data(), bytes.size(), out.argb, out.width, out.height);
}

}  // namespace orb
