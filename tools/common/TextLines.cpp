/*
 * Text helpers for the recipe readers. They read and write whole files in binary mode, split
 * recipe text into numbered, comment-free, trimmed lines, split a line into words with
 * double-quote grouping, parse numbers with a degree suffix and separate key=value words. A reader
 * chains ReadFile, RecipeLines and Words, then applies Number or SplitKeyValues to the words, as
 * ParseFontRecipes does.
 */
#include "common/TextLines.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

namespace TextLines {

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool WriteFile(const std::string& path, std::string_view bytes) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<Line> RecipeLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        ++number;
        std::string_view line = text.substr(pos, end - pos);
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Quote state is tracked so that a "#" inside double quotes never starts a comment.
            if (line[i] == '"')
                quoted = !quoted;
            // A comment is "#" at the start of a line, or "# " after a blank ("#RRGGBB" stays a word).
            const bool afterBlank = i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t';
            const bool beforeBlank =
                i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t' || line[i + 1] == '\r';
            // A "#" in column 0 always cuts the line. Elsewhere it needs a blank before it and a
            // blank, CR or line end after it, so "a # x" is cut but "#C0FFEE" and "a#b" are kept.
            if (line[i] == '#' && !quoted && (i == 0 || (afterBlank && beforeBlank))) {
                line = line.substr(0, i);
                break;
            }
        }
        // Trimming also removes the CR of CRLF endings; a line left empty is skipped but keeps its
        // number slot.
        auto first = line.find_first_not_of(" \t\r");
        if (first != std::string_view::npos) {
            auto last = line.find_last_not_of(" \t\r");
            lines.push_back({number, std::string(line.substr(first, last - first + 1))});
        }
        pos = end + 1;
    }
    return lines;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        bool quoted = false;
        // Inside quotes, blanks belong to the word and the quote marks are dropped, so `"a b"c`
        // gives `a bc`. An unclosed quote runs to the end of the line.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                word += line[i];
            ++i;
        }
        words.push_back(word);
    }
    return words;
}

std::optional<double> Number(std::string_view word) {
    // "90d" becomes pi/2 (about 1.5708).
    bool degrees = !word.empty() && word.back() == 'd';
    if (degrees)
        word.remove_suffix(1);
    // A leading "+" is removed because from_chars rejects it.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed, so "3px" fails. An empty word, or a bare "d" or "+", also
    // fails.
    if (ec != std::errc() || ptr != word.data() + word.size() || word.empty())
        return std::nullopt;
    return degrees ? value * std::numbers::pi / 180.0 : value;
}

KeyValues SplitKeyValues(const std::vector<std::string>& words, std::size_t first) {
    KeyValues kv;
    // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". A repeated key keeps its
    // last value.
    for (std::size_t i = first; i < words.size(); ++i) {
        auto eq = words[i].find('=');
        if (eq == std::string::npos)
            kv.plain.push_back(words[i]);
        else
            kv.values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return kv;
}

}  // namespace TextLines
