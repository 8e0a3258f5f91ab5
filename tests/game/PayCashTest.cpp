// The cash register: how the digits typed for a good are judged, and the screen on the headless engine (the
// keys and their highlights, five goods rung up win, a good that gets away, the skip, keys after the win).
#include "game/minigames/PayCash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MinigameFixture.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/SpriteExEntity.h"
#include "game/minigames/CashRegisterRules.h"

using namespace KorbitFramework;

namespace {

TEST(CashRegisterTest, EachKeyIsJudgedAgainstTheLeadingDigitsOfThePrice) {
    using V = CashRegister::Verdict;
    struct Case {
        int price;
        std::vector<int> keys;
        std::vector<V> verdicts;
    };
    const Case cases[] = {
        {342, {3, 4, 2}, {V::Wait, V::Wait, V::Right}},
        {342, {3, 5}, {V::Wait, V::Wrong}},
        {342, {4}, {V::Wrong}},
        {102, {1, 0, 2}, {V::Wait, V::Wait, V::Right}},
        {342, {3, 4, 2, 0}, {V::Wait, V::Wait, V::Right, V::Nothing}},  // a key in the second after: no verdict
        {342, {3, 4, 2, 1}, {V::Wait, V::Wait, V::Right, V::Wrong}},
        {42, {4, 2}, {V::Wrong, V::Wrong}},  // a short price is not matched by its own digits
    };
    for (const Case& c : cases) {
        CashRegister::Entry entry;
        std::vector<V> verdicts;
        for (int key : c.keys) {
            verdicts.push_back(CashRegister::Type(entry, c.price, key));
        }
        EXPECT_EQ(verdicts, c.verdicts) << c.price << " after " << c.keys.size() << " keys";
    }
    // Endless typing neither overflows nor ever fits again.
    CashRegister::Entry entry;
    for (int i = 0; i < 40; ++i) {
        CashRegister::Type(entry, 999, 9);
    }
    EXPECT_EQ(CashRegister::Type(entry, 999, 9), V::Wrong);
}

TEST(CashRegisterTest, NineGoodsWithDistinctThreeDigitPrices) {
    std::vector<int> prices;
    for (const CashRegister::Good& good : CashRegister::kGoods) {
        EXPECT_GE(good.price, 100);
        EXPECT_LE(good.price, 999);
        EXPECT_EQ(CashRegister::GoodOf(good.price), good.sprite);
        prices.push_back(good.price);
    }
    EXPECT_EQ(prices, (std::vector<int>{342, 675, 321, 922, 102, 839, 229, 685, 333}));
    EXPECT_EQ(CashRegister::GoodOf(100), nullptr);
}

class PayCashTest : public MinigameFixture {
protected:
    PayCash& Open() {
        auto* screen = new PayCash("data/MiniGames/Pay_cache.xml", &listener);
        game = screen;
        Manager().Add(screen);
        Frame();
        FadeIn();
        return *screen;
    }
    void Type(PayCash& screen, int price) {
        for (char digit : std::to_string(price)) {
            const std::string key = std::string("keyboard") + digit;
            screen.OnButtonPressed(key);
            EXPECT_FALSE(screen.GetKeyHighlight(key)->IsHidden()) << key;
            screen.OnButtonReleased(key);
            EXPECT_TRUE(screen.GetKeyHighlight(key)->IsHidden()) << key;
        }
    }
};

TEST_F(PayCashTest, FiveGoodsRungUpOpenTheDrawerAndOkAnswersFinished) {
    PayCash& screen = Open();
    EXPECT_EQ(screen.GetResourceGroup(), 1027);
    EXPECT_EQ(screen.GetCounterText(), "0 / 5");
    for (int good = 1; good <= 5; ++good) {
        ASSERT_NE(screen.GetGood(), nullptr);
        EXPECT_FLOAT_EQ(screen.GetGood()->GetY(), PayCash::kGoodY);
        Type(screen, screen.GetPrice());
        EXPECT_EQ(screen.GetDone(), good);
        Frames(70);  // the next good after a second
    }
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kWon);
    EXPECT_EQ(screen.GetCounterText(), "5 / 5");
    EXPECT_FALSE(screen.IsInputEnabled());
    EXPECT_EQ(screen.GetGood(), nullptr);
    screen.OnButtonPressed("keyboard1");  // ignored
    EXPECT_EQ(screen.GetDone(), 5);
    Frames(70);  // the drawer fades in
    EXPECT_FLOAT_EQ(screen.GetDrawer()->GetAlpha(), 1);
    EXPECT_FALSE(screen.GetFinishButton()->IsHidden());
    EXPECT_TRUE(std::find(engine->sounds.begin(), engine->sounds.end(), "OnWinMiniGame") != engine->sounds.end());
    screen.OnButtonPressed("Ok");
    Frames(40);
    EXPECT_TRUE(listener.Has("MiniGameFinished", "data/MiniGames/Pay_cache.xml"));
}

TEST_F(PayCashTest, AWrongDigitOrAGoodThatGetsAwayBringsTheNextGoodWithoutCounting) {
    PayCash& screen = Open();
    const int price = screen.GetPrice();
    const int wrong = (price / 100) % 9 + 1;  // another first digit
    Frames(32);
    ASSERT_GT(screen.GetGood()->GetX(), PayCash::kGoodStartX + 10);  // on its way
    screen.OnButtonPressed("keyboard" + std::to_string(wrong));
    EXPECT_EQ(screen.GetDone(), 0);
    Frames(70);
    EXPECT_LT(screen.GetGood()->GetX(), PayCash::kGoodStartX + 10);  // the next good, just set off

    // 221 px at 35 px/s to the slow part, then 60 px at 20 px/s: it gets away after about 9.3 s.
    Frames(64 * 8);
    EXPECT_GT(screen.GetGood()->GetX(), PayCash::kSlowX);
    EXPECT_LT(screen.GetGood()->GetX(), PayCash::kEscapeX);
    int frames = 0;
    while (screen.GetGood()->GetX() >= 0 && frames++ < 64 * 3) {
        Frame();
    }
    EXPECT_LT(screen.GetGood()->GetX(), 0);  // gone off the counter: a wrong one
    EXPECT_GT(frames, 64 * 1);
    Frames(70);
    EXPECT_GE(screen.GetGood()->GetX(), PayCash::kGoodStartX);  // the next one, a second later
    EXPECT_LT(screen.GetGood()->GetX(), PayCash::kGoodStartX + 10);
    EXPECT_EQ(screen.GetDone(), 0);
}

TEST_F(PayCashTest, SkipOpensTheDrawerAndOkAnswersSkipped) {
    PayCash& screen = Open();
    engine->sounds.clear();
    screen.OnButtonPressed("Skip");
    EXPECT_EQ(engine->sounds, std::vector<std::string>{"OnButtonPress"});  // no skip sound here
    Frames(70);
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kSkipped);
    EXPECT_FALSE(screen.IsInputEnabled());
    screen.OnButtonPressed("Skip");  // ignored once decided
    EXPECT_EQ(screen.GetState(), ScreenMinigame::kSkipped);
    screen.OnButtonPressed("Ok");
    Frames(40);
    EXPECT_TRUE(listener.Has("MiniGameSkip", "data/MiniGames/Pay_cache.xml"));
}

}  // namespace
