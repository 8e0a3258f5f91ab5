/*
 * Implements case-insensitive wildcard matching and a one-folder search. Start reads every
 * matching entry of the folder at once, records whether each is a folder, and sorts the entries by
 * name. Next then hands them out one at a time, filtered by kind. The search is a snapshot, so
 * disk changes are not seen until the next Start, and reaching the end closes it.
 */
#include "engine/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "engine/DiskPath.h"

namespace orb {

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    // "*.*" is widened to "*" so that names without a dot match too.
    if (pattern == "*.*") pattern = "*";
    // Greedy match with one back-track point for the last "*".
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && same(pattern[p], name[n])))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool FileSearch::Start(const std::string& pathWithWildcard) {
    Close();
    const std::string path = ToSlashes(pathWithWildcard);
    const std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    // A pattern such as "/x*" leaves an empty folder part, which means the root.
    if (folder.empty()) folder = "/";
    const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);

    folder = ResolveDiskPath(folder);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (dirent* e = ::readdir(dir)) {
        if (!WildcardMatch(pattern, e->d_name)) continue;
        struct stat st{};
        const std::string full = folder + "/" + e->d_name;
        // stat follows links, so a link to a folder counts as a folder, and an entry stat cannot
        // read counts as a file.
        const bool isFolder = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries_.push_back({e->d_name, isFolder});
    }
    ::closedir(dir);
    // The comparison is by byte, so uppercase names sort before lowercase ones.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    open_ = true;
    return true;
}

void FileSearch::Close() {
    entries_.clear();
    next_ = 0;
    open_ = false;
}

const char* FileSearch::Next(bool folders) {
    if (!open_) return nullptr;
    while (next_ < entries_.size()) {
        const Entry& e = entries_[next_++];
        if (e.folder != folders) continue;
        if (folders && (e.name == "." || e.name == "..")) continue;
        current_ = e.name;
        return current_.c_str();
    }
    Close();
    return nullptr;
}

}  // namespace orb
