/*
 * Holds a fixed table of rules keyed by content names and applies it to a play field as the field
 * loads. Apply goes through the table from top to bottom. For each row, Matches tests the row
 * against the scene file's res_file text, the field's objects or the scene's units, and a row that
 * holds turns into one effect on the field or its task engine. Every matching row applies, so one
 * scene can collect several effects. Lock rows call the task engine in the same order they sit in
 * the table.
 */
#include "game/play/SceneRules.h"

#include <algorithm>

#include "content/ContentNames.h"
#include "framework/core/CEngine.h"
#include "framework/effects/CAnimationEffector.h"
#include "framework/entities/CEntityManager.h"
#include "game/GameManager.h"
#include "game/play/Inventory.h"
#include "game/play/PlayField.h"
#include "game/play/SceneObject.h"
#include "game/play/TaskEngine.h"

using namespace KorbitFramework;

namespace SceneRules {

namespace {

// Matching by substring means a res_file holding "Sewer_system_door_generator_2" also holds the
// row above it, so both of those rows apply to that scene. Unused trailing fields stay empty
// string views.
constexpr Rule kRules[] = {
    {Match::ResFileContains, "data\\Scenes\\Sewer_system_door_generator", Effect::Flashlight},
    {Match::ResFileContains, "data\\Scenes\\Sewer_system_door_generator_2", Effect::Flashlight},
    {Match::ResFileContains, "data\\Scenes\\25_Underground", Effect::Flashlight},
    {Match::ResFileContains, "data\\Scenes\\Crime_place_nostatue", Effect::RestoreMinigame,
     ContentNames::File("data/MiniGames/15.2.xml")},
    {Match::ObjectExists, "fish1_03_Fish_and_go_1", Effect::Lock, "sp_dverca_03_Fish_and_go_1"},
    {Match::ObjectExists, "smile_06_Flat_tire_1", Effect::Lock, "koleso_06_Flat_tire_1"},
    {Match::ObjectExists, "moneta_07_Fishy_story_1", Effect::Lock, "sp_riba_07_Fishy_story_1"},
    // Both doors lock; the key opens only the second (a key keeps its last lock).
    {Match::ObjectExists, "klJuch_25_Underground_1", Effect::Lock, "dver_zakrytaya_25_Underground_1"},
    {Match::ObjectExists, "klJuch_25_Underground_1", Effect::Lock, "dver_25_Underground_1"},
    {Match::Always, "", Effect::DestroyLink, "ar_Stokers_corner_1", "mock_Stokers_corner_1"},
    {Match::UnitExists, "compass_Crime_place_measure", Effect::Compass},
    {Match::ResFileContains, "15_Go_there", Effect::Drift, "balloon_15_Go_there_1"},
    {Match::ObjectExists, "chemadan_11_View_to_the_sea_1", Effect::Highlight},
    {Match::ResFileContains, "02_Reception_Take_your_room_key", Effect::CloseBag, "Keys"},
    {Match::ResFileContains, "18_Work_hard", Effect::CloseBag, "Keys"},
    {Match::ResFileContains, "09_Make_fire", Effect::CloseBag, "Lumber"},
};

// Builds one looping ping-pong effector from two keys, value 451 at time 0 and 697 at time 300,
// and parents it to the object so it moves the object back and forth.
void Drift(SceneObject& object) {
    // With no engine or no entity manager, the object is left still and nothing is allocated.
    CEntityManager* manager = object.GetEngine() ? object.GetEngine()->GetEntityManager() : nullptr;
    if (!manager) {
        return;
    }
    auto* effector = new CAnimationEffector;
    effector->mode = CAnimationEffector::kLoop | CAnimationEffector::kPingPong;
    effector->AddKey(1, 0.0f, 451.0f);
    effector->AddKey(1, 300.0f, 697.0f);
    effector->SetParent(&object);
    manager->Add(effector);
    effector->Start();
}

}  // namespace

// Returns a view of the static table, so the span stays valid for the whole run.
std::span<const Rule> Table() {
    return kRules;
}

bool Matches(const Rule& rule, const SceneFile& scene, const PlayField& field) {
    switch (rule.match) {
        case Match::ResFileContains:
            // Plain substring search: "15_Go_there" matches any res_file path that contains it
            // anywhere.
            return scene.resFile.find(rule.key) != std::string::npos;
        case Match::ObjectExists:
            // Tests the play field's current objects, so it depends on the field being filled
            // before Apply runs.
            return field.FindObject(std::string(rule.key)) != nullptr;
        case Match::UnitExists:
            // Compares each unit's resource with the key. An empty unit map gives false.
            return std::any_of(scene.units.begin(), scene.units.end(),
                               [&](const auto& unit) { return unit.second.resource == rule.key; });
        case Match::Always:
            return true;
    }
    // Reached only by a match value outside the four handled ones.
    return false;
}

void Apply(const SceneFile& scene, PlayField& field) {
    for (const Rule& rule : kRules) {
        if (!Matches(rule, scene, field)) {
            continue;
        }
        // The views are copied once into strings for each matching row and shared by every effect
        // case.
        const std::string key(rule.key), a(rule.a), b(rule.b);
        switch (rule.effect) {
            case Effect::Flashlight:
                field.CreateFlashlight();
                break;
            case Effect::RestoreMinigame: {
                // A level resumed from its snapshot has already been through its minigame.
                const PlayerProfile* player = GameManager::Instance().currentPlayer();
                // With no current player the restore is always set; it is skipped only when the
                // profile's resume scene equals this field's scene name.
                if (!player || player->resumeScene != field.GetSceneName()) {
                    field.SetRestoreMinigame(a);
                }
                break;
            }
            case Effect::Lock:
                // Locks object a in the task engine and registers the row's key object as its
                // unlocker, so that ReleaseLocksOf(key) can later free a when the key object is
                // used.
                field.GetTasks().Lock(a);
                field.GetTasks().AddUnlock(key, a);
                break;
            case Effect::DestroyLink:
                field.GetTasks().AddDestroyLink(a, b);
                break;
            case Effect::Compass:
                field.CreateCompass();
                break;
            case Effect::Drift:
                // A missing object silently skips the drift.
                if (SceneObject* object = field.FindObject(a)) {
                    Drift(*object);
                }
                break;
            case Effect::CloseBag:
                // A level resumed after its clue was found keeps the bag open.
                if (const TaskEngine::ClueEntry* clue = field.GetTasks().FindClue(a);
                    field.GetInventory() && clue && clue->objectsLeft > 0) {
                    field.GetInventory()->Close();
                }
                break;
            case Effect::Highlight:
                // Highlight rows carry no a, so the key itself names the object.
                if (SceneObject* object = field.FindObject(key)) {
                    object->AddHighlight(3.0f);
                }
                break;
        }
    }
}

}  // namespace SceneRules
