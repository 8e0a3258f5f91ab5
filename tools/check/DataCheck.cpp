/*
 * Validates a built data folder file by file and collects every finding as a DataProblem instead
 * of stopping at the first one. CheckData builds one list per asset kind from the fixed names in
 * ContentNames plus any matching files in that kind's folder, keyed by disk path, and runs the
 * matching check on each entry. Fonts are parsed line by line against their atlas image. Audio is
 * fully decoded with vorbisfile to measure length, peak and loop seam, and particle files are read
 * as fixed 128-byte records. String tables are scanned as raw bytes, parsed, and compared with the
 * required aliases and with each other; the settings file is read last with a small ini reader.
 */
#include "check/DataCheck.h"

#include "common/TextLines.h"
#include "content_names.h"
#include "strtab/StringTable.h"

#include <stb_image.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// Length and level bounds of the shipped audio.
constexpr double kEffectMin = 0.05, kEffectMax = 0.65;
// Music must last 60..120 s, just as effects must last 0.05..0.65 s.
constexpr double kMusicMin = 60.0, kMusicMax = 120.0;
// A peak below -20 dBFS, which is linear 0.1, counts as nearly silent.
constexpr double kQuietestPeakDb = -20.0;
constexpr std::size_t kSeamWindow = 16;  // samples looked at on each side of a loop point

// Returns false so that callers can write ok = Fail(...) to record a problem and clear their
// result in one step.
bool Fail(std::vector<DataProblem>& problems, const std::string& file, const std::string& message) {
    problems.push_back({file, message});
    return false;
}

// The code path is mapped to its on-disk spelling by ContentNames::DiskPath before it is placed
// under root; problems are still reported under the code path.
std::string Join(const std::string& root, const std::string& codePath) {
    return (fs::path(root) / ContentNames::DiskPath(codePath)).string();
}

/// Reads an ini file into section -> key -> value (values trimmed, surrounding quotes removed).
std::map<std::string, std::map<std::string, std::string>> ReadIni(const std::string& text) {
    std::map<std::string, std::map<std::string, std::string>> ini;
    std::string section;
    for (const auto& line : TextLines::RecipeLines(text)) {
        const std::string& t = line.text;
        // Lines starting with ';' are comments, and [name] switches the section. Keys that come
        // before any section land in the section named "".
        if (t.front() == ';')
            continue;
        if (t.front() == '[' && t.back() == ']') {
            section = t.substr(1, t.size() - 2);
            continue;
        }
        // Lines without '=' are ignored, and a key repeated in one section keeps its last value.
        auto eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        // Spaces are trimmed before the quotes are stripped, so `  Windowed = "1"  ` yields key
        // Windowed and value 1. One pair of quotes is removed, and only when both ends carry one.
        auto trim = [](std::string s) {
            s.erase(0, s.find_first_not_of(" \t"));
            s.erase(s.find_last_not_of(" \t") + 1);
            if (s.size() >= 2 && s.front() == '"' && s.back() == '"')
                s = s.substr(1, s.size() - 2);
            return s;
        };
        ini[section][trim(t.substr(0, eq))] = trim(t.substr(eq + 1));
    }
    return ini;
}

}  // namespace

bool CheckFont(const std::string& root, const std::string& codePath, std::vector<DataProblem>& problems) {
    const std::string path = Join(root, codePath);
    auto text = TextLines::ReadFile(path);
    if (!text)
        return Fail(problems, codePath, "missing");
    std::vector<std::string> lines;
    // Splits on both '\r' and '\n' and drops empty pieces, so CRLF files and blank lines add no
    // entries; the line numbers in messages count only non-empty lines.
    for (std::size_t pos = 0; pos < text->size();) {
        auto end = text->find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text->size();
        if (end > pos)
            lines.push_back(text->substr(pos, end - pos));
        pos = end + 1;
    }
    if (lines.empty() || lines[0] != "[ORBFONT]")
        return Fail(problems, codePath, "first line is not [ORBFONT]");
    int atlasW = 0, atlasH = 0;
    bool haveBitmap = false, ok = true;
    std::set<int> glyphs;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const std::string where = codePath + ":" + std::to_string(i + 1);
        if (l.rfind("Bitmap", 0) == 0) {
            auto eq = l.find('=');
            std::string name = eq == std::string::npos ? "" : l.substr(l.find_first_not_of(' ', eq + 1));
            // The atlas name is resolved relative to the font file's folder, and stbi_info
            // supplies its width and height for the Char rectangles that follow. A missing atlas
            // ends the check at once, because no rectangle could be judged.
            const std::string atlas = (fs::path(path).parent_path() / name).string();
            int n = 0;
            if (name.empty() || !stbi_info(atlas.c_str(), &atlasW, &atlasH, &n))
                return Fail(problems, where, "bitmap \"" + name + "\" missing or unreadable (names are case-exact)");
            haveBitmap = true;
        } else if (l.rfind("Char", 0) == 0) {
            if (!haveBitmap)
                return Fail(problems, where, "Char before Bitmap");
            auto eq = l.find('=');
            std::size_t p = eq == std::string::npos ? l.size() : l.find_first_not_of(' ', eq + 1);
            int code = -1;
            std::size_t rest = 0;
            // A glyph code is either one quoted character, as in Char="A", ..., giving that byte's
            // value, or a hex number 0..FF, as in Char=41, ...; both forms give 65. rest then
            // points just past the code.
            if (p + 2 < l.size() && l[p] == '"' && l[p + 2] == '"') {
                code = static_cast<unsigned char>(l[p + 1]);
                rest = p + 3;
            } else if (p < l.size()) {
                char* endp = nullptr;
                long v = std::strtol(l.c_str() + p, &endp, 16);
                if (endp != l.c_str() + p && v >= 0 && v <= 255)
                    code = static_cast<int>(v);
                rest = static_cast<std::size_t>(endp - l.c_str());
            }
            int x, y, w, h, pre, post;
            // Six comma-separated integers must follow. A bad line is reported and skipped, so the
            // lines after it are still checked.
            if (code < 0 ||
                std::sscanf(l.c_str() + rest, " , %d , %d , %d , %d , %d , %d", &x, &y, &w, &h, &pre, &post) != 6) {
                ok = Fail(problems, where, "malformed Char line");
                continue;
            }
            // The rectangle must be non-empty and lie inside the atlas; with a 256-wide atlas,
            // x=250 and w=8 fail because 258 > 256. The glyph is still recorded, so it is not
            // reported as missing as well.
            if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > atlasW || y + h > atlasH)
                ok = Fail(problems, where, "glyph rectangle outside the bitmap");
            glyphs.insert(code);
        }
    }
    if (!haveBitmap)
        return Fail(problems, codePath, "no Bitmap line");
    std::string missing;
    // All missing required bytes go into one message as two-digit hex, such as " 41 5A".
    for (int b = 0; b < 256; ++b)
        if (ContentNames::RequiredGlyph(b) && !glyphs.count(b)) {
            char hex[8];
            std::snprintf(hex, sizeof hex, " %02X", b);
            missing += hex;
        }
    if (!missing.empty())
        ok = Fail(problems, codePath, "no glyph for byte(s)" + missing);
    return ok;
}

bool CheckAudio(const std::string& root, const std::string& codePath, bool music, std::vector<DataProblem>& problems) {
    const std::string path = Join(root, codePath);
    OggVorbis_File vf;
    // ov_fopen fails both for a missing file and for one that is not Ogg Vorbis, hence the joint
    // message.
    if (ov_fopen(path.c_str(), &vf) != 0)
        return Fail(problems, codePath, "missing or not Ogg Vorbis");
    const vorbis_info* info = ov_info(&vf, -1);
    const int channels = info ? info->channels : 1;
    const double seconds = ov_time_total(&vf, -1);
    // The first channel is kept whole for the loop-seam test; the peak covers every channel.
    float peak = 0;
    std::vector<float> mono;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns up to 1024 frames per call, 0 at the end of the stream and a negative value on
        // error; pcm holds one array per channel.
        long n = ov_read_float(&vf, &pcm, 1024, &section);
        if (n < 0) {
            ov_clear(&vf);
            return Fail(problems, codePath, "decoding error");
        }
        if (n == 0)
            break;
        for (long i = 0; i < n; ++i) {
            mono.push_back(pcm[0][i]);
            for (int c = 0; c < channels; ++c)
                peak = std::max(peak, std::fabs(pcm[c][i]));
        }
    }
    ov_clear(&vf);
    bool ok = true;
    const double lo = music ? kMusicMin : kEffectMin, hi = music ? kMusicMax : kEffectMax;
    if (!(seconds >= lo && seconds <= hi))
        ok = Fail(problems, codePath,
                  "length " + std::to_string(seconds) + " s outside " + std::to_string(lo) + ".." + std::to_string(hi) +
                      " s");
    // The peak is floored at 1e-9, so silence gives -180 dB instead of the log of zero. A peak of
    // 0.1 gives exactly -20 dB and passes, while full scale 1.0 counts as clipping.
    const double peakDb = 20.0 * std::log10(std::max(peak, 1e-9f));
    if (peak >= 1.0f || peakDb < kQuietestPeakDb)
        ok = Fail(problems, codePath, "peak " + std::to_string(peakDb) + " dBFS (clipping or nearly silent)");
    // A loop must run from its last sample into its first no harder than it moves on either side of the
    // seam; a jump well beyond that (and beyond an inaudible 0.02) is a click every time the music repeats.
    if (music && mono.size() > 2 * kSeamWindow) {
        float local = 0;
        // The steps inside the first and last kSeamWindow samples set the local rate of change.
        // For example, with a largest local step of 0.01, the seam may jump by up to max(0.02,
        // 0.03) = 0.03.
        for (std::size_t i = 1; i < kSeamWindow; ++i) {
            local = std::max(local, std::fabs(mono[i] - mono[i - 1]));
            local = std::max(local, std::fabs(mono[mono.size() - i] - mono[mono.size() - i - 1]));
        }
        if (std::fabs(mono.front() - mono.back()) > std::max(0.02f, 3.f * local))
            ok = Fail(problems, codePath, "click at the loop point");
    }
    return ok;
}

bool CheckParticle(const std::string& root, const std::string& codePath, std::vector<DataProblem>& problems) {
    auto bytes = TextLines::ReadFile(Join(root, codePath));
    if (!bytes)
        return Fail(problems, codePath, "missing");
    if (bytes->size() != 128)
        return Fail(problems, codePath, "is " + std::to_string(bytes->size()) + " bytes, not 128");
    // Reads a little-endian 32-bit float: byte at+3 is shifted in first and ends up most
    // significant, and memcpy reinterprets the bits as a float.
    auto f32 = [&](std::size_t at) {
        std::uint32_t bits = 0;
        for (int i = 3; i >= 0; --i)
            bits = bits << 8 | static_cast<unsigned char>((*bytes)[at + static_cast<std::size_t>(i)]);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    };
    bool ok = true;
    // Every 4-byte field from offset 8 to 124 must be finite, except the one at offset 28; bytes
    // 0..3 are not checked.
    for (std::size_t at = 8; at < 128; at += 4)
        if (at != 28 && !std::isfinite(f32(at)))
            ok = Fail(problems, codePath, "field at offset " + std::to_string(at) + " is not a number");
    // The emission count is a little-endian signed 32-bit value at offsets 4..7, and zero or
    // negative is refused.
    const auto emission = static_cast<std::int32_t>(
        static_cast<unsigned char>((*bytes)[4]) | static_cast<unsigned char>((*bytes)[5]) << 8 |
        static_cast<unsigned char>((*bytes)[6]) << 16 | static_cast<unsigned char>((*bytes)[7]) << 24);
    if (emission <= 0)
        ok = Fail(problems, codePath, "emits no particles");
    // The negated form also fails when either value is NaN, because every comparison with NaN is
    // false.
    if (!(f32(12) > 0 && f32(12) <= f32(16)))
        ok = Fail(problems, codePath, "particle life must be positive with min <= max");
    return ok;
}

bool CheckStringTable(const std::string& root, const std::string& codePath, std::vector<DataProblem>& problems) {
    auto text = TextLines::ReadFile(Join(root, codePath));
    if (!text)
        return Fail(problems, codePath, "missing");
    bool ok = true;
    // Only the first bad byte is reported, either one of the five listed high bytes or a control
    // byte other than newline, carriage return and tab. Parsing still runs afterwards.
    for (std::size_t i = 0; i < text->size(); ++i) {
        auto b = static_cast<unsigned char>((*text)[i]);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D ||
            (b < 0x20 && b != '\n' && b != '\r' && b != '\t')) {
            ok = Fail(problems, codePath,
                      "byte " + std::to_string(b) + " at offset " + std::to_string(i) + " is not Windows-1252 text");
            break;
        }
    }
    auto parsed = StringTable::Parse(*text);
    for (const auto& p : parsed.problems)
        ok = Fail(problems, codePath, p);
    auto need = [&](std::string_view alias) {
        if (!parsed.Find(alias))
            ok = Fail(problems, codePath, "missing alias " + std::string(alias));
    };
    // Required aliases come from three lists: fixed aliases, content aliases, and one help alias
    // for each minigame file.
    for (const auto& a : ContentNames::kAliases)
        need(a.name);
    for (auto a : ContentNames::kContentAliases)
        need(a);
    for (auto f : ContentNames::kMinigameFiles)
        need(ContentNames::HelpAlias(f));
    // Applies only to aliases that exist; their absence is reported only if the lists above
    // require them.
    for (const char* alias : {"WELCOME", "WELCOME_NEW"}) {
        if (const std::string* welcome = parsed.Find(alias)) {
            auto use = StringTable::Conversions(*welcome);
            if (use.strings != 1 || use.other)
                ok = Fail(problems, codePath, std::string(alias) + " must hold exactly one %s and no other conversion");
        }
    }
    return ok;
}

bool CheckAppIni(const std::string& root, std::vector<DataProblem>& problems) {
    const std::string name(ContentNames::kAppIni);
    auto text = TextLines::ReadFile((fs::path(root) / name).string());
    if (!text)
        return Fail(problems, name, "missing");
    auto ini = ReadIni(*text);
    bool ok = true;
    // operator[] makes an absent section or key read as an empty string, so a missing setting
    // fails the same way as a wrong one.
    if (ini["SYSTEM"]["Windowed"] != "1")
        ok = Fail(problems, name, "[SYSTEM] Windowed must be 1");
    // Language files must appear under the keys "0", "1", ... in the same order as kLanguages.
    for (std::size_t n = 0; n < ContentNames::kLanguages.size(); ++n) {
        const std::string& file = ini["LANGUAGES"][std::to_string(n)];
        if (file != ContentNames::kLanguages[n])
            ok = Fail(problems, name,
                      "[LANGUAGES] " + std::to_string(n) + " must be " + std::string(ContentNames::kLanguages[n]));
    }
    return ok;
}

DataCheckResult CheckData(const std::string& root) {
    DataCheckResult result;
    auto& p = result.problems;
    // Every fixed name, plus any other file of the same kind found in its folder.
    std::map<std::string, std::string> fonts, music, sounds, particles;  // disk path -> path as named
    // emplace keeps the first entry for a disk path. Because the fixed names go in before the
    // folder scan, a named file found again on disk keeps its code path.
    auto fixed = [](std::map<std::string, std::string>& into, std::string_view codePath) {
        into.emplace(ContentNames::DiskPath(codePath), std::string(codePath));
    };
    auto onDisk = [&](std::map<std::string, std::string>& into, const std::string& folder, const std::string& ext) {
        // With an error_code, a missing folder yields no entries instead of throwing.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs::path(root) / folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ext) {
                const std::string rel = folder + "/" + entry.path().filename().string();
                into.emplace(rel, rel);
            }
    };
    for (const auto& f : ContentNames::kFonts)
        fixed(fonts, f.file);
    for (const auto& m : ContentNames::kMusic)
        fixed(music, m.file);
    for (const auto& s : ContentNames::kSounds)
        fixed(sounds, s.file);
    for (const auto& e : ContentNames::kParticles)
        fixed(particles, e.file);
    onDisk(fonts, "data/Font", ".fnt");
    onDisk(music, "data/Music", ".ogg");
    onDisk(sounds, "data/Sound", ".ogg");
    onDisk(particles, "data/ParticleSystem", ".psi");
    // Keys are disk paths, so a music path that also turned up in the sound folder is checked
    // once, as music.
    for (const auto& m : music)
        sounds.erase(m.first);  // "OnFinal" is music although it sits among the sounds
    for (const auto& [disk, named] : fonts)
        CheckFont(root, named, p);
    for (const auto& [disk, named] : music)
        CheckAudio(root, named, true, p);
    for (const auto& [disk, named] : sounds)
        CheckAudio(root, named, false, p);
    for (const auto& [disk, named] : particles)
        CheckParticle(root, named, p);

    std::vector<std::set<std::string>> aliasSets;
    for (auto lang : ContentNames::kLanguages) {
        CheckStringTable(root, std::string(lang), p);
        std::set<std::string> names;
        // An unreadable table leaves an empty set, so every alias of the other languages is also
        // reported missing for it.
        if (auto text = TextLines::ReadFile(Join(root, std::string(lang))))
            for (const auto& e : StringTable::Parse(*text).entries)
                names.insert(e.name);
        aliasSets.push_back(std::move(names));
    }
    // Every language must translate the same aliases.
    for (std::size_t i = 0; i < aliasSets.size(); ++i)
        for (std::size_t j = 0; j < aliasSets.size(); ++j)
            for (const auto& name : aliasSets[i])
                if (i != j && !aliasSets[j].count(name))
                    p.push_back(
                        {std::string(ContentNames::kLanguages[j]),
                         "missing alias " + name + " (present in " + std::string(ContentNames::kLanguages[i]) + ")"});
    CheckAppIni(root, p);
    // Counts every asset entry, one file per language and the settings file, whether or not each
    // could be read.
    result.filesChecked = static_cast<int>(fonts.size() + music.size() + sounds.size() + particles.size() +
                                           ContentNames::kLanguages.size() + 1);
    return result;
}
