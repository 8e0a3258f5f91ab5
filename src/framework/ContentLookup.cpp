/*
 * Resolves named content for controls and dialogs.
 */
#include "framework/ContentLookup.h"

#include "engine/helpers/FontRegistry.h"
#include "framework/CEngine.h"

namespace KorbitFramework {

// TODO(merge app): the resource and string managers.
orbSprite* LookupSprite(const CEngine*, const std::string&) {
    return nullptr;
}
HTEXTURE LookupTexture(const CEngine*, const std::string&) {
    return 0;
}
std::string LookupText(const CEngine*, const std::string&) {
    return {};
}

CTextFont* LookupFont(const std::string& name) {
    // Fonts come from the process-wide registry, so no engine is needed.
    return FontRegistry::Instance().Find(name);
}

}  // namespace KorbitFramework
