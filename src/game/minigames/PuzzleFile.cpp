/*
 * Turns a puzzle minigame's XML root into a PuzzleFile and supplies the start-angle arithmetic
 * that the puzzle screens draw from. ReadPuzzleFile loads the document and hands its root to
 * ParsePuzzleFile. A load error or a missing required attribute returns a PuzzleFile that still
 * has refused set, with one problem recorded. Otherwise every attribute is copied and refused is
 * cleared at the very end, so a problem added on the way, such as a bad RandomAngleStep, does not
 * refuse the file. LastStartAngle, StartAngle and IsIgnoredAngle combine in AllowedStartAngles to
 * list the permitted start angles in radians.
 */
#include "game/minigames/PuzzleFile.h"

#include <cmath>

#include "content/XMLDocument.h"
#include "content/XMLElement.h"

namespace {

// These names are checked before any other attribute is read.
constexpr const char* kRequired[] = {"IsRotatable",           "RectX1",          "RectY1", "RectX2", "RectY2",
                                     "MinDistToTargetToDock", "MinDAngleToDock", "Scene"};

}  // namespace

std::vector<std::string> PuzzleFile::ProblemLines() const {
    std::vector<std::string> lines;
    for (const PuzzleProblem& problem : problems) {
        lines.push_back(file + (problem.line > 0 ? ":" + std::to_string(problem.line) : std::string()) + ": " +
                        problem.message);
    }
    return lines;
}

PuzzleFile ReadPuzzleFile(const std::string& path) {
    XMLDocument document;
    // A load failure leaves refused at its default of true.
    if (!document.Load(path)) {
        PuzzleFile puzzle;
        puzzle.file = path;
        puzzle.problems.push_back(
            {document.GetErrorLine(), "the minigame file " + document.GetError() + "; the minigame is skipped"});
        return puzzle;
    }
    return ParsePuzzleFile(*document.GetRoot(), path);
}

PuzzleFile ParsePuzzleFile(const XMLElement& root, const std::string& file) {
    PuzzleFile puzzle;
    puzzle.file = file;
    puzzle.line = root.GetLine();
    auto text = [&](const char* name) { return root.GetAttribute<std::string>(name); };
    auto flag = [&](const char* name, bool& out) {
        if (root.HasAttribute(name)) {
            out = root.GetAttribute<bool>(name);
        }
    };

    std::string missing;
    // All missing names are gathered into one problem, e.g. "has no RectX2, Scene", before the
    // early return.
    for (const char* name : kRequired) {
        if (!root.HasAttribute(name)) {
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    }
    if (!missing.empty()) {
        puzzle.problems.push_back(
            {root.GetLine(), "root element <" + root.GetName() + "> has no " + missing + "; the minigame is skipped"});
        return puzzle;
    }

    if (root.HasAttribute("Background")) {
        puzzle.background = text("Background");
        if (root.HasAttribute("BackgroundX")) {
            puzzle.backgroundX = root.GetAttribute<float>("BackgroundX");
        }
        if (root.HasAttribute("BackgroundY")) {
            puzzle.backgroundY = root.GetAttribute<float>("BackgroundY");
        }
    }
    // Only presence counts, as for IgnoreBiggestPiece below.
    puzzle.noSolveLaterButton = root.HasAttribute("NoSolveLaterButton");
    for (const auto& child : root.GetChildren()) {
        if (child->GetName() == "button") {
            puzzle.buttons.push_back(child);
        } else if (child->GetName() == "IgnoreRandomAngle") {
            // Degrees become radians through double, e.g. 90 becomes 1.5707963 as a float.
            puzzle.ignoredAngles.push_back(
                static_cast<float>(static_cast<double>(ToFloat(child->GetText())) * PuzzleFile::kPi / 180.0));
        }
    }

    puzzle.rotatable = root.GetAttribute<bool>("IsRotatable");
    puzzle.minDockDistance = root.GetAttribute<float>("MinDistToTargetToDock");
    puzzle.minDockAngle = root.GetAttribute<float>("MinDAngleToDock");
    puzzle.rectX1 = root.GetAttribute<float>("RectX1");
    puzzle.rectY1 = root.GetAttribute<float>("RectY1");
    puzzle.rectX2 = root.GetAttribute<float>("RectX2");
    puzzle.rectY2 = root.GetAttribute<float>("RectY2");
    puzzle.scene = text("Scene");

    puzzle.showOnWin = text("ShowOnWin");
    flag("RotateOnWin", puzzle.rotateOnWin);
    flag("DisableMoving", puzzle.disableMoving);
    flag("RotateOnDrag", puzzle.rotateOnDrag);
    flag("KeepToolVisible", puzzle.keepToolVisible);
    flag("DropOnClick", puzzle.dropOnClick);
    flag("MatchPairs", puzzle.matchPairs);
    flag("NoScale", puzzle.noScale);
    flag("FinishPosAsStartPos", puzzle.finishPosAsStartPos);
    puzzle.ignoreBiggestPiece = root.HasAttribute("IgnoreBiggestPiece");
    puzzle.objToFind = text("ObjToFind");
    puzzle.onMatchMark = text("OnMatchMark");
    puzzle.differencePanel = text("DifferencePanel");
    puzzle.startPosScene = text("StartPosScene");
    if (root.HasAttribute("DifferenceType")) {
        puzzle.hasDifferenceType = true;
        const std::string type = text("DifferenceType");
        // Any other value still sets hasDifferenceType, with the type -1.
        puzzle.differenceType = type == "Vertical" ? 0 : type == "Horizontal" ? 1 : -1;
    }
    if (root.HasAttribute("Scale")) {
        puzzle.scale = root.GetAttribute<float>("Scale");
    }
    if (root.HasAttribute("RandomAngleStep")) {
        const float step = root.GetAttribute<float>("RandomAngleStep");
        // A step of 0 would divide a full turn by nothing.
        if (step > 0 && std::isfinite(step)) {
            puzzle.randomAngleStep = step;
        } else {
            // A rejected step leaves randomAngleStep empty, so the quarter-turn draw applies and
            // the file stays usable.
            puzzle.problems.push_back({root.GetLine(), "RandomAngleStep \"" + text("RandomAngleStep") +
                                                           "\" is not a number of degrees above 0; it is left out"});
        }
    }
    // Reached only when every required attribute is present.
    puzzle.refused = false;
    return puzzle;
}

int LastStartAngle(const std::optional<float>& stepDegrees) {
    if (!stepDegrees) {
        return 3;
    }
    // int(360 / step), kept in the int range for tiny steps.
    const float count = 360.0f / *stepDegrees;
    // For example, a step of 45 gives 8 and a step of 7 gives 51; the cap keeps tiny steps from
    // overflowing int.
    return count < 1e6f ? static_cast<int>(count) : 1000000;
}

float StartAngle(int k, const std::optional<float>& stepDegrees) {
    if (stepDegrees) {
        // For example, k 3 with a step of 30 gives 90 degrees, 1.5707963; without a step, k 3
        // gives three quarter turns.
        return static_cast<float>(static_cast<double>(k) * *stepDegrees * PuzzleFile::kPi / 180.0);
    }
    return static_cast<float>(k) * 1.5707964f;
}

// True at the first ignored angle within 1e-4 radians; an empty list ignores nothing.
bool IsIgnoredAngle(float angle, const std::vector<float>& ignored) {
    for (float a : ignored) {
        // The same degrees reach here along two roundings; they are one angle.
        if (std::fabs(a - angle) < 1e-4f) {
            return true;
        }
    }
    return false;
}

std::vector<float> AllowedStartAngles(const PuzzleFile& puzzle) {
    const int last = LastStartAngle(puzzle.randomAngleStep);
    std::vector<float> angles;
    // k runs up to last inclusive, so a step that divides 360 also yields the full turn, e.g. step
    // 90 gives 0, 90, 180, 270 and 360 degrees; at most 4096 angles are kept.
    for (int k = 0; k <= last && angles.size() < 4096; ++k) {
        const float angle = StartAngle(k, puzzle.randomAngleStep);
        if (!IsIgnoredAngle(angle, puzzle.ignoredAngles)) {
            angles.push_back(angle);
        }
    }
    return angles;
}
