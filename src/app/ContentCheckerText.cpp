// The content checker's look at fonts, sounds and string tables: the .fnt files through the game's font
// reader and font class, the Ogg files through the audio devices' decoder (and the shipped audio held to
// its bounds), the string tables through the table reader and the code page; then every alias that the
// code or the content uses, in every language, and every alias one language has that another lacks.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/ContentChecker.h"
#include "engine/Cp1252.h"
#include "engine/EngineControl.h"
#include "engine/Orb.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontFile.h"
#include "engine/helpers/StringTableFile.h"

using ContentNames::Feature;

namespace {

// The tag a string table must begin with. When parsing fails, a text without this tag is reported
// as a whole file; otherwise the line of the fault offset is reported.
constexpr std::string_view kStringTableTag = "[ORBSTRINGTABLE]";

// What the shipped audio must be beyond playable: effects short, music a loop of a minute or two, neither
// clipping nor nearly silent, and music that runs from its end into its start without a click.
constexpr double kEffectSeconds[] = {0.05, 0.65};
// Each pair is shortest and longest in seconds, and both ends are allowed. A 60.0 s music track
// passes; a 59.99 s one does not.
constexpr double kMusicSeconds[] = {60.0, 120.0};
// A peak below this counts as nearly silent. -20 dBFS is a tenth of full scale, a peak of about
// 3277 in 16-bit samples.
constexpr double kQuietestPeakDb = -20.0;
// Music with no more than twice this many frames skips the seam test entirely.
constexpr std::size_t kSeamWindow = 16;  // samples looked at on each side of the loop point

// Formats with a fixed number of decimals, so Fixed(0.654, 2) gives "0.65". snprintf cuts any
// output past 31 characters.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// How decoded audio leaves the bounds (music: the music's length and the loop seam), each a phrase.
std::vector<std::string> AudioBoundsProblems(const EngineControl::DecodedOgg& audio, bool music) {
    std::vector<std::string> problems;
    // Samples are interleaved, so frames are samples divided by channels. For example, 88200
    // stereo samples at 44100 Hz are 44100 frames, which is 1.0 s.
    const std::size_t frames = audio.samples.size() / static_cast<std::size_t>(audio.channels);
    const double seconds = static_cast<double>(frames) / audio.rate;
    const double* bounds = music ? kMusicSeconds : kEffectSeconds;
    if (seconds < bounds[0] || seconds > bounds[1]) {
        problems.push_back("lasts " + Fixed(seconds, 2) + " s; " + (music ? "music" : "an effect") + " lasts " +
                           Fixed(bounds[0], 2) + " to " + Fixed(bounds[1], 2) + " s");
    }
    // The peak is the largest absolute sample over all channels. Widening to int before abs keeps
    // -32768 at 32768 without overflow.
    int peak = 0;
    for (const std::int16_t sample : audio.samples) {
        peak = std::max(peak, std::abs(int{sample}));
    }
    // The peak in dBFS, relative to 32768. A silent file (peak 0) is clamped to 1 so log10 stays
    // finite, giving about -90.3 dBFS; a peak of 3277 gives about -20.0.
    const double peakDb = 20.0 * std::log10(std::max(peak, 1) / 32768.0);
    // Full scale is reached by 32767 or by -32768, whose absolute value is 32768. Clipping is
    // tested first, so a clipping file is never also called silent.
    if (peak >= 32767) {
        problems.push_back("clips: its peak reaches full scale");
    } else if (peakDb < kQuietestPeakDb) {
        problems.push_back("is nearly silent: its peak is " + Fixed(peakDb, 1) + " dBFS, below " +
                           Fixed(kQuietestPeakDb, 0) + " dBFS");
    }
    // The first channel runs from its last sample into its first no harder than it moves on either side of
    // the seam; a jump well beyond that (and beyond an inaudible 0.02) clicks every time the music repeats.
    if (music && frames > 2 * kSeamWindow) {
        // Reads the first channel of a frame and scales it to about -1..1.
        const auto at = [&](std::size_t frame) {
            return static_cast<float>(audio.samples[frame * static_cast<std::size_t>(audio.channels)]) / 32768.0f;
        };
        float local = 0;
        // local is the largest step between neighbours within the first and the last kSeamWindow
        // frames. The step across the seam itself is left out.
        for (std::size_t i = 1; i < kSeamWindow; ++i) {
            local = std::max(local, std::fabs(at(i) - at(i - 1)));
            local = std::max(local, std::fabs(at(frames - i) - at(frames - i - 1)));
        }
        const float jump = std::fabs(at(0) - at(frames - 1));
        // The limit is the larger of 0.02 and three times the local step. With local at 0.01 the
        // limit is 0.03, so a jump of 0.025 passes and 0.031 is reported.
        if (jump > std::max(0.02f, 3.0f * local)) {
            problems.push_back("clicks at its loop point: the last sample jumps " + Fixed(jump, 3) +
                               " to the first, where the samples beside step at most " + Fixed(local, 3));
        }
    }
    return problems;
}

int LineAt(const std::string& text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return line;
}

// The line holding offset, without its break. It searches back from offset-1 for an LF and forward
// from offset for CR or LF. For "a\nbc" at offset 3, start is 1, from is 2 and end is npos, giving
// "bc".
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
    // A trailing break adds no empty last line: "a\n" gives only (1, "a"). An empty text gives no
    // lines.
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

// The "%" conversions of a text in order ("%%" is a plain "%").
std::string Conversions(const std::string& text) {
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        found += text.substr(i, 2);
        ++i;
    }
    return found;
}

// Bytes a string table must not hold: the five the code page leaves unassigned and control characters
// other than line breaks and tabs.
bool IsTextByte(unsigned char byte) {
    // Below 0x20 the answer is decided here. Above it, a code-page lookup that answers 0 marks one
    // of the unassigned bytes.
    if (byte < 0x20) {
        return byte == '\n' || byte == '\r' || byte == '\t';
    }
    return orb::Cp1252ToCodePoint(byte) != 0;
}

}  // namespace

// ---- Fonts -----------------------------------------------------------------------------------------

void ContentChecker::CheckFonts() {
    // A font file is checked once even when several registered font names share it. The .fnt files
    // that FilesBeside returns for these are then checked as well.
    std::vector<std::string> files;
    for (const ContentNames::FontName& font : names_.fonts) {
        const std::string file(font.file);
        if (std::find(files.begin(), files.end(), file) == files.end()) {
            files.push_back(file);
            CheckFontFile(file, {file});
        }
    }
    for (const std::string& file : FilesBeside(files, ".fnt")) {
        CheckFontFile(file, {file});
    }
}

void ContentChecker::CheckFontFile(const std::string& file, const Where& at) {
    // Require gives an empty path when the file cannot be found, and reading can still fail.
    // Either case ends this font's check.
    const std::string path = Require(file, at, "font file");
    std::string text;
    if (path.empty() || !ReadBytes(path, text)) {
        return;
    }
    FontFileData data;
    // When the reader rejects the whole file, none of the line or glyph checks below run.
    if (!ParseFontFile(text.data(), text.size(), data)) {
        Problem(at, "the first line is not [ORBFONT]: the game keeps the font empty");
        return;
    }
    // The reader skips what it cannot read; say which lines those are.
    int bitmapLine = 0;
    // Ordered by code, so rectangle problems come out in byte order. A character defined twice
    // keeps only its later line.
    std::map<int, int> glyphLines;  // code -> the line of its last definition
    for (const auto& [number, line] : Lines(text)) {
        // Only the first Bitmap line is taken. Char lines before it are reported and not probed.
        if (line.starts_with("Bitmap") && bitmapLine == 0) {
            bitmapLine = number;
        } else if (line.starts_with("Char")) {
            if (bitmapLine == 0) {
                Problem({file, number}, "a character before the Bitmap line is skipped");
                continue;
            }
            // Each Char line is parsed alone behind a minimal header and Bitmap line. The glyph
            // that comes out defined shows which code the line sets; if none comes out, the line
            // is malformed.
            const std::string probe = "[ORBFONT]\nBitmap = b\n" + line;
            FontFileData one;
            ParseFontFile(probe.data(), probe.size(), one);
            int code = -1;
            // The highest code defined by the probe is kept, and -1 stays when none is defined.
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
    // The bitmap is looked for in the folder of the font file, not from the root.
    const std::string folder = std::filesystem::path(path).parent_path().string() + "/";
    if (Require(data.bitmap, {file, bitmapLine}, "font bitmap", folder).empty()) {
        return;
    }
    // Loads the font through the game's own font class. A null texture means the bitmap did not
    // load as an image.
    const CTextFont font(file.c_str());
    if (!font.GetTexture()) {
        Problem({file, bitmapLine}, "font bitmap \"" + data.bitmap + "\" cannot be read as an image");
        return;
    }
    // Every glyph rectangle must lie inside these bounds. For a 256x128 bitmap, x 250 with w 8
    // overruns, since 258 > 256.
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
    // Gathers every byte in the glyph ranges the game uses that the font does not define. They are
    // written as two-digit hex separated by spaces, such as "E4 F6", so all of them go into one
    // problem.
    std::string lacking;
    for (const ContentNames::ByteRange& range : names_.glyphs) {
        for (int code = range.first; code <= range.last; ++code) {
            if (!data.glyphs[static_cast<std::size_t>(code)].defined) {
                // Four chars hold the two hex digits and the terminator for codes 0 to 255.
                char hex[4];
                std::snprintf(hex, sizeof hex, "%02X", code);
                lacking += (lacking.empty() ? "" : " ") + std::string(hex);
            }
        }
    }
    if (!lacking.empty()) {
        Problem(at, "no character for byte(s) " + lacking + ": the game draws \"?\" where the text has them");
    }
}

// A font name passes only if some registered font has exactly that name, compared case-sensitively
// in a linear search.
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
    // Named music and sounds are checked against their bounds. Other .ogg files that FilesBeside
    // finds are only checked for being playable, named by their file stem.
    std::vector<std::string> files;
    for (const ContentNames::AudioName& track : names_.music) {
        files.emplace_back(track.file);
        CheckAudioFile(files.back(), std::string(track.name), AudioKind::Music);
    }
    for (const ContentNames::AudioName& track : names_.sounds) {
        files.emplace_back(track.file);
        CheckAudioFile(files.back(), std::string(track.name), AudioKind::Effect);
    }
    for (const std::string& file : FilesBeside(files, ".ogg")) {
        CheckAudioFile(file, std::filesystem::path(file).stem().string(), AudioKind::Other);
    }
}

void ContentChecker::CheckAudioFile(const std::string& file, const std::string& name, AudioKind kind) {
    const std::string what = kind == AudioKind::Music    ? "music file"
                             : kind == AudioKind::Effect ? "sound file"
                                                         : "audio file";
    const std::string path = Require(file, {file}, what);
    std::string bytes;
    if (path.empty() || !ReadBytes(path, bytes)) {
        return;
    }
    // The decoder takes the bytes as a vector of uint8_t, so the read text is copied into one.
    const std::vector<std::uint8_t> ogg(bytes.begin(), bytes.end());
    const std::string label = what + " \"" + name + "\" ";
    EngineControl::DecodedOgg audio;
    // When decoding fails, nothing further is checked for this file.
    if (!EngineControl::DecodeOgg(ogg, audio)) {
        Problem({file}, label +
                            "cannot be played: it is not an Ogg Vorbis file of one or two channels that "
                            "decodes to its end");
        return;
    }
    if (kind != AudioKind::Other) {  // a file no name covers may be either
        for (const std::string& problem : AudioBoundsProblems(audio, kind == AudioKind::Music)) {
            Problem({file}, label + problem);
        }
    }
}

// ---- String tables and aliases ---------------------------------------------------------------------

void ContentChecker::UseAlias(const std::string& alias, const Where& at) {
    // Every use is recorded, duplicates included, so CheckTexts can name the first use and count
    // the rest. Uses recorded after CheckTexts has run are never checked.
    aliasUses_[alias].push_back(at);
}

// Loads one table per language, then checks the aliases named by the code, minigames, recorded
// uses and content. Last, it checks that each alias of any table is present in all of them.
void ContentChecker::CheckTexts() {
    struct Table {
        std::string file;
        std::map<std::string, std::string> aliases;  // alias -> text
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
        std::vector<StringTableNote> notes;
        // fault receives the offset where reading stopped. The entries gathered are used whether
        // or not the parse was whole.
        const bool whole = ParseStringTable(text.data(), text.size(), entries, &fault, &notes);
        // Encoding and length notes are checked even for a table that failed to parse.
        CheckTableText(language, text, notes);
        if (!whole) {
            if (!text.starts_with(kStringTableTag)) {
                Problem({language}, "the text does not begin with [ORBSTRINGTABLE]: the game reads nothing from it");
            } else {
                Problem({language, LineAt(text, fault)},
                        "malformed entry, the game reads no further: " + LineText(text, fault));
            }
        }
        for (auto& [alias, value] : entries) {
            table.aliases[alias] = std::move(value);  // a later entry shadows an earlier one
        }
        tables.push_back(std::move(table));
    }
    if (tables.empty()) {
        return;
    }

    std::set<std::string> checked;
    // Each alias is checked only by the first caller to reach it, whose wording is used. Nothing
    // is reported when every table has it. When no table has it and its feature is not yet due, it
    // is deferred with Later. Otherwise each table lacking it gets a problem.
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
        // Deferral needs all tables to lack the alias. If even one language has it, the others are
        // reported even for a feature that is not yet due.
        if (!names_.IsDue(feature) && lacking.size() == tables.size()) {
            Later(feature, "alias \"" + alias + "\"");
            return;
        }
        for (const Table* table : lacking) {
            Problem({table->file}, "alias \"" + alias + "\" " + use + " is missing");
        }
    };
    for (const ContentNames::AliasName& alias : names_.aliases) {
        const std::string name(alias.name);
        check(name, alias.feature, "(looked up by the game's code)");
        for (const Table& table : tables) {
            const auto text = table.aliases.find(name);
            // Conversions are compared in order. A format of "%d%s" against a text "%s won %d"
            // gives "%s%d", which is reported. An alias missing from a table is left to check
            // above.
            if (!alias.format.empty() && text != table.aliases.end() && Conversions(text->second) != alias.format) {
                Problem({table.file}, "alias \"" + name + "\" holds the conversions \"" + Conversions(text->second) +
                                          "\"; the game fills in exactly \"" + std::string(alias.format) + "\"");
            }
        }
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
    for (const ContentNames::AliasName& alias : names_.contentAliases) {
        check(std::string(alias.name), alias.feature, "(for the demo's content)");
    }
    // What nothing uses yet must still be there in every language, so that no language lags behind.
    for (const Table& from : tables) {
        for (const auto& [alias, text] : from.aliases) {
            // Aliases already checked are skipped. The insert also marks each new alias, so
            // another table holding the same alias does not report it again.
            if (!checked.insert(alias).second) {
                continue;
            }
            for (const Table& table : tables) {
                if (!table.aliases.count(alias)) {
                    Problem({table.file}, "alias \"" + alias + "\" of " + from.file + " is missing");
                }
            }
        }
    }
}

// Reports only the first byte that is not text, then one problem for each note the parser left, at
// the line of its offset.
void ContentChecker::CheckTableText(const std::string& file, const std::string& text,
                                    const std::vector<StringTableNote>& notes) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsTextByte(byte)) {
            char hex[8];
            // Eight chars fit "0x", two hex digits and the terminator.
            std::snprintf(hex, sizeof hex, "0x%02X", byte);
            Problem({file, LineAt(text, i)}, "byte " + std::string(hex) + " is not Windows-1252 text");
            break;  // one is enough to find a file saved in another encoding
        }
    }
    for (const StringTableNote& note : notes) {
        const Where at{file, LineAt(text, note.offset)};
        switch (note.kind) {
            case StringTableNote::LongName:
                Problem(at, "an alias over " + std::to_string(kStringTableMaxName) + " characters: the game cuts it");
                break;
            case StringTableNote::LongValue:
                Problem(at, "a text over " + std::to_string(kStringTableMaxValue) + " characters: the game cuts it");
                break;
            case StringTableNote::Unclosed:
                Problem(at, "a text without its closing quote: the game reads it to the end of the file");
                break;
        }
    }
}
