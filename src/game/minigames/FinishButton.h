#pragma once
// The "Ok" button that closes a minigame once it is won or skipped, in its two builds, and its entrance.
// Both are children of the minigame, added to the entity manager (which owns them), hidden and paused until
// the game shows them.

#include <initializer_list>
#include <utility>

namespace KorbitFramework {
class CAnimationEffector;
class CButtonListener;
class CEntity;
}  // namespace KorbitFramework

struct FinishButton {
    KorbitFramework::CEntity* button = nullptr;
    KorbitFramework::CAnimationEffector* keys = nullptr;  // its entrance, a child of the button
    float restY = 0;                                      // where it comes to rest

    // Shows and resumes it and keys its entrance (effector mode 0): with slideIn, y from 610 to its place in
    // 0.3 s; and the scale keys given as (time, value) pairs. Nothing without a button.
    void Present(std::initializer_list<std::pair<float, float>> scaleKeys, bool slideIn) const;
};

// Large decorated (the puzzle screen, the element games): "ButtonBack" behind it, "OK" in "Tasklist", at
// (470, 560) less the owner's parent's position, scale 0.7, depth 1090.
FinishButton MakeLargeFinishButton(KorbitFramework::CEntity* owner, KorbitFramework::CButtonListener* listener);
// Cut from the texture "InGameButton" in three states the size of the sprite "InGameButton", hit on
// (0.9 w, h / 3); "ButtonBack" behind it, "OK" in "Default14"; at (449, 550), depth 1100.
FinishButton MakeInGameFinishButton(KorbitFramework::CEntity* owner, KorbitFramework::CButtonListener* listener);
