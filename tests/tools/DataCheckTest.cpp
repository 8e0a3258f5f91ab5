/*
 * Tests the data checker against files written into a scratch folder for each test, laid out like
 * the build folder. The fixture writes fonts, Ogg audio, particle files, string tables and
 * app.ini. It runs one check function with the code path (the name the game uses, often with
 * backslashes) and joins the problem messages into a string that the tests search. Later tests run
 * CheckData over the whole folder and group its problems by file, including the fixed files it
 * reports when the folder is empty.
 */
#include "check/DataCheck.h"
#include "common/TextLines.h"
#include "content_names.h"
#include "fontbake/FontBaker.h"
#include "psi/ParticleRecipe.h"
#include "synth/OggWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace fs = std::filesystem;

namespace {

/// A scratch folder standing in for the build folder (it holds data/ and app.ini).
class DataCheck : public testing::Test {
protected:
    // The folder is named after the current test, so tests never share files. Removing the folder
    // first clears anything left from an earlier run.
    void SetUp() override {
        root_ =
            (fs::path(testing::TempDir()) / "datacheck" / testing::UnitTest::GetInstance()->current_test_info()->name())
                .string();
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void Write(const std::string& rel, std::string_view bytes) {
        ASSERT_TRUE(TextLines::WriteFile(root_ + "/" + rel, bytes));
    }
    // Joins every message with a newline, so an empty string means no problems and one search can
    // match any message. The checker's bool result is ignored here.
    std::string Problems(bool (*check)(const std::string&, const std::string&, std::vector<DataProblem>&),
                         const std::string& codePath) {
        std::vector<DataProblem> p;
        check(root_, codePath, p);
        std::string all;
        for (const auto& one : p)
            all += one.message + "\n";
        return all;
    }
    // Only the first message is returned, so a fault reported after another fault in the same file
    // would not be found by these searches.
    std::string AudioProblems(const std::string& codePath, bool music) {
        std::vector<DataProblem> p;
        CheckAudio(root_, codePath, music, p);
        return p.empty() ? "" : p[0].message;
    }
    void WriteOgg(const std::string& rel, const std::vector<float>& samples, int rate) {
        auto bytes = EncodeVorbis(samples, 1, rate, 0.3, 1);
        Write(rel, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
    std::string root_;
};

std::vector<float> Sine(double seconds, int rate, double hz, double amplitude) {
    // The sample count truncates seconds × rate. For example, 61 s at 4000 Hz gives 244000
    // samples.
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return s;
}

// Every alias the game reads; the two welcome lines (formats with the player's name) as given.
std::string FullTable(const std::string& welcome, const std::string& welcomeNew = "Hi, %s!") {
    // The two welcome lines are written first with the caller's values. The add lambda skips those
    // two names so that they are not written a second time with "text".
    std::string t = "[ORBSTRINGTABLE]\nWELCOME = \"" + welcome + "\"\nWELCOME_NEW = \"" + welcomeNew + "\"\n";
    auto add = [&](std::string_view a) {
        if (a != "WELCOME" && a != "WELCOME_NEW")
            t += std::string(a) + " = \"text\"\n";
    };
    // Every alias from the three content name lists gets a value, including the help alias derived
    // from each minigame file. The result is a table that is missing nothing.
    for (const auto& a : ContentNames::kAliases)
        add(a.name);
    for (auto a : ContentNames::kContentAliases)
        add(a);
    for (auto f : ContentNames::kMinigameFiles)
        add(ContentNames::HelpAlias(f));
    return t;
}

}  // namespace

TEST_F(DataCheck, AcceptsABakedFontAndNamesEachFontFault) {
    FontRecipe r;
    r.fontFile = WANDERLORN_TEST_FONT;
    r.pixelSize = 10;
    BakedFont f = BakeFont(r);
    std::string error;
    // The atlas is written under the exact name the .fnt refers to ("Atlas.png"). The "case-exact"
    // case below refers to "atlas.png", a name that differs only in letter case.
    ASSERT_TRUE(WritePng(root_ + "/data/Font/Atlas.png", f.atlas, error));
    const std::string good = FntText(f, "Atlas.png");
    Write("data/Font/good.fnt", good);
    // The code path here uses backslashes, and the bad-file cases below use slashes. The file was
    // written with slashes, and both forms reach it.
    EXPECT_EQ(Problems(&CheckFont, "data\\Font\\good.fnt"), "");

    // Removes exactly the line that declares the "?" glyph, from its start through its newline.
    // The checker then names the uncovered byte in hex (3F).
    std::string noQuestion = good;
    noQuestion.erase(noQuestion.find("Char = \"?\""),
                     noQuestion.find('\n', noQuestion.find("Char = \"?\"")) - noQuestion.find("Char = \"?\"") + 1);
    // Each case overwrites bad.fnt and expects its fragment somewhere in the joined messages. The
    // faults are a wrong first line, a bitmap named in the wrong letter case, a glyph rectangle
    // past the atlas, and a Char line with too few fields.
    const std::pair<std::string, std::string> cases[] = {
        {"[FONT]\n" + good.substr(good.find('\n') + 1), "first line"},
        {"[ORBFONT]\nBitmap = atlas.png\n", "case-exact"},
        {noQuestion, "no glyph for byte(s) 3F"},
        {"[ORBFONT]\nBitmap = Atlas.png\nChar = \"A\", 0, 0, 9999, 5, 0, 0\n", "outside the bitmap"},
        {"[ORBFONT]\nBitmap = Atlas.png\nChar = \"A\", 0, 0\n", "malformed"},
    };
    for (const auto& [text, expected] : cases) {
        Write("data/Font/bad.fnt", text);
        EXPECT_NE(Problems(&CheckFont, "data/Font/bad.fnt").find(expected), std::string::npos) << expected;
    }
    EXPECT_NE(Problems(&CheckFont, "data/Font/none.fnt").find("missing"), std::string::npos);
}

TEST_F(DataCheck, JudgesAudioLengthLevelAndLoopSeam) {
    // At 22050 Hz, 0.3 s passes as a sound while 1.0 s draws the length message. An amplitude of
    // 0.5 passes while 0.01 draws the peak message. So the length limit for sounds lies between
    // 0.3 s and 1.0 s.
    WriteOgg("data/Sound/ok.ogg", Sine(0.3, 22050, 440, 0.5), 22050);
    WriteOgg("data/Sound/long.ogg", Sine(1.0, 22050, 440, 0.5), 22050);
    WriteOgg("data/Sound/quiet.ogg", Sine(0.3, 22050, 440, 0.01), 22050);
    Write("data/Sound/junk.ogg", "not an ogg");
    EXPECT_EQ(AudioProblems("data\\Sound\\ok.ogg", false), "");
    EXPECT_NE(AudioProblems("data\\Sound\\long.ogg", false).find("length"), std::string::npos);
    EXPECT_NE(AudioProblems("data\\Sound\\quiet.ogg", false).find("peak"), std::string::npos);
    EXPECT_NE(AudioProblems("data\\Sound\\junk.ogg", false).find("not Ogg Vorbis"), std::string::npos);
    EXPECT_NE(AudioProblems("data\\Sound\\absent.ogg", false).find("missing"), std::string::npos);

    // 61 s at 4 kHz: 100 Hz fits the loop exactly; a sudden step before the end is a click.
    auto loop = Sine(61.0, 4000, 100, 0.5);
    WriteOgg("data/Music/smooth.ogg", loop, 4000);
    // At 4000 Hz, one 100 Hz cycle is 40 samples, so 244000 samples hold exactly 6100 cycles and
    // the smooth file ends where it starts. The last 20 samples are the negative half of the final
    // cycle. Setting them to 0.45 makes a step from about 0 to 0.45, and the jump back to 0 at the
    // seam is what the music check calls a click.
    for (std::size_t i = loop.size() - 20; i < loop.size(); ++i)
        loop[i] = 0.45f;
    WriteOgg("data/Music/click.ogg", loop, 4000);
    EXPECT_EQ(AudioProblems("data\\Music\\smooth.ogg", true), "");
    EXPECT_NE(AudioProblems("data\\Music\\click.ogg", true).find("click"), std::string::npos);
}

TEST_F(DataCheck, ParticleFilesMustBeWhole) {
    ParticleInfo info;
    info.emission = 10;
    // A serialised ParticleInfo is a whole file. The second file is 127 zero bytes, one short of
    // the 128 that the extra-file test quotes. The third file is whole, but emission 0 draws
    // "emits no".
    auto bytes = Serialise(info);
    Write("data/ParticleSystem/good.psi", {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    Write("data/ParticleSystem/short.psi", std::string(127, '\0'));
    info.emission = 0;
    bytes = Serialise(info);
    Write("data/ParticleSystem/idle.psi", {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    EXPECT_EQ(Problems(&CheckParticle, "data\\ParticleSystem\\good.psi"), "");
    EXPECT_NE(Problems(&CheckParticle, "data\\ParticleSystem\\short.psi").find("127 bytes"), std::string::npos);
    EXPECT_NE(Problems(&CheckParticle, "data\\ParticleSystem\\idle.psi").find("emits no"), std::string::npos);
}

TEST_F(DataCheck, StringTablesNeedEveryAliasAndASafeWelcome) {
    Write("data/Text/full.txt", FullTable("Hello, %s!"));
    EXPECT_EQ(Problems(&CheckStringTable, "data\\Text\\full.txt"), "");
    // A WELCOME line with a second format directive is refused, and so is a WELCOME_NEW line with
    // no %s. The message names the rule "exactly one %s".
    Write("data/Text/format.txt", FullTable("Hello, %s, %d!"));
    EXPECT_NE(Problems(&CheckStringTable, "data\\Text\\format.txt").find("WELCOME"), std::string::npos);
    Write("data/Text/new.txt", FullTable("Hello, %s!", "Hi there!"));
    EXPECT_NE(Problems(&CheckStringTable, "data\\Text\\new.txt").find("WELCOME_NEW must hold exactly one %s"),
              std::string::npos);
    // The table holds only PAUSE, so HINT and a minigame help alias are reported missing. The
    // trailing "\n" in the third search makes it match the alias PAUSE exactly and not a longer
    // name that starts with it.
    Write("data/Text/few.txt", "[ORBSTRINGTABLE]\nPAUSE = \"Paused\"\n");
    const std::string few = Problems(&CheckStringTable, "data\\Text\\few.txt");
    EXPECT_NE(few.find("missing alias HINT"), std::string::npos);
    EXPECT_NE(few.find("missing alias HELP_MINIGAME_PAY_CACHE"), std::string::npos);
    EXPECT_EQ(few.find("missing alias PAUSE\n"), std::string::npos);
    // A value holding byte 0x81, which has no character in the code page, is reported as text that
    // is not Windows-1252.
    Write("data/Text/bytes.txt", FullTable("Hello, %s!") + "X = \"\x81\"\n");
    EXPECT_NE(Problems(&CheckStringTable, "data\\Text\\bytes.txt").find("not Windows-1252"), std::string::npos);
}

TEST_F(DataCheck, SettingsFileMustBeWindowedAndNameBothLanguages) {
    // p is shared by both calls. The first file passes and adds nothing, so after the second call
    // p holds exactly that file's two problems in order: Windowed=0 first, then language 1 written
    // with slashes.
    std::vector<DataProblem> p;
    Write("app.ini", "[SYSTEM]\nWindowed=1\n[LANGUAGES]\n0=data\\Text\\English.txt\n1=data\\Text\\German.txt\n");
    EXPECT_TRUE(CheckAppIni(root_, p));
    Write("app.ini", "[SYSTEM]\nWindowed=0\n[LANGUAGES]\n0=data\\Text\\English.txt\n1=data/Text/German.txt\n");
    EXPECT_FALSE(CheckAppIni(root_, p));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p[0].message.find("Windowed"), std::string::npos);
    EXPECT_NE(p[1].message.find("[LANGUAGES] 1"), std::string::npos);
}

TEST_F(DataCheck, ChecksExtraFilesAndComparesLanguages) {
    // "too short" is 9 bytes. The extra file is reported under its slash path as found on disk,
    // while the fixed files are reported under backslash paths.
    Write("data/ParticleSystem/Extra.psi", "too short");
    // English has an alias that German lacks, so German gets a missing-alias problem that names
    // English. HINT is in both full tables, so neither language reports it missing.
    Write("data/Text/English.txt", FullTable("Hi %s") + "ONLY_ENGLISH = \"x\"\n");
    Write("data/Text/German.txt", FullTable("Hallo %s"));
    std::set<std::string> messages;
    for (const auto& p : CheckData(root_).problems)
        messages.insert(p.file + ": " + p.message);
    EXPECT_TRUE(messages.count("data/ParticleSystem/Extra.psi: is 9 bytes, not 128"));
    EXPECT_TRUE(
        messages.count("data\\Text\\German.txt: missing alias ONLY_ENGLISH (present in data\\Text\\English.txt)"));
    EXPECT_FALSE(messages.count("data\\Text\\English.txt: missing alias HINT"));
}

TEST_F(DataCheck, AnEmptyFolderReportsEveryFixedFile) {
    // Nothing is written, so every fixed sound and music file, both font files (names that differ
    // only in case), PayCash.psi, German.txt and app.ini must each produce at least one problem.
    auto result = CheckData(root_);
    std::set<std::string> files;
    for (const auto& p : result.problems)
        files.insert(p.file);
    for (const auto& s : ContentNames::kSounds)
        EXPECT_TRUE(files.count(std::string(s.file))) << s.file;
    for (const auto& m : ContentNames::kMusic)
        EXPECT_TRUE(files.count(std::string(m.file))) << m.file;
    EXPECT_TRUE(files.count("data\\Font\\Tasklist.fnt"));
    EXPECT_TRUE(files.count("data\\Font\\tasklist.fnt"));
    EXPECT_TRUE(files.count("data\\ParticleSystem\\PayCash.psi"));
    EXPECT_TRUE(files.count("data\\Text\\German.txt"));
    EXPECT_TRUE(files.count("app.ini"));
}
