#include "content/FilePaths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/DiskPath.h"

namespace fs = std::filesystem;

namespace files {

namespace {

std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string& RootStorage() {
    static std::string root = ExecutableFolder();
    return root;
}

}  // namespace

std::string ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return {};
    }
    return WithTrailingSlash(exe.parent_path().string());
}

void SetContentRoot(const std::string& folder) {
    RootStorage() = WithTrailingSlash(ToSlashes(folder));
}

const std::string& ContentRoot() {
    return RootStorage();
}

std::string ToSlashes(std::string name) {
    return orb::ToSlashes(name);
}

std::string AbsolutePath(const std::string& name) {
    std::string path = ToSlashes(name);
    if (!path.empty() && path.front() != '/') {
        path = ContentRoot() + path;
    }
    return path;
}

std::string ResolvePath(const std::string& name) {
    return orb::ResolveDiskPath(AbsolutePath(name));
}

bool CreateFolders(const std::string& path) {
    std::string folder = ToSlashes(path);
    const auto slash = folder.find_last_of('/');
    if (slash == std::string::npos) {
        return true;
    }
    folder.resize(slash);
    if (folder.empty()) {
        return true;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    return fs::is_directory(folder, ec);
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    bool ok = true;
    std::uint8_t chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < sizeof chunk) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    return ok;
}

}  // namespace files
