#pragma once
// One directory search with a Windows-style wildcard ("*" any run, "?" one character, compared without
// case; "*.*" matches every name): the state behind Resource_EnumFiles and Resource_EnumFolders.

#include <string>
#include <string_view>
#include <vector>

namespace orb {

// True when name matches the wildcard pattern, ignoring case.
bool WildcardMatch(std::string_view pattern, std::string_view name);

class FileSearch {
public:
    // Starts a search for a path whose last component may hold wildcards; the folder part may differ
    // in case from the disk. False (and nothing open) when the folder cannot be read.
    bool Start(const std::string& pathWithWildcard);
    void Close();
    bool IsOpen() const { return open_; }

    // The next entry of the wanted kind (files or folders; folders never yield "." and ".."), or null at
    // the end, which also closes the search. The name stays valid until the next call.
    const char* Next(bool folders);

private:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    std::vector<Entry> entries_;  // sorted by name, so enumeration order does not depend on the disk
    std::size_t next_ = 0;
    std::string current_;
    bool open_ = false;
};

}  // namespace orb
