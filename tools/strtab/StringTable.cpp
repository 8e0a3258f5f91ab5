#include "strtab/StringTable.h"

#include "common/Cp1252.h"

#include <set>

namespace StringTable {
namespace {

constexpr std::string_view kTag = "[ORBSTRINGTABLE]";
constexpr std::size_t kMaxName = 64;
constexpr std::size_t kMaxValue = 8191;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

const std::string* Parsed::Find(std::string_view name) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->name == name)
            return &it->value;
    return nullptr;
}

Parsed Parse(std::string_view text) {
    Parsed out;
    if (text.substr(0, kTag.size()) != kTag) {
        out.problems.push_back("missing [ORBSTRINGTABLE] header");
        return out;
    }
    int line = 1;
    std::size_t i = kTag.size();
    if (i < text.size()) {
        if (text[i] == '\n')
            ++line;
        ++i;  // the tag is followed by one more character
    }
    auto problem = [&](const std::string& what) {
        out.problems.push_back("line " + std::to_string(line) + ": " + what);
    };
    while (i < text.size()) {
        char c = text[i];
        if (IsSpace(c)) {
            if (c == '\n')
                ++line;
            ++i;
            continue;
        }
        if (c == ';') {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        Entry entry;
        entry.line = line;
        while (i < text.size() && text[i] != '=' && !IsSpace(text[i]))
            entry.name += text[i++];
        if (entry.name.size() > kMaxName)
            problem("alias longer than 64 characters: " + entry.name);
        while (i < text.size() && IsSpace(text[i]) && text[i] != '\n')
            ++i;
        if (i >= text.size() || text[i] != '=') {
            problem("entry without '=': " + entry.name);
            return out;
        }
        ++i;
        while (i < text.size() && IsSpace(text[i])) {
            if (text[i] == '\n')
                ++line;
            ++i;
        }
        if (i >= text.size() || text[i] != '"') {
            problem("entry without an opening quote: " + entry.name);
            return out;
        }
        ++i;
        bool closed = false;
        while (i < text.size()) {
            char v = text[i];
            if (v == '"') {
                closed = true;
                ++i;
                break;
            }
            if (v == '\r' || v == '\n') {
                // A line break, the blanks before it and the blanks after it become one space.
                while (!entry.value.empty() && (entry.value.back() == ' ' || entry.value.back() == '\t'))
                    entry.value.pop_back();
                while (i < text.size() && IsSpace(text[i])) {
                    if (text[i] == '\n')
                        ++line;
                    ++i;
                }
                entry.value += ' ';
                continue;
            }
            if (v == '\\' && i + 1 < text.size()) {
                entry.value += text[i + 1] == 'n' ? '\n' : text[i + 1];
                i += 2;
                continue;
            }
            entry.value += v;
            ++i;
        }
        if (!closed)
            problem("unterminated text of " + entry.name);
        if (entry.value.size() > kMaxValue)
            problem("text longer than 8191 characters: " + entry.name);
        out.entries.push_back(std::move(entry));
        if (!closed)
            return out;
    }
    return out;
}

FormatUse Conversions(std::string_view text) {
    FormatUse use;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == 's') {
            ++use.strings;
            ++i;
            continue;
        }
        use.other = true;
    }
    return use;
}

Compiled Compile(std::string_view utf8Source) {
    Compiled out;
    auto converted = Cp1252::FromUtf8(utf8Source);
    if (!converted.ok) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(converted.badCodePoint));
        out.problems.push_back("line " + std::to_string(converted.badLine) + ": " + converted.error + " (" + hex + ")");
        return out;
    }
    auto parsed = Parse(converted.bytes);
    out.problems = parsed.problems;
    std::set<std::string> seen;
    for (const auto& e : parsed.entries) {
        if (!seen.insert(e.name).second)
            out.problems.push_back("line " + std::to_string(e.line) + ": alias defined twice: " + e.name);
    }
    for (const char* alias : {"WELCOME", "WELCOME_NEW"}) {
        if (const std::string* welcome = parsed.Find(alias)) {
            auto use = Conversions(*welcome);
            if (use.strings != 1 || use.other)
                out.problems.push_back(std::string(alias) + " must contain exactly one %s and no other % conversion");
        }
    }
    if (out.ok())
        out.bytes = std::move(converted.bytes);
    return out;
}

}  // namespace StringTable
