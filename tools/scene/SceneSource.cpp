/*
 * Parses the two scene sources with TinyXML into SceneSource and SceneTemplate, collecting
 * complaints as "line N: what" in problems and stopping early only when the document cannot be
 * read at all. ParseSceneSvg walks the root's children, accepts only the three named groups, and
 * hands each child of "objects" or "sprites" to ReadPiece, which checks its data-* attributes and
 * appends it to the matching list. It then checks that ids and resource names are unique.
 * ParseSceneTemplate records the names the hand-written file declares and uses, and finds where
 * generated elements can be inserted.
 */
#include "scene/SceneSource.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

std::string At(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

// A missing attribute reads as "", the same as an empty one; callers that must tell them apart
// test e.Attribute first.
std::string Attr(const TiXmlElement& e, const char* name) {
    const char* v = e.Attribute(name);
    return v ? v : "";
}

// Ids become CSS selectors and file names, resource names go into quoted script words.
bool IsPlainName(const std::string& s, bool allowDot) {
    // An empty name, or one starting with a digit, fails: "_a1" passes, "1a" does not. A dot is
    // allowed only with allowDot, so "bag.key" passes as a resource but not as an id.
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0])))
        return false;
    for (char c : s) {
        const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (allowDot && c == '.');
        if (!ok)
            return false;
    }
    return true;
}

std::optional<double> ReadNumber(const std::string& text) {
    // Only spaces are trimmed; empty or all-space text gives nullopt.
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const std::string s = text.substr(first, last - first + 1);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod must use up the whole trimmed text, so "12px" stops at 'p' and is rejected, while "
    // 12 " reads as 12.
    if (*end != '\0')
        return std::nullopt;
    return v;
}

// "1,2,3" or "1 2 3": whole numbers.
std::optional<std::vector<int>> ReadInts(const std::string& s, std::size_t count) {
    std::vector<int> out;
    const char* p = s.c_str();
    while (*p) {
        // Any run of spaces and commas separates numbers, so "1,,2" reads as two values.
        while (*p == ' ' || *p == ',')
            ++p;
        if (!*p)
            break;
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        // Any other character stops strtol without progress: "1.5" reads 1, then ".5" consumes
        // nothing and fails.
        if (end == p)
            return std::nullopt;
        out.push_back(static_cast<int>(v));
        p = end;
    }
    // The count must match exactly: "1,2,3" fails when 4 values are wanted.
    if (out.size() != count)
        return std::nullopt;
    return out;
}

std::string ChildText(const TiXmlElement& e, const char* name) {
    const TiXmlElement* c = e.FirstChildElement(name);
    // GetText is null when the child has no text, so a missing or empty child reads as "".
    return c && c->GetText() ? c->GetText() : "";
}

void ReadPiece(const TiXmlElement& e, ScenePiece::Kind kind, SceneSource& out) {
    ScenePiece p;
    p.kind = kind;
    p.line = e.Row();
    p.id = Attr(e, "id");
    // A piece with a bad id is dropped entirely, so later checks such as the uniqueness test never
    // see it.
    if (!IsPlainName(p.id, false)) {
        out.problems.push_back(At(p.line, "a piece needs an id of letters, digits and \"_\" (got \"" + p.id + "\")"));
        return;
    }
    // A present but empty data-resource stays "" and fails the next check; only an absent one
    // falls back to the id.
    p.resource = e.Attribute("data-resource") ? Attr(e, "data-resource") : p.id;
    if (!IsPlainName(p.resource, true))
        out.problems.push_back(At(p.line, p.id + ": data-resource \"" + p.resource + "\" is not a plain name"));
    if (const char* v = e.Attribute("data-frames")) {
        auto n = ReadNumber(v);
        // The cast comparison rejects fractions: "2.5" fails, "3" passes.
        if (!n || *n < 1 || *n != static_cast<int>(*n)) {
            out.problems.push_back(At(p.line, p.id + ": data-frames must be a whole number from 1"));
        } else {
            p.frames = static_cast<int>(*n);
            // Every child element counts as a frame. With data-frames="3" and 2 children the
            // problem is reported, but frames stays 3.
            int children = 0;
            for (const TiXmlElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement())
                ++children;
            if (children != p.frames)
                out.problems.push_back(At(p.line, p.id + ": " + std::to_string(p.frames) + " frames, but " +
                                                      std::to_string(children) + " child elements"));
        }
    }
    // Pointers into p let one loop read all three numbers; a rejected value leaves the field's
    // default.
    const std::pair<const char*, double*> numbers[] = {
        {"data-fps", &p.fps}, {"data-delay", &p.delay}, {"data-start-delay", &p.startDelay}};
    for (const auto& [name, target] : numbers) {
        if (const char* v = e.Attribute(name)) {
            auto n = ReadNumber(v);
            if (!n || *n < 0)
                out.problems.push_back(At(p.line, p.id + ": " + name + " must be a number not below 0"));
            else
                *target = *n;
        }
    }
    // The loop accepts 0 for all three, but fps must be positive, so data-fps="0" is stored and
    // then reported here.
    if (p.fps <= 0)
        out.problems.push_back(At(p.line, p.id + ": data-fps must be above 0"));
    if (const char* v = e.Attribute("data-mode")) {
        // Written to the script as a list the reader takes: "FORWARD, NOLOOP".
        static const char* const kModes[] = {"FORWARD", "REVERSE", "PINGPONG", "NOPINGPONG", "LOOP", "NOLOOP"};
        const std::string given = v;
        std::string word;
        p.mode.clear();
        // One step past the end supplies a closing ',' so the last word is flushed. "FORWARD LOOP"
        // becomes "FORWARD, LOOP"; the match is case-sensitive, and unknown words are reported but
        // still kept.
        for (std::size_t i = 0; i <= given.size(); ++i) {
            const char c = i < given.size() ? given[i] : ',';
            if (c != ',' && c != ' ') {
                word += c;
                continue;
            }
            if (word.empty())
                continue;
            bool known = false;
            for (const char* m : kModes)
                known = known || word == m;
            if (!known)
                out.problems.push_back(At(p.line, p.id + ": data-mode word \"" + word + "\" is not a mode"));
            p.mode += (p.mode.empty() ? "" : ", ") + word;
            word.clear();
        }
        // A value made only of spaces and commas leaves mode empty.
        if (p.mode.empty())
            out.problems.push_back(At(p.line, p.id + ": data-mode is empty"));
    }
    // Only the exact text "true" turns these flags on.
    p.lastFrameOnDelay = Attr(e, "data-last-frame-on-delay") == "true";
    p.empty = Attr(e, "data-empty") == "true";
    if (const char* v = e.Attribute("data-rect")) {
        auto r = ReadInts(v, 4);
        // x and y may be negative; only the size must be positive.
        if (!r || (*r)[2] <= 0 || (*r)[3] <= 0)
            out.problems.push_back(At(p.line, p.id + ": data-rect must be x,y,w,h with a positive size"));
        else
            p.rect = PixelBox{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
    }
    if (p.empty && !p.rect)
        out.problems.push_back(At(p.line, p.id + ": an empty piece needs data-rect"));
    if (const char* v = e.Attribute("data-hotspot")) {
        // Fractions are allowed: a stretched one-pixel line turns about its middle (0.5).
        const std::string text = v;
        // The text is split at the first comma; with no comma y is nullopt. "0.5, 3" gives (0.5,
        // 3), but "1,2,3" fails because "2,3" has trailing text.
        const std::size_t comma = text.find(',');
        const auto x = ReadNumber(text.substr(0, comma));
        const auto y = comma == std::string::npos ? std::nullopt : ReadNumber(text.substr(comma + 1));
        if (!x || !y)
            out.problems.push_back(At(p.line, p.id + ": data-hotspot must be x,y"));
        else
            p.hotspot = std::pair{*x, *y};
    }
    // An unknown value is reported and the Normal default stays.
    if (const char* v = e.Attribute("data-shadow")) {
        const std::string s = v;
        if (s == "none")
            p.shadow = ShadowStyle::None;
        else if (s == "flat")
            p.shadow = ShadowStyle::Flat;
        else if (s == "normal")
            p.shadow = ShadowStyle::Normal;
        else if (s == "deep")
            p.shadow = ShadowStyle::Deep;
        else
            out.problems.push_back(At(p.line, p.id + ": data-shadow is none, flat, normal or deep"));
    }
    if (kind == ScenePiece::Kind::Object)
        out.objects.push_back(std::move(p));
    else
        out.sprites.push_back(std::move(p));
}

}  // namespace

SceneSource ParseSceneSvg(const std::string& text, SceneKind kind) {
    SceneSource out;
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    if (doc.Error()) {
        out.problems.push_back(At(doc.ErrorRow(), std::string("not well-formed XML: ") + doc.ErrorDesc()));
        return out;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Value(), "svg") != 0) {
        out.problems.push_back(At(1, "the root element is not <svg>"));
        return out;
    }
    const auto w = ReadNumber(Attr(*root, "width")), h = ReadNumber(Attr(*root, "height"));
    if (!w || !h || *w <= 0 || *h <= 0) {
        out.problems.push_back(At(root->Row(), "the <svg> needs a width and height in pixels"));
        return out;
    }
    // Fractions are truncated: a width of "1024.7" gives 1024. "1024px" has already been rejected.
    out.width = static_cast<int>(*w);
    out.height = static_cast<int>(*h);
    bool background = false, objects = false;
    // Filled after the loop, once both lists are complete.
    std::set<std::string> ids;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string tag = e->Value(), id = Attr(*e, "id");
        // These children draw nothing of their own, so they may sit beside the groups.
        if (tag == "defs" || tag == "title" || tag == "desc" || tag == "metadata" || tag == "style")
            continue;
        if (tag != "g" || (id != "background" && id != "objects" && id != "sprites")) {
            // Anything else would be drawn into every picture the build cuts out.
            out.problems.push_back(
                At(e->Row(), "<" + tag + "> beside the groups: draw it in \"background\", \"objects\" or \"sprites\""));
            continue;
        }
        if (id == "background") {
            background = true;
            out.backgroundResource = Attr(*e, "data-resource");
            if (!IsPlainName(out.backgroundResource, true))
                out.problems.push_back(At(e->Row(), "\"background\" needs data-resource, its sprite and object name"));
            continue;
        }
        // "sprites" is optional, so only "objects" is tracked for the check below.
        objects = objects || id == "objects";
        const auto kind = id == "objects" ? ScenePiece::Kind::Object : ScenePiece::Kind::Sprite;
        // Each direct child is one piece; its own children are frames and are not read here.
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
            ReadPiece(*c, kind, out);
    }
    // A minigame may lack a background; a level may not.
    if (!background && kind == SceneKind::Level)
        out.problems.push_back(At(root->Row(), "no <g id=\"background\">"));
    if (!objects)
        out.problems.push_back(At(root->Row(), "no <g id=\"objects\">"));
    // Names are unique: object names within the scene, resource names within the script.
    std::set<std::string> resources;
    // The background's resource joins the set, so no piece may reuse its name.
    if (background)
        resources.insert(out.backgroundResource);
    // Objects are checked before sprites, so a clash between the two is reported on the sprite's
    // line.
    for (const auto* list : {&out.objects, &out.sprites}) {
        for (const ScenePiece& p : *list) {
            if (!ids.insert(p.id).second)
                out.problems.push_back(At(p.line, "the id \"" + p.id + "\" is used twice"));
            if (!resources.insert(p.resource).second)
                out.problems.push_back(At(p.line, "the resource name \"" + p.resource + "\" is used twice"));
        }
    }
    return out;
}

SceneTemplate ParseSceneTemplate(const std::string& text, SceneKind kind) {
    SceneTemplate out;
    // The whole text is kept so the generated elements can be spliced in at insertAt.
    out.text = text;
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    if (doc.Error()) {
        out.problems.push_back(At(doc.ErrorRow(), std::string("not well-formed XML: ") + doc.ErrorDesc()));
        return out;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root) {
        out.problems.push_back(At(1, "no root element"));
        return out;
    }
    out.resFile = Attr(*root, "res_file");
    // "data\Scenes\x.res" passes. "data/Scenes/x.res" fails, because the prefix must use a
    // backslash. The size check keeps compare inside the string.
    if (out.resFile.empty() || out.resFile.find("..") != std::string::npos || out.resFile.rfind("data\\", 0) != 0 ||
        out.resFile.size() < 5 || out.resFile.compare(out.resFile.size() - 4, 4, ".res") != 0)
        out.problems.push_back(At(root->Row(), "res_file must name a script below data\\ ending in .res"));
    // atoi gives 0 for a missing or non-numeric value, and 0 then fails the "above 1" test.
    out.resGroup = std::atoi(Attr(*root, "res_group").c_str());
    if (out.resGroup <= 1)
        out.problems.push_back(At(root->Row(), "res_group must be a group of the scene's own, above 1"));
    if (Attr(*root, "type").empty() && kind == SceneKind::Level)
        out.problems.push_back(At(root->Row(), "the root needs a type"));

    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string tag = e->Value();
        const int line = e->Row();
        if (tag == "unit") {
            const std::string id = ChildText(*e, "id");
            // A unit with no id child gives atoi("") = 0, which goes into the set.
            out.unitIds.insert(std::atoi(id.c_str()));
            std::string res = ChildText(*e, "sprite");
            // The sprite child wins; the animation child is used only when the sprite is missing
            // or empty.
            out.unitResources.insert(res.empty() ? ChildText(*e, "animation") : res);
        } else if (tag == "object") {
            out.objectNames.insert(ChildText(*e, "name"));
        } else if (tag == "task") {
            // Every child of a task counts as an object use, whatever its tag.
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                const std::string name = Attr(*c, "name");
                out.objectUses.push_back({name, "task \"" + Attr(*e, "name") + "\" object", c->Row()});
                out.taskObjects.insert(name);
            }
            if (e->Attribute("tool_to_find"))
                out.itemUses.push_back({Attr(*e, "tool_to_find"), "tool_to_find", line});
            if (e->Attribute("tool_to_find") && Attr(*e, "tool_sprite").empty())
                out.problems.push_back(At(line, "a task with tool_to_find needs tool_sprite"));
        } else if (tag == "pair" || tag == "destroy_link") {
            out.objectUses.push_back({Attr(*e, "name1"), tag + " name1", line});
            out.objectUses.push_back({Attr(*e, "name2"), tag + " name2", line});
        } else if (tag == "solve_later_object") {
            out.objectUses.push_back({Attr(*e, "name"), tag, line});
        } else if (tag == "tool") {
            out.spriteUses.push_back({Attr(*e, "spr_name"), "tool spr_name", line});
            out.toolObjects.insert(Attr(*e, "obj_name"));
        }
    }
    // The generated elements go just before the root's closing tag, which ends the file.
    const std::string close = std::string("</") + root->Value();
    // The last "</root" is taken, and only whitespace may follow its '>'. Anything after it, such
    // as a trailing comment, is reported.
    const std::size_t at = text.rfind(close);
    if (at == std::string::npos || text.find_first_not_of(" \t\r\n", text.find('>', at) + 1) != std::string::npos) {
        out.problems.push_back(At(root->Row(), "the file must end with the root's closing tag " + close + ">"));
    } else {
        // The offset of the '<' that opens the closing tag.
        out.insertAt = at;
    }
    return out;
}

std::string ScriptPath(const std::string& resFile) {
    std::string out = resFile;
    // "data\Scenes\x.res" becomes "data/Scenes/x.res".
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}
