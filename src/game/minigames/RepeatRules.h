#pragma once
// The rules of the sequence game (RepeatScreen) as plain data: the nine symbols, the three rounds with the
// symbols they flash and the button that answers each, and what an answer leads to. Every sequence file
// plays these rounds; its buttons are named "0" to "5" after the symbol they show ("0" the cloud, "1" the
// smile, "2" the omega, "3" the dollar, "4" the sun, "5" the note).

#include <array>
#include <span>
#include <string_view>

#include "content/ContentNames.h"

namespace RepeatRules {

inline constexpr const char* kCloud = ContentNames::Sprite("moln__chemodan");
inline constexpr const char* kSmile = ContentNames::Sprite("smajl__chemodan");
inline constexpr const char* kOmega = ContentNames::Sprite("omega__chemodan");
inline constexpr const char* kDollar = ContentNames::Sprite("dollar__chemodan");
inline constexpr const char* kSun = ContentNames::Sprite("solnce__chemodan");
inline constexpr const char* kNote = ContentNames::Sprite("nota__chemodan");
inline constexpr const char* kQuestion = ContentNames::Sprite("Question_chemodan");
inline constexpr const char* kYes = ContentNames::Sprite("Yes_chemodan");
inline constexpr const char* kNo = ContentNames::Sprite("No_chemodan");

// In the order the screen creates them.
inline constexpr std::array<const char*, 9> kSymbols = {kCloud, kSmile,    kOmega, kDollar, kSun,
                                                        kNote,  kQuestion, kYes,   kNo};

// Where a symbol shows: the display of the lock.
inline constexpr float kDisplayX = 297, kDisplayY = 295;

enum class Round { A, B, C };

struct RoundData {
    std::span<const char* const> symbols;  // flashed in this order
    std::string_view answer;               // the button that continues
};

namespace detail {
inline constexpr const char* kA[] = {kSmile, kCloud, kSmile, kCloud, kSmile};
inline constexpr const char* kB[] = {kYes, kOmega, kNote, kSun, kOmega, kNote};
inline constexpr const char* kC[] = {kYes, kNote, kSmile, kCloud, kDollar, kDollar, kNote, kSmile, kCloud, kDollar};
}  // namespace detail

inline constexpr RoundData kRounds[] = {{detail::kA, "0"}, {detail::kB, "4"}, {detail::kC, "3"}};

inline constexpr const RoundData& Data(Round round) {
    return kRounds[static_cast<int>(round)];
}

// What a pressed button leads to, given the button the current round expects.
struct Outcome {
    bool won = false;    // the last round was answered
    bool wrong = false;  // round A again, with the "no" symbol first
    Round next = Round::A;
};

constexpr Outcome Answer(std::string_view expected, std::string_view pressed) {
    if (pressed != expected) {
        return {false, true, Round::A};
    }
    if (pressed == Data(Round::A).answer) {
        return {false, false, Round::B};
    }
    if (pressed == Data(Round::B).answer) {
        return {false, false, Round::C};
    }
    return {pressed == Data(Round::C).answer, pressed != Data(Round::C).answer, Round::A};
}

// Seconds of a demonstration: each symbol 1.5 s, the "no" symbol first after a wrong answer.
constexpr float DemonstrationLength(Round round, bool wrong) {
    return 1.5f * static_cast<float>(Data(round).symbols.size() + (wrong ? 1 : 0));
}

}  // namespace RepeatRules
