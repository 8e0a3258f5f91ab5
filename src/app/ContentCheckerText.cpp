// The content checker's look at fonts, sounds and string tables: the .fnt files through the game's font
// reader and font class, the Ogg files through the audio device's decoder, the string tables through
// the table reader; then every alias that the code or the content uses, in every language.
#include <filesystem>
#include <set>

#include "app/ContentChecker.h"
#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontFile.h"
#include "engine/helpers/StringTableFile.h"

using ContentNames::Feature;

namespace {

constexpr std::string_view kStringTableTag = "[ORBSTRINGTABLE]";

int LineAt(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

std::string LineText(const std::string& text, std::size_t offset) {
    const std::size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t from = start == std::string::npos || offset == 0 ? 0 : start + 1;
    const std::size_t end = text.find_first_of("\r\n", offset);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// The lines of a text with their numbers (CR, LF or both end a line).
std::vector<std::pair<int, std::string>> Lines(const std::string& text) {
    std::vector<std::pair<int, std::string>> lines;
    int number = 1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", pos);
        lines.emplace_back(number, text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos) {
            break;
        }
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        ++number;
    }
    return lines;
}

}  // namespace

// ---- Fonts -----------------------------------------------------------------------------------------

void ContentChecker::CheckFonts() {
    std::set<std::string> files;
    for (const ContentNames::FontName& font : names_.fonts) {
        const std::string file(font.file);
        if (files.insert(file).second) {
            CheckFontFile(file, {file});
        }
    }
}

void ContentChecker::CheckFontFile(const std::string& file, const Where& at) {
    const std::string path = Require(file, at, "font file");
    std::string text;
    if (path.empty() || !ReadBytes(path, text)) {
        return;
    }
    FontFileData data;
    if (!ParseFontFile(text.data(), text.size(), data)) {
        Problem(at, "the first line is not [ORBFONT]: the game keeps the font empty");
        return;
    }
    // The reader skips what it cannot read; say which lines those are.
    int bitmapLine = 0;
    std::map<int, int> glyphLines;  // code -> the line of its last definition
    for (const auto& [number, line] : Lines(text)) {
        if (line.starts_with("Bitmap") && bitmapLine == 0) {
            bitmapLine = number;
        } else if (line.starts_with("Char")) {
            if (bitmapLine == 0) {
                Problem({file, number}, "a character before the Bitmap line is skipped");
                continue;
            }
            const std::string probe = "[ORBFONT]\nBitmap = b\n" + line;
            FontFileData one;
            ParseFontFile(probe.data(), probe.size(), one);
            int code = -1;
            for (int c = 0; c < 256; ++c) {
                code = one.glyphs[static_cast<std::size_t>(c)].defined ? c : code;
            }
            if (code < 0) {
                Problem({file, number}, "malformed character line: " + line);
            } else {
                glyphLines[code] = number;
            }
        }
    }
    if (data.bitmap.empty()) {
        Problem({file, bitmapLine}, "no Bitmap: the font has no picture");
        return;
    }
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    if (Require(data.bitmap, {file, bitmapLine}, "font bitmap", folder).empty()) {
        return;
    }
    const CTextFont font(file.c_str());
    if (!font.GetTexture()) {
        Problem({file, bitmapLine}, "font bitmap \"" + data.bitmap + "\" cannot be read as an image");
        return;
    }
    const int w = orb_->Texture_GetWidth(font.GetTexture(), true);
    const int h = orb_->Texture_GetHeight(font.GetTexture(), true);
    for (const auto& [code, number] : glyphLines) {
        const FontGlyphDef& g = data.glyphs[static_cast<std::size_t>(code)];
        if (g.w <= 0 || g.h <= 0 || g.x < 0 || g.y < 0 || g.x + g.w > w || g.y + g.h > h) {
            Problem({file, number}, "the character's rectangle lies outside the bitmap (" + std::to_string(w) + "x" +
                                        std::to_string(h) + ") or is empty");
        }
    }
    if (!data.glyphs['?'].defined) {
        Problem(at, "no \"?\": characters the font lacks would not be drawn at all");
    }
}

void ContentChecker::UseFont(const std::string& font, const Where& at) {
    for (const ContentNames::FontName& f : names_.fonts) {
        if (f.name == font) {
            return;
        }
    }
    Problem(at, "font \"" + font + "\" is not registered by the game");
}

// ---- Sounds and music ------------------------------------------------------------------------------

void ContentChecker::CheckAudio() {
    auto check = [&](const ContentNames::AudioName& track, const char* what) {
        const std::string file(track.file);
        const std::string path = Require(file, {file}, what);
        std::string bytes;
        if (!path.empty() && ReadBytes(path, bytes) && !EngineControl::IsPlayableOgg({bytes.begin(), bytes.end()})) {
            Problem({file}, std::string(what) + " \"" + std::string(track.name) +
                                "\" cannot be played: it is not an Ogg Vorbis file of one or two channels");
        }
    };
    for (const ContentNames::AudioName& track : names_.music) {
        check(track, "music file");
    }
    for (const ContentNames::AudioName& track : names_.sounds) {
        check(track, "sound file");
    }
}

// ---- String tables and aliases ---------------------------------------------------------------------

void ContentChecker::UseAlias(const std::string& alias, const Where& at) {
    aliasUses_[alias].push_back(at);
}

void ContentChecker::CheckTexts() {
    struct Table {
        std::string file;
        std::set<std::string> aliases;
    };
    std::vector<Table> tables;
    const std::string ini(names_.appIni);
    for (const std::string& language : languages_) {
        // The default table is one of the fixed files, which report it when it is missing.
        const std::string path =
            language == names_.defaultLanguage ? Locate(language).path : Require(language, {ini}, "string table");
        std::string text;
        if (path.empty() || !ReadBytes(path, text)) {
            continue;
        }
        Table table{language, {}};
        StringTableEntries entries;
        std::size_t fault = 0;
        if (!ParseStringTable(text.data(), text.size(), entries, &fault)) {
            if (!text.starts_with(kStringTableTag)) {
                Problem({language}, "the text does not begin with [ORBSTRINGTABLE]: the game reads nothing from it");
            } else {
                Problem({language, LineAt(text, fault)},
                        "malformed entry, the game reads no further: " + LineText(text, fault));
            }
        }
        for (const auto& entry : entries) {
            table.aliases.insert(entry.first);
        }
        tables.push_back(std::move(table));
    }
    if (tables.empty()) {
        return;
    }

    std::set<std::string> checked;
    auto check = [&](const std::string& alias, Feature feature, const std::string& use) {
        if (!checked.insert(alias).second) {
            return;
        }
        std::vector<const Table*> lacking;
        for (const Table& table : tables) {
            if (!table.aliases.count(alias)) {
                lacking.push_back(&table);
            }
        }
        if (lacking.empty()) {
            return;
        }
        if (!names_.IsDue(feature) && lacking.size() == tables.size()) {
            Later(feature, "alias \"" + alias + "\"");
            return;
        }
        for (const Table* table : lacking) {
            Problem({table->file}, "alias \"" + alias + "\" " + use + " is missing");
        }
    };
    for (const ContentNames::AliasName& alias : names_.aliases) {
        check(std::string(alias.name), alias.feature, "(looked up by the game's code)");
    }
    for (std::string_view file : names_.minigameFiles) {
        check(ContentNames::HelpAlias(file), Feature::Minigames,
              "(the help text of minigame \"" + std::string(file) + "\")");
    }
    for (const auto& [alias, uses] : aliasUses_) {
        const Where& first = uses.front();
        std::string use = "(used by " + first.file + (first.line > 0 ? ":" + std::to_string(first.line) : "");
        if (uses.size() > 1) {
            use += " and " + std::to_string(uses.size() - 1) + " more";
        }
        check(alias, Feature::Core, use + ")");
    }
}
