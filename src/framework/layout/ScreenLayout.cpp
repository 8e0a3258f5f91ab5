#include "framework/layout/ScreenLayout.h"

#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"

namespace KorbitFramework {

ScreenLayout::ScreenLayout(const std::string& file) : file_(file) {
    XMLDocument document;
    loaded_ = document.Load(file);
    if (!loaded_) {
        LogWarning("Screen layout is NOT loaded: " + file);
    }
    root_ = document.GetRoot();
    if (!root_) {
        root_ = Ref<XMLElement>(new XMLElement());
    }
}

std::vector<ScreenLayout::Control> ScreenLayout::Build(CEntity* parent, CButtonListener* listener,
                                                       const std::map<std::string, Kind>& elements) {
    std::vector<Control> built;
    CEntityManager* manager = currentEngine ? currentEngine->GetEntityManager() : nullptr;
    if (!manager) {
        return built;
    }
    for (const auto& child : root_->GetChildren()) {
        auto kind = elements.find(child->GetName());
        if (kind == elements.end()) {
            continue;
        }
        CGUIEntity* entity = nullptr;
        if (kind->second == Kind::Button) {
            entity = new ButtonExEntity(*child, listener);
        } else {
            entity = new TextEntity(*child);
        }
        entity->SetParent(parent);
        manager->Add(entity);
        built.push_back({child->GetName(), entity});
        controls_.push_back(built.back());
    }
    return built;
}

ButtonExEntity* ScreenLayout::GetButton(const std::string& element) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (it->element == element) {
            return dynamic_cast<ButtonExEntity*>(it->entity);
        }
    }
    return nullptr;
}

TextEntity* ScreenLayout::GetText(const std::string& element) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (it->element == element) {
            return dynamic_cast<TextEntity*>(it->entity);
        }
    }
    return nullptr;
}

}  // namespace KorbitFramework
