// The content checker's look at the puzzle minigames: every minigame file the puzzle screen or the two-slot
// puzzle would open, read with the game's own readers (the file, its scene, its start positions), its buttons,
// and whether the game can be won at all: every piece able to reach its place from inside the rectangle that
// keeps the loose pieces, turns that come back upright, pairs that can all be matched, slots for every item.
#include <cmath>
#include <map>
#include <set>

#include "app/ContentChecker.h"
#include "content/XMLElement.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/ResDescTypes.h"
#include "game/minigames/MinigameContract.h"
#include "game/minigames/Puzzle2tScreen.h"
#include "game/minigames/PuzzleFile.h"
#include "game/play/SceneFile.h"

namespace {

// The commands a minigame acts on from a button of its file.
constexpr ContentNames::LayoutElement kFileButton{"button", ContentNames::Element::Button, false, "SolveLater|Ok|Skip"};

std::string Whole(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

// Where a drop puts a piece let go at (x, y): clamped into the rectangle as the puzzle screens clamp it.
void Clamp(const PuzzleFile& puzzle, float& x, float& y) {
    // The upper bound is applied before the lower one, so with rectX1 above rectX2 every x ends at
    // rectX1. For a rectangle from 100 to 500, x = 620 becomes 500 and x = 40 becomes 100.
    x = x >= puzzle.rectX2 ? puzzle.rectX2 : x;
    x = x <= puzzle.rectX1 ? puzzle.rectX1 : x;
    y = y >= puzzle.rectY2 ? puzzle.rectY2 : y;
    y = y <= puzzle.rectY1 ? puzzle.rectY1 : y;
}

// How near a piece can be let go to the point: the nearest point a drop leaves it at.
float Reach(const PuzzleFile& puzzle, float x, float y) {
    // The distance from the point to its clamped copy, which is zero for any point inside the
    // rectangle. For x in 100..500 and y in 50..400, the point (560, 30) clamps to (500, 50), so
    // the reach is hypot(60, 20), about 63.2.
    float cx = x, cy = y;
    Clamp(puzzle, cx, cy);
    return std::hypot(cx - x, cy - y);
}

// One scene object as a puzzle piece: the picture of its unit, the object's name as label, its
// position scaled by the puzzle's factor, its picture width (0 when the picture is not found) and
// its line for messages.
struct Piece {
    std::string resource, label;
    float x = 0, y = 0;
    float width = 0;
    int line = 0;
    // Prefers the label and falls back to the picture name, quoted either way.
    std::string Name() const { return label.empty() ? "\"" + resource + "\"" : "\"" + label + "\""; }
};

}  // namespace

// For each file, the steps run in order: read the puzzle file, open its scene, open the optional
// start positions, then run the type's own check. A step that fails or is unusable ends the work
// on that file after its problems are reported.
void ContentChecker::CheckMinigames() {
    for (const auto& [file, root] : xml_) {
        if (!file.starts_with("data/MiniGames/")) {
            continue;
        }
        // The class is chosen from the file name alone, as the game chooses which screen opens it.
        const Minigames::Class type = Minigames::ChooseClass(file);
        if (type != Minigames::Class::Puzzle && type != Minigames::Class::Puzzle2t) {
            continue;  // the other classes read their files their own way
        }
        const PuzzleFile puzzle = ParsePuzzleFile(*root, file);
        for (const PuzzleProblem& problem : puzzle.problems) {
            Problem({file, problem.line}, problem.message);
        }
        // An unusable puzzle file stops here, so its buttons and scene are not looked at.
        if (!puzzle.usable()) {
            continue;
        }
        for (const Ref<XMLElement>& button : puzzle.buttons) {
            CheckButton(*button, {file, button->GetLine()}, kFileButton);
        }
        // Turns a content name into its key in xml_ by cutting the root folder off the located
        // path. It gives null when the file is missing or was not read into xml_.
        auto readXml = [&](const std::string& name) -> const XMLElement* {
            const Located found = Locate(name);
            if (found.presence == Presence::Missing) {
                return nullptr;  // reported with the files the content names
            }
            const auto it = xml_.find(found.path.substr(root_.size()));
            return it == xml_.end() ? nullptr : it->second.Get();
        };
        // Without its scene, the puzzle has no pieces to check, so the file is skipped.
        const XMLElement* sceneRoot = readXml(puzzle.scene);
        if (!sceneRoot) {
            continue;
        }
        const SceneFile scene = ParseSceneFile(*sceneRoot, puzzle.scene, SceneFileKind::Minigame);
        for (const SceneProblem& problem : scene.problems) {
            Problem({puzzle.scene, problem.line}, problem.message);
        }
        // The type checks dereference FindUnit's result for every object without a null test, so
        // they run only on a usable scene.
        if (!scene.usable()) {
            continue;
        }
        // The start positions file is optional. Each of its objects must name a unit that the main
        // scene defines.
        if (!puzzle.startPosScene.empty()) {
            if (const XMLElement* startsRoot = readXml(puzzle.startPosScene)) {
                const SceneFile starts =
                    ParseSceneFile(*startsRoot, puzzle.startPosScene, SceneFileKind::StartPositions);
                for (const SceneProblem& problem : starts.problems) {
                    Problem({puzzle.startPosScene, problem.line}, problem.message);
                }
                for (const SceneObjectDef& object : starts.objects) {
                    if (!scene.FindUnit(object.unit)) {
                        Problem({puzzle.startPosScene, object.line}, "object names unit " +
                                                                         std::to_string(object.unit) + ", which " +
                                                                         puzzle.scene + " does not define");
                    }
                }
            }
        }
        // Puzzle files get the piece and rule checks; Puzzle2t files get the slot checks.
        type == Minigames::Class::Puzzle ? CheckPuzzle(puzzle, scene) : CheckSlots(puzzle, scene);
    }
}

// Animations and sprites are both read as RSprite for their width. The result is 0 when no
// resource manager exists or the name is not declared, and such a piece then never wins the
// widest-piece choice over a known one.
float ContentChecker::PictureWidth(const std::string& resource, bool animation) const {
    ResDesc* desc = resources_ ? resources_->FindDesc(animation ? RES_ANIMATION : RES_SPRITE, resource) : nullptr;
    return desc ? static_cast<const RSprite*>(desc)->sprite.w : 0.0f;
}

// Builds the pieces once and runs every rule against them. Each failed rule reports and the checks
// go on, so one file can yield several problems.
void ContentChecker::CheckPuzzle(const PuzzleFile& puzzle, const SceneFile& scene) {
    const Where at{puzzle.file, puzzle.line};
    // Scene coordinates are multiplied by the puzzle's factor to reach screen positions before
    // they are compared with the rectangle.
    const float factor = puzzle.Factor();
    std::vector<Piece> pieces;
    for (const SceneObjectDef& object : scene.objects) {
        const SceneUnit& unit = *scene.FindUnit(object.unit);
        pieces.push_back({unit.resource, object.name, object.x * factor, object.y * factor,
                          PictureWidth(unit.resource, unit.animation), object.line});
    }
    auto hasResource = [&](const std::string& name) {
        return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.resource == name; });
    };
    auto hasLabel = [&](const std::string& name) {
        return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return p.label == name; });
    };
    // The widest piece goes to its place at the start (unless the file says otherwise); so does the picture
    // shown on the win, but a drop puts that one there.
    const Piece* biggest = nullptr;
    // Only a strictly wider piece replaces the current choice, so among widths 120, 200 and 200
    // the first 200 wins. The win picture is never chosen.
    for (const Piece& piece : pieces) {
        if (piece.resource != puzzle.showOnWin && (!biggest || piece.width > biggest->width)) {
            biggest = &piece;
        }
    }
    for (const Piece& piece : pieces) {
        // The widest piece is skipped here only when the file leaves it placed at the start.
        if (&piece == biggest && !puzzle.ignoreBiggestPiece) {
            continue;
        }
        // A piece can be won only if a drop can land it within the docking distance of its place.
        // For example, a reach of 63 against a MinDistToDock of 40 is reported.
        const float reach = Reach(puzzle, piece.x, piece.y);
        if (reach > puzzle.minDockDistance) {
            Problem({puzzle.scene, piece.line},
                    "piece " + piece.Name() + " belongs at (" + Whole(piece.x) + ", " + Whole(piece.y) +
                        "), but the rectangle of " + puzzle.file + " keeps a dropped piece " + Whole(reach) +
                        " pixels away (it docks within " + Whole(puzzle.minDockDistance) + "): the game cannot be won");
        }
    }
    if (puzzle.rotatable) {
        if (puzzle.minDockAngle < 0) {
            Problem(at, "MinDAngleToDock is below 0: no piece ever lies straight enough to dock");
        }
        // A step of 45 gives 8 turns and passes; a step of 70 gives about 5.14 turns and is
        // reported. The 1e-3 tolerance absorbs float error, and the check is left out when
        // dragging turns the piece.
        const float turns = puzzle.randomAngleStep ? 360.0f / *puzzle.randomAngleStep : 4.0f;
        if (puzzle.randomAngleStep && !puzzle.rotateOnDrag && std::fabs(turns - std::round(turns)) > 1e-3f) {
            Problem(at, "turns of " + Whole(*puzzle.randomAngleStep) +
                            " degrees never add up to a full turn: a turned piece may never come upright again");
        }
    }
    // This applies to rotatable puzzles and to any puzzle with a random angle step.
    if ((puzzle.rotatable || puzzle.randomAngleStep) && AllowedStartAngles(puzzle).empty()) {
        Problem(at, "IgnoreRandomAngle leaves no start angle to draw: the pieces start unturned");
    }
    // Each of these settings gives the player some way to place a piece even when moving is
    // disabled.
    const bool movable = !puzzle.disableMoving || puzzle.rotateOnDrag || puzzle.dropOnClick || puzzle.matchPairs;
    if (!movable && !puzzle.finishPosAsStartPos) {
        Problem(at, "pieces can neither be moved (DisableMoving) nor start at home (FinishPosAsStartPos)");
    }
    // When both flags are set, the message names DropOnClick.
    if ((puzzle.dropOnClick || puzzle.matchPairs) && !puzzle.finishPosAsStartPos) {
        Problem(at, std::string(puzzle.dropOnClick ? "DropOnClick" : "MatchPairs") +
                        " places a piece where it lies: the pieces must start at home (FinishPosAsStartPos)");
    }
    if (puzzle.matchPairs) {
        if (!puzzle.disableMoving) {
            Problem(at, "MatchPairs takes clicks only with DisableMoving");
        }
        // Counts the pieces the player must match, keyed by picture. The placed widest piece, the
        // win picture and the ObjToFind piece are left out.
        std::map<std::string, int> shown;
        for (const Piece& piece : pieces) {
            const bool atStart = &piece == biggest && !puzzle.ignoreBiggestPiece;
            if (!atStart && piece.resource != puzzle.showOnWin && piece.label != puzzle.objToFind) {
                ++shown[piece.resource];
            }
        }
        for (const auto& [resource, count] : shown) {
            // Matching works in twos, so any picture shown an odd number of times leaves one piece
            // unmatched.
            if (count % 2 != 0) {
                Problem(at, "an odd number of pieces (" + std::to_string(count) + ") show \"" + resource +
                                "\": one can never be matched and the game cannot be won");
            }
        }
        if (!puzzle.objToFind.empty() && !hasLabel(puzzle.objToFind)) {
            Problem(at, "ObjToFind \"" + puzzle.objToFind + "\" is the label of no piece of " + puzzle.scene);
        }
    }
    // Both names of every pair in the scene must be the label of some piece.
    for (const SceneNamePair& pair : scene.pairs) {
        for (const std::string& label : {pair.name1, pair.name2}) {
            if (!hasLabel(label)) {
                Problem({puzzle.scene, pair.line}, "pair names \"" + label + "\", the label of no piece");
            }
        }
    }
    // These two settings name pictures, so they are looked up among the pieces' resources rather
    // than their labels.
    for (const auto& [name, what] :
         {std::pair{puzzle.showOnWin, "ShowOnWin"}, std::pair{puzzle.differencePanel, "DifferencePanel"}}) {
        if (!name.empty() && !hasResource(name)) {
            Problem(at, std::string(what) + " \"" + name + "\" is the picture of no piece of " + puzzle.scene);
        }
    }
    if (puzzle.hasDifferenceType && puzzle.differencePanel.empty()) {
        Problem(at, "DifferenceType without a DifferencePanel: the mirrored pointer has no panel to show in");
    }
}

void ContentChecker::CheckSlots(const PuzzleFile& puzzle, const SceneFile& scene) {
    const Where at{puzzle.file, puzzle.line};
    // NoScale keeps scene coordinates as they are; otherwise they are multiplied by the screen's
    // scale.
    const float factor = puzzle.noScale ? 1.0f : Puzzle2tScreen::kScale;
    // Index 0 is the left side and index 1 the right, both here and in slots.
    int items[2] = {0, 0};  // left, right
    std::vector<std::pair<float, float>> slots[2];
    bool cleaner = false;
    const SceneObjectDef* biggest = nullptr;
    float biggestWidth = 0;
    for (const SceneObjectDef& object : scene.objects) {
        const std::string& name = scene.FindUnit(object.unit)->resource;
        const float x = object.x * factor, y = object.y * factor;
        // Any object whose picture name contains "Cleaner" satisfies the win rule.
        cleaner = cleaner || name.find("Cleaner") != std::string::npos;
        // A "slut" object counts as a slot. Its side is chosen by its scaled x, and an x equal to
        // kRightSideFrom goes left.
        if (name.find("slut") != std::string::npos) {
            slots[x > Puzzle2tScreen::kRightSideFrom ? 1 : 0].emplace_back(x, y);
            if (Reach(puzzle, x, y) > puzzle.minDockDistance) {
                Problem({puzzle.scene, object.line},
                        "slot \"" + name + "\" at (" + Whole(x) + ", " + Whole(y) +
                            ") lies out of reach of a dropped item: it can never be filled");
            }
        }
        // Every object the screen does not treat as scenery counts as an item, on the side
        // IsLeftItem picks from its name.
        if (!Puzzle2tScreen::IsScenery(name)) {
            ++items[Puzzle2tScreen::IsLeftItem(name) ? 0 : 1];
        }
        // Widths come from sprites only. The first object is taken even at width 0, and ties keep
        // the earlier object.
        const float width = PictureWidth(name, false);
        if (!biggest || width > biggestWidth) {
            biggest = &object;
            biggestWidth = width;
        }
    }
    if (items[0] + items[1] == 0) {
        Problem(at, "the scene has no item to hang up, only scenery");
    }
    if (!cleaner) {
        Problem(at, "the scene has no \"Cleaner\" object to bring forward at the win");
    }
    const char* const kSides[] = {"left", "right"};
    for (int side = 0; side < 2; ++side) {
        // Each side needs at least as many slots as the items that go to it, or some item has
        // nowhere to hang.
        if (items[side] > static_cast<int>(slots[side].size())) {
            Problem(at, std::to_string(items[side]) + " items go " + kSides[side] + ", but that side has " +
                            std::to_string(slots[side].size()) + " slots: the game cannot be won");
        }
    }
    // The widest object's slot side is picked by its name, as for items, not by its x. One slot
    // within the docking distance of its start is enough to report it once.
    if (biggest) {
        const std::string& name = scene.FindUnit(biggest->unit)->resource;
        const float x = biggest->x * factor, y = biggest->y * factor;
        for (const auto& [sx, sy] : slots[Puzzle2tScreen::IsLeftItem(name) ? 0 : 1]) {
            if (std::hypot(sx - x, sy - y) <= puzzle.minDockDistance) {
                Problem({puzzle.scene, biggest->line}, "\"" + name +
                                                           "\", the widest object, is dropped at the start onto a slot "
                                                           "and would score before the player does anything");
                break;
            }
        }
    }
}
