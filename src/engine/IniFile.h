#pragma once
// An ini file with the Windows private-profile rules: "[section]" headers and "key=value" lines, section
// and key names compared without case, names and values trimmed, a value in matching quotes read without
// them, the first of duplicate sections or keys wins. Every other line (comments, blank lines, lines
// without "=") is kept as it is when the file is written back.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orb {

class IniFile {
public:
    static IniFile Parse(std::string_view text);
    std::string ToText() const;

    // The value, or nothing when the section or key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Replaces the key's line, or adds it at the end of its section (after the section's last key),
    // or adds the section at the end of the file.
    void Set(std::string_view section, std::string_view key, std::string_view value);

    // Reading and writing whole files. Load of a missing file gives an empty ini; Save writes the
    // target's one temporary file ("<path>.tmp") and renames it over, so a crash never leaves half a
    // file.
    static IniFile Load(const std::string& path);
    bool Save(const std::string& path) const;
    // Removes what a save cut short left beside path: its temporary file, and the randomly named
    // "<name>.XXXXXX" files of earlier versions. The engine calls it when the ini file is set.
    static void RemoveStaleTemporaries(const std::string& path);

private:
    struct Line {
        std::string text;     // the line as read (without its line break)
        std::string section;  // for a header: its name; else empty
        std::string key;      // for a key line: its name; else empty
        bool header = false;
    };
    std::vector<Line> lines_;
    bool crlf_ = false;  // the file used "\r\n"; written back the same way

    static Line Classify(std::string text);
    // The index just past the header of the section, and one past its last line; npos when missing.
    bool FindSection(std::string_view section, std::size_t& begin, std::size_t& end) const;
};

}  // namespace orb
