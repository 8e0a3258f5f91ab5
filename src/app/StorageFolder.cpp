/*
 * Finds a folder the game can write to. UserDataFolder picks the XDG data home or ~/.local/share.
 * TryStorageFolder creates each part of the sub path beneath it and proves the result with
 * WriteTest. FindStorageFolder makes two such attempts before calling the notice and returning an
 * empty path. FolderIsWritable runs the same test on any given folder.
 */
#include "app/StorageFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "content/FilePaths.h"
#include "engine/DesktopServices.h"

namespace {

const char* const kStorageErrorText = "Unable to find suitable folder to save data";
const char* const kStorageErrorCaption = "Storage path error";

// Creates the file, reads its size, writes five bytes, closes and deletes it. On failure `why` says
// what the system answered.
bool WriteTest(const std::string& folder, std::string& why) {
    // Plain concatenation, so the folder must already end with a separator.
    const std::string path = files::ToSlashes(folder + "writetest.dat");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The size is read from the open descriptor; a failure here alone makes the test fail.
    const bool sized = fstat(fileno(file), &info) == 0;
    bool written = std::fwrite("12345", 1, 5, file) == 5 && std::fflush(file) == 0;
    if (!written) {
        why = std::strerror(errno);
    }
    const bool closed = std::fclose(file) == 0;
    // Close's errno is taken only when writing succeeded, so an earlier write error keeps its
    // reason.
    if (written && !closed) {
        why = std::strerror(errno);  // a full disk may only say so when the data leaves the buffer
    }
    // The test file is removed whatever the outcome, because fopen created it.
    std::remove(path.c_str());
    if (!sized && why.empty()) {
        why = "the file's size cannot be read";
    }
    return sized && written && closed;
}

std::optional<std::string> TryStorageFolder(const std::string& sub) {
    std::string base = UserDataFolder();
    std::string part;
    // The appended "/" closes the last part, and empty parts from doubled separators create
    // nothing: "Quillon\\Wanderlorn" creates "Quillon/" and then "Quillon/Wanderlorn/".
    for (const char c : sub + "/") {
        if (c == '\\' || c == '/') {
            if (!part.empty()) {
                base += part + "/";
                std::error_code ec;
                // Creation errors are ignored; the write test alone decides.
                std::filesystem::create_directory(base, ec);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    std::string why;
    if (!WriteTest(base, why)) {
        return std::nullopt;
    }
    return base;
}

}  // namespace

bool FolderIsWritable(const std::string& folder, std::string& why) {
    why.clear();
    return WriteTest(folder, why);
}

void ShowStorageErrorBox(const std::string& text, const std::string& caption) {
    orb::ShowMessageBox(caption.c_str(), text.c_str());
}

std::string UserDataFolder() {
    std::string folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = home;
        // Trailing slashes are trimmed except for a lone "/": HOME "/home/u/" gives
        // "/home/u/.local/share", and HOME "/" gives "/.local/share".
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        folder += folder == "/" ? ".local/share" : "/.local/share";
    } else {
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An XDG value may already end with "/", so one is added only when missing.
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string FindStorageFolder(const std::string& sub, const StorageErrorNotice& notice) {
    // The second attempt repeats both the folder creation and the write test.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (std::optional<std::string> folder = TryStorageFolder(sub)) {
            return *folder;
        }
    }
    // A null notice means failure shows nothing and only returns "".
    if (notice) {
        notice(kStorageErrorText, kStorageErrorCaption);
    }
    return {};
}

void CreateFolders(const std::string& path) {
    files::CreateFolders(path);
}
