/*
 * Checks the text builders of the system report against fixed samples of /proc/cpuinfo,
 * /proc/meminfo and os-release, then collects a real report from the machine running the tests.
 */
#include "app/SystemReport.h"

#include <gtest/gtest.h>

TEST(SystemReport, ProcessorComesFromTheFirstCpuOfCpuinfo) {
    const std::string cpuinfo =
        "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu family\t: 6\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
        "cpu MHz\t\t: 2199.998\n\nprocessor\t: 1\nvendor_id\t: Other\nmodel name\t: Second\ncpu MHz\t\t: 1000.0\n";
    // Only the first processor block is read. Its cpu MHz of 2199.998 is rounded to ~2200, and the
    // second block's values are ignored.
    EXPECT_EQ(DescribeProcessor(cpuinfo), "GenuineIntel, Intel(R) Xeon(R) CPU @ 2.20GHz, ~2200 Mhz");
    // A block without vendor_id, model name or cpu MHz gives Unknown for each text field and 0 for
    // the speed.
    EXPECT_EQ(DescribeProcessor("processor\t: 0\nBogoMIPS\t: 50.00\n"), "Unknown, Unknown, ~0 Mhz");
}

TEST(SystemReport, MemoryInMegabytesWithSwapAsThePageFile) {
    const std::string meminfo =
        "MemTotal:       16384000 kB\nMemFree:         1000000 kB\nMemAvailable:    8192000 kB\n"
        "SwapCached:            0 kB\nSwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n";
    // Sizes are kB divided by 1024. MemTotal 16384000 gives 16000.0 and MemAvailable 8192000 gives
    // 8000.0, while MemFree is not used. SwapTotal 2097152 and SwapFree 1048576 give 2048.0 and
    // 1024.0.
    EXPECT_EQ(DescribeMemory(meminfo),
              "physical 16000.0 mb (available 8000.0 mb), virtual 2048.0 mb (available 1024.0 mb)");
}

TEST(SystemReport, OsFromOsReleaseAndKernel) {
    const std::string osRelease =
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n";
    EXPECT_EQ(DescribeOs(osRelease, "6.1.0-18-amd64", "#1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1"),
              "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64, Build #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1)");
    // Without an os-release text, the name falls back to Linux.
    EXPECT_EQ(DescribeOs("", "6.1.0", "#1"), "Linux (Linux 6.1.0, Build #1)");
}

TEST(SystemReport, LanguageNameOfTheLocale) {
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"en_US.UTF-8", "English"}, {"de_DE", "German"},  {"ru_RU.KOI8-R", "Russian"}, {"sr@latin", "Serbian"},
        {"C.UTF-8", "Unknown"},     {"POSIX", "Unknown"}, {"tlh_XX", "tlh"},           {"", "Unknown"},
    };
    for (const auto& c : cases) {
        // The language code before the region or modifier is named. C, POSIX and an empty locale
        // give Unknown, and a code with no known name is returned as it is.
        EXPECT_EQ(DescribeLanguage(c.locale), c.expected) << c.locale;
    }
}

TEST(SystemReport, VideoDescription) {
    const VideoInfo video{"llvmpipe (LLVM 15.0.6, 256 bits)", "Mesa", "3.3 (Core Profile) Mesa 22.3.6", 16};
    EXPECT_EQ(DescribeVideo(video),
              "llvmpipe (LLVM 15.0.6, 256 bits), GL Vendor: Mesa, Version: 3.3 (Core Profile) Mesa 22.3.6, "
              "MaxSimultaneousTextures: 16");
}

TEST(SystemReport, CollectedReportDescribesThisMachine) {
    const SystemReport report = CollectSystemReport();
    EXPECT_NE(report.computerName, "Unknown");
    EXPECT_NE(report.os.find("(Linux "), std::string::npos);
    EXPECT_EQ(report.memory.rfind("physical ", 0), 0u);
    EXPECT_NE(report.memory.find(" mb (available "), std::string::npos);
    // The collected report is expected to carry no video description.
    EXPECT_EQ(report.video, "Unknown");
}
