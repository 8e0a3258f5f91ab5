// The comic screen on the headless test bed: the steps that opening and closing run, the characters'
// slide and fade, the bubbles and their texts, the keys and the button that close the page, and the
// mends for faulty pages (each logs one line and still shows what it can).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StoryFixture.h"
#include "content/CStringManager.h"
#include "engine/GfxState.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/story/ComicScreen.h"

using namespace KorbitFramework;

namespace {

// The demo's shape: a backdrop, A slides in with a sound, B fades in, both speak, A leaves.
const char* const kDemoPage = R"(<Page res_group="201">
  <appear character="Backdrop" from_x="400" to_x="400" from_y="250" to_y="250">
    <sprite name="MarqueeLogo" Z="0.5"/>
  </appear>
  <appear character="A" from_x="-100" to_x="100" from_y="470" to_y="470" sound="Phonering">
    <sprite name="OstrelLogo" Z="2"/>
  </appear>
  <appear character="B" from_x="600" to_x="600" from_y="470" to_y="470" from_opacity="0" to_opacity="1">
    <sprite name="QuillonLogo" Z="2"/>
  </appear>
  <replic texture_name="MenuPanel" Z="20" font="Dialog" string="OK" bubble_x="300" bubble_y="100"
          text_x="-100" text_y="-40" text_width="200" text_height="80"/>
  <replic texture_name="MenuPanel" Z="21" font="Dialog" string="YES" bubble_x="500" bubble_y="250" bubble_flip="true"
          text_x="-100" text_y="-40" text_width="200" text_height="80"/>
  <disappear character="A" offset_x="-300" offset_opacity="-1"/>
</Page>
)";

class ComicScreenTest : public StoryFixture {
protected:
    // Opens the page as the story does: layer 15, full opacity, added to the manager.
    ComicScreen* Open(const std::string& xml, const std::string& name = "data/Comics/page.xml") {
        // The file has to exist before the ComicScreen is built and added; the unreadable-page
        // test shows that a missing file leaves the screen dead as soon as it is added.
        WriteFile(name, xml);
        auto* comic = new ComicScreen(name);
        comic->SetLayer(15);
        // Adding the screen makes it the manager's active screen and runs the opening, and the
        // first test checks the sounds that opening plays.
        Manager().Add(comic);
        // After a page may have closed, the tests check this raw pointer with Alive before using
        // it, because the manager drops the screen once its fade-out ends.
        return comic;
    }

    // Gathers the page's direct SpriteExEntity children in child order. The demo page yields
    // exactly two of them, its bubbles, so index 1 is the second replic, the one with bubble_flip
    // set.
    std::vector<SpriteExEntity*> Bubbles(const ComicScreen& comic) const {
        std::vector<SpriteExEntity*> out;
        for (CEntity* child : comic.GetChildren()) {
            if (auto* bubble = dynamic_cast<SpriteExEntity*>(child)) {
                out.push_back(bubble);
            }
        }
        return out;
    }

    // Game-log rows that name the page and hold `part`.
    int Logged(const std::string& part) const {
        // A row counts only if it names a page under data/Comics/ and contains `part`. An empty
        // `part` matches every page row, so Logged("") == 0 means nothing at all was logged about
        // a page.
        return static_cast<int>(std::count_if(logRows.begin(), logRows.end(), [&](const LogRow& row) {
            return row.text.find("data/Comics/") != std::string::npos && row.text.find(part) != std::string::npos;
        }));
    }

    // Only compares the pointer against the manager's list, so a screen that has already closed is
    // never dereferenced here.
    bool Alive(const ComicScreen* comic) {
        const auto& all = Manager().GetEntities();
        return std::find(all.begin(), all.end(), comic) != all.end();
    }
};

}  // namespace

TEST_F(ComicScreenTest, OpeningRunsFourStepsAndShowsBothCharactersAndBothBubbles) {
    ComicScreen* comic = Open(kDemoPage);
    EXPECT_EQ(Manager().GetActiveScreen(), comic);
    EXPECT_EQ(comic->GetQueuedSteps(), 3u);  // B's empty step, A's move out, A's end
    for (const char* name : {"Backdrop", "A", "B"}) {
        ASSERT_NE(comic->GetCharacter(name), nullptr) << name;
        EXPECT_FALSE(comic->GetCharacter(name)->IsHidden()) << name;
    }
    const auto bubbles = Bubbles(*comic);
    ASSERT_EQ(bubbles.size(), 2u);
    for (SpriteExEntity* bubble : bubbles) {
        EXPECT_FALSE(bubble->IsHidden());
        EXPECT_EQ(bubble->GetScaleX(), 1.0f);  // the pop starts at full size
    }
    // The flags start opposite to the expected results, so the checks can only pass if GetFlip
    // actually writes both values.
    bool flipX = false, flipY = true;
    bubbles[1]->GetSprite()->GetFlip(&flipX, &flipY);
    EXPECT_TRUE(flipX);
    EXPECT_FALSE(flipY);
    // A ran while the page was read, before the page's own sound; B ran with the opening.
    EXPECT_EQ(engine->sounds, (std::vector<std::string>{"OnCharCame", "Phonering", "OnComicsStart", "OnCharAppear"}));
    EXPECT_EQ(Logged(""), 0);  // a sound page gives no fault
}

TEST_F(ComicScreenTest, CharactersSlideAndFadeInOverFourTenthsOfASecond) {
    ComicScreen* comic = Open(kDemoPage);
    CEntity* a = comic->GetCharacter("A");
    CEntity* b = comic->GetCharacter("B");
    // After the admission frame, each character is still at its from_ values: A at x -100 and B at
    // opacity 0.
    Frame();  // admission
    EXPECT_FLOAT_EQ(a->GetX(), -100);
    EXPECT_FLOAT_EQ(b->GetAlpha(), 0);
    Frames(13);  // 0.203 s
    // At about 0.203 of the 0.4 s, A's x is about -100 + 200 × 0.51 ≈ 1.6 and B's opacity is about
    // 0.51, so the tolerances of 2 and 0.01 cover the frame step.
    EXPECT_NEAR(a->GetX(), 0, 2);
    EXPECT_NEAR(b->GetAlpha(), 0.5f, 0.01f);
    // Twenty-six frames in all is just past 0.4 s, so every value must sit exactly on its to_
    // setting.
    Frames(13);
    EXPECT_FLOAT_EQ(a->GetX(), 100);
    EXPECT_FLOAT_EQ(a->GetY(), 470);
    EXPECT_FLOAT_EQ(b->GetAlpha(), 1);
    // The backdrop's from_x and to_x are both 400, so it never moves.
    EXPECT_FLOAT_EQ(comic->GetCharacter("Backdrop")->GetX(), 400);
}

TEST_F(ComicScreenTest, BubbleTextsAreLaidOutInTheirBoxesInDarkInk) {
    ComicScreen* comic = Open(kDemoPage);
    ASSERT_EQ(comic->GetTexts().size(), 2u);
    TextEntity* text = comic->GetTexts()[0];
    // The bubble shows the string table's text for the key OK, not the key itself.
    EXPECT_EQ(text->GetText(), "Ok");
    EXPECT_EQ(text->GetFont(), FindFont("Dialog"));
    EXPECT_EQ(text->GetBoxWidth(), 200);
    EXPECT_EQ(text->GetBoxHeight(), 80);
    EXPECT_FLOAT_EQ(text->GetLineSpacing(), 0.9f);
    EXPECT_EQ(text->GetAlignment(), 0);
    EXPECT_EQ(text->GetColour(), ComicScreen::kTextColour);
    // Once the opening has settled, the first bubble at (300, 100) with text offset (-100, -40)
    // puts its text at (200, 60). The flipped second bubble at x 500 puts its text at 500 - 100 =
    // 400.
    Frames(30);
    EXPECT_FLOAT_EQ(text->GetAbsX(), 200);  // the bubble's centre plus the text's offset
    EXPECT_FLOAT_EQ(text->GetAbsY(), 60);
    // The flipped bubble mirrors its picture, not its text.
    EXPECT_FLOAT_EQ(comic->GetTexts()[1]->GetAbsX(), 400);
}

TEST_F(ComicScreenTest, ALongTextIsFittedInsideItsBox) {
    std::string words;
    for (int i = 0; i < 40; ++i) {
        words += i ? " word" : "word";
    }
    // The table keeps OK so that other pages still resolve, and adds LONG, forty words long, so
    // the text must wrap to fit.
    WriteFile("text.txt", "[ORBSTRINGTABLE]\nOK = \"Ok\"\nLONG = \"" + words + "\"\n");
    engine->GetStringManager()->Load(Path("text.txt"));
    // The second, bare replic gives the page the same shape as the other working pages; the
    // too-few-steps case shows that a page with a single replic is logged.
    ComicScreen* comic = Open(R"(<Page res_group="9">
      <appear character="A"><sprite name="OstrelLogo"/></appear>
      <replic texture_name="MenuPanel" Z="20" font="Dialog" string="LONG" bubble_x="400" bubble_y="300"
              text_x="-60" text_y="-30" text_width="120" text_height="60"/>
      <replic Z="1"/>
    </Page>)");
    Frames(30);
    // The drawn batches are cleared and one frame is drawn, so only that frame's output is
    // inspected.
    ClearDrawn();
    Frame();
    // The font's texture id separates glyph batches from the bubble and character batches, which
    // these bounds must not apply to.
    const auto glyphTexture = reinterpret_cast<orb::TextureRec*>(FindFont("Dialog")->GetTexture())->id;
    int glyphs = 0;
    for (const auto& batch : Drawn()) {
        if (batch.texture != glyphTexture) {
            continue;
        }
        for (const orbVertex& v : batch.vertices) {
            ++glyphs;
            // The box is the bubble at (400, 300) plus the offset (-60, -30), sized 120 by 60,
            // giving x from 340 to 460 and y from 270 to 330, with half a pixel of slack on each
            // side.
            EXPECT_GE(v.x, 340 - 0.5f);
            EXPECT_LE(v.x, 460 + 0.5f);
            EXPECT_GE(v.y, 270 - 0.5f);
            EXPECT_LE(v.y, 330 + 0.5f);
        }
    }
    // Guards against the loop passing because no glyph was drawn at all.
    EXPECT_GT(glyphs, 0);
    (void)comic;
}

TEST_F(ComicScreenTest, EnterEscapeOrOkCloseThePageAndOnlyTheFirstCounts) {
    enum class Way { Enter, Escape, Button };
    for (const Way way : {Way::Enter, Way::Escape, Way::Button}) {
        ComicScreen* comic = Open(kDemoPage);
        // Lets the opening slides finish, so the close starts from a settled page.
        Frames(30);
        engine->sounds.clear();
        switch (way) {
            case Way::Enter:
                Key(ORBK_ENTER);
                break;
            case Way::Escape:
                Key(ORBK_ESCAPE);
                break;
            case Way::Button:
                // The button's fixed position is clicked, going through input just as the keys do.
                Click(ComicScreen::kButtonX, ComicScreen::kButtonY);
                break;
        }
        ASSERT_TRUE(comic->IsClosing()) << static_cast<int>(way);
        EXPECT_EQ(comic->GetQueuedSteps(), 1u);  // B's empty step and A's move out ran
        // The button and the bubble texts go at once.
        EXPECT_EQ(comic->GetButton(), nullptr);
        EXPECT_TRUE(comic->GetTexts().empty());
        // The manager itself must no longer hold any text or button, so hiding them would not be
        // enough.
        for (const CEntity* entity : Manager().GetEntities()) {
            EXPECT_EQ(dynamic_cast<const TextEntity*>(entity), nullptr) << static_cast<int>(way);
            EXPECT_EQ(dynamic_cast<const ButtonExEntity*>(entity), nullptr) << static_cast<int>(way);
        }
        EXPECT_FALSE(comic->IsDead());  // the rest fades out with the screen
        EXPECT_TRUE(comic->IsFadingOut());
        // A second Escape while the page is closing changes nothing, since the queued step count
        // stays at 1.
        Key(ORBK_ESCAPE);
        EXPECT_EQ(comic->GetQueuedSteps(), 1u);
        // Forty frames outlast the fade-out, after which the manager has dropped the page and has
        // no active screen.
        Frames(40);
        EXPECT_FALSE(Alive(comic)) << static_cast<int>(way);
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
    }
}

TEST_F(ComicScreenTest, ThePagesOwnGroupIsNeverZeroOrOne) {
    struct Case {
        const char* root;
        bool own;
    };
    // A usable group of 42 is kept. A missing group, 0 or 1 is each replaced by a group of the
    // page's own at or above kOwnGroupBase.
    for (const Case c : {Case{"<Page res_group=\"42\">", false}, Case{"<Page>", true},
                         Case{"<Page res_group=\"0\">", true}, Case{"<Page res_group=\"1\">", true}}) {
        ComicScreen* comic = Open(std::string(c.root) + "<replic Z=\"1\"/><replic Z=\"1\"/></Page>");
        if (c.own) {
            EXPECT_GE(comic->GetResourceGroup(), ComicScreen::kOwnGroupBase) << c.root;
        } else {
            EXPECT_EQ(comic->GetResourceGroup(), 42);
        }
        // An empty command closes the page just as OK does, and the following frames let it fade
        // out so the next case starts without it.
        comic->OnCommand("");
        Frames(40);
    }
    // Two pages without a group each get their own.
    ComicScreen* first = Open("<Page><replic Z=\"1\"/><replic Z=\"1\"/></Page>");
    // A second file name, so the two pages are separate files that each need a group of their own.
    ComicScreen* second = Open("<Page><replic Z=\"1\"/><replic Z=\"1\"/></Page>", "data/Comics/other.xml");
    EXPECT_NE(first->GetResourceGroup(), second->GetResourceGroup());
}

TEST_F(ComicScreenTest, FaultyPagesLogOneLineShowWhatTheyCanAndCloseOnOk) {
    struct Case {
        const char* what;
        const char* page;
        const char* logged;
        std::size_t texts;
    };
    const Case cases[] = {
        {"too few steps",
         "<Page res_group=\"5\"><appear character=\"A\"><sprite name=\"OstrelLogo\"/></appear>"
         "<replic Z=\"1\" font=\"Dialog\" string=\"OK\"/></Page>",
         "fewer than it needs", 1},
        {"missing sprite",
         "<Page res_group=\"5\"><appear character=\"A\"><sprite name=\"Nobody\"/></appear>"
         "<replic Z=\"1\" font=\"Dialog\"/><replic Z=\"1\" font=\"Dialog\"/></Page>",
         "\"Nobody\"", 2},
        {"missing bubble",
         "<Page res_group=\"5\"><replic texture_name=\"NoSuchBubble\" Z=\"1\" font=\"Dialog\"/>"
         "<replic Z=\"1\" font=\"Dialog\"/></Page>",
         "\"NoSuchBubble\"", 2},
        {"missing font",
         "<Page res_group=\"5\"><replic Z=\"1\" string=\"OK\"/><replic Z=\"1\" font=\"Dialog\"/></Page>", "\"Comics\"",
         2},
        {"unknown departure",
         "<Page res_group=\"5\"><replic Z=\"1\" font=\"Dialog\"/><disappear character=\"Ghost\"/>"
         "<replic Z=\"1\" font=\"Dialog\"/></Page>",
         "\"Ghost\"", 2},
    };
    for (const Case& c : cases) {
        // The log is cleared for each case, so the count below belongs to this page alone.
        logRows.clear();
        ComicScreen* comic = Open(c.page);
        // Each fault gives exactly one line, not one line per repeat and not none.
        EXPECT_EQ(Logged(c.logged), 1) << c.what;
        Frames(30);
        EXPECT_TRUE(Alive(comic)) << c.what;
        EXPECT_EQ(Manager().GetActiveScreen(), comic) << c.what;
        // The texts still follow the replics: one replic gives one text, and two give two, even
        // when the string, font or bubble is missing.
        EXPECT_EQ(comic->GetTexts().size(), c.texts) << c.what;
        // Enter still closes a faulty page, and its fade-out ends within the next forty frames.
        Key(ORBK_ENTER);
        Frames(40);
        EXPECT_FALSE(Alive(comic)) << c.what;
        EXPECT_EQ(Manager().GetActiveScreen(), nullptr) << c.what;
    }
}

TEST_F(ComicScreenTest, AnUnreadablePageClosesAtOnceAndSaysSo) {
    // No file is written and no layer is set; the page is added straight away.
    auto* comic = new ComicScreen("data/Comics/missing.xml");
    Manager().Add(comic);
    // A page that cannot be read is already dead once it is added, and it never becomes the active
    // screen.
    EXPECT_TRUE(comic->IsDead());
    EXPECT_EQ(Manager().GetActiveScreen(), nullptr);
    EXPECT_EQ(Logged("NOT loaded"), 1);
    EXPECT_EQ(engine->sounds, std::vector<std::string>{"OnComicsStart"});
    // Two frames are enough for the manager to remove the dead screen.
    Frames(2);
    EXPECT_FALSE(Alive(comic));
}

TEST_F(ComicScreenTest, TheDepartureMovesTheCharacterOnFromWhereItStands) {
    // The departure is the sixth step: the first command runs it while the page fades out.
    ComicScreen* comic = Open(R"(<Page res_group="3">
      <appear character="A" from_x="10" to_x="50" from_y="300" to_y="300"><sprite name="OstrelLogo"/></appear>
      <replic Z="1" font="Dialog"/>
      <replic Z="1" font="Dialog"/>
      <disappear character="A" offset_x="100" offset_y="-20" offset_opacity="-0.5"/>
    </Page>)");
    CEntity* a = comic->GetCharacter("A");
    ASSERT_NE(a, nullptr);
    Frames(30);
    // The opening has brought A from x 10 to its to_x of 50.
    EXPECT_FLOAT_EQ(a->GetX(), 50);
    // This command runs the departure, leaving only the final step queued.
    comic->OnCommand("OK");
    EXPECT_EQ(comic->GetQueuedSteps(), 1u);
    Frames(27);  // past 0.4 s, before the fade-out ends
    ASSERT_TRUE(Alive(comic));
    // The offsets apply from where A stands: 50 + 100 = 150, 300 - 20 = 280, and opacity 1 - 0.5 =
    // 0.5.
    EXPECT_FLOAT_EQ(a->GetX(), 150);
    EXPECT_FLOAT_EQ(a->GetY(), 280);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 0.5f);
    // Thirty-seven frames in all pass the end of the fade-out, after which the page is gone.
    Frames(10);
    EXPECT_FALSE(Alive(comic));
}

TEST_F(ComicScreenTest, TwoAppearancesOfOneNameMakeTwoCharactersAndTheDepartureTakesTheFirst) {
    ComicScreen* comic = Open(R"(<Page res_group="3">
      <appear character="A" from_x="10" to_x="10" from_y="300" to_y="300"><sprite name="OstrelLogo"/></appear>
      <appear character="A" from_x="20" to_x="20" from_y="300" to_y="300"><sprite name="QuillonLogo"/></appear>
      <replic Z="1" font="Dialog"/>
      <replic Z="1" font="Dialog"/>
      <disappear character="A" offset_x="100"/>
    </Page>)");
    // Both appearances called A become separate children named A, in page order.
    std::vector<CEntity*> groups;
    for (CEntity* child : comic->GetChildren()) {
        if (child->GetName() == "A") {
            groups.push_back(child);
        }
    }
    ASSERT_EQ(groups.size(), 2u);
    Frames(30);
    comic->OnCommand("");
    Frames(27);
    // Only the first A takes the offset (10 + 100 = 110); the second stays at its x of 20.
    EXPECT_FLOAT_EQ(groups[0]->GetX(), 110);
    EXPECT_FLOAT_EQ(groups[1]->GetX(), 20);
}
