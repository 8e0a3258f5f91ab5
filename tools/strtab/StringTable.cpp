/*
 * Converts a UTF-8 string-table source to Windows-1252, then runs the game's own table parser over
 * the converted bytes and collects every problem as a message. Conversion stops at the first bad
 * character. After that, the parser's failure, its notes and any repeated alias are all reported
 * together. The converted bytes are handed back only when no problem was found.
 */
#include "strtab/StringTable.h"

#include <cstdio>
#include <set>

#include "engine/Cp1252.h"
#include "engine/helpers/StringTableFile.h"

namespace StringTable {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Counts newlines before offset in the converted bytes. Each accepted character becomes exactly
// one byte, so line breaks sit on the same lines as in the source. An offset past the end counts
// the whole text.
int LineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}

std::string At(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

/// The Windows-1252 bytes of UTF-8 text, or the first character that has none.
bool ToCp1252(std::string_view in, std::string& out, std::string& problem) {
    int line = 1;
    while (!in.empty()) {
        char32_t cp = 0;
        const std::size_t length = orb::DecodeUtf8(in, cp);
        // DecodeUtf8 also yields 0xFFFD for bytes it cannot decode. Only when the consumed bytes
        // equal kReplacementCharacter is the result taken as a character actually written in the
        // source.
        if (cp == 0xFFFD && in.substr(0, length) != kReplacementCharacter) {
            problem = At(line, "malformed UTF-8");
            return false;
        }
        in.remove_prefix(length);
        if (cp == 0xFEFF && out.empty())
            continue;  // a leading byte-order mark is not text
        const int byte = orb::CodePointToCp1252(cp);
        if (byte == 0) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
            problem = At(line, "character outside Windows-1252 (" + std::string(code) + ")");
            return false;
        }
        out.push_back(static_cast<char>(byte));
        line += cp == '\n' ? 1 : 0;
    }
    return true;
}

}  // namespace

Compiled Compile(std::string_view utf8Source) {
    Compiled out;
    std::string bytes;
    std::string problem;
    if (!ToCp1252(utf8Source, bytes, problem)) {
        out.problems.push_back(problem);
        return out;
    }
    StringTableEntries entries;
    // fault stays 0 when the header itself is missing, and the message below relies on that.
    std::size_t fault = 0;
    std::vector<StringTableNote> notes;
    if (!ParseStringTable(bytes.data(), bytes.size(), entries, &fault, &notes)) {
        out.problems.push_back(fault == 0 ? "missing [ORBSTRINGTABLE] header"
                                          : At(LineAt(bytes, fault), "malformed entry: the game reads no further"));
    }
    for (const StringTableNote& note : notes) {
        const char* what = note.kind == StringTableNote::LongName    ? "alias longer than 64 characters"
                           : note.kind == StringTableNote::LongValue ? "text longer than 8191 characters"
                                                                     : "text without its closing quote";
        out.problems.push_back(At(LineAt(bytes, note.offset), what));
    }
    std::set<std::string> seen;
    for (const auto& [name, value] : entries) {
        if (!seen.insert(name).second)
            out.problems.push_back("alias defined twice: " + name);
    }
    if (out.ok())
        out.bytes = std::move(bytes);
    return out;
}

}  // namespace StringTable
