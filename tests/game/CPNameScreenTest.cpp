// The name prompt driven by typed keys on the headless engine: what it accepts, when it answers, how
// it opens, draws and goes away.
#include "game/progress/CPNameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ProfileScreenFixture.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"

using namespace KorbitFramework;
using Calls = std::vector<std::string>;

namespace {

class CPNameScreenTest : public ProfileScreenFixture {
protected:
    CPNameScreen* Open() {
        auto* prompt = new CPNameScreen("NP", &rec);
        prompt->SetLayer(15);
        Manager().Add(prompt);
        return prompt;
    }
    // Opened and past its one-second swing-in, so that typing counts.
    CPNameScreen* OpenReady() {
        CPNameScreen* prompt = Open();
        Seconds(1.1f);
        return prompt;
    }
    bool OnStack(const CScreenEntity* screen) {
        const auto& screens = Manager().GetScreens();
        return std::find(screens.begin(), screens.end(), screen) != screens.end();
    }
    // The ink glyphs drawn this frame whose top-left corner lies in [top, bottom): the request on the
    // guest book's pages (y 181..245) or the name on its signature line (top 294).
    int GlyphsIn(float top, float bottom) {
        ClearDrawn();
        Frame();
        int count = 0;
        for (const auto& batch : Drawn()) {
            for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
                const float y = batch.vertices[i].y;
                count += y >= top && y < bottom && batch.vertices[i].col == 0xFF2B1E16u;
            }
        }
        return count;
    }
    int RequestGlyphs() { return GlyphsIn(181, 245); }
    int NameGlyphs() { return GlyphsIn(294, 295); }
};

}  // namespace

TEST_F(CPNameScreenTest, AcceptsLettersAndDigitsUpToNineAndBackspace) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> keys;  // virtual key, character
        std::string expected;
    };
    auto text = [](const std::string& s) {
        std::vector<std::pair<int, int>> keys;
        for (char c : s) {
            keys.push_back({c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c, c});
        }
        return keys;
    };
    const Case cases[] = {
        {"letters are upper-cased", text("ab1"), "AB1"},
        {"a tenth character is ignored", text("abcdefghij"), "ABCDEFGHI"},
        {"punctuation, space and signs are not taken", {{0xBD, '-'}, {0x31, '!'}, {0x20, ' '}, {0xBF, 0xF7}}, ""},
        // Jürgen keeps his umlaut, upper-cased within the code page.
        {"accented letters count",
         {{'J', 'J'}, {0xBA, 0xFC}, {'R', 'r'}, {'G', 'g'}, {'E', 'e'}, {'N', 'n'}},
         "J\xDCRGEN"},
        {"every letter of the code page", {{0xDB, 0xDF}, {0xDE, 0x9C}, {0xDE, 0xFF}, {0xDE, 0xE9}}, "\xDF\x8C\x9F\xC9"},
        {"backspace takes the last one back", {{'A', 'a'}, {'B', 'b'}, {ORBK_BACKSPACE, 8}, {'C', 'c'}}, "AC"},
        {"backspace on nothing does nothing", {{ORBK_BACKSPACE, 8}, {'Z', 'z'}}, "Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPNameScreen* prompt = OpenReady();
        for (const auto& [vk, chr] : c.keys) {
            Type(vk, chr);
        }
        EXPECT_EQ(prompt->GetTypedName(), c.expected);
        EXPECT_TRUE(rec.Take().empty());
        Manager().RemoveScreen(prompt);
        prompt->Kill();
        Frame();
    }
}

TEST_F(CPNameScreenTest, NothingIsTypedOrShownDuringTheSwingIn) {
    CPNameScreen* prompt = Open();
    Frame();
    EXPECT_TRUE(prompt->GetOkButton()->IsHidden());
    TypeText("ab");
    EXPECT_EQ(prompt->GetTypedName(), "");
    EXPECT_EQ(RequestGlyphs() + NameGlyphs(), 0);

    Seconds(1.0f);
    EXPECT_FALSE(prompt->GetOkButton()->IsHidden());
    EXPECT_TRUE(prompt->GetOkButton()->IsPaused());  // nothing to send yet
    // The background has swung from (400, 250) to (370, 320), turned by 0.25 and grown to 1.3.
    const SpriteExEntity* background = prompt->GetBackground();
    EXPECT_FLOAT_EQ(background->GetX(), 370);
    EXPECT_FLOAT_EQ(background->GetY(), 320);
    EXPECT_FLOAT_EQ(background->GetAngle(), 0.25f);
    EXPECT_FLOAT_EQ(background->GetScaleX(), 1.3f);

    // The prompt ("ENTERNAME" shows under its alias here: nine glyphs) and the name with its caret
    // (drawn with the font's fallback glyph): "AB1|".
    EXPECT_EQ(NameGlyphs(), 1);
    TypeText("ab1");
    EXPECT_FALSE(prompt->GetOkButton()->IsPaused());
    EXPECT_EQ(RequestGlyphs(), 9);
    EXPECT_EQ(NameGlyphs(), 4);
}

// Enter sends the name; Escape goes back to whoever asked, without one.
TEST_F(CPNameScreenTest, EnterOrEscapeClosesItAndANameIsAnsweredOnce) {
    struct Case {
        const char* what;
        std::string typed;
        int key;
        Calls answers;
    };
    const Case cases[] = {
        {"Enter with a name", "ann7", ORBK_ENTER, {"answer:NP=ANN7"}},
        {"Escape with a name leaves without it", "bob", ORBK_ESCAPE, {}},
        {"Escape with nothing typed", "", ORBK_ESCAPE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPNameScreen* prompt = OpenReady();
        TypeText(c.typed);
        engine->sounds.clear();
        Type(c.key);
        EXPECT_EQ(rec.Take(), c.answers);
        EXPECT_EQ(engine->sounds, Calls{"OnButtonPress"});

        // Pressed again while it swings out: no second answer, no more typing.
        Type(ORBK_ENTER);
        Type(ORBK_ESCAPE);
        TypeText("x");
        EXPECT_TRUE(rec.Take().empty());
        EXPECT_EQ(NameGlyphs(), 0);
        EXPECT_TRUE(OnStack(prompt));

        Seconds(1.0f);
        EXPECT_FALSE(OnStack(prompt));
        // The background is back on the menu's own, at (400, 250), straight and at its own size: the
        // prompt fades out over the same picture, never beside it.
        const SpriteExEntity* background = prompt->GetBackground();
        EXPECT_FLOAT_EQ(background->GetX(), 400);
        EXPECT_FLOAT_EQ(background->GetY(), 250);
        EXPECT_FLOAT_EQ(background->GetAngle(), 0);
        EXPECT_FLOAT_EQ(background->GetScaleX(), 1);
        Seconds(0.6f);
        EXPECT_TRUE(Manager().GetEntities().empty());
    }
}
