#include "engine/helpers/FontRegistry.h"

// Keeps the named CTextFonts in a map inside a function-local singleton, which is created on first
// use.
FontRegistry& FontRegistry::Instance() {
    static FontRegistry registry;
    return registry;
}

CTextFont* FontRegistry::Add(const std::string& name, const char* filename) {
    // The old font of that name is destroyed before the new one loads, so any pointer to it
    // dangles afterwards.
    fonts_.erase(name);
    auto font = std::make_unique<CTextFont>(filename, false);
    CTextFont* result = font.get();
    fonts_[name] = std::move(font);
    return result;
}

CTextFont* FontRegistry::Find(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second.get();
}

void FontRegistry::Clear() {
    fonts_.clear();
}
