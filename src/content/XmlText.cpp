#include "content/XmlText.h"

#include <algorithm>

#include "engine/Cp1252.h"

namespace xmltext {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void AppendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        char32_t cp = 0;
        const std::size_t n = orb::DecodeUtf8(text, cp);
        if (cp == 0xFFFD && text.substr(0, n) != kReplacement) {
            return false;
        }
        text.remove_prefix(n);
    }
    return true;
}

// Each byte as one character: the code page's own, or U+0081 and the like for its unassigned bytes.
std::string Cp1252BytesToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const char32_t cp = orb::Cp1252ToCodePoint(byte);
        AppendUtf8(cp != 0 ? cp : byte, out);
    }
    return out;
}

// The parser's lexical rules (TinyXML in UTF-8 mode) as far as they decide where elements open and
// close. A fault the parser stops at ends the scan there.
class NestingScanner {
public:
    NestingScanner(std::string_view text, std::size_t stopAbove) : s_(text), stopAbove_(stopAbove) {}

    Nesting Run() {
        while (i_ < s_.size()) {
            const std::size_t next = s_.find_first_of("<&", i_);
            if (next == std::string_view::npos) {
                break;
            }
            i_ = next;
            if (!(s_[i_] == '&' ? Reference() : Markup())) {
                break;
            }
        }
        return result_;
    }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    // Bytes from 127 up count as letters, as the parser counts them.
    static bool IsNameStart(char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 127 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
    }
    static bool IsNameChar(char c) {
        return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
    }

    bool At(std::string_view word) const { return s_.substr(i_, word.size()) == word; }
    bool AtIgnoringCase(std::string_view word) const {
        if (s_.size() - i_ < word.size()) {
            return false;
        }
        return std::equal(word.begin(), word.end(), s_.begin() + static_cast<std::ptrdiff_t>(i_), [](char a, char b) {
            const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
            return lower(a) == lower(b);
        });
    }
    bool More() const { return i_ < s_.size(); }

    // Blanks, and the three byte-order-mark-like sequences the parser takes for blanks in UTF-8.
    void SkipSpace() {
        while (More()) {
            if (At(kByteOrderMark) || At("\xEF\xBF\xBE") || At("\xEF\xBF\xBF")) {
                i_ += 3;
            } else if (IsSpace(s_[i_])) {
                ++i_;
            } else {
                return;
            }
        }
    }
    bool SkipPast(std::string_view end) {
        const std::size_t at = s_.find(end, i_);
        if (at == std::string_view::npos) {
            i_ = s_.size();
            return false;
        }
        i_ = at + end.size();
        return true;
    }
    bool Name() {
        if (!More() || !IsNameStart(s_[i_])) {
            return false;
        }
        while (More() && IsNameChar(s_[i_])) {
            ++i_;
        }
        return true;
    }
    // name = "value", 'value' or a bare value up to a blank, "/" or ">" (where a quote is a fault).
    bool Attribute() {
        SkipSpace();
        if (!Name()) {
            return false;
        }
        SkipSpace();
        if (!More() || s_[i_] != '=') {
            return false;
        }
        ++i_;
        SkipSpace();
        if (!More()) {
            return false;
        }
        if (s_[i_] == '"' || s_[i_] == '\'') {
            const char quote[] = {s_[i_++], '&', '\0'};
            for (;;) {
                const std::size_t next = s_.find_first_of(quote, i_);
                if (next == std::string_view::npos) {
                    i_ = s_.size();
                    return false;
                }
                i_ = next;
                if (s_[i_] != '&') {
                    ++i_;
                    return true;
                }
                if (!Reference()) {
                    return false;
                }
            }
        }
        while (More() && !IsSpace(s_[i_]) && s_[i_] != '/' && s_[i_] != '>') {
            if (s_[i_] == '"' || s_[i_] == '\'') {
                return false;
            }
            ++i_;
        }
        return true;
    }

    // At a "&" in text or a quoted value. The parser takes "&#" (or "&#x") for a character reference that
    // runs to the next ";" wherever that is, so a reference may swallow a "<" or a quote; it gives up on the
    // document where no ";" follows or the digits before it are not all digits.
    bool Reference() {
        if (i_ + 2 >= s_.size() || s_[i_ + 1] != '#') {
            ++i_;  // a named reference, or a lone "&": one character
            return true;
        }
        const bool hex = s_[i_ + 2] == 'x';
        const std::size_t from = i_ + (hex ? 3 : 2);
        const std::size_t end = from < s_.size() ? s_.find(';', from) : std::string_view::npos;
        if (end == std::string_view::npos) {
            return false;
        }
        // Read backwards from the ";" to the nearest "x" or "#", as the parser does.
        for (std::size_t q = end - 1; s_[q] != (hex ? 'x' : '#'); --q) {
            const char c = s_[q];
            const bool digit = (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
            if (!digit) {
                return false;
            }
        }
        i_ = end + 1;
        return true;
    }

    // At a "<": one piece of markup. False where the parser stops, or once the nesting is too deep.
    bool Markup() {
        if (depth_ > 0 && At("</")) {
            --depth_;  // a wrong name stops the parser, so every end tag closes the open element
            return SkipPast(">");
        }
        if (AtIgnoringCase("<?xml")) {
            i_ += 5;
            return Declaration();
        }
        if (At("<!--")) {
            i_ += 4;
            return SkipPast("-->");
        }
        if (At("<![CDATA[")) {
            i_ += 9;
            return SkipPast("]]>");
        }
        if (i_ + 1 < s_.size() && IsNameStart(s_[i_ + 1])) {
            return StartTag();
        }
        return SkipPast(">");  // "<!DOCTYPE", "</" outside any element and other markup the parser passes over
    }

    bool StartTag() {
        if (!Deeper()) {
            return false;
        }
        ++i_;
        SkipSpace();
        if (!Name()) {
            return false;
        }
        for (;;) {
            SkipSpace();
            if (!More()) {
                return false;
            }
            if (s_[i_] == '/') {
                if (!At("/>")) {
                    return false;
                }
                i_ += 2;
                --depth_;
                return true;
            }
            if (s_[i_] == '>') {
                ++i_;
                return true;
            }
            if (!Attribute()) {
                return false;
            }
        }
    }

    // After "<?xml": only the version, encoding and standalone values are read as attributes (their
    // quotes may hold a ">"); anything else is passed over up to a blank or the closing ">".
    bool Declaration() {
        while (More()) {
            if (s_[i_] == '>') {
                ++i_;
                return true;
            }
            SkipSpace();
            if (AtIgnoringCase("version") || AtIgnoringCase("encoding") || AtIgnoringCase("standalone")) {
                if (!Attribute()) {
                    return false;
                }
            } else {
                while (More() && s_[i_] != '>' && !IsSpace(s_[i_])) {
                    ++i_;
                }
            }
        }
        return false;
    }

    bool Deeper() {
        ++depth_;
        if (depth_ > result_.depth) {
            result_.depth = depth_;
            result_.line = LineAt(i_);
        }
        return depth_ <= stopAbove_;
    }

    // Lines are counted forwards only, so the whole scan stays linear.
    int LineAt(std::size_t position) {
        line_ += static_cast<int>(std::count(s_.begin() + static_cast<std::ptrdiff_t>(lineCounted_),
                                             s_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
        lineCounted_ = position;
        return line_;
    }

    std::string_view s_;
    std::size_t stopAbove_;
    std::size_t i_ = 0;
    std::size_t depth_ = 0;
    std::size_t lineCounted_ = 0;
    int line_ = 1;
    Nesting result_;
};

}  // namespace

std::string FileToUtf8(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    bytes = bytes.substr(0, bytes.find('\0'));
    const std::string text = IsValidUtf8(bytes) ? std::string(bytes) : Cp1252BytesToUtf8(bytes);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            out += '\n';
        }
    }
    return out;
}

Nesting MeasureNesting(std::string_view utf8, std::size_t stopAbove) {
    return NestingScanner(utf8, stopAbove).Run();
}

std::string ToGameText(std::string_view utf8, char replacement) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        char32_t cp = 0;
        utf8.remove_prefix(orb::DecodeUtf8(utf8, cp));
        int byte = orb::CodePointToCp1252(cp);
        if (byte == 0 && cp >= 0x80 && cp < 0xA0 && orb::Cp1252ToCodePoint(static_cast<unsigned char>(cp)) == 0) {
            byte = static_cast<int>(cp);
        }
        out += byte != 0 ? static_cast<char>(byte) : replacement;
    }
    return out;
}

std::string ToFileText(std::string_view game) {
    std::string out;
    out.reserve(game.size() + game.size() / 8);
    for (const char c : game) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            out += '?';
            continue;
        }
        const char32_t cp = orb::Cp1252ToCodePoint(byte);
        AppendUtf8(cp != 0 ? cp : byte, out);
    }
    return out;
}

}  // namespace xmltext
