#pragma once
// The moves of the intro's carousel: each schedules on the game's shared timer (so its times count from
// the start of the show, whatever the target's own state), at t seconds, an effector on the target with
// the keys below, and kills that effector a little later. Each returns when the next step of a sequence
// should begin.
//
//   SlideFromFar     x 1437 -> 800 in 1 s, scale 0.38 (y set to 320 at once)   killed t+4, returns t+2
//   SlideToCentre    x 800 -> 400, scale 0.38 -> 0.61                          killed t+2, returns t+1
//   SlideFromCentre  x 400 -> 0, scale 0.61 -> 0.38                            killed t+4, returns t+2
//   SlideAway        x 0 -> -400, scale 0.38                                   killed t+4, returns t+2
//   TimedFadeIn      opacity 0 -> 1 over d                                     killed t+2d, returns t+d
//   TimedFadeOut     opacity (its own at t) -> 0 over d                        killed t+2d, returns t+d
//
// The target must live until the shared timer is cleared: the shows clear it when they end.

namespace KorbitFramework {
class CEntity;
}  // namespace KorbitFramework

float SlideFromFar(KorbitFramework::CEntity* target, float t);
float SlideToCentre(KorbitFramework::CEntity* target, float t);
float SlideFromCentre(KorbitFramework::CEntity* target, float t);
float SlideAway(KorbitFramework::CEntity* target, float t);
float TimedFadeIn(KorbitFramework::CEntity* target, float t, float d);
float TimedFadeOut(KorbitFramework::CEntity* target, float t, float d);
