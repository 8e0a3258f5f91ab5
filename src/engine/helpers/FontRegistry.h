#pragma once
// The process-wide fonts of the game, by name. The registry owns its fonts. The application fills it at
// start-up and must call DestroyFonts() before it releases the engine: fonts free their textures
// through the engine and hold a reference to it.

#include <map>
#include <memory>
#include <string>

#include "engine/helpers/CTextFont.h"

class FontRegistry {
public:
    static FontRegistry& Instance();

    // Loads the file (without mipmaps) and registers it under the name, destroying a font of the same
    // name first. Returns the new font (an empty one when the file did not load).
    CTextFont* Add(const std::string& name, const char* filename);
    CTextFont* Find(const std::string& name) const;
    void Clear();

private:
    FontRegistry() = default;
    ~FontRegistry() = default;  // by then DestroyFonts() has emptied it

    std::map<std::string, std::unique_ptr<CTextFont>> fonts_;
};

inline CTextFont* AddFont(const char* name, const char* filename) {
    return FontRegistry::Instance().Add(name ? name : "", filename);
}
inline CTextFont* FindFont(const char* name) {
    return name ? FontRegistry::Instance().Find(name) : nullptr;
}
inline void DestroyFonts() {
    FontRegistry::Instance().Clear();
}
