/*
 * Parses the tagged named-string format into name/value pairs without touching the engine. A
 * Reader walks the text by index. The main loop skips blanks and ';' comment lines, reads a name
 * up to '=' or a blank, then reads a quoted value through ReadValue, which folds line breaks and
 * backslash escapes. Over-long names and values are cut to their limits, and cuts and unclosed
 * values become notes at the entry's offset rather than faults.
 */
#include "engine/helpers/StringTableFile.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kTag = "[ORBSTRINGTABLE]";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    std::size_t Pos() const { return pos_; }
    // Peek and Next do no bounds check; every caller tests AtEnd first.
    char Peek() const { return text_[pos_]; }
    char Next() { return text_[pos_++]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) {
            ++pos_;
        }
    }
    void SkipLine() {
        while (!AtEnd() && Peek() != '\n') {
            ++pos_;
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// A value as read, and how it was written.
struct Value {
    std::string text;
    // cut: characters past kStringTableMaxValue were dropped; closed: the closing quote was found.
    bool cut = false;
    bool closed = false;

    void Append(char c) {
        // Characters past the limit are dropped but reading goes on to the closing quote, so the
        // next entry still starts in the right place.
        if (text.size() < kStringTableMaxValue) {
            text.push_back(c);
        } else {
            cut = true;
        }
    }
};

// Reads the value after its opening quote up to the closing one (or the end of the text).
Value ReadValue(Reader& in) {
    Value value;
    while (!in.AtEnd()) {
        char c = in.Next();
        if (c == '"') {
            value.closed = true;
            break;
        }
        if (c == '\r' || c == '\n') {
            // The line break and the blanks on both sides of it become one space.
            while (!value.text.empty() && (value.text.back() == ' ' || value.text.back() == '\t')) {
                value.text.pop_back();
            }
            // SkipBlanks also eats further blank lines, so "a \n\n  b" still becomes "a b".
            in.SkipBlanks();
            value.Append(' ');
        } else if (c == '\\') {
            // A backslash at the very end of the text leaves the value unclosed.
            if (in.AtEnd()) {
                break;
            }
            c = in.Next();
            // "\n" gives a line break, while "\"" keeps a quote inside the value without closing
            // it.
            value.Append(c == 'n' ? '\n' : c);
        } else {
            value.Append(c);
        }
    }
    return value;
}

}  // namespace

bool ParseStringTable(const char* data, std::size_t size, StringTableEntries& out, std::size_t* faultOffset,
                      std::vector<StringTableNote>* notes) {
    // Reset first so that a missing tag reports offset 0.
    if (faultOffset) {
        *faultOffset = 0;
    }
    if (!data) {
        return false;
    }
    std::string_view text(data, size);
    if (!text.starts_with(kTag)) {
        return false;
    }
    // Skips the tag plus one more character of any kind (the 16-character tag puts the body at
    // 17); min keeps remove_prefix inside text when the data is the bare tag.
    const std::size_t bodyStart = std::min(text.size(), kTag.size() + 1);
    text.remove_prefix(bodyStart);
    Reader in(text);
    std::size_t entryStart = 0;
    // Reader positions are relative to the body, so bodyStart is added back to report offsets into
    // data.
    auto fault = [&] {
        if (faultOffset) {
            *faultOffset = bodyStart + entryStart;
        }
        return false;
    };
    auto note = [&](StringTableNote::Kind kind) {
        if (notes) {
            notes->push_back({kind, bodyStart + entryStart});
        }
    };
    for (;;) {
        in.SkipBlanks();
        if (in.AtEnd()) {
            return true;
        }
        // A ';' where an entry would start hides the rest of the line; a comment after a value is
        // reached the same way on the next pass.
        if (in.Peek() == ';') {
            in.SkipLine();
            continue;
        }
        entryStart = in.Pos();
        std::string name;
        bool nameCut = false;
        // The name ends at '=' or a blank, so "A B = ..." finds 'B' instead of '=' and faults; an
        // entry starting with '=' gives an empty name.
        while (!in.AtEnd() && in.Peek() != '=' && !IsBlank(in.Peek())) {
            const char c = in.Next();
            if (name.size() < kStringTableMaxName) {
                name.push_back(c);
            } else {
                nameCut = true;
            }
        }
        in.SkipBlanks();
        if (in.AtEnd() || in.Next() != '=') {
            return fault();
        }
        in.SkipBlanks();
        if (in.AtEnd() || in.Next() != '"') {
            return fault();
        }
        Value value = ReadValue(in);
        if (nameCut) {
            note(StringTableNote::LongName);
        }
        if (value.cut) {
            note(StringTableNote::LongValue);
        }
        if (!value.closed) {
            note(StringTableNote::Unclosed);
        }
        // Duplicate names are appended, not merged.
        out.emplace_back(std::move(name), std::move(value.text));
    }
}
