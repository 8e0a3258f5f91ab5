/*
 * Builds the report of this computer from Linux sources: the hostname and uname come from the C
 * library, and /etc/os-release, /proc/cpuinfo, /proc/meminfo and the locale files are read whole
 * by ReadText. Each Describe* function only parses text it is handed. FindField picks the first
 * "key<sep>value" line, and Trim and Unquote clean the value. CollectSystemReport is the one place
 * that reads the real sources and passes their text to each parser in turn. A source that cannot
 * be read leaves the report's "Unknown" default or gives fixed fallbacks and zeros, and video is
 * never set here.
 */
#include "app/SystemReport.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Strips spaces, tabs, CR and LF from both ends, and gives empty text when nothing else is there;
// "  cpu MHz\t" has begin 2 and end 8, so 7 characters, "cpu MHz", remain.
std::string Trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// A file that cannot be opened gives empty text, in which FindField then finds nothing.
std::string ReadText(const char* path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The value of the first "key<sep>value" line whose key is key (trimmed), or empty.
std::string FindField(const std::string& text, const std::string& key, char separator) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(separator);
        // Only the first separator splits the line, so a value may itself contain it; the key is
        // trimmed before comparing, which matches cpuinfo's padded "vendor_id\t: ..." lines.
        if (at != std::string::npos && Trim(line.substr(0, at)) == key) {
            return Trim(line.substr(at + 1));
        }
    }
    return {};
}

std::string Unquote(std::string value) {
    // Strips one matching pair of single or double quotes, as os-release and locale files allow; a
    // lone or mismatched quote is left in place.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

double MegabytesFromKb(const std::string& meminfo, const std::string& key) {
    const std::string value = FindField(meminfo, key, ':');
    // meminfo lines read like "MemTotal:  2048 kB"; strtod stops at the space before "kB", giving
    // 2048 / 1024 = 2.0, and a missing key parses as 0.
    return std::strtod(value.c_str(), nullptr) / 1024.0;
}

}  // namespace

std::string DescribeVideo(const VideoInfo& video) {
    return video.renderer + ", GL Vendor: " + video.vendor + ", Version: " + video.version +
           ", MaxSimultaneousTextures: " + std::to_string(video.textureUnits);
}

std::string DescribeProcessor(const std::string& cpuinfo) {
    std::string vendor = FindField(cpuinfo, "vendor_id", ':');
    std::string model = FindField(cpuinfo, "model name", ':');
    const std::string mhz = FindField(cpuinfo, "cpu MHz", ':');
    // Missing vendor or model fall back to "Unknown" one by one, so a partial cpuinfo still yields
    // whatever it has.
    if (vendor.empty()) {
        vendor = "Unknown";
    }
    if (model.empty()) {
        model = "Unknown";
    }
    // An empty or non-numeric MHz parses as 0 and prints "~0 Mhz"; lround rounds halves away from
    // zero, so "2893.5" gives 2894.
    const long rounded = std::lround(std::strtod(mhz.c_str(), nullptr));
    return vendor + ", " + model + ", ~" + std::to_string(rounded) + " Mhz";
}

std::string DescribeMemory(const std::string& meminfo) {
    char text[160];
    // snprintf truncates instead of overrunning the 160-byte buffer, and a missing or unreadable
    // meminfo prints every figure as 0.0.
    std::snprintf(text, sizeof text, "physical %.1f mb (available %.1f mb), virtual %.1f mb (available %.1f mb)",
                  MegabytesFromKb(meminfo, "MemTotal"), MegabytesFromKb(meminfo, "MemAvailable"),
                  MegabytesFromKb(meminfo, "SwapTotal"), MegabytesFromKb(meminfo, "SwapFree"));
    return text;
}

std::string DescribeOs(const std::string& osRelease, const std::string& kernelRelease, const std::string& kernelBuild) {
    std::string name = Unquote(FindField(osRelease, "PRETTY_NAME", '='));
    // An os-release without PRETTY_NAME falls back to "Linux"; with no kernel release only the
    // name is returned, so the build never appears without the release.
    if (name.empty()) {
        name = "Linux";
    }
    if (kernelRelease.empty()) {
        return name;
    }
    return name + " (Linux " + kernelRelease + ", Build " + kernelBuild + ")";
}

std::string DescribeLanguage(const std::string& locale) {
    // Two-letter codes searched linearly, so order does not matter; nb, nn and no all map to
    // Norwegian.
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
        {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},     {"en", "English"},
        {"es", "Spanish"},    {"et", "Estonian"},  {"eu", "Basque"},     {"fi", "Finnish"},   {"fr", "French"},
        {"ga", "Irish"},      {"he", "Hebrew"},    {"hi", "Hindi"},      {"hr", "Croatian"},  {"hu", "Hungarian"},
        {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
        {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"nb", "Norwegian"},  {"nl", "Dutch"},     {"nn", "Norwegian"},
        {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
        {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "Serbian"},    {"sv", "Swedish"},   {"th", "Thai"},
        {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"},
    };
    // The code is everything before the first "_", "." or "@": "de_DE.UTF-8" gives "de",
    // "sr@latin" gives "sr", and a locale with none of them is its own code.
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    if (code.empty() || code == "C" || code == "POSIX") {
        return "Unknown";
    }
    for (const auto& [key, name] : kLanguages) {
        if (code == key) {
            return name;
        }
    }
    // A code not in the table, such as "fy", comes back as is and not as "Unknown".
    return code;
}

std::string SystemLocaleName() {
    // The system files are tried first; each is read whole and its first LANG= line used, and the
    // environment is looked at only when neither gives a non-empty value.
    for (const char* file : {"/etc/default/locale", "/etc/locale.conf"}) {
        const std::string value = Unquote(FindField(ReadText(file), "LANG", '='));
        if (!value.empty()) {
            return value;
        }
    }
    // LC_ALL before LC_MESSAGES before LANG, the usual POSIX precedence; set but empty variables
    // are skipped.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return value;
        }
    }
    // With nothing found the C locale is assumed, which DescribeLanguage reports as "Unknown".
    return "C";
}

SystemReport CollectSystemReport() {
    SystemReport report;
    char host[256] = {};
    // The zeroed buffer and the byte held back keep the name NUL-terminated even if gethostname
    // truncates it; an empty name leaves "Unknown".
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        report.computerName = host;
    }
    utsname uts{};
    // Without uname the OS stays "Unknown" even when os-release could be read.
    if (uname(&uts) == 0) {
        report.os = DescribeOs(ReadText("/etc/os-release"), uts.release, uts.version);
    }
    report.language = DescribeLanguage(SystemLocaleName());
    report.processor = DescribeProcessor(ReadText("/proc/cpuinfo"));
    report.memory = DescribeMemory(ReadText("/proc/meminfo"));
    return report;
}
