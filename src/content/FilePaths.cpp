/*
 * Turns the program's file names into paths on this system: backslashes become slashes, relative
 * names get the content root in front, and a path missing as written is repaired one folder level
 * at a time by a case-insensitive match. The content root is a function-local static, seeded on
 * first use from the executable's folder read through /proc/self/exe. SetContentRoot replaces it.
 * ResolvePath builds on AbsolutePath, which builds on ToSlashes and ContentRoot.
 */
#include "content/FilePaths.h"

#include <strings.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace files {

namespace {

// An empty folder stays empty, so an empty root leaves relative names relative to the working
// folder. "a/b" becomes "a/b/".
std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// The static is made on the first call from either SetContentRoot or ContentRoot, so the
// executable's folder is looked up once.
std::string& RootStorage() {
    static std::string root = ExecutableFolder();
    return root;
}

// The entry of folder whose name equals part ignoring case, or empty.
std::string FindEntryIgnoringCase(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    // An error opening or stepping the listing ends the loop, so an unreadable folder reads as
    // holding no match. When several names differ only by case, the first one listed wins.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (strcasecmp(name.c_str(), part.c_str()) == 0) {
            return name;
        }
    }
    return {};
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
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    return name;
}

std::string AbsolutePath(const std::string& name) {
    std::string path = ToSlashes(name);
    if (!path.empty() && path.front() != '/') {
        path = ContentRoot() + path;
    }
    return path;
}

std::string ResolvePath(const std::string& name) {
    const std::string path = AbsolutePath(name);
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) {
        return path;
    }
    // Walk down from the first level and repair the case of each part that does not exist as written.
    fs::path resolved = path.front() == '/' ? fs::path("/") : fs::path();
    for (const fs::path& part : fs::path(path).relative_path()) {
        const std::string text = part.string();
        fs::path next = resolved / part;
        // Empty, "." and ".." parts are carried over as written. Example: "/game/data/Img.PNG"
        // with "/game/Data/img.png" on disk: "data" is missing, the listing of "/game" gives
        // "Data", then "Img.PNG" is matched to "img.png" inside "/game/Data".
        if (!text.empty() && text != "." && text != ".." && !fs::exists(next, ec)) {
            const std::string match = FindEntryIgnoringCase(resolved.empty() ? fs::path(".") : resolved, text);
            // One part with no match abandons the repair entirely.
            if (match.empty()) {
                return path;
            }
            next = resolved / match;
        }
        resolved = std::move(next);
    }
    return resolved.string();
}

bool CreateFolders(const std::string& path) {
    std::string folder = ToSlashes(path);
    // Only the text before the last slash is created, so "saves/slot1/game.dat" makes
    // "saves/slot1". A bare name needs no folder.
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
    // Success is judged by the folder existing afterwards, so one that already existed counts as
    // made.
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
        // A short read ends the loop, and ferror tells a read error from end of file. Bytes read
        // before an error stay in the vector.
        if (got < sizeof chunk) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    return ok;
}

}  // namespace files
