#pragma once
// How controls and dialogs reach named content through the application's services: sprites and
// textures of the resource manager, texts of the string manager, fonts of the font registry. Every
// lookup tolerates a missing engine or service and an unknown name: the result is then empty, and
// the caller draws nothing.

#include <string>

#include "engine/Orb.h"

class orbSprite;
class CTextFont;

namespace KorbitFramework {

class CEngine;

// The resource manager's sprite of that name (shared, owned by the manager), or null.
orbSprite* LookupSprite(const CEngine* engine, const std::string& name);
// The resource manager's texture of that name (declared, or loaded from the file of that name), or 0.
HTEXTURE LookupTexture(const CEngine* engine, const std::string& name);
// The loaded string table's text for the alias, or "" when the alias or the table is missing.
std::string LookupText(const CEngine* engine, const std::string& alias);
// The registered font of that name, or null.
CTextFont* LookupFont(const std::string& name);

}  // namespace KorbitFramework
