/*
 * Tests the Settings helpers. CopyDefaults copies a shipped ini file to the player's storage, but
 * not over a file that already exists and not from a missing source. The readers and writers use
 * keys under [SYSTEM] and [LANGUAGES] through a headless engine whose ini file is pointed at a
 * temp file. Missing keys give fixed defaults or the fallback the caller passes, and the setters
 * write their values back into the ini file on disk.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/FileText.h"
#include "support/HeadlessOrb.h"
#include "support/TempFolder.h"

TEST(Settings, ShippedDefaultsAreCopiedOnceAndNeverOverwritten) {
    TempFolder temp;
    std::ofstream(temp.Path("app.ini")) << "[SYSTEM]\nWindowed=1\n";
    const std::string stored = temp.Path("storage.ini");

    EXPECT_TRUE(Settings::CopyDefaults(temp.Path("app.ini"), stored));
    EXPECT_EQ(ReadText(stored), "[SYSTEM]\nWindowed=1\n");

    std::ofstream(stored) << "[SYSTEM]\nWindowed=0\n";  // the player's own settings since
    // The second copy reports false and leaves the player's edited value as it was.
    EXPECT_FALSE(Settings::CopyDefaults(temp.Path("app.ini"), stored));
    EXPECT_EQ(ReadText(stored), "[SYSTEM]\nWindowed=0\n");

    // A missing source file also reports false.
    EXPECT_FALSE(Settings::CopyDefaults(temp.Path("missing.ini"), temp.Path("other.ini")));
}

namespace {
// An engine whose ini file is temp/app.ini with the given text.
void UseIni(HeadlessOrb& orb, const TempFolder& temp, const std::string& text) {
    std::ofstream(temp.Path("app.ini")) << text;
    // The file is written before the engine is pointed at it.
    orb->System_SetState(ORB_INIFILE, temp.Path("app.ini").c_str());
}
}  // namespace

TEST(Settings, MissingKeysGiveTheDefaults) {
    TempFolder temp;
    HeadlessOrb orb;
    ASSERT_NE(orb.Get(), nullptr);
    // These keys sit only under [OTHER], so every reader below falls back to its default.
    UseIni(orb, temp, "[OTHER]\nWindowed=1\nSysCursor=1\nLanguage=3\n");
    EXPECT_FALSE(Settings::IsWindowed(*orb));
    EXPECT_FALSE(Settings::UsesSystemCursor(*orb));
    EXPECT_EQ(Settings::Language(*orb), 0);
    // With no [LANGUAGES] section, language 0 maps to the built-in English file path.
    EXPECT_EQ(Settings::LanguageFile(*orb, 0), "data\\Text\\English.txt");
    EXPECT_FLOAT_EQ(Settings::MusicVolume(*orb, Settings::kGameMusicVolume), 0.5f);
    EXPECT_FLOAT_EQ(Settings::SoundVolume(*orb, Settings::kGameSoundVolume), 0.5f);
}

TEST(Settings, KeysAreReadAndWrittenUnderTheirSections) {
    TempFolder temp;
    HeadlessOrb orb;
    ASSERT_NE(orb.Get(), nullptr);
    UseIni(orb, temp,
           "[SYSTEM]\nWindowed=1\nSysCursor=1\nLanguage=2\nMusicVolume=0.25\nSoundVolume=0.75\n"
           "[LANGUAGES]\n2=data\\Text\\German.txt\n");
    EXPECT_TRUE(Settings::IsWindowed(*orb));
    EXPECT_TRUE(Settings::UsesSystemCursor(*orb));
    EXPECT_EQ(Settings::LanguageFile(*orb, Settings::Language(*orb)), "data\\Text\\German.txt");
    // The second argument is the fallback and is ignored when the key exists: 0.8 is passed, but
    // 0.25 is read.
    EXPECT_FLOAT_EQ(Settings::MusicVolume(*orb, 0.8f), 0.25f);
    EXPECT_FLOAT_EQ(Settings::SoundVolume(*orb, 1.0f), 0.75f);

    Settings::SetWindowed(*orb, false);
    Settings::SetMusicVolume(*orb, 0.5f);
    Settings::SetSoundVolume(*orb, 0.125f);
    EXPECT_FALSE(Settings::IsWindowed(*orb));
    EXPECT_FLOAT_EQ(Settings::MusicVolume(*orb, 0.8f), 0.5f);
    EXPECT_FLOAT_EQ(Settings::SoundVolume(*orb, 1.0f), 0.125f);
    // The setter's value reaches the ini file on disk, not just the engine's state.
    EXPECT_NE(ReadText(temp.Path("app.ini")).find("Windowed=0"), std::string::npos);
}
