/*
 * Reads the game's languages from the engine's ORB ini: keys "0", "1", … of the LANGUAGES section,
 * each naming a string table. The number stored under SYSTEM/Language picks the current one.
 * SwitchLanguage only accepts a number that ListLanguages returns. It loads that table, stores the
 * number, then refreshes the entity manager's texts so they look their aliases up in the new
 * table.
 */
#include "game/story/Languages.h"

#include "content/CStringManager.h"
#include "engine/Orb.h"
#include "engine/helpers/orbStringTable.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"

using namespace KorbitFramework;

namespace {

constexpr const char* kSystem = "SYSTEM";
constexpr const char* kLanguages = "LANGUAGES";
constexpr int kMostLanguages = 32;  // numbers are looked up from 0 until the first gap

}  // namespace

std::vector<Language> ListLanguages(const CEngine* engine) {
    std::vector<Language> languages;
    ORB* orb = engine ? engine->GetOrb() : nullptr;
    if (!orb) {
        return languages;
    }
    for (int number = 0; number < kMostLanguages; ++number) {
        // An empty default makes a missing key end the list, so keys 0, 1 and 3 yield only
        // languages 0 and 1.
        const char* file = orb->Ini_GetString(kLanguages, std::to_string(number).c_str(), "");
        if (!file || !*file) {
            break;
        }
        // The file name stands in as the name until the table's LANGUAGE_NAME replaces it.
        Language language{number, file, file};
        const orbStringTable table(file);
        if (const char* name = table.GetString("LANGUAGE_NAME")) {
            language.name = name;
        }
        languages.push_back(std::move(language));
    }
    return languages;
}

int CurrentLanguage(const CEngine* engine) {
    ORB* orb = engine ? engine->GetOrb() : nullptr;
    // Language 0 without an ORB or without the key.
    return orb ? orb->Ini_GetInt(kSystem, "Language", 0) : 0;
}

bool SwitchLanguage(CEngine* engine, int number) {
    ORB* orb = engine ? engine->GetOrb() : nullptr;
    CStringManager* strings = engine ? engine->GetStringManager() : nullptr;
    if (!orb || !strings) {
        return false;
    }
    // A number past the first gap or at 32 and over is never listed, so it returns false with
    // nothing loaded.
    for (const Language& language : ListLanguages(engine)) {
        if (language.number != number) {
            continue;
        }
        strings->Load(language.file);
        orb->Ini_SetInt(kSystem, "Language", number);
        if (CEntityManager* manager = engine->GetEntityManager()) {
            TextEntity::RefreshTexts(*manager);
        }
        return true;
    }
    return false;
}
