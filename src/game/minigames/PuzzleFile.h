#pragma once
// A puzzle minigame's file ("data/MiniGames/<name>.xml") as plain data: the root attributes that the
// puzzle screen and the two-slot puzzle read, and the common items of every screen minigame (background,
// buttons). The scene file it names is read by the scene reader (SceneFile.h, SceneFileKind::Minigame).
//
// A file is refused (usable() false) when it cannot be read or its root lacks one of "IsRotatable",
// "MinDistToTargetToDock", "MinDAngleToDock", "RectX1", "RectY1", "RectX2", "RectY2", "Scene": the minigame
// then answers as skipped. Every other attribute is optional and keeps its default when absent.

#include <optional>
#include <string>
#include <vector>

#include "content/Ref.h"
#include "content/XMLElement.h"

struct PuzzleProblem {
    int line = 0;  // 0: the file itself
    std::string message;
};

struct PuzzleFile {
    static constexpr float kDefaultScale = 0.78125f;
    static constexpr float kPi = 3.1415927f;

    std::string file;  // as the caller named it
    std::vector<PuzzleProblem> problems;
    bool refused = true;
    int line = 0;  // of the root element

    // ---- Common items of screen minigames ------------------------------------------------------------
    std::string background;                         // sprite name; empty: none
    std::optional<float> backgroundX, backgroundY;  // read only with "Background"
    std::vector<Ref<XMLElement>> buttons;           // the "button" children, in file order
    bool noSolveLaterButton = false;                // read, changes nothing

    // ---- Required --------------------------------------------------------------------------------------
    bool rotatable = false;  // "IsRotatable"
    float minDockDistance = 0, minDockAngle = 0;
    float rectX1 = 0, rectY1 = 0, rectX2 = 0, rectY2 = 0;
    std::string scene;

    // ---- Optional ---------------------------------------------------------------------------------------
    std::vector<float> ignoredAngles;  // "IgnoreRandomAngle" children, radians
    std::string showOnWin;
    bool rotateOnWin = false, disableMoving = false, rotateOnDrag = false, keepToolVisible = false;
    bool dropOnClick = false, matchPairs = false, noScale = false, finishPosAsStartPos = false;
    bool ignoreBiggestPiece = false;  // present, whatever its value
    std::string objToFind, onMatchMark, differencePanel, startPosScene;
    bool hasDifferenceType = false;  // any "DifferenceType" makes the mirrored cursor
    int differenceType = -1;         // 0 "Vertical", 1 "Horizontal", -1 other
    float scale = kDefaultScale;
    std::optional<float> randomAngleStep;  // degrees; a step not above 0 is left out with a problem

    bool usable() const { return !refused; }
    // The factor for file coordinates and piece sizes: 1 with "NoScale", else the scale.
    float Factor() const { return noScale ? 1.0f : scale; }
    // "<file>:<line>: <message>" for each problem.
    std::vector<std::string> ProblemLines() const;
};

PuzzleFile ReadPuzzleFile(const std::string& path);
PuzzleFile ParsePuzzleFile(const XMLElement& root, const std::string& file);

// The start angles a puzzle draws from (radians), without the ignored ones: multiples of the step up to a
// full turn, or the four quarter turns without a step. Empty when every one is ignored.
std::vector<float> AllowedStartAngles(const PuzzleFile& puzzle);
// The largest k of the start-angle draw: int(360 / step), or 3 quarter turns without a step.
int LastStartAngle(const std::optional<float>& stepDegrees);
// One of the radians the start-angle draw can give: a multiple k of the step in degrees (float(k x s x pi /
// 180)), or k quarter turns without one.
float StartAngle(int k, const std::optional<float>& stepDegrees);
bool IsIgnoredAngle(float angle, const std::vector<float>& ignored);
