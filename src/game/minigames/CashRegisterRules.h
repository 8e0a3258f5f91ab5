#pragma once
// The rules of the cash register (PayCash) as plain code: the nine goods with their prices, how many must be
// rung up, and how the digits typed for a good are judged against its price, one key at a time.

#include <array>
#include <cstdint>

#include "content/ContentNames.h"

namespace CashRegister {

struct Good {
    int price;
    const char* sprite;
};

// In the order of the first shuffle.
inline constexpr std::array<Good, 9> kGoods = {{
    {342, ContentNames::Sprite("chili_Pay_cash")},
    {675, ContentNames::Sprite("strawberry_Pay_cash")},
    {321, ContentNames::Sprite("bakery_Pay_cash")},
    {922, ContentNames::Sprite("can_Pay_cash")},
    {102, ContentNames::Sprite("plum_Pay_cash")},
    {839, ContentNames::Sprite("oranges_Pay_cash")},
    {229, ContentNames::Sprite("vegetables_Pay_cash")},
    {685, ContentNames::Sprite("bread_Pay_cash")},
    {333, ContentNames::Sprite("milk_Pay_cash")},
}};

inline constexpr int kGoal = 5;  // goods rung up to win
inline constexpr int kPriceDigits = 3;

// The sprite of the good with that price; null for none.
constexpr const char* GoodOf(int price) {
    for (const Good& good : kGoods) {
        if (good.price == price) {
            return good.sprite;
        }
    }
    return nullptr;
}

enum class Verdict {
    Wait,     // right so far: the next digit
    Right,    // the whole price
    Wrong,    // a digit that does not fit
    Nothing,  // a key after the price was complete that happens to fit: no verdict
};

// The digits typed for the current good.
struct Entry {
    std::int64_t typed = 0;
    int digits = 0;
};

// Adds the digit and judges it: the number typed so far against the same number of leading digits of
// the price (the price's leading part; after three digits the price grows by tens as the number does).
constexpr Verdict Type(Entry& entry, int price, int digit) {
    constexpr int kMaxDigits = 15;  // keys beyond this keep the number as it is (and never fit)
    if (entry.digits < kMaxDigits) {
        entry.typed = entry.typed * 10 + digit;
    }
    ++entry.digits;
    std::int64_t expected = price;
    for (int d = entry.digits; d < kPriceDigits; ++d) {
        expected /= 10;
    }
    for (int d = kPriceDigits; d < entry.digits && d < kMaxDigits; ++d) {
        expected *= 10;
    }
    if (entry.typed != expected || entry.digits > kMaxDigits) {
        return Verdict::Wrong;
    }
    return entry.digits < kPriceDigits    ? Verdict::Wait
           : entry.digits == kPriceDigits ? Verdict::Right
                                          : Verdict::Nothing;
}

}  // namespace CashRegister
