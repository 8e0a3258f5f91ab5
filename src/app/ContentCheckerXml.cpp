// The content checker's look at the XML content: every file read with the game's XML model, the
// screen layouts walked as the screens read them (the elements and attributes the code knows), the
// names the other content files refer to, and the resource groups those files name.
#include <algorithm>
#include <filesystem>
#include <set>

#include "app/ContentChecker.h"
#include "content/XMLDocument.h"
#include "content/XMLElement.h"
#include "engine/DiskPath.h"
#include "engine/helpers/ResDesc.h"

namespace fs = std::filesystem;
using ContentNames::Element;
using ContentNames::Feature;

namespace {

// Each kind is checked against its own registry in CheckReferences.
enum class RefKind { Sprite, Animation, Texture, Font, Alias, Sound, File, SceneFile };

// A name that content files of one place refer to. where: a folder below the root (ending in "/") or a
// file; element: "" for the root, "*" for any; attribute: "" for the element's text.
struct Reference {
    std::string_view where;
    std::string_view element;
    std::string_view attribute;
    // Decides how the found value is checked.
    RefKind kind;
};

// Each row says where a name sits in one place of the content. Prefixes are matched
// case-sensitively, so "data/scenes/minigame/" and "data/Scenes/" cover different files. The unit
// Texture attribute appears twice, so its value is checked both as a texture and as a sprite.
constexpr Reference kReferences[] = {
    // level and story scenes
    {"data/Scenes/", "", "SceneName", RefKind::Alias},
    {"data/Scenes/", "", "SceneToLoadOnFinish", RefKind::SceneFile},
    {"data/Scenes/", "", "NextScene", RefKind::SceneFile},
    {"data/Scenes/", "", "Comics", RefKind::File},
    {"data/Scenes/", "sprite", "", RefKind::Sprite},
    {"data/Scenes/", "animation", "", RefKind::Animation},
    {"data/Scenes/", "task", "text_singular", RefKind::Alias},
    {"data/Scenes/", "task", "text_plural", RefKind::Alias},
    // comic pages
    {"data/Comics/", "sprite", "name", RefKind::Sprite},
    {"data/Comics/", "replic", "texture_name", RefKind::Texture},
    {"data/Comics/", "replic", "font", RefKind::Font},
    {"data/Comics/", "replic", "string", RefKind::Alias},
    {"data/Comics/", "appear", "sound", RefKind::Sound},
    // the world map
    {"data/GlobalMapScreen.xml", "LevelNode", "Sprite", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "LevelNode", "Caption", RefKind::Alias},
    {"data/GlobalMapScreen.xml", "LevelNode", "Level", RefKind::File},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "StaffStart", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "StaffIntermediate", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "StaffFinish", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "StaffStaying", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "BannerStart", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "BannerIntermediate", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "BannerFinish", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "BannerStaying", RefKind::Sprite},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "StaffMoving", RefKind::Animation},
    {"data/GlobalMapScreen.xml", "FlagAppearing", "BannerMoving", RefKind::Animation},
    // medals, evidence box
    {"data/Medals.xml", "*", "sprite", RefKind::Sprite},
    {"data/XBox.xml", "*", "sprite", RefKind::Sprite},
    // minigames and their scene files
    {"data/MiniGames/", "", "Background", RefKind::Sprite},
    {"data/MiniGames/", "", "Scene", RefKind::File},
    {"data/MiniGames/", "", "StartPosScene", RefKind::File},
    {"data/MiniGames/", "ShowOnFinish", "texture", RefKind::Texture},
    {"data/MiniGames/", "button", "sprite_up", RefKind::Sprite},
    {"data/MiniGames/", "button", "sprite_over", RefKind::Sprite},
    {"data/MiniGames/", "button", "sprite_down", RefKind::Sprite},
    {"data/MiniGames/", "unit", "Texture", RefKind::Texture},
    {"data/MiniGames/", "unit", "Texture", RefKind::Sprite},
    {"data/scenes/minigame/", "sprite", "", RefKind::Sprite},
    {"data/scenes/minigame/", "animation", "", RefKind::Animation},
    {"data/scenes/minigame/", "SceneObject", "sprite", RefKind::Sprite},
    {"data/scenes/minigame/", "BackGround", "sprite", RefKind::Sprite},
    {"data/scenes/minigame/", "BackEnd", "sprite", RefKind::Sprite},
    {"data/scenes/minigame/", "Visual", "sprite", RefKind::Sprite},
};

// A where ending in "/" covers every file below that folder, at any depth. Any other where must
// equal the file's path exactly.
bool Applies(const Reference& ref, const std::string& file) {
    return ref.where.back() == '/' ? file.starts_with(ref.where) : file == ref.where;
}

std::string Tag(const XMLElement& element) {
    return "<" + element.GetName() + ">";
}

}  // namespace

// Collects every .xml file under data, matching the extension without case, keyed by the path
// below the root. Files load in sorted order, so problems come out in a fixed order. A directory
// error ends the walk with the files found so far. A file that fails to parse is reported and kept
// out of xml_, so later checks find it absent.
void ContentChecker::LoadXml() {
    std::error_code ec;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(root_ + "data", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string path = it->path().string();
        if (it->is_regular_file(ec) && orb::EqualsNoCase(it->path().extension().string(), ".xml") &&
            path.starts_with(root_)) {
            files.push_back(path.substr(root_.size()));
        }
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        XMLDocument document;
        // Only the root element is kept from each document.
        if (document.Load(root_ + file)) {
            xml_[file] = document.GetRoot();
        } else {
            Problem({file, document.GetErrorLine()}, "malformed XML: " + document.GetError());
        }
    }
}

void ContentChecker::UseSprite(const std::string& name, const Where& at, const std::string& what) {
    if (!IsDeclared(RES_SPRITE, name)) {
        Problem(at, what + " \"" + name + "\" is not a declared sprite");
    }
}

// ---- Layouts ---------------------------------------------------------------------------------------

void ContentChecker::CheckLayouts() {
    // A layout is skipped while ExpectedLater holds for its feature. Otherwise the direct children
    // of its root are matched by name to the layout's rules.
    for (const ContentNames::LayoutFile& layout : names_.layouts) {
        const std::string path(layout.path);
        if (ExpectedLater(path, layout.feature, "layout")) {
            continue;
        }
        const std::string disk = Require(path, {path}, "layout file");
        // std::min keeps substr in range when Require gave an empty path. That case is then
        // skipped just below.
        const auto it = xml_.find(disk.substr(std::min(disk.size(), root_.size())));
        if (disk.empty() || it == xml_.end()) {
            continue;  // missing or malformed: reported
        }
        const XMLElement& root = *it->second;
        // The rule that buttons follow the window applies only to layouts that have a window rule.
        const bool hasWindow = std::any_of(layout.elements.begin(), layout.elements.end(),
                                           [](const auto& e) { return e.kind == Element::Window; });
        bool windowSeen = false;
        std::set<std::string_view> present;
        // Only direct children of the root are looked at. present records each rule met at least
        // once, so repeated elements count once.
        for (const auto& child : root.GetChildren()) {
            const auto rule = std::find_if(layout.elements.begin(), layout.elements.end(),
                                           [&](const auto& e) { return e.name == child->GetName(); });
            if (rule == layout.elements.end()) {
                continue;  // the screen does not read it
            }
            present.insert(rule->name);
            const Where at{path, child->GetLine()};
            switch (rule->kind) {
                case Element::Window:
                    windowSeen = true;
                    if (child->HasAttribute("texture")) {
                        UseSprite(child->GetAttribute<std::string>("texture"), at, Tag(*child) + " texture");
                    } else {
                        Problem(at, Tag(*child) + " has no texture: the window has no picture");
                    }
                    break;
                case Element::Button:
                    // A button is reported only when a window rule exists and no window has been
                    // seen among the earlier children.
                    if (hasWindow && !windowSeen) {
                        Problem(at, Tag(*child) + " comes before <window>: it will not move or pause with the window");
                    }
                    CheckButton(*child, at, *rule);
                    break;
                case Element::Text:
                    CheckText(*child, at);
                    break;
            }
        }
        for (const ContentNames::LayoutElement& rule : layout.elements) {
            if (rule.required && !present.count(rule.name)) {
                Problem({path, root.GetLine()}, "<" + std::string(rule.name) + "> is missing: the screen needs it");
            }
        }
    }
}

void ContentChecker::CheckButton(const XMLElement& element, const Where& at, const ContentNames::LayoutElement& rule) {
    // Each sprite attribute that is present must name a declared sprite.
    for (const char* attribute : {"sprite_up", "sprite_over", "sprite_down"}) {
        if (element.HasAttribute(attribute)) {
            UseSprite(element.GetAttribute<std::string>(attribute), at, Tag(element) + " " + attribute);
        }
    }
    if (!element.HasAttribute("sprite_up")) {
        Problem(at, Tag(element) + " has no sprite_up: the button shows nothing");
    }
    if (!rule.messages.empty()) {
        const std::string allowed(rule.messages);
        const std::string message = element.GetAttribute<std::string>("message");
        bool known = false;
        // Splits allowed at '|': "ok|cancel" compares "ok" at from 0, then "cancel" at from 3. The
        // loop ends at from 10, past the size.
        for (std::size_t from = 0; from <= allowed.size();) {
            const std::size_t bar = std::min(allowed.find('|', from), allowed.size());
            known = known || allowed.compare(from, bar - from, message) == 0;
            from = bar + 1;
        }
        // A missing message attribute is reported even if the value GetAttribute gives back
        // matches an allowed piece.
        if (!element.HasAttribute("message") || !known) {
            Problem(at, Tag(element) + " sends \"" + message + "\", but the game acts on " + allowed);
        }
    }
    bool caption = false;
    // Every caption child has its font and alias checked, not only the first.
    for (const auto& child : element.GetChildren()) {
        if (child->GetName() == "caption") {
            caption = true;
            CheckText(*child, {at.file, child->GetLine()});
        }
    }
    if (rule.needsCaption && !caption) {
        Problem(at, Tag(element) + " needs a <caption>: the game changes its text or size");
    }
}

void ContentChecker::CheckText(const XMLElement& element, const Where& at) {
    // Only attributes that are present are checked. An element with neither attribute passes.
    if (element.HasAttribute("font")) {
        UseFont(element.GetAttribute<std::string>("font"), at);
    }
    if (element.HasAttribute("text_alias")) {
        UseAlias(element.GetAttribute<std::string>("text_alias"), at);
    }
}

// ---- Names in the other content files --------------------------------------------------------------

void ContentChecker::CheckReferences() {
    // For each loaded file, picks the rows that apply to it, then walks its elements depth-first
    // with an explicit stack. Each element is tested against every applicable row.
    for (const auto& [file, root] : xml_) {
        std::vector<const Reference*> refs;
        for (const Reference& ref : kReferences) {
            if (Applies(ref, file)) {
                refs.push_back(&ref);
            }
        }
        if (refs.empty()) {
            continue;
        }
        // The bool marks the root, which rows with an empty element name need.
        std::vector<std::pair<const XMLElement*, bool>> pending{{root.Get(), true}};  // element, is the root
        while (!pending.empty()) {
            const auto [element, isRoot] = pending.back();
            pending.pop_back();
            for (const auto& child : element->GetChildren()) {
                pending.emplace_back(child.Get(), false);
            }
            for (const Reference* ref : refs) {
                // An empty element name matches only the root. "*" matches every element, the root
                // included. Any other name matches by tag.
                const bool matches =
                    ref->element.empty() ? isRoot : ref->element == "*" || ref->element == element->GetName();
                const std::string attribute(ref->attribute);
                // An attribute row applies only where that attribute is present. A row with an
                // empty attribute reads the element's text, and an empty value is skipped in
                // either case.
                if (!matches || (!attribute.empty() && !element->HasAttribute(attribute))) {
                    continue;
                }
                const std::string value =
                    attribute.empty() ? element->GetText() : element->GetAttribute<std::string>(attribute);
                const Where at{file, element->GetLine()};
                const std::string what = Tag(*element) + (attribute.empty() ? "" : " " + attribute);
                if (value.empty()) {
                    continue;
                }
                switch (ref->kind) {
                    case RefKind::Sprite:
                        UseSprite(value, at, what);
                        break;
                    case RefKind::Animation:
                        if (!IsDeclared(RES_ANIMATION, value)) {
                            Problem(at, what + " \"" + value + "\" is not a declared animation");
                        }
                        break;
                    case RefKind::Texture:
                        // A texture may also be an image file, so an undeclared name falls back to
                        // Require as a file path.
                        if (!IsDeclared(RES_TEXTURE, value)) {
                            Require(value, at, what + " (neither a declared texture nor an image file)");
                        }
                        break;
                    case RefKind::Font:
                        UseFont(value, at);
                        break;
                    case RefKind::Alias:
                        UseAlias(value, at);
                        break;
                    case RefKind::Sound: {
                        const auto& sounds = names_.sounds;
                        if (std::none_of(sounds.begin(), sounds.end(),
                                         [&](const auto& s) { return s.name == value; })) {
                            Problem(at, what + " \"" + value + "\" is not a sound the game registers");
                        }
                        break;
                    }
                    case RefKind::SceneFile:
                        // "Final" ends the chain of scenes and names no file. Any other scene name
                        // is required as a file, like File.
                        if (value == "Final") {
                            break;  // the end of the chain
                        }
                        [[fallthrough]];
                    case RefKind::File:
                        Require(value, at, what);
                        break;
                }
            }
        }
    }
}

// ---- Resource groups of scenes, minigames and comics ----------------------------------------------

void ContentChecker::CheckGroups() {
    // Sorts scene, minigame and comic files by their res_group, and reports missing groups and
    // groups 0 and 1. It then reports groups shared by files that can be open together.
    enum class Kind { Scene, Minigame, Comic };
    // Indexed by the order of Kind.
    static const char* const kKindWords[] = {"scene", "minigame", "comic page"};
    struct Use {
        Kind kind;
        Where at;
    };
    std::map<int, std::vector<Use>> byGroup;
    for (const auto& [file, root] : xml_) {
        Kind kind;
        if (file.starts_with("data/Scenes/")) {
            // Story scenes, which have a Comics attribute or "MapStone" in their path, are left
            // out.
            if (root->HasAttribute("Comics") || file.find("MapStone") != std::string::npos) {
                continue;  // a story scene loads nothing of its own
            }
            kind = Kind::Scene;
        } else if (file.starts_with("data/Comics/")) {
            kind = Kind::Comic;
        } else if (file.starts_with("data/MiniGames/") || file.starts_with("data/scenes/minigame/")) {
            kind = Kind::Minigame;
        } else {
            continue;
        }
        const Where at{file, root->GetLine()};
        if (!root->HasAttribute("res_group")) {
            if (kind == Kind::Comic) {
                Problem(at, "no res_group: the page needs a group of its own for its pictures, freed when it closes");
            } else if (kind != Kind::Minigame) {  // only some minigame files name a group
                Problem(at, "no res_group: the game would load its pictures into group 0 and purge them all");
            }
            continue;
        }
        // Only groups other than 0 and 1 are gathered for the overlap test.
        const int group = root->GetAttribute<int>("res_group");
        if (group == 0) {
            Problem(at, "res_group 0: purging it when the " + std::string(kKindWords[static_cast<int>(kind)]) +
                            " closes frees every group, group 1 included");
        } else if (group == 1) {
            Problem(at, "res_group 1 is the group every screen needs: purging it when the " +
                            std::string(kKindWords[static_cast<int>(kind)]) + " closes pulls it from under them");
        } else {
            byGroup[group].push_back({kind, at});
        }
    }
    // A scene is open with its minigames and comic pages over it; two scenes or two pages follow each
    // other with the old one still closing. Only minigames never overlap (the sequence games share).
    for (const auto& [group, uses] : byGroup) {
        // Each later file of a group is compared with the earlier ones, and only its first
        // conflict is reported. Three scenes in group 5 give two problems, not three. A pair of
        // two minigames is never a conflict.
        for (std::size_t i = 1; i < uses.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (uses[i].kind == Kind::Minigame && uses[j].kind == Kind::Minigame) {
                    continue;
                }
                Problem(uses[i].at, "res_group " + std::to_string(group) + " is also the group of " +
                                        kKindWords[static_cast<int>(uses[j].kind)] + " " + uses[j].at.file +
                                        ": whichever closes first purges the other's pictures");
                break;
            }
        }
    }
}
