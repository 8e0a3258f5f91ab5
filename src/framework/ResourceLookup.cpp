/*
 * Resolves named textures and sprites through the engine's resource manager. Each returns 0 or
 * null when the engine is null, the engine has no resource manager, or the name is empty, so
 * callers need only one check.
 */
#include "framework/ResourceLookup.h"

#include "content/orbResourceManager.h"
#include "framework/CEngine.h"

namespace KorbitFramework {

HTEXTURE LookupTexture(const CEngine* engine, const std::string& name) {
    orbResourceManager* resources = engine ? engine->GetResourceManager() : nullptr;
    return resources && !name.empty() ? resources->GetTexture(name.c_str()) : 0;
}

orbSprite* LookupSprite(const CEngine* engine, const std::string& name) {
    orbResourceManager* resources = engine ? engine->GetResourceManager() : nullptr;
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

}  // namespace KorbitFramework
