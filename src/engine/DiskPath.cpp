#include "engine/DiskPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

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

// The entries of folder whose names equal name ignoring case (sorted, so the choice is stable).
std::vector<std::string> FindNoCase(const std::string& folder, std::string_view name) {
    std::vector<std::string> found;
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return found;
    while (dirent* e = ::readdir(dir)) {
        if (EqualsNoCase(e->d_name, name)) found.emplace_back(e->d_name);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

// Finds an existing path for parts[i..] below base, trying the spelling as written first and then the
// other spellings of each component, backing up when a choice leads nowhere ("Data/x" and "data/X").
bool ResolveFrom(const std::string& base, const std::vector<std::string_view>& parts, std::size_t i,
                 std::string& out, int& budget) {
    if (i == parts.size()) {
        out = base;
        return true;
    }
    if (--budget < 0) return false;
    const std::string_view part = parts[i];
    const std::string exact = base + "/" + std::string(part);
    if (part == "..") return Exists(exact) && ResolveFrom(exact, parts, i + 1, out, budget);
    if (Exists(exact) && ResolveFrom(exact, parts, i + 1, out, budget)) return true;
    for (const std::string& name : FindNoCase(base, part)) {
        if (name == part) continue;
        if (ResolveFrom(base + "/" + name, parts, i + 1, out, budget)) return true;
    }
    return false;
}

}  // namespace

std::string ResolveDiskPath(std::string_view path) {
    std::string full = ToSlashes(path);
    if (full.empty() || Exists(full)) return full;

    std::vector<std::string_view> parts;
    std::size_t pos = 0;
    while (pos <= full.size()) {
        std::size_t end = full.find('/', pos);
        if (end == std::string::npos) end = full.size();
        const std::string_view part(full.data() + pos, end - pos);
        if (!part.empty() && part != ".") parts.push_back(part);
        pos = end + 1;
    }
    const bool absolute = full[0] == '/';
    std::string resolved;
    int budget = 4096;  // bounds the search in folders full of names that differ only in case
    if (!ResolveFrom(absolute ? std::string() : std::string("."), parts, 0, resolved, budget)) return full;
    if (!absolute && resolved.rfind("./", 0) == 0) resolved.erase(0, 2);
    return resolved.empty() ? full : resolved;
}

}  // namespace orb
