// Ini files with the Windows private-profile rules, alone and through the engine's Ini_* operations.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/EngineFixture.h"
#include "engine/IniFile.h"

namespace orbtest {
namespace {

using orb::IniFile;

TEST(IniFile, ReadsWithPrivateProfileRules) {
    // The first key line comes before any section, so it is not found under System or any other
    // section.
    const IniFile ini = IniFile::Parse(
        "orphan=before any section\n"
        "; a comment\n"
        "[System]\r\n"
        "  Width =  1024  \n"
        "Title=\"  quoted  \"\n"
        "Single='x'\n"
        "Empty=\n"
        "width=2048\n"
        "not a key line\n"
        "[ Sound ]\n"
        "Volume=80\n"
        "[system]\n"
        "Later=ignored, the first section of a name wins\n");
    struct Case {
        const char* section;
        const char* key;
        // std::nullopt means the key must be absent, which is distinct from an empty value.
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"SYSTEM", "WIDTH", "1024"},  // names without case, values trimmed, the first duplicate wins
        {"System", "Title", "  quoted  "},
        {"System", "Single", "x"},
        {"System", "Empty", ""},
        {"Sound", "volume", "80"},
        {"System", "Later", std::nullopt},
        {"System", "orphan", std::nullopt},
        {"System", "not a key line", std::nullopt},
        {"Missing", "Width", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.Get(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniFile, WritesKeepEverythingElse) {
    IniFile ini = IniFile::Parse(
        "; settings\n"
        "[A]\n"
        "x=1\n"
        "; about y\n"
        "y=2\n"
        "\n"
        "[B]\n"
        "z=3\n");
    // The match ignores case, but the rewritten line takes the new spelling, X.
    ini.Set("a", "X", "10");   // replaces in place
    // The blank line before [B] stays after the inserted key, since it is not a key line.
    ini.Set("A", "new", "n");  // after the section's last key
    // The new section is preceded by a blank line, as the expected text shows.
    ini.Set("C", "k", "v");    // a new section at the end
    EXPECT_EQ(ini.ToText(),
              "; settings\n"
              "[A]\n"
              "X=10\n"
              "; about y\n"
              "y=2\n"
              "new=n\n"
              "\n"
              "[B]\n"
              "z=3\n"
              "\n"
              "[C]\n"
              "k=v\n");
}

TEST(IniFile, KeepsWindowsLineEnds) {
    IniFile ini = IniFile::Parse("[S]\r\na=1\r\n");
    ini.Set("S", "b", "2");
    // The added line copies the file's \r\n ending.
    EXPECT_EQ(ini.ToText(), "[S]\r\na=1\r\nb=2\r\n");
}

class Ini : public EngineTest {};

TEST_F(Ini, WithoutAFileSettersDoNothingAndGettersGiveDefaults) {
    // No ORB_INIFILE is set, so this write is dropped and no file appears in the test folder.
    orb_->Ini_SetInt("S", "n", 5);
    EXPECT_EQ(orb_->Ini_GetInt("S", "n", 7), 7);
    EXPECT_FLOAT_EQ(orb_->Ini_GetFloat("S", "f", 1.5f), 1.5f);
    EXPECT_STREQ(orb_->Ini_GetString("S", "s", "def"), "def");
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(Ini, ValuesRoundTripAndEmptyOrMissingGiveTheDefault) {
    orb_->System_SetState(ORB_INIFILE, "app.ini");
    // The state reports the path resolved against the test folder, not the bare name given.
    EXPECT_STREQ(orb_->System_GetState(ORB_INIFILE), Path("app.ini").c_str());
    orb_->Ini_SetInt("SYSTEM", "Width", 1024);
    orb_->Ini_SetFloat("SYSTEM", "Gamma", 1.5f);
    orb_->Ini_SetString("SYSTEM", "Name", "Ada");
    orb_->Ini_SetString("SYSTEM", "Blank", "");
    orb_->Ini_SetString("OTHER", "Mixed", "12abc");
    // Floats are written with six decimals, and the new OTHER section follows a blank line.
    EXPECT_EQ(ReadText(Path("app.ini")),
              "[SYSTEM]\nWidth=1024\nGamma=1.500000\nName=Ada\nBlank=\n\n[OTHER]\nMixed=12abc\n");

    EXPECT_EQ(orb_->Ini_GetInt("system", "width", 0), 1024);
    EXPECT_FLOAT_EQ(orb_->Ini_GetFloat("SYSTEM", "Gamma", 0), 1.5f);
    EXPECT_STREQ(orb_->Ini_GetString("SYSTEM", "Name", "x"), "Ada");
    // An empty value counts as missing, so the default comes back rather than 0.
    EXPECT_EQ(orb_->Ini_GetInt("SYSTEM", "Blank", 42), 42);
    EXPECT_STREQ(orb_->Ini_GetString("SYSTEM", "Blank", "def"), "def");
    EXPECT_EQ(orb_->Ini_GetInt("SYSTEM", "Missing", -3), -3);
    EXPECT_EQ(orb_->Ini_GetInt("OTHER", "Mixed", 0), 12) << "leading number, rest ignored";
    EXPECT_EQ(orb_->Ini_GetInt("SYSTEM", "Name", 9), 0) << "text that is no number reads as 0";
}

TEST_F(Ini, WritesAreAtomicAndAFailedWriteChangesNothing) {
    WriteFile("app.ini", "; keep me\n[A]\nx=1\n");
    orb_->System_SetState(ORB_INIFILE, "app.ini");
    orb_->Ini_SetInt("A", "y", 2);
    EXPECT_EQ(ReadText(Path("app.ini")), "; keep me\n[A]\nx=1\ny=2\n");
    // After the save, app.ini is the only entry in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename(), "app.ini") << "no temporary file is left behind";

    // The folder does not exist, so the save fails. The folder is not created, and the read gives
    // the default.
    orb_->System_SetState(ORB_INIFILE, "missing-folder/app.ini");
    orb_->Ini_SetInt("A", "y", 3);
    EXPECT_FALSE(std::filesystem::exists(Path("missing-folder")));
    EXPECT_EQ(orb_->Ini_GetInt("A", "y", -1), -1);
}

TEST_F(Ini, AKilledSaveLeavesTheFileWholeAndItsOneTemporaryFileGoesAtTheNextStart) {
    WriteFile("app.ini", "[A]\nn=0\n");
    // Setting ORB_INIFILE deletes leftover temporary copies of app.ini, including this randomly
    // suffixed one, but app.ini.mine is kept.
    WriteFile("app.ini.q7Zk2P", "[A]\n");  // an earlier version's randomly named copy
    WriteFile("app.ini.mine", "[A]\n");    // not one of the engine's names
    orb_->System_SetState(ORB_INIFILE, "app.ini");
    EXPECT_FALSE(std::filesystem::exists(Path("app.ini.q7Zk2P")));

    // A process that saves over and over is killed at some moment of a save.
    const pid_t saver = fork();
    if (saver == 0) {
        for (int i = 1;; ++i)
            orb_->Ini_SetInt("A", "n", i);
    }
    usleep(200000);
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);

    // Besides the two kept files, only the single temporary name app.ini.tmp may remain.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "app.ini" || name == "app.ini.tmp" || name == "app.ini.mine") << name;
    }
    // Reading n as at least 0 shows the file was never left half written.
    EXPECT_GE(orb_->Ini_GetInt("A", "n", -1), 0) << ReadText(Path("app.ini"));  // whole: n is there

    // The next start clears what the kill left; the rest stays.
    WriteFile("app.ini.tmp", "[A]\nn=");
    // Setting the file again clears that leftover while keeping app.ini.mine.
    orb_->System_SetState(ORB_INIFILE, "app.ini");
    EXPECT_FALSE(std::filesystem::exists(Path("app.ini.tmp")));
    EXPECT_TRUE(std::filesystem::exists(Path("app.ini.mine")));
    EXPECT_GE(orb_->Ini_GetInt("A", "n", -1), 0);
}

}  // namespace
}  // namespace orbtest
