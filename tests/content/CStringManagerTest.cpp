/*
 * Tests the text table loaded from a language file: lookup by alias, replacement on each Load, and
 * the fallback that returns the alias itself with one logged warning. The fixture registers itself
 * as the game log sink and collects every text written to it, whatever the level.
 */
#include "content/CStringManager.h"

#include <string>
#include <vector>

#include "content/GameLogSink.h"
#include "engine/HelperFixture.h"

using namespace KorbitFramework;

namespace {

class StringManagerTest : public HelperFixture, private IGameLogSink {
protected:
    void SetUp() override {
        HelperFixture::SetUp();
        SetGameLogSink(this);
        // OK appears twice so the later entry must win, and TIP holds an escaped newline.
        WriteFile("data/Text/English.txt",
                  "[ORBSTRINGTABLE]\nPAUSE = \"Pause\"\nOK = \"OK\"\nOK = \"Fine\"\nTIP = \"Two\\nlines\"\n");
        WriteFile("data/Text/German.txt", "[ORBSTRINGTABLE]\nPAUSE = \"Pause (de)\"\n");
    }
    void TearDown() override {
        SetGameLogSink(nullptr);
        HelperFixture::TearDown();
    }
    // The level is ignored; only the texts are compared.
    void Write(LogLevel level, const std::string& text) override { warnings.push_back(text); }

    std::vector<std::string> warnings;
};

TEST_F(StringManagerTest, LooksUpTheLoadedLanguage) {
    CStringManager strings;
    EXPECT_FALSE(strings.HasTable());
    strings.Load("data\\Text\\English.txt");
    EXPECT_TRUE(strings.HasTable());
    EXPECT_STREQ(strings.GetText("PAUSE"), "Pause");
    EXPECT_STREQ(strings.GetText("OK"), "Fine");  // the later entry wins
    EXPECT_STREQ(strings.GetText("TIP"), "Two\nlines");

    strings.Load("data/Text/German.txt");  // replaces the table
    EXPECT_STREQ(strings.GetText("PAUSE"), "Pause (de)");
    EXPECT_STREQ(strings.GetText("OK"), "OK");  // not in German: the alias
    // The warning quotes the file path exactly as given to Load, here with slashes.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "Text alias \"OK\" is not defined in data/Text/German.txt; the alias is shown."});
}

TEST_F(StringManagerTest, MissingAliasesComeBackAsThemselvesAndAreLoggedOnce) {
    CStringManager strings;
    EXPECT_STREQ(strings.GetText("PAUSE"), "PAUSE");  // nothing loaded yet
    strings.Load("data\\Text\\English.txt");
    const char* first = strings.GetText("Q_QUIT");
    EXPECT_STREQ(first, "Q_QUIT");
    EXPECT_STREQ(strings.GetText("pause"), "pause");  // case matters
    // A second miss of the same alias adds no warning and returns the same pointer.
    EXPECT_EQ(strings.GetText(std::string("Q_QUIT")), first);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Text alias \"PAUSE\" is not defined: no text file is loaded; the alias is shown.",
                            "Text alias \"Q_QUIT\" is not defined in data\\Text\\English.txt; the alias is shown.",
                            "Text alias \"pause\" is not defined in data\\Text\\English.txt; the alias is shown.",
                        }));

    // A file that is missing leaves an empty table: every alias is missing, and said so again.
    strings.Load("data\\Text\\French.txt");
    // A failed load still counts as a loaded table, so the warning names the file instead of
    // saying that none is loaded.
    EXPECT_TRUE(strings.HasTable());
    EXPECT_STREQ(strings.GetText("Q_QUIT"), "Q_QUIT");
    EXPECT_EQ(warnings.back(), "Text alias \"Q_QUIT\" is not defined in data\\Text\\French.txt; the alias is shown.");
    EXPECT_TRUE(LogHas("Can't load resource: data\\Text\\French.txt"));
}

}  // namespace
