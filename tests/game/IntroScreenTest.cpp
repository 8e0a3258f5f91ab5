// The intro and the outro, frame by frame on the headless engine with a fixed dt: when they end, what a
// skip does, how a carousel card travels, the screen's caption and the borders, and what is left when a
// show goes away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StoryFixture.h"
#include "engine/helpers/FontRegistry.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/visuals/SpriteExEntity.h"
#include "framework/visuals/TextEntity.h"
#include "game/GameManager.h"
#include "game/story/CompositionEntity.h"
#include "game/story/IntroScreen.h"
#include "game/story/OutroScreen.h"

using namespace KorbitFramework;

namespace {

// The first child of that name (names repeat among siblings; the first is the one built first).
CEntity* Child(CEntity* parent, const std::string& name) {
    for (CEntity* child : parent->GetChildren()) {
        if (child->GetName() == name) {
            return child;
        }
    }
    return nullptr;
}

class IntroScreenTest : public StoryFixture {
protected:
    IntroScreenTest() {
        AddFont("Intro", Path("test.fnt").c_str());
        // A small table: a few pictures at their listed sizes, the rest missing (blank panels).
        GameManager& game = GameManager::Instance();
        for (int key : {0, 1, 51}) {
            const float w = key == 51 ? 640.0f : 800.0f;
            const float h = key == 0 ? 165.0f : key == 1 ? 199.0f : 480.0f;
            game.introPictures[key] = std::make_unique<orbSprite>(0, 0.0f, 0.0f, w, h);
        }
    }

    // A show added as the game adds it, handing over to a plain screen that is counted.
    template <class Show>
    Show* Start() {
        auto* show = new Show(&GameManager::Instance().introPictures);
        show->SetHandOver([this]() -> CScreenEntity* {
            ++handOvers;
            return new CScreenEntity("Next");
        });
        Manager().Add(show);
        return show;
    }

    // Runs frames until the show's clock reaches `seconds` (at most).
    void RunTo(PictureShowScreen* show, float seconds) {
        while (!show->IsOver() && show->GetElapsed() + kDt <= seconds) {
            Frame();
        }
    }

    int handOvers = 0;
};

TEST_F(IntroScreenTest, EachShowHandsOverOnceWhenItsTimeIsFirstExceeded) {
    struct Case {
        bool intro;
        float length;
    };
    for (const Case& c : {Case{true, IntroScreen::kLength}, Case{false, OutroScreen::kLength}}) {
        SCOPED_TRACE(c.intro ? "intro" : "outro");
        handOvers = 0;
        PictureShowScreen* show = c.intro ? static_cast<PictureShowScreen*>(Start<IntroScreen>())
                                          : static_cast<PictureShowScreen*>(Start<OutroScreen>());
        RunTo(show, c.length);
        EXPECT_FALSE(show->IsOver());
        EXPECT_EQ(handOvers, 0);
        Frame();
        EXPECT_TRUE(show->IsOver());
        EXPECT_EQ(handOvers, 1);
        EXPECT_TRUE(show->IsFadingOut());
        EXPECT_EQ(GameManager::Instance().GetTimer().GetPendingCount(), 0u);
        Frames(64);
        EXPECT_EQ(handOvers, 1);
        ASSERT_NE(Manager().FindByName("Next"), nullptr);
        EXPECT_EQ(Manager().FindByName("IntroScreen"), nullptr) << "faded out and destroyed";
        Manager().FindByName("Next")->Kill();
        Frame();
    }
}

TEST_F(IntroScreenTest, EscapeOrTheSkipButtonEndsTheShowAtOnceAndOnlyOnce) {
    for (bool click : {false, true}) {
        SCOPED_TRACE(click ? "skip button" : "Escape");
        handOvers = 0;
        IntroScreen* intro = Start<IntroScreen>();
        Settle();
        RunTo(intro, 5);
        ASSERT_GT(GameManager::Instance().GetTimer().GetPendingCount(), 0u) << "the carousel's steps wait";
        if (click) {
            Click(740, 565);
        } else {
            Key(27);
        }
        EXPECT_TRUE(intro->IsOver());
        EXPECT_EQ(handOvers, 1);
        EXPECT_EQ(GameManager::Instance().GetTimer().GetPendingCount(), 0u) << "dropped without running";
        EXPECT_TRUE(intro->GetSkipButton()->IsHidden());
        // A second press while the show fades out changes nothing.
        Key(27);
        Click(740, 565);
        Frames(64);
        EXPECT_EQ(handOvers, 1);
        Manager().FindByName("Next")->Kill();
        Frame();
    }
}

TEST_F(IntroScreenTest, ACarouselCardSlidesInStopsInTheMiddleAndLeavesAtTheCarouselsHeight) {
    IntroScreen* intro = Start<IntroScreen>();
    // Composition18, the fourth card: in from far at 14.1 s, in the middle at 17.3, on at 20.5, away at 22.5.
    CEntity* card = Child(intro->GetRoot(), "pComposition11");
    ASSERT_NE(card, nullptr);
    auto* picture = static_cast<SpriteExEntity*>(Child(card, "pSprite0"));
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetSprite()->GetWidth(), 640) << "its picture from the table";
    struct Stop {
        float time;
        float x, y, scale;
    };
    const Stop stops[] = {{14.0f, -400, 300, 0.61f},
                          {15.2f, 800, 320, 0.3809375f},
                          {18.4f, 400, 320, 0.61f},
                          {21.6f, 0, 320, 0.3809375f},
                          {23.6f, -400, 320, 0.3809375f}};
    for (const Stop& stop : stops) {
        RunTo(intro, stop.time);
        SCOPED_TRACE(stop.time);
        EXPECT_FLOAT_EQ(picture->GetX(), stop.x);
        EXPECT_FLOAT_EQ(picture->GetY(), stop.y);
        EXPECT_NEAR(picture->GetScaleX(), stop.scale, 1e-5);
    }
}

TEST_F(IntroScreenTest, TheScreensCaptionShowsFrom82Point5To85Point5Seconds) {
    IntroScreen* intro = Start<IntroScreen>();
    TextEntity* caption = nullptr;
    for (CEntity* child : intro->GetChildren()) {
        if (auto* text = dynamic_cast<TextEntity*>(child); text && text->GetTextAlias() == "INTRO_18") {
            caption = text;
        }
    }
    ASSERT_NE(caption, nullptr);
    for (const auto& [time, shown] : {std::pair{82.4f, false}, {82.6f, true}, {85.4f, true}, {85.6f, false}}) {
        RunTo(intro, time);
        EXPECT_EQ(!caption->IsHiddenInTree(), shown) << time;
    }
}

TEST_F(IntroScreenTest, TheBordersStayUntil86Point5SecondsThenSlideOutOfTheWindow) {
    IntroScreen* intro = Start<IntroScreen>();
    CEntity* top = Child(intro->GetRoot(), "pSprite0");
    CEntity* bottom = Child(intro->GetRoot(), "pSprite1");
    RunTo(intro, 86.4f);
    EXPECT_FLOAT_EQ(top->GetY(), 0);
    EXPECT_FLOAT_EQ(bottom->GetY(), 670);
    RunTo(intro, 87.3f);
    EXPECT_LT(top->GetY(), -120);
    EXPECT_GT(bottom->GetY(), 790);
}

// Pictures missing from the table show as blank panels of their listed size; the show still runs.
TEST_F(IntroScreenTest, APictureMissingFromTheTableIsABlankPanelOfItsSize) {
    IntroScreen* intro = Start<IntroScreen>();
    auto* overlay = static_cast<SpriteExEntity*>(Child(intro->GetRoot(), "pSprite2"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetSprite()->GetTexture(), 0u);
    EXPECT_EQ(overlay->GetSprite()->GetWidth(), 640);
    EXPECT_EQ(overlay->GetSprite()->GetHeight(), 480);
}

// Its steps on the shared timer point into the show: they go with it, whoever ends it.
TEST_F(IntroScreenTest, AShowDestroyedWhilePlayingLeavesNoStepsOnTheSharedTimer) {
    IntroScreen* intro = Start<IntroScreen>();
    RunTo(intro, 2);
    intro->Kill();
    Frames(2);
    EXPECT_EQ(GameManager::Instance().GetTimer().GetPendingCount(), 0u);
    Frames(64 * 20);  // past the steps that were due next
    EXPECT_EQ(handOvers, 0);
}

// The end of the game: the outro over the last level, then the credits over the main menu; closing the
// credits leaves the player on the menu.
TEST_F(IntroScreenTest, TheFinalPlaysTheOutroThenTheCreditsOverTheMainMenu) {
    AddPlayer("ANN");  // welcomed by the menu, not asked for a name
    CScreenEntity* outro = GameManager::Instance().startFinal();
    ASSERT_NE(dynamic_cast<OutroScreen*>(outro), nullptr);
    EXPECT_EQ(Manager().GetActiveScreen(), outro);
    EXPECT_TRUE(outro->IsFadingIn());
    Settle();
    Key(27);
    Frames(40);
    EXPECT_EQ(Manager().FindByName("IntroScreen"), nullptr) << "the outro is gone";
    ASSERT_NE(Manager().FindByName("MenuScreen"), nullptr);
    ASSERT_NE(Manager().GetActiveScreen(), nullptr);
    EXPECT_EQ(Manager().GetActiveScreen()->GetName(), "Credits");
    Key(27);
    Frames(2);
    EXPECT_EQ(Manager().FindByName("Credits"), nullptr);
    EXPECT_EQ(Manager().GetActiveScreen()->GetName(), "MenuScreen");
}

}  // namespace
