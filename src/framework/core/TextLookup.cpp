/*
 * Gives a player text by alias, or "" when engine, string manager, loaded table or alias is
 * missing.
 */
#include "framework/core/TextLookup.h"

#include "content/CStringManager.h"
#include "framework/core/CEngine.h"

namespace KorbitFramework {

std::string LookupText(const CEngine* engine, const std::string& alias) {
    CStringManager* strings = engine ? engine->GetStringManager() : nullptr;
    if (!strings || !strings->HasTable() || alias.empty()) {
        return {};
    }
    return strings->GetText(alias);
}

}  // namespace KorbitFramework
