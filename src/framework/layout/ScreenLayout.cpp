/*
 * Loads a screen layout XML file once at construction, always leaving a root element (an empty one
 * when loading fails), and logs load errors and any elements the layout table requires that the
 * root lacks. Build creates a button or text entity for each root child whose name is in the given
 * map, parents it, hands it to the entity manager and records it. GetButton and GetText return the
 * most recently built control for an element name.
 */
#include "framework/layout/ScreenLayout.h"

#include <algorithm>

#include "content/ContentNames.h"
#include "content/FilePaths.h"
#include "content/GameLogSink.h"
#include "content/XMLDocument.h"
#include "framework/controls/ButtonExEntity.h"
#include "framework/core/CEngine.h"
#include "framework/entities/CEntityManager.h"
#include "framework/visuals/TextEntity.h"

namespace KorbitFramework {

namespace {

// The elements that the layout table marks as required for this file and that its root lacks, as
// "<a>, <b>"; empty when none is missing or the file is not in the table.
std::string MissingElements(const std::string& file, const XMLElement& root) {
    const std::string wanted = files::ToSlashes(file);
    std::string missing;
    for (const ContentNames::LayoutFile& layout : ContentNames::kLayouts) {
        // Both paths go through ToSlashes, so either separator style matches the table entry.
        if (files::ToSlashes(std::string(layout.path)) != wanted) {
            continue;
        }
        for (const ContentNames::LayoutElement& element : layout.elements) {
            const bool present =
                std::any_of(root.GetChildren().begin(), root.GetChildren().end(),
                            [&](const Ref<XMLElement>& child) { return child->GetName() == element.name; });
            if (element.required && !present) {
                // Missing "window" and "button_ok" give "<window>, <button_ok>".
                missing += (missing.empty() ? "<" : ", <") + std::string(element.name) + ">";
            }
        }
    }
    return missing;
}

}  // namespace

ScreenLayout::ScreenLayout(const std::string& file) : file_(file) {
    XMLDocument document;
    loaded_ = document.Load(file);
    if (!loaded_) {
        std::string why = document.GetError();
        if (document.GetErrorLine() > 0) {
            why += " at line " + std::to_string(document.GetErrorLine());
        }
        LogWarning("Screen layout is NOT loaded: " + file + " (" + why + ")");
    }
    root_ = document.GetRoot();
    if (!root_) {
        // An empty root lets every reader carry on after a failed load: it simply has no
        // attributes or children.
        root_ = Ref<XMLElement>(new XMLElement());
    }
    // Required elements are checked only after a successful load, so a failed file logs one
    // warning, not two.
    if (const std::string missing = loaded_ ? MissingElements(file, *root_) : std::string(); !missing.empty()) {
        // A comma means more than one element, which picks "them" over "it".
        const bool several = missing.find(',') != std::string::npos;
        LogWarning("Screen layout " + file + " has no " + missing + ": the screen opens without " +
                   (several ? "them." : "it."));
    }
}

std::vector<ScreenLayout::Control> ScreenLayout::Build(CEntity* parent, CButtonListener* listener,
                                                       const std::map<std::string, Kind>& elements) {
    std::vector<Control> built;
    // The current engine's manager is used; without one the result is empty and nothing is
    // created.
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
        // Parented before Add, so SetParent's drawing update runs before admission.
        entity->SetParent(parent);
        manager->Add(entity);
        built.push_back({child->GetName(), entity});
        // controls_ keeps every Build call's controls; lookups search from the end, so the latest
        // one wins.
        controls_.push_back(built.back());
    }
    return built;
}

ButtonExEntity* ScreenLayout::GetButton(const std::string& element) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if (it->element == element) {
            // Null when the latest control of that name is of the other kind; earlier matches are
            // not tried.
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
