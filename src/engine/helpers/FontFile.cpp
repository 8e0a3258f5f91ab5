/*
 * Reads a font description held in memory, line by line. The header line must come first, the
 * first Bitmap line that yields a name gives the texture, and each Char line fills one of 256
 * glyph slots. Lines split at '\r' or '\n', so both line-ending styles work and blank lines are
 * dropped. A Char line that cannot be read is skipped, and the number of the first such line is
 * kept. After the pass, the tallest defined glyph sets the height.
 */
#include "engine/helpers/FontFile.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/HexDigit.h"

namespace {

// Only space and tab count as blanks, because ParseFontFile has already split off the line ends.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

void SkipSpaces(std::string_view line, std::size_t& i) {
    while (i < line.size() && IsSpace(line[i])) {
        ++i;
    }
}

// "Bitmap = name": the name runs to the next blank.
void ParseBitmapLine(std::string_view line, FontFileData& out) {
    // The caller has matched "Bitmap"; a line such as "BitmapX = a" fails the '=' test and leaves
    // bitmap empty.
    std::size_t i = 6;  // after "Bitmap"
    SkipSpaces(line, i);
    if (i >= line.size() || line[i] != '=') {
        return;
    }
    ++i;
    SkipSpaces(line, i);
    std::size_t end = i;
    // The name stops at the first blank, so a file name containing spaces is cut there.
    while (end < line.size() && !IsSpace(line[end])) {
        ++end;
    }
    if (end > i) {
        out.bitmap.assign(line.substr(i, end - i));
    }
}

// `Char = "A", x, y, w, h, pre, post` or `Char = 41, ...`. False when the line cannot be read.
bool ParseCharLine(std::string_view line, FontFileData& out) {
    // The code starts after the first '='; nothing before it is checked beyond the caller's "Char"
    // prefix.
    std::size_t i = line.find('=');
    if (i == std::string_view::npos) {
        return false;
    }
    ++i;
    SkipSpaces(line, i);
    if (i >= line.size()) {
        return false;
    }
    int code = 0;
    if (line[i] == '"') {
        // A quoted code is exactly one byte between quotes: "A" gives 65, and i moves past the
        // closing quote.
        if (i + 2 >= line.size() || line[i + 2] != '"') {
            return false;
        }
        code = static_cast<unsigned char>(line[i + 1]);
        i += 3;
    } else {
        std::size_t start = i;
        // Hex digits are read with no fixed length: 41 gives 65, while 100 reaches 256 on its
        // third digit and rejects the line.
        for (int v; i < line.size() && (v = orb::HexDigitValue(line[i])) >= 0; ++i) {
            code = code * 16 + v;
            if (code > 255) {
                return false;  // out of the byte range: the line is skipped
            }
        }
        if (i == start) {
            return false;
        }
    }
    // Six comma-separated integers follow, each allowed a leading '+', which from_chars alone
    // would reject; anything after the sixth is ignored.
    int values[6];
    for (int& value : values) {
        SkipSpaces(line, i);
        if (i >= line.size() || line[i] != ',') {
            return false;
        }
        ++i;
        SkipSpaces(line, i);
        if (i < line.size() && line[i] == '+') {
            ++i;
        }
        const char* first = line.data() + i;
        auto [ptr, ec] = std::from_chars(first, line.data() + line.size(), value);
        if (ec != std::errc()) {
            return false;
        }
        i += static_cast<std::size_t>(ptr - first);
    }
    // An already defined code is overwritten, so the last definition wins.
    FontGlyphDef& g = out.glyphs[static_cast<std::size_t>(code)];
    g.defined = true;
    g.x = values[0];
    g.y = values[1];
    g.w = values[2];
    g.h = values[3];
    g.pre = values[4];
    g.post = values[5];
    return true;
}

}  // namespace

bool ParseFontFile(const char* data, std::size_t size, FontFileData& out) {
    // out is reset first, so every false result leaves it empty.
    out = FontFileData{};
    if (!data) {
        return false;
    }
    const std::string_view text(data, size);
    bool first = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::size_t start = pos;
        const std::string_view line = text.substr(start, end - start);
        // pos steps over a single separator; a "\r\n" pair therefore leaves an empty line, which
        // the next check drops.
        pos = end + 1;
        if (line.empty()) {
            continue;
        }
        if (first) {
            if (line != "[ORBFONT]") {
                return false;
            }
            first = false;
        } else if (line.starts_with("Bitmap")) {
            // Once a name has been read, later Bitmap lines are ignored; a Bitmap line that yields
            // no name lets the next one try.
            if (out.bitmap.empty()) {
                ParseBitmapLine(line, out);
            }
        } else if (line.starts_with("Char")) {
            // A Char line that comes before any texture name counts as skipped, just like one that
            // does not parse.
            const bool read = !out.bitmap.empty() && ParseCharLine(line, out);
            if (!read && out.firstSkippedLine == 0) {
                const auto before = text.substr(0, start);
                // The reported line number is one plus the count of '\n' characters before the
                // line.
                out.firstSkippedLine = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
            }
        }
    }
    // Data that is empty or only blank lines never reaches the header check, so it fails here.
    if (first) {
        return false;
    }
    // Only defined glyphs count toward the height, which the font uses as its line height.
    for (const FontGlyphDef& g : out.glyphs) {
        if (g.defined && g.h > out.height) {
            out.height = static_cast<float>(g.h);
        }
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    // Either slash counts: "fonts\\a/b.fnt" gives "fonts\\a/".
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
