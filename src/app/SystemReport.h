#pragma once
// The description of this computer that the game log writes at the top of every run. The Describe*
// functions turn the text of the system's files into the report's values, so they can be checked on
// any text; CollectSystemReport reads the real ones.

#include <string>

struct SystemReport {
    std::string computerName = "Unknown";
    std::string os = "Unknown";
    std::string language = "Unknown";
    std::string processor = "Unknown";
    std::string video = "Unknown";  // known only once the graphics device runs: see CGameLog::SetVideo
    std::string memory = "Unknown";
};

// What the application reads from the graphics device once it runs.
struct VideoInfo {
    std::string renderer;  // GL_RENDERER
    std::string vendor;    // GL_VENDOR
    std::string version;   // GL_VERSION
    int textureUnits = 0;  // texture units a shader can sample at once
};

// "renderer, GL Vendor: vendor, Version: version, MaxSimultaneousTextures: n"
std::string DescribeVideo(const VideoInfo& video);

// From /proc/cpuinfo: "vendor, model name, ~MHz Mhz" for the first processor.
std::string DescribeProcessor(const std::string& cpuinfo);

// From /proc/meminfo: "physical %.1f mb (available %.1f mb), virtual %.1f mb (available %.1f mb)";
// swap stands for the page file.
std::string DescribeMemory(const std::string& meminfo);

// From /etc/os-release and uname: "PRETTY_NAME (Linux release, Build build)".
std::string DescribeOs(const std::string& osRelease, const std::string& kernelRelease, const std::string& kernelBuild);

// The English name of a locale's language ("de_DE.UTF-8" gives "German"); the code itself when the
// language is not in our table; "Unknown" for the C and POSIX locales.
std::string DescribeLanguage(const std::string& locale);

// The system's default locale (not the user's override): /etc/default/locale, /etc/locale.conf, then
// the process environment.
std::string SystemLocaleName();

// Everything but the video, which stays "Unknown" until the application knows it.
SystemReport CollectSystemReport();
