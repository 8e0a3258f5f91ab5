#pragma once
// Named graphics for the visual entities, from the application's resource manager. The objects
// belong to the resource manager: callers share them and never delete them. Without a resource
// manager, or for a name it cannot resolve, the result is 0 / null.

#include <string>

#include "engine/Orb.h"

class orbSprite;
class orbAnimation;

namespace KorbitFramework {

class CEngine;

// A declared texture, else the image file of that name (loaded once and kept by the manager).
HTEXTURE LookupTexture(const CEngine* engine, const std::string& name);
// Declared sprites and animations only.
orbSprite* LookupSprite(const CEngine* engine, const std::string& name);
orbAnimation* LookupAnimation(const CEngine* engine, const std::string& name);

}  // namespace KorbitFramework
