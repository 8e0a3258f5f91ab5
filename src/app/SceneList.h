#pragma once
// The ordered list of level scene files: each scene file names the one that follows it
// ("SceneToLoadOnFinish", overridden by "NextScene"), and "Final" ends the chain. Story scenes
// ("MapStone") and minigames ("MiniGame") are walked through but not listed.

#include <string>
#include <vector>

// Walks the chain from the first scene file. The walk ends on "Final" and, for any other data, on the
// first scene that cannot be read (not listed), names no next scene, or comes round again (one game-log
// warning each), so it always terminates. When stop is given it receives why the walk ended before
// "Final" (the warning's text), or "" when it reached "Final".
std::vector<std::string> BuildSceneList(const std::string& first, std::string* stop = nullptr);
