/*
 * Checks CLetterEntity drawing and CTitleEntity::ShowTitle with a small font registered as
 * "Title", whose three glyphs lie on a 32 x 16 white PNG. SetUp writes the image and the font file
 * and registers the font, and the destructor destroys the registered fonts again. AddTitle places
 * a title at (400, 100), and EffectorOf finds the animation effector that a letter carries as its
 * first child. The tests cover how a letter combines its own and its parent's settings, the
 * warning for an unknown font, the centring of the letters and the timing and end state of each
 * title style.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "VisualFixture.h"
#include "engine/helpers/FontRegistry.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/visuals/CLetterEntity.h"
#include "framework/visuals/CTitleEntity.h"

using namespace KorbitFramework;

namespace {

// Advances: A 1 + 10 + 2 = 13, B 8, C 6 ("ABC" is 27 wide); all 12 high.
constexpr const char* kFont =
    "[ORBFONT]\n"
    "Bitmap = glyphs.png\n"
    "Char = \"A\", 0, 0, 10, 12, 1, 2\n"
    "Char = \"B\", 10, 0, 8, 12, 0, 0\n"
    "Char = \"C\", 20, 0, 6, 12, 0, 0\n";

class TitleEntityTest : public VisualFixture {
protected:
    void SetUp() override {
        // 32 texels are wide enough for the glyph cells at x 0, 10 and 20.
        WritePng("glyphs.png", 32, 16);
        WriteText("title.fnt", kFont);
        font = AddFont("Title", folder.Path("title.fnt").c_str());
        // An ASSERT in SetUp stops the test here if the font did not load.
        ASSERT_NE(font->GetSprite('A'), nullptr);
    }
    ~TitleEntityTest() override { DestroyFonts(); }

    CTitleEntity* AddTitle() {
        auto* title = new CTitleEntity;
        title->SetPosition(400, 100);
        Manager().Add(title);
        return title;
    }
    // Null when the letter has no children; dynamic_cast also gives null when the first child is
    // not an effector.
    static CAnimationEffector* EffectorOf(CLetterEntity* letter) {
        return letter->GetChildren().empty() ? nullptr
                                             : dynamic_cast<CAnimationEffector*>(letter->GetChildren().front());
    }

    CTextFont* font = nullptr;
};

}  // namespace

TEST_F(TitleEntityTest, LetterDrawsInWhiteWithItsOwnTurnAndScaleAndRestoresTheFont) {
    font->SetColor(0xFF123456);
    auto* parent = new CEntity;
    parent->SetPosition(100, 200);
    parent->SetAngle(0.5f);
    parent->SetScale(3);
    parent->SetAlpha(0.5f);
    Manager().Add(parent);
    // A letter takes the character and the name of a registered font.
    auto* letter = new CLetterEntity('B', "Title");
    letter->SetParent(parent);
    letter->SetAngle(0.25f);
    letter->SetScale(2);
    Manager().Add(letter);

    const auto quads = FrameQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].x0, 100);
    EXPECT_FLOAT_EQ(quads[0].y0, 200 - 2 * 30 - 20);
    EXPECT_NEAR(quads[0].angle, 0.25f, 1e-5);  // its own angle, not the parent's
    EXPECT_NEAR(quads[0].w, 8 * 2, 1e-4);      // its own scale, not the absolute one
    // White with the parent's alpha: 0xFF x 0.5 becomes 0x7F, and the font's colour 0xFF123456 is
    // not used.
    EXPECT_EQ(quads[0].colour, 0x7FFFFFFFu);
    // After the letter is drawn the font has its colour, zero rotation and scale 1 again.
    EXPECT_EQ(font->GetColor(), 0xFF123456u);
    EXPECT_EQ(font->GetRotation(), 0.0f);
    EXPECT_EQ(font->GetScale(), 1.0f);
}

TEST_F(TitleEntityTest, LetterOfAnUnregisteredFontDrawsNothingAndSaysSoOnce) {
    // Two letters of the same unknown font over three frames lead to one warning only.
    for (int i = 0; i < 2; ++i) {
        auto* letter = new CLetterEntity('A', "Unregistered");
        letter->SetPosition(10, 10);
        Manager().Add(letter);
    }
    Frames(3);
    EXPECT_TRUE(Quads().empty());
    ASSERT_EQ(logRows.size(), 1u);
    EXPECT_EQ(logRows[0].level, LogLevel::Warning);
    EXPECT_NE(logRows[0].text.find("Unregistered"), std::string::npos);
}

TEST_F(TitleEntityTest, ShowTitleCentresTheLettersAndReturnsWhenTheLastHasFaded) {
    CTitleEntity* title = AddTitle();
    // The letters start 0.05 s apart, so the third starts at 0.1 s, and the fade lasts 2.8 s: the
    // result is 2.9.
    EXPECT_FLOAT_EQ(title->ShowTitle("ABC", "Title", CTitleEntity::kFade), 0.1f + 2.8f);
    EXPECT_EQ(engine->sounds, std::vector<std::string>{"OnTitleLetterAppear"});
    ASSERT_EQ(title->GetLetters().size(), 3u);
    // "ABC" is 13 + 8 + 6 = 27 wide, so the pen starts at -13.5; B follows at -13.5 + 13 = -0.5
    // and C at -0.5 + 8 = 7.5.
    const float pens[] = {-13.5f, -0.5f, 7.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        CLetterEntity* letter = title->GetLetters()[i];
        EXPECT_EQ(letter->GetParent(), title);
        EXPECT_EQ(letter->GetLetter(), "ABC"[i]);
        EXPECT_FLOAT_EQ(letter->GetX(), pens[i]);
        EXPECT_EQ(letter->GetY(), 0.0f);
    }

    CTitleEntity* other = AddTitle();
    // Empty text returns 0 s, and style 3 returns 0 s without building any letters.
    EXPECT_EQ(other->ShowTitle("", "Title", CTitleEntity::kPop), 0.0f);
    EXPECT_EQ(other->ShowTitle("AB", "Title", 3), 0.0f);  // no such style: nothing is built
    EXPECT_TRUE(other->GetLetters().empty());
}

// Each style moves the letters back to their pens at y 0 and scale 1 and leaves them faded to
// alpha 0, with the effector paused.
TEST_F(TitleEntityTest, EveryStyleStartsAsKeyedAndEndsInPlaceFadedOut) {
    struct Case {
        int style;
        float end;                 // of the second letter (d = 0.05)
        float startAlpha[2];       // the first letter's d = 0 key replaces the 0 s one
        float startY, startScale;  // of both letters
    } const cases[] = {
        {CTitleEntity::kDropAndBounce, 0.05f + 4.3f, {1, 0}, -180, 1},
        {CTitleEntity::kPop, 0.05f + 2.5f, {1, 0}, 0, 0},
        {CTitleEntity::kFade, 0.05f + 2.8f, {0, 0}, 0, 1},
    };
    for (const Case& c : cases) {
        CTitleEntity* title = AddTitle();
        EXPECT_FLOAT_EQ(title->ShowTitle("AB", "Title", c.style), c.end) << "style " << c.style;
        const auto& letters = title->GetLetters();
        ASSERT_EQ(letters.size(), 2u);
        const float pens[] = {letters[0]->GetX(), letters[1]->GetX()};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(letters[i]->GetAlpha(), c.startAlpha[i]) << "style " << c.style << " letter " << i;
            EXPECT_EQ(letters[i]->GetY(), c.startY) << "style " << c.style;
            EXPECT_EQ(letters[i]->GetScaleX(), c.startScale) << "style " << c.style;
        }

        // The frame count comes from c.end x 64 plus two, e.g. 2.85 s gives 182 + 2 = 184 frames.
        Frames(static_cast<int>(c.end * 64) + 2);
        for (std::size_t i = 0; i < 2; ++i) {
            CLetterEntity* letter = letters[i];
            ASSERT_NE(EffectorOf(letter), nullptr);
            EXPECT_TRUE(EffectorOf(letter)->IsPaused()) << "style " << c.style << " letter " << i;
            EXPECT_EQ(letter->GetAlpha(), 0.0f) << "style " << c.style;
            EXPECT_EQ(letter->GetX(), pens[i]) << "style " << c.style;
            EXPECT_EQ(letter->GetY(), 0.0f) << "style " << c.style;
            EXPECT_EQ(letter->GetScaleX(), 1.0f) << "style " << c.style;
            EXPECT_FALSE(letter->IsDead());  // faded, but kept until the title goes
        }
        // The title is killed so the next style starts with a fresh title.
        title->Kill();
    }
}
