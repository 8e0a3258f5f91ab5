/*
 * Keeps an INI file as its original lines, each marked by Classify as a section header, a key line
 * or other text, so that ToText gives back untouched lines exactly. Get and Set find a section by
 * case-insensitive name and scan it up to the next header. Set edits or inserts a single line in
 * place. Load and Save resolve the path on disk, and Save writes atomically.
 * RemoveStaleTemporaries deletes leftover temporary files beside the target.
 */
#include "engine/IniFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/DiskPath.h"

namespace orb {

namespace {

// Empty or whitespace-only input gives an empty view. The result views into s, so s must outlive
// it.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    const std::size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos)
        return {};
    const std::size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

}  // namespace

IniFile::Line IniFile::Classify(std::string text) {
    Line line;
    const std::string_view t = Trim(text);
    // A line starting with '[' but lacking ']' is neither header nor key and stays plain text; '[
    // Main ]' gives the section Main.
    if (!t.empty() && t.front() == '[') {
        const std::size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.header = true;
            line.section = std::string(Trim(t.substr(1, close - 1)));
        }
    } else if (!t.empty() && t.front() != ';') {
        // Lines starting with ';' are comments. A key line needs an '=', and 'Name = x' gives the
        // key Name.
        const std::size_t eq = t.find('=');
        if (eq != std::string_view::npos)
            line.key = std::string(Trim(t.substr(0, eq)));
    }
    // The raw text is kept whole, so comments and spacing survive a load and save.
    line.text = std::move(text);
    return line;
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Text ending in a newline gives no empty last line, because pos then equals the size and
        // the loop stops.
        std::size_t end = text.find('\n', pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            // One CRLF line anywhere makes ToText end every line with CRLF, since it uses a single
            // line ending.
            ini.crlf_ = true;
        }
        ini.lines_.push_back(Classify(std::string(raw)));
    }
    return ini;
}

std::string IniFile::ToText() const {
    std::string out;
    const char* eol = crlf_ ? "\r\n" : "\n";
    for (const Line& l : lines_) {
        out += l.text;
        out += eol;
    }
    return out;
}

bool IniFile::FindSection(std::string_view section, std::size_t& begin, std::size_t& end) const {
    const std::string_view want = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!lines_[i].header || !EqualsNoCase(lines_[i].section, want))
            continue;
        // The first matching header wins, and its body runs to the next header or the end. A later
        // section with the same name is never read or written.
        begin = i + 1;
        end = begin;
        while (end < lines_.size() && !lines_[end].header)
            ++end;
        return true;
    }
    return false;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    std::size_t begin = 0, end = 0;
    if (!FindSection(section, begin, end))
        return std::nullopt;
    const std::string_view wantKey = Trim(key);
    for (std::size_t i = begin; i < end; ++i) {
        const Line& l = lines_[i];
        if (l.key.empty() || !EqualsNoCase(l.key, wantKey))
            continue;
        // The value is everything after the first '=', trimmed, with one pair of matching quotes
        // removed: x = "a b" gives a b, while a lone "a is kept as it is.
        std::string_view value = Trim(std::string_view(l.text).substr(l.text.find('=') + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view k = Trim(key);
    const std::string_view s = Trim(section);
    // The value is stored as given, but Get trims it, so leading or trailing spaces do not read
    // back.
    std::string text = std::string(k) + "=" + std::string(value);
    std::size_t begin = 0, end = 0;
    if (!FindSection(s, begin, end)) {
        // A new section always goes at the end, after a blank line when the last line has text.
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            lines_.push_back(Classify(""));
        lines_.push_back(Classify("[" + std::string(s) + "]"));
        lines_.push_back(Classify(std::move(text)));
        return;
    }
    // A new key goes after the section's last key line, before any trailing blank or comment
    // lines; in an empty section it goes right after the header.
    std::size_t insertAt = begin;
    for (std::size_t i = begin; i < end; ++i) {
        if (lines_[i].key.empty())
            continue;
        if (EqualsNoCase(lines_[i].key, k)) {
            // Only the first matching key is replaced, and Get reads the first too, so both see
            // the same line.
            lines_[i] = Classify(std::move(text));
            return;
        }
        insertAt = i + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Classify(std::move(text)));
}

IniFile IniFile::Load(const std::string& path) {
    std::ifstream in(ResolveDiskPath(path), std::ios::binary);
    // A missing or unreadable file loads as an empty IniFile, not as an error.
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

bool IniFile::Save(const std::string& path) const {
    return WriteFileAtomically(ResolveDiskPath(path), ToText());
}

void IniFile::RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path target(ResolveDiskPath(path));
    // Besides that temporary, any regular file beside the target named '<name>.' plus exactly six
    // letters or digits is deleted.
    RemoveStaleTemporary(target.string());
    // Earlier versions wrote through "<name>.XXXXXX" with six random letters and digits.
    const std::string prefix = target.filename().string() + ".";
    std::error_code ec;
    // Errors end the scan quietly through ec instead of throwing. A bare file name scans the
    // current directory.
    for (std::filesystem::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool legacy = name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
                            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                        [](unsigned char c) { return std::isalnum(c) != 0; });
        if (legacy && it->is_regular_file(ec)) {
            std::filesystem::remove(it->path(), ec);
        }
    }
}

}  // namespace orb
