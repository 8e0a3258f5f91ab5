#pragma once
// The file of a sequence game (RepeatScreen: "5.2.xml", "11.1.xml", "chemodan.xml") or of the bottle game
// (MemoryScreen: "6.2.xml") as plain data. Both hold the common items of screen minigames ("Background" with
// "BackgroundX"/"BackgroundY", "button" children, "NoSolveLaterButton") and "res_group"; the sequence game
// adds "ShowOnFinish" ("texture", "x", "y": the picture that fades in when it is won), the bottle game its
// "unit"s ("id": the first non-blank character; "Texture": the texture and sprite of the picture) and its
// "brick"s ("x", "y", "z").
//
// A file is refused (usable() false, one line each in the problems) when it cannot be read, has no
// "res_group" or names group 0 (purging group 0 frees every group), and, for the sequence game, when it has
// no "ShowOnFinish"; for the bottle game when a unit has no id or the bricks are not exactly two for each
// unit (the deal would run out of pictures or leave one without its pair). The game then answers as skipped.

#include <optional>
#include <string>
#include <vector>

#include "game/minigames/PuzzleFile.h"

struct MemoryUnit {
    char id = 0;
    std::string texture;
    int line = 0;
};

struct MemoryBrick {
    float x = 0, y = 0, z = 0;
    int line = 0;
};

struct ShowOnFinishItem {
    std::string texture;  // drawn as the sprite of that name
    float x = 0, y = 0;   // from the background
};

struct ScreenGameFile {
    enum class Kind { Repeat, Memory };

    std::string file;  // as the caller named it
    std::vector<PuzzleProblem> problems;
    bool refused = true;

    // The common items (background, its offsets, buttons); the puzzle's own fields stay unread.
    PuzzleFile items;
    int resGroup = -1;
    std::optional<ShowOnFinishItem> showOnFinish;
    std::vector<MemoryUnit> units;    // in file order
    std::vector<MemoryBrick> bricks;  // in file order

    bool usable() const { return !refused; }
    // "<file>:<line>: <message>" for each problem, joined with " / ".
    std::string ProblemText() const;
};

ScreenGameFile ReadScreenGameFile(const std::string& path, ScreenGameFile::Kind kind);
ScreenGameFile ParseScreenGameFile(const XMLElement& root, const std::string& file, ScreenGameFile::Kind kind);
