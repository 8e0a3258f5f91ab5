// The sequence game on the headless engine: the symbols each round flashes and the button that answers it,
// the buttons resting during a demonstration, a wrong answer, the win with its finish picture, "Skip" and
// "SolveLater" (which close the game without counting as a wrong answer), and the files it refuses.
#include "game/minigames/RepeatScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MinigameFixture.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"

using namespace KorbitFramework;

namespace {

// Watch's result is compared with these lists element by element, so each entry is one separate
// appearance of a symbol.
const std::vector<std::string> kRoundA = {"smajl__chemodan", "moln__chemodan", "smajl__chemodan", "moln__chemodan",
                                          "smajl__chemodan"};
const std::vector<std::string> kRoundB = {"Yes_chemodan",     "omega__chemodan", "nota__chemodan",
                                          "solnce__chemodan", "omega__chemodan", "nota__chemodan"};
// Round C shows "dollar__chemodan" twice in a row. The test therefore relies on that symbol's
// alpha falling to 0.5 or below between the two showings; otherwise Watch would record them as
// one.
const std::vector<std::string> kRoundC = {"Yes_chemodan",     "nota__chemodan",   "smajl__chemodan", "moln__chemodan",
                                          "dollar__chemodan", "dollar__chemodan", "nota__chemodan",  "smajl__chemodan",
                                          "moln__chemodan",   "dollar__chemodan"};
// Watch polls only these names each frame, so a symbol missing from this list is never recorded.
// When several are above half alpha, the later one in this list wins, because the loop overwrites
// `now`.
const char* const kShown[] = {"moln__chemodan",   "smajl__chemodan", "omega__chemodan", "dollar__chemodan",
                              "solnce__chemodan", "nota__chemodan",  "Yes_chemodan",    "No_chemodan"};

// Every state uses the same sprite, and y is fixed at 200. The message attribute carries the same
// strings the tests later pass to OnButtonPressed, such as "0" or "SolveLater".
std::string Button(const std::string& message, int x) {
    return "<button sprite_up=\"CardA\" sprite_over=\"CardA\" sprite_down=\"CardA\" message=\"" + message + "\" x=\"" +
           std::to_string(x) + "\" y=\"200\"/>\n";
}

class RepeatScreenTest : public MinigameFixture {
protected:
    // The defaults give a file the screen accepts: six numbered buttons, SolveLater, a
    // ShowOnFinish picture and res_group 9. The refusal test drops the picture or changes `group`,
    // which keeps its leading space because it is appended straight after the Background
    // attribute.
    std::string WriteRepeat(const std::string& name = "chemodan.xml", bool finishPicture = true,
                            const std::string& group = " res_group=\"9\"") {
        std::string children;
        for (int i = 0; i < 6; ++i) {
            // This yields buttons "0" to "5" at x 100, 140, … 300; the three rounds expect "0",
            // "4" and "3".
            children += Button(std::to_string(i), 100 + 40 * i);
        }
        children += Button("SolveLater", 400);
        if (finishPicture) {
            children += "<ShowOnFinish texture=\"CardB\" x=\"10\" y=\"20\"/>\n";
        }
        return WriteGame(name, " Background=\"Board\"" + group, children);
    }
    RepeatScreen& Open(const std::string& path) {
        // The pointer goes both into `game` and into the entity manager, and the returned
        // reference stays in use until the test ends or calls Close.
        auto* screen = new RepeatScreen(path, &listener);
        game = screen;
        Manager().Add(screen);
        Frame();  // the first symbol shows while the screen fades in: Watch sees it
        return *screen;
    }
    // Runs the demonstration under way until the question is asked (or `limit` seconds pass); the symbols it
    // showed, each once per appearance.
    std::vector<std::string> Watch(RepeatScreen& screen, float limit = 20) {
        std::vector<std::string> seen;
        // Holds the symbol visible on the previous frame, so a symbol held over many frames is
        // recorded once; null means none was above the threshold.
        const char* showing = nullptr;
        // The loop checks IsWaiting before running any frame, so calling Watch while the question
        // is already up returns an empty list. Otherwise it stops on the first frame the screen
        // waits, or once `limit` seconds of kDt steps have passed.
        for (float t = 0; t < limit && !screen.IsWaiting(); t += kDt) {
            Frame();
            const char* now = nullptr;
            for (const char* name : kShown) {
                if (screen.GetSymbol(name)->GetAlpha() > 0.5f) {
                    now = name;
                }
            }
            // A frame with nothing visible resets `showing` to null, so the same symbol flashing
            // again after a gap is recorded a second time.
            if (now && now != showing) {
                seen.emplace_back(now);
            }
            showing = now;
            // The pause check runs only while the demonstration is still going, because on the
            // frame IsWaiting turns true the buttons may already be live, as the win test expects.
            if (!screen.IsWaiting()) {
                for (ButtonExEntity* button : screen.GetFileButtons()) {
                    EXPECT_TRUE(button->IsPaused()) << "a button works during the demonstration";
                }
            }
        }
        return seen;
    }
};

TEST_F(RepeatScreenTest, ThreeRoundsAnsweredInARowWinAndOkAnswersFinished) {
    RepeatScreen& screen = Open(WriteRepeat());
    struct Round {
        const std::vector<std::string>* symbols;
        const char* answer;
    };
    // Each round's answer doubles as its SCOPED_TRACE label, so a failure names the round.
    for (const Round& round : {Round{&kRoundA, "0"}, Round{&kRoundB, "4"}, Round{&kRoundC, "3"}}) {
        SCOPED_TRACE(round.answer);
        EXPECT_EQ(Watch(screen), *round.symbols);
        ASSERT_TRUE(screen.IsWaiting());
        EXPECT_EQ(screen.GetExpected(), round.answer);
        float brightest = 0;  // the question blinks while the game waits
        // Only the maximum matters: 64 frames give the blinking question time to reach full
        // brightness at least once.
        for (int i = 0; i < 64; ++i) {
            Frame();
            brightest = std::max(brightest, screen.GetSymbol("Question_chemodan")->GetAlpha());
        }
        EXPECT_GT(brightest, 0.9f);
        for (ButtonExEntity* button : screen.GetFileButtons()) {
            EXPECT_FALSE(button->IsPaused());
        }
        screen.OnButtonPressed(round.answer);
        // The press must hide the question at once, with no frame run in between.
        EXPECT_FLOAT_EQ(screen.GetSymbol("Question_chemodan")->GetAlpha(), 0);
    }
    // If 16 frames are half a second, the 24 more frames place the win between 0.5 s and 1.25 s
    // after the third answer.
    Frames(16);
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kPlaying);  // 0.5 s after the last answer
    Frames(24);
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kWon);
    Frames(70);  // the finish picture fades in over a second
    EXPECT_FLOAT_EQ(screen.GetFinishPicture()->GetAlpha(), 1);
    EXPECT_FALSE(screen.GetFinishButton()->IsHidden());
    screen.OnButtonPressed("Ok");
    Frames(40);
    EXPECT_TRUE(listener.Has("MiniGameFinished", "data/MiniGames/chemodan.xml"));
}

TEST_F(RepeatScreenTest, AWrongAnswerStartsRoundAAgainWithTheNoSymbolFirst) {
    RepeatScreen& screen = Open(WriteRepeat());
    Watch(screen);
    screen.OnButtonPressed("0");
    Watch(screen);
    // The wrong answer sends the game back to round A, not to a repeat of round B, and the new
    // demonstration opens with No_chemodan.
    screen.OnButtonPressed("0");  // round B wants "4"
    std::vector<std::string> again = {"No_chemodan"};
    again.insert(again.end(), kRoundA.begin(), kRoundA.end());
    EXPECT_EQ(Watch(screen), again);
    EXPECT_EQ(screen.GetExpected(), "0");
    // An unknown command counts as wrong as well, giving the same No_chemodan plus round A
    // sequence again.
    screen.OnButtonPressed("unknown");  // counts as wrong too
    EXPECT_EQ(Watch(screen), again);
}

TEST_F(RepeatScreenTest, SkipAndSolveLaterCloseTheGameWithoutAnotherDemonstration) {
    struct Case {
        const char* command;
        const char* answer;
        const char* sound;
    };
    for (const Case& c : {Case{"Skip", "MiniGameSkip", "OnMiniGameSkip"},
                          Case{"SolveLater", "MiniGameSolveLater", "OnMiniGameSolveLater"}}) {
        SCOPED_TRACE(c.command);
        // The listener outlives each loop pass, so its answers are cleared before every case.
        listener.answers.clear();
        RepeatScreen& screen = Open(WriteRepeat("5.2.xml"));
        Watch(screen);
        // Sounds from opening and the demonstration are dropped, so only the button click and the
        // command's own sound are compared.
        engine->sounds.clear();
        screen.OnButtonPressed(c.command);
        EXPECT_EQ(engine->sounds, (std::vector<std::string>{"OnButtonPress", c.sound}));
        // Three seconds is enough for a new demonstration to have shown a symbol, so an empty list
        // means none started.
        EXPECT_TRUE(Watch(screen, 3).empty());  // no "no" symbol, no round A
        EXPECT_FALSE(screen.IsWaiting());
        for (ButtonExEntity* button : screen.GetFileButtons()) {
            EXPECT_TRUE(button->IsPaused());
        }
        // Skip stops at the finish picture and waits for "Ok", while SolveLater closes within the
        // 40 frames without further input.
        if (std::string(c.command) == "Skip") {
            EXPECT_EQ(screen.GetState(), ScreenMinigame::kSkipped);  // the finish picture is in
            EXPECT_FALSE(screen.GetFinishButton()->IsHidden());
            screen.OnButtonPressed("Ok");
        }
        Frames(40);
        EXPECT_TRUE(listener.Has(c.answer, "data/MiniGames/5.2.xml"));
        EXPECT_EQ(listener.answers.size(), 2u);  // the help request and the answer
        // The screen is closed so the next case opens a fresh one from the same file name.
        Close();
    }
}

// The Skip pressed after the third correct answer leaves the screen in kSkipping at first, yet 40
// frames later the state is kWon and the listener gets MiniGameFinished rather than a skip answer.
TEST_F(RepeatScreenTest, TheWinStandsWhenSkipComesBetweenTheLastAnswerAndIt) {
    RepeatScreen& screen = Open(WriteRepeat("11.1.xml"));
    for (const char* answer : {"0", "4", "3"}) {
        Watch(screen);
        screen.OnButtonPressed(answer);
    }
    screen.OnButtonPressed("Skip");
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kSkipping);
    Frames(40);
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kWon);
    Frames(70);
    screen.OnButtonPressed("Ok");
    Frames(40);
    EXPECT_TRUE(listener.Has("MiniGameFinished", "data/MiniGames/11.1.xml"));
}

TEST_F(RepeatScreenTest, AFileWithoutAFinishPictureOrAResourceGroupIsLoggedAndSkipped) {
    struct Case {
        bool finishPicture;
        const char* group;
        const char* logged;
    };
    // The cases are a missing ShowOnFinish, a missing res_group attribute, and res_group 0.
    for (const Case& c : {Case{false, " res_group=\"9\"", "ShowOnFinish"}, Case{true, "", "res_group"},
                          Case{true, " res_group=\"0\"", "res_group 0"}}) {
        SCOPED_TRACE(c.logged);
        listener.answers.clear();
        // Log rows are cleared so that Logged can only match this case's message.
        logRows.clear();
        Open(WriteRepeat("chemodan.xml", c.finishPicture, c.group));
        Frame();
        EXPECT_TRUE(listener.Has("MiniGameSkip", "data/MiniGames/chemodan.xml"));
        // The count guards against the refusal sending MiniGameSkip twice.
        EXPECT_EQ(listener.Count("MiniGameSkip"), 1);
        EXPECT_TRUE(Logged(c.logged));
        Close();
    }
}

}  // namespace
