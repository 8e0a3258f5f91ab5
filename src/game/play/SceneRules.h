#pragma once
// Behaviour keyed by fixed content names: a scene whose resource script, objects or units carry one of
// these names gets the effect beside it when its play field loads. Every rule is a row of one table, so
// what the content can switch on is read in one place.

#include <span>
#include <string_view>

#include "game/play/SceneFile.h"

class PlayField;

namespace SceneRules {

enum class Match {
    ResFileContains,  // the root's res_file holds the key
    ObjectExists,     // an object of the scene is named key
    UnitExists,       // a unit's resource is named key
    Always,
};

enum class Effect {
    Flashlight,       // a "FlashlightCursor" overlay follows the mouse
    RestoreMinigame,  // unless the scene is the profile's resume scene, "MiniGame" a on the first focus
    Lock,             // object a is locked until the key object is picked
    DestroyLink,      // picking object a takes object b with it
    Compass,          // the measuring compass
    Drift,            // object a drifts on x between 451 and 697 and back, 300 s each way
    Highlight,        // the key object sparkles every 3 + 2 s
    CloseBag,         // with a clue a on the list, the bag stays closed until the level screen opens it
};

struct Rule {
    Match match;
    std::string_view key;
    Effect effect;
    std::string_view a = {}, b = {};
};

std::span<const Rule> Table();

// Whether the rule's match holds for the scene the play field loaded.
bool Matches(const Rule& rule, const SceneFile& scene, const PlayField& field);

// Installs every rule that matches.
void Apply(const SceneFile& scene, PlayField& field);

}  // namespace SceneRules
