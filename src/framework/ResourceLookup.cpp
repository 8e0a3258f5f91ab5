#include "framework/ResourceLookup.h"

namespace KorbitFramework {

// TODO(merge app): the resource manager.
HTEXTURE LookupTexture(const CEngine*, const std::string&) {
    return 0;
}
orbSprite* LookupSprite(const CEngine*, const std::string&) {
    return nullptr;
}

}  // namespace KorbitFramework
