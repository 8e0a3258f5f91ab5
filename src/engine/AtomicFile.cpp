/*
 * Replaces a file whole through a sibling temporary. WriteFileAtomically opens <path>.tmp and
 * fills it with WriteAll, then fsyncs and closes it, runs the optional hook, renames the temporary
 * over path and finally syncs the containing folder. Any failure before or during the rename
 * unlinks the temporary and leaves path as it was.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace orb {

namespace {

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void SyncFolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // For "a/b.cfg" the folder is "a", for "/b.cfg" it is "/", and for a bare "b.cfg" it is the
    // current folder.
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        // A return of 0 also counts as failure, so a file that accepts nothing cannot loop
        // forever; only EINTR is retried.
        if (written <= 0) {
            if (written < 0 && errno == EINTR) {
                continue;
            }
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string TemporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

void RemoveStaleTemporary(const std::string& path) {
    const std::string temporary = TemporaryPathFor(path);
    struct stat info {};
    // lstat does not follow a symlink, so a link with the temporary's name is left alone.
    if (::lstat(temporary.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::unlink(temporary.c_str());
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view data, const std::function<void()>& beforeRename) {
    const std::string temporary = TemporaryPathFor(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (beforeRename) {
        beforeRename();
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

}  // namespace orb
