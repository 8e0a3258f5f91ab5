/*
 * Maps content paths that use backslashes and any letter case onto a case-sensitive disk.
 * Separators are normalized first. ResolveDiskPath then rebuilds the path one component at a time,
 * keeping names that exist as written and scanning the folder for a case-insensitive match when
 * they do not.
 */
#include "engine/DiskPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>

namespace orb {

std::string ToSlashes(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
        // values; only single bytes are compared, so this is ASCII case folding.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

namespace {

bool Exists(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name ignoring case, or an empty string.
std::string FindNoCase(const std::string& folder, std::string_view name) {
    // An empty folder means the root, because an absolute path starts with an empty resolved
    // prefix.
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return {};
    std::string found;
    // The first match in readdir order wins, so two names that differ only in case resolve to
    // whichever the directory lists first.
    while (dirent* e = ::readdir(dir)) {
        if (EqualsNoCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

std::string ResolveDiskPath(std::string_view path) {
    std::string full = ToSlashes(path);
    if (full.empty() || Exists(full)) return full;

    // Walk from the root, keeping each component that exists as written and looking up the others.
    std::string resolved;
    std::size_t pos = 0;
    // A relative path is anchored at "." so its first component is looked up in the current
    // folder; for example "Data\img.PNG" can become "./data/img.png", and the "./" is stripped at
    // the end.
    if (full[0] == '/') {
        pos = 1;
    } else {
        resolved = ".";
    }
    // pos ends one past the last separator, so <= lets the last component be read; empty parts
    // from "//" or a trailing "/" and "." parts are skipped.
    while (pos <= full.size()) {
        std::size_t end = full.find('/', pos);
        if (end == std::string::npos) end = full.size();
        const std::string_view part(full.data() + pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        std::string next = resolved + "/" + std::string(part);
        // ".." is kept as written without a lookup; any component with no match makes the whole
        // path come back unchanged.
        if (part != ".." && !Exists(next)) {
            const std::string match = FindNoCase(resolved, part);
            if (match.empty()) return full;
            next = resolved + "/" + match;
        }
        resolved = std::move(next);
    }
    if (full[0] != '/' && resolved.rfind("./", 0) == 0) resolved.erase(0, 2);
    return resolved.empty() ? full : resolved;
}

}  // namespace orb
