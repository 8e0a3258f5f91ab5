/*
 * Splits script text into tokens on demand. Get skips blanks and ';' comments, then reads a quoted
 * string, a number, a table keyword or a bare word, keeping its id, text and start position for
 * the value accessors and PutBack. Lines are counted only while skipping, and PutBack rewinds to
 * after the blanks, so a re-read token never counts a line twice.
 */
#include "engine/helpers/ResScriptTokenizer.h"

#include <climits>
#include <cstdlib>

#include "engine/HexDigit.h"

namespace {

// ALPHA sits after ALPHABLEND and ALPHAADD in the table below because, placed first, it would
// split ALPHABLEND into ALPHA and the word BLEND.
struct Keyword {
    const char* text;
    int token;
};

// Tried in this order; the first prefix match wins.
constexpr Keyword kKeywords[] = {
    {"=", TTEQUALS},
    {":", TTSEPARATOR},
    {",", TTCOMMA},
    {"{", TTOPENBLOCK},
    {"}", TTCLOSEBLOCK},
    {"true", TTBOOL_TRUE},
    {"false", TTBOOL_FALSE},
    {"Include", TTRES_INCLUDE},
    {"Resource", TTRES_RESOURCE},
    {"Texture", TTRES_TEXTURE},
    {"Sound", TTRES_SOUND},
    {"Music", TTRES_MUSIC},
    {"Stream", TTRES_STREAM},
    {"Target", TTRES_TARGET},
    {"Sprite", TTRES_SPRITE},
    {"Animation", TTRES_ANIMATION},
    {"Font", TTRES_FONT},
    {"Particle", TTRES_PARTICLE},
    {"Distortion", TTRES_DISTORT},
    {"StringTable", TTRES_STRTABLE},
    {"filename", TTPAR_FILENAME},
    {"resgroup", TTPAR_RESGROUP},
    {"mipmap", TTPAR_MIPMAP},
    {"amplify", TTPAR_AMPLIFY},
    {"size", TTPAR_SIZE},
    {"zbuffer", TTPAR_ZBUFFER},
    {"texture", TTPAR_TEXTURE},
    {"rect", TTPAR_RECT},
    {"hotspot", TTPAR_HOTSPOT},
    {"blendmode", TTPAR_BLENDMODE},
    {"color", TTPAR_COLOR},
    {"zorder", TTPAR_ZORDER},
    {"flip", TTPAR_FLIP},
    {"scale", TTPAR_SCALE},
    {"proportion", TTPAR_PROPORTION},
    {"rotation", TTPAR_ROTATION},
    {"frames", TTPAR_FRAMES},
    {"fps", TTPAR_FPS},
    {"mode", TTPAR_MODE},
    {"tracking", TTPAR_TRACKING},
    {"spacing", TTPAR_SPACING},
    {"sprite", TTPAR_SPRITE},
    {"mesh", TTPAR_MESH},
    {"COLORMUL", TTCON_COLORMUL},
    {"COLORADD", TTCON_COLORADD},
    {"ALPHABLEND", TTCON_ALPHABLEND},
    {"ALPHAADD", TTCON_ALPHAADD},
    {"ZWRITE", TTCON_ZWRITE},
    {"NOZWRITE", TTCON_NOZWRITE},
    {"FORWARD", TTCON_FORWARD},
    {"REVERSE", TTCON_REVERSE},
    {"PINGPONG", TTCON_PINGPONG},
    {"NOPINGPONG", TTCON_NOPINGPONG},
    {"LOOP", TTCON_LOOP},
    {"NOLOOP", TTCON_NOLOOP},
    {"CIRCLE", TTCON_CIRCLE},
    {"RECT", TTCON_RECT},
    {"ALPHA", TTCON_ALPHA},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexLetter(char c) {
    return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsHexDigit(char c) {
    return IsDigit(c) || IsHexLetter(c);
}

}  // namespace

// With no NUL, find gives npos and substr keeps the whole text.
ResScriptTokenizer::ResScriptTokenizer(std::string_view text) : source_(text.substr(0, text.find('\0'))) {}

int ResScriptTokenizer::Get() {
    // Blanks and comments.
    for (;;) {
        if (pos_ >= source_.size()) {
            break;
        }
        const char c = source_[pos_];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++pos_;
        } else if (c == '\n') {
            ++pos_;
            ++line_;
        } else if (c == ';') {
            while (pos_ < source_.size() && source_[pos_] != '\n') {
                ++pos_;
            }
        } else {
            break;
        }
    }
    tokenStart_ = pos_;
    text_.clear();
    if (pos_ >= source_.size()) {
        return token_ = TTEND;
    }

    const std::string_view rest(source_.data() + pos_, source_.size() - pos_);
    const char c = rest[0];
    if (c == '"') {
        std::size_t end = 1;
        while (end < rest.size() && rest[end] != '"' && rest[end] != '\r' && rest[end] != '\n') {
            ++end;
        }
        text_.assign(rest.substr(1, end - 1));
        // Example: "abc" sets end to 4 and advances 5, past the closing quote; an unclosed string
        // stops before the line break.
        pos_ += end < rest.size() && rest[end] == '"' ? end + 1 : end;
        return token_ = TTSTRING;
    }
    // Form is not checked: 1-2.3 is one number, and Int and Float read only its valid prefix.
    if (c == '-' || c == '.' || IsDigit(c)) {
        std::size_t end = 0;
        while (end < rest.size() && (rest[end] == '-' || rest[end] == '.' || IsDigit(rest[end]))) {
            ++end;
        }
        token_ = TTNUMBER;
        // Example: 80FFFFFF reads 80, meets F, then takes hex digits, giving the string 80FFFFFF.
        if (end < rest.size() && IsHexLetter(rest[end])) {
            // A hexadecimal colour that starts with a digit stays one word.
            while (end < rest.size() && IsHexDigit(rest[end])) {
                ++end;
            }
            token_ = TTSTRING;
        }
        text_.assign(rest.substr(0, end));
        pos_ += end;
        return token_;
    }
    // No word boundary is checked, so trueish yields true and then the word ish.
    for (const Keyword& k : kKeywords) {
        if (rest.starts_with(k.text)) {
            text_ = k.text;
            pos_ += text_.size();
            return token_ = k.token;
        }
    }
    // The first character is never a blank or one of , : = { }, since those were skipped or
    // matched above, so end reaches at least 1; ';' and '"' do not end a word.
    std::size_t end = 0;
    while (end < rest.size()) {
        const char w = rest[end];
        if (w == ' ' || w == '\t' || w == '\r' || w == '\n' || w == ',' || w == ':' || w == '=' || w == '{' ||
            w == '}') {
            break;
        }
        ++end;
    }
    text_.assign(rest.substr(0, end));
    pos_ += end;
    return token_ = TTSTRING;
}

// Only one step back is kept: a second PutBack rewinds to the same place.
void ResScriptTokenizer::PutBack() {
    pos_ = tokenStart_;
}

// long may be wider than int, so out-of-range values clamp to INT_MAX or INT_MIN; 12.7 reads as
// 12.
int ResScriptTokenizer::Int() const {
    const long v = std::strtol(text_.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

float ResScriptTokenizer::Float() const {
    return std::strtof(text_.c_str(), nullptr);
}

// true gives true; yes, 1 and false give false.
bool ResScriptTokenizer::Bool() const {
    return !text_.empty() && (text_[0] == 't' || text_[0] == 'T');
}

// Each digit adds four bits, stopping at the first character with no hex value; past eight digits
// the oldest shift out, so 123456789 gives 0x23456789.
std::uint32_t ResScriptTokenizer::Color() const {
    std::uint32_t v = 0;
    for (char c : text_) {
        const int d = orb::HexDigitValue(c);
        if (d < 0) {
            break;
        }
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    return v;
}
