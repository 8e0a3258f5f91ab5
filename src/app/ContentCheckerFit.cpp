// The content checker's measure of the texts: every text of the layouts (captions on their buttons, labels
// in their rooms, boxed texts in their boxes), the dialogs' questions and the texts that screens draw in
// code, and the clue rows of the level scenes, in every language, with the font the game draws them with,
// by the fonts' own fit rule. A text
// that does not fit even at the floor scale is a problem: it would overflow or wrap where it must not.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "app/ContentChecker.h"
#include "app/SceneList.h"
#include "content/XMLElement.h"
#include "content/orbResourceManager.h"
#include "engine/helpers/CTextFont.h"
#include "engine/helpers/StringTableFile.h"
#include "engine/helpers/orbSprite.h"
#include "framework/controls/ButtonExEntity.h"
#include "game/FixedTexts.h"
#include "game/play/SceneFile.h"
#include "game/play/TaskList.h"

using ContentNames::Element;

namespace {

// A text to measure: what the game sets on the font before it draws, and the room or box it has.
struct Measure {
    std::string font;
    float scale = 1;
    std::optional<float> tracking;
    float w = 0, h = 0;
    bool boxed = false;
    std::optional<float> lineSpacing;
};

std::string Percent(float share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share * 100);
    return text;
}

}  // namespace

void ContentChecker::CheckTextFit(std::span<const FixedText> fixedTexts) {
    if (!resources_) {
        return;  // the scripts could not be read: reported
    }
    // The fonts as the game registers them (a later registration of a name wins).
    std::map<std::string, std::unique_ptr<CTextFont>> fonts;
    for (const ContentNames::FontName& entry : names_.fonts) {
        auto font = std::make_unique<CTextFont>(std::string(entry.file).c_str());
        if (entry.tracking) {
            font->SetTracking(*entry.tracking);
        }
        if (entry.lineSpacing) {
            font->SetSpacing(*entry.lineSpacing);
        }
        fonts[std::string(entry.name)] = std::move(font);
    }
    // The string tables, as the game reads them.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> tables;
    for (const std::string& language : languages_) {
        const std::string path = Locate(language).path;
        std::string bytes;
        if (path.empty() || !ReadBytes(path, bytes)) {
            continue;  // reported with the texts
        }
        StringTableEntries entries;
        ParseStringTable(bytes.data(), bytes.size(), entries);
        std::map<std::string, std::string> table;
        for (auto& [name, value] : entries) {
            table[name] = std::move(value);
        }
        tables.emplace_back(language, std::move(table));
    }

    // Measures one text in every language (alias empty: the literal text, the same in all).
    auto measure = [&](const Where& at, const std::string& what, const std::string& alias, const std::string& literal,
                       const std::string& argument, const Measure& m, const std::string& prefix = {}) {
        const auto font = fonts.find(m.font);
        if (font == fonts.end() || !font->second->GetTexture() || m.w <= 0) {
            return;  // an unregistered or broken font is reported with the fonts
        }
        CTextFont& f = *font->second;
        const float tracking = f.GetTracking(), scale = f.GetScale(), spacing = f.GetSpacing();
        f.SetScale(m.scale);
        if (m.tracking) {
            f.SetTracking(*m.tracking);
        }
        if (m.lineSpacing) {
            f.SetSpacing(*m.lineSpacing);
        }
        for (const auto& [language, table] : tables) {
            std::string text = literal;
            if (!alias.empty()) {
                const auto found = table.find(alias);
                if (found == table.end()) {
                    continue;  // a missing alias is reported with the texts
                }
                text = found->second;
            }
            if (const std::size_t hole = text.find("%s"); hole != std::string::npos && !argument.empty()) {
                text.replace(hole, 2, argument);
            }
            text = prefix + text;
            const TextFit fit = m.boxed ? f.FitBox(text.c_str(), m.w, m.h) : f.FitLabel(text.c_str(), m.w, m.h);
            if (fit.fits) {
                continue;
            }
            const float needed =
                m.boxed ? 0 : std::max(f.GetStringWidth(text.c_str()) / m.w, 0.0f);  // how much too wide at full size
            std::string message = what + (alias.empty() ? "" : " \"" + alias + "\"") + " does not fit its " +
                                  (m.boxed ? "box " : "room ") + std::to_string(static_cast<int>(m.w)) + "x" +
                                  std::to_string(static_cast<int>(m.h)) + " in " + language + " even at " +
                                  Percent(BitmapFont::kFitFloor) + " of its size";
            if (needed > 0) {
                message += " (it is " + Percent(needed) + " of the room's width)";
            }
            Problem(at, message);
        }
        f.SetScale(scale);
        f.SetTracking(tracking);
        f.SetSpacing(spacing);
    };

    // A text element of a layout: its font, scale and tracking, and its box, its room, or its button's.
    auto textElement = [&](const XMLElement& element, const Where& at, const std::string& what,
                           const orbSprite* button) {
        Measure m;
        m.font = element.HasAttribute("font") ? element.GetAttribute<std::string>("font") : "Main";
        m.scale = element.HasAttribute("scale") ? element.GetAttribute<float>("scale") : 1.0f;
        if (element.HasAttribute("tracking")) {
            m.tracking = element.GetAttribute<float>("tracking");
        }
        bool room = false;
        for (const auto& child : element.GetChildren()) {
            if (child->GetName() == "border") {
                m.boxed = true;
                m.w = child->GetAttribute<float>("w");
                m.h = child->GetAttribute<float>("h");
                room = true;
            } else if (child->GetName() == "fit" && !m.boxed) {
                m.w = child->GetAttribute<float>("w");
                m.h = child->GetAttribute<float>("h");
                room = true;
            }
        }
        if (!room && button) {
            KorbitFramework::ButtonExEntity::CaptionRoom(button->GetWidth(), button->GetHeight(), m.w, m.h);
            room = true;
        }
        std::string alias, literal;
        for (const auto& attribute : element.GetAttributes()) {
            if (attribute->GetName() == "text_alias") {
                alias = attribute->GetValue();
                literal.clear();
            } else if (attribute->GetName() == "text") {
                literal = attribute->GetValue();
                alias.clear();
            }
        }
        if (alias.empty() && literal.empty()) {
            return;  // the code fills it in
        }
        if (!room) {
            Problem(at, what + " has no room to fit in: give it a <fit w h> or a <border w h>");
            return;
        }
        measure(at, what, alias, literal, {}, m);
    };

    for (const ContentNames::LayoutFile& layout : names_.layouts) {
        const std::string path(layout.path);
        const std::string disk = Locate(path).path;
        const auto it = xml_.find(disk.substr(std::min(disk.size(), root_.size())));
        if (disk.empty() || it == xml_.end()) {
            continue;  // missing or malformed: reported
        }
        const XMLElement& root = *it->second;
        for (const auto& child : root.GetChildren()) {
            const auto rule = std::find_if(layout.elements.begin(), layout.elements.end(),
                                           [&](const auto& e) { return e.name == child->GetName(); });
            if (rule == layout.elements.end()) {
                continue;
            }
            const Where at{path, child->GetLine()};
            const std::string tag = "<" + child->GetName() + ">";
            if (rule->kind == Element::Text) {
                textElement(*child, at, tag, nullptr);
            } else if (rule->kind == Element::Button) {
                const orbSprite* up = child->HasAttribute("sprite_up")
                                          ? resources_->GetSprite(child->GetAttribute<std::string>("sprite_up").c_str())
                                          : nullptr;
                for (const auto& caption : child->GetChildren()) {
                    if (caption->GetName() == "caption") {
                        textElement(*caption, {path, caption->GetLine()}, tag + " caption", up);
                    }
                }
            }
        }
    }

    for (const FixedTexts::DialogText& question : FixedTexts::kDialogTexts) {
        const std::string path(question.layout);
        const std::string disk = Locate(path).path;
        const auto it = xml_.find(disk.substr(std::min(disk.size(), root_.size())));
        if (disk.empty() || it == xml_.end()) {
            continue;
        }
        const XMLElement& root = *it->second;
        Measure m;
        m.font = "Dialog";
        m.boxed = true;
        m.w = root.GetAttribute<float>("text_width");
        m.h = root.GetAttribute<float>("text_height");
        m.scale = root.HasAttribute("text_scale") ? root.GetAttribute<float>("text_scale") : 1.0f;
        measure({path, root.GetLine()}, "the question", std::string(question.alias), {}, {}, m);
    }

    // The help window shows the level's help texts and each minigame's.
    const FixedText& help = FixedTexts::kHelpText;
    const Measure helpBox{std::string(help.font), help.scale, help.tracking, help.w, help.h, help.boxed,
                          help.lineSpacing};
    for (const ContentNames::AliasName& alias : names_.aliases) {
        if (alias.name.starts_with("HELP_")) {
            measure({"the game's " + std::string(help.screen)}, "the help text", std::string(alias.name), {}, {},
                    helpBox);
        }
    }
    for (std::string_view file : names_.minigameFiles) {
        measure({"the game's " + std::string(help.screen)}, "the help text", ContentNames::HelpAlias(file), {}, {},
                helpBox);
    }

    // The clue rows of every level scene on the level's panel, laid out as the panel does: singular, and the
    // plural after the largest count (a difference counted once in a differences scene).
    const auto rows = fonts.find(ContentNames::Font("TasklistBlue"));
    if (rows != fonts.end() && rows->second->GetTexture()) {
        CTextFont& f = *rows->second;
        const float kept = f.GetScale();
        f.SetScale(TaskList::kTextScale);
        for (const std::string& name : BuildSceneList(std::string(ContentNames::kFirstScene))) {
            const Located found = Locate(name);
            const auto xml =
                found.presence == Presence::Missing ? xml_.end() : xml_.find(found.path.substr(root_.size()));
            if (xml == xml_.end()) {
                continue;
            }
            const SceneFile scene = ParseSceneFile(*xml->second, xml->first);
            if (!scene.usable()) {
                continue;  // reported with the scenes
            }
            const bool differences = scene.IsFindDifferences();
            for (const SceneTask& task : scene.tasks) {
                if (task.type != "And" || !task.toolToFind.empty() || task.name == "Dummy") {
                    continue;
                }
                const int most =
                    differences ? static_cast<int>(task.objects.size() + 1) / 2 : static_cast<int>(task.objects.size());
                for (const auto& [language, table] : tables) {
                    const auto singular = table.find(task.textSingular), plural = table.find(task.textPlural);
                    std::vector<std::string> texts;
                    if (singular != table.end()) {
                        texts.push_back(singular->second);
                    }
                    if (plural != table.end() && most >= 2) {
                        texts.push_back(TaskList::RowText(most, {}, plural->second));
                    }
                    for (const std::string& text : texts) {
                        TextFit fit;
                        if (differences) {
                            fit = f.FitLabel(text.c_str(), TaskList::kWideRowWidth);
                        } else {
                            const TaskList::Shape shape = TaskList::ShapeRow(f, text);
                            fit = f.FitBox(shape.shown.c_str(), shape.boxW, shape.boxH);
                        }
                        if (!fit.fits) {
                            Problem({xml->first, task.line}, "the clue row \"" + text + "\" of task \"" + task.name +
                                                                 "\" does not fit the panel in " + language +
                                                                 " even at " + Percent(BitmapFont::kFitFloor) +
                                                                 " of its size");
                        }
                    }
                }
            }
        }
        f.SetScale(kept);
    }
    for (const BoxedText& text : boxedTexts_) {
        measure(text.at, text.what, text.alias, {}, {},
                Measure{text.font, 1, {}, text.w, text.h, true, text.lineSpacing});
    }
    // The world map's captions on the plaques of their places.
    const FixedText& caption = FixedTexts::kMapCaption;
    const Measure plaque{
        std::string(caption.font), caption.scale, caption.tracking, caption.w, caption.h, caption.boxed,
        caption.lineSpacing};
    for (const auto& [at, alias] : mapCaptions_) {
        measure(at, "the place's caption", alias, {}, {}, plaque);
    }

    for (const FixedText& text : fixedTexts) {
        Measure m{std::string(text.font), text.scale, text.tracking, text.w, text.h, text.boxed, text.lineSpacing};
        const std::string argument(text.argument);
        measure({"the game's " + std::string(text.screen)}, "the text", std::string(text.alias),
                text.alias.empty() ? argument : std::string(), argument, m, std::string(text.prefix));
    }
}
