/*
 * Thin lookups that fetch shared graphics by name from the engine's resource manager.
 */
#include "framework/core/ResourceLookup.h"

#include "content/orbResourceManager.h"
#include "framework/core/CEngine.h"

namespace KorbitFramework {

namespace {
// A null engine gives a null manager, and every lookup then returns 0 or null.
orbResourceManager* Resources(const CEngine* engine) {
    return engine ? engine->GetResourceManager() : nullptr;
}
}  // namespace

HTEXTURE LookupTexture(const CEngine* engine, const std::string& name) {
    orbResourceManager* resources = Resources(engine);
    // An empty name short-circuits to 0 without asking the manager.
    return resources && !name.empty() ? resources->GetTexture(name.c_str()) : 0;
}

orbSprite* LookupSprite(const CEngine* engine, const std::string& name) {
    orbResourceManager* resources = Resources(engine);
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

orbAnimation* LookupAnimation(const CEngine* engine, const std::string& name) {
    orbResourceManager* resources = Resources(engine);
    return resources && !name.empty() ? resources->GetAnimation(name.c_str()) : nullptr;
}

}  // namespace KorbitFramework
