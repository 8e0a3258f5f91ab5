// The random-input soak's choices: the seed decides the run, and the exit question's yes is never
// pressed, by pointer or by key, whatever the seed.
#include "app/Monkey.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Orb.h"

using orb::backend::EventType;
using orb::backend::PlatformEvent;

namespace {

// Gives MonkeyInput a screen to act on: two control rectangles, two spots and three bound keys,
// with nothing forbidden yet.
MonkeyView SomeScreen() {
    MonkeyView view;
    view.controls = {{100, 100, 200, 140}, {600, 500, 700, 540}};
    view.spots = {{400, 300}, {50, 550}};
    view.boundKeys = {ORBK_ESCAPE, ORBK_ENTER, ORBK_P};
    return view;
}

// Collects every event of the given number of frames in order. After each FocusLost, it inserts
// the single event that WhileSuspended eventually returns, straight after it.
std::vector<PlatformEvent> Play(MonkeyInput& input, const MonkeyView& view, int frames) {
    std::vector<PlatformEvent> all;
    for (int i = 0; i < frames; ++i) {
        for (const PlatformEvent& ev : input.NextFrame(view)) {
            all.push_back(ev);
            if (ev.type == EventType::FocusLost) {
                // The engine polls while the focus is away; the focus comes back within a few hundred polls.
                std::vector<PlatformEvent> back;
                // The loop stops at the first non-empty batch. If 1000 polls return nothing, back
                // stays empty and the expectation below fails.
                for (int poll = 0; poll < 1000 && back.empty(); ++poll) {
                    back = input.WhileSuspended();
                }
                EXPECT_EQ(back.size(), 1u);
                all.insert(all.end(), back.begin(), back.end());
            }
        }
    }
    return all;
}

// Events are compared field by field on type, key, position, alt and character; no equality
// operator for PlatformEvent is used here.
bool Same(const std::vector<PlatformEvent>& a, const std::vector<PlatformEvent>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].vk != b[i].vk || a[i].x != b[i].x || a[i].y != b[i].y ||
            a[i].alt != b[i].alt || a[i].chr != b[i].chr) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(Monkey, TheSeedDecidesTheRun) {
    // a and b share a seed, so their 3000-frame runs must be identical. c has a different seed and
    // must differ.
    MonkeyInput a(7), b(7), c(8);
    const std::vector<PlatformEvent> first = Play(a, SomeScreen(), 3000);
    EXPECT_TRUE(Same(first, Play(b, SomeScreen(), 3000)));
    EXPECT_FALSE(Same(first, Play(c, SomeScreen(), 3000)));

    // Over a long run it does every kind of thing a restless player does.
    bool click = false, drag = false, key = false, letter = false, focus = false, altEnter = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const PlatformEvent& ev = first[i];
        click |= ev.type == EventType::MouseDown;
        // A drag counts as two MouseMove events in a row.
        drag |= ev.type == EventType::MouseMove && i > 0 && first[i - 1].type == EventType::MouseMove;
        key |= ev.type == EventType::KeyDown && ev.vk == ORBK_P;
        letter |= ev.type == EventType::Text && ev.chr >= 'a' && ev.chr <= 'z';
        focus |= ev.type == EventType::FocusLost;
        altEnter |= ev.type == EventType::KeyDown && ev.alt && ev.vk == ORBK_ENTER;
        // No event in the run may ask to close the window or press Alt+F4.
        EXPECT_NE(ev.type, EventType::CloseRequest);
        EXPECT_FALSE(ev.alt && ev.vk == ORBK_F4);
    }
    EXPECT_TRUE(click && drag && key && letter && focus && altEnter);
}

TEST(Monkey, NeverAnswersTheExitQuestionYes) {
    MonkeyView view = SomeScreen();
    view.forbidden = {{300, 250, 500, 350}};                                   // the yes button
    view.forbiddenAt = [](float x, float y) { return x >= 600 && y >= 500; };  // a picture-shaped one
    view.forbiddenKeys = {ORBK_ENTER};
    // Five seeds of 2000 frames each; the view now also carries the forbidden areas and key.
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        MonkeyInput input(seed);
        for (const PlatformEvent& ev : Play(input, view, 2000)) {
            // Only presses and releases are checked, so the pointer may still pass over a
            // forbidden area.
            if (ev.type == EventType::MouseDown || ev.type == EventType::MouseUp) {
                EXPECT_FALSE(view.forbidden[0].Contains(ev.x, ev.y))
                    << "seed " << seed << " at " << ev.x << "," << ev.y;
                EXPECT_FALSE(view.forbiddenAt(ev.x, ev.y)) << "seed " << seed << " at " << ev.x << "," << ev.y;
            }
            if (ev.type == EventType::KeyDown) {
                // Enter is forbidden only without Alt; Alt+Enter is still expected by the test
                // above.
                EXPECT_FALSE(ev.vk == ORBK_ENTER && !ev.alt) << "seed " << seed;
            }
        }
    }
}
