/*
 * Turns a comic page's XML into ComicPage data. ReadComicPage walks the root's children in order,
 * and for each known element a Reader wraps that element together with the page's fault list, so
 * every missing or half-given attribute is recorded with the element's line. Steps counts the
 * steps the screen will queue for those elements, following ComicScreen's rule that an appearance
 * runs the oldest step once two are queued.
 */
#include "game/story/ComicPage.h"

#include <set>

#include "content/TextConversions.h"
#include "content/XMLElement.h"

namespace {

// Reader holds references to the element and to the fault list, so it must not outlive either;
// each one lives for a single element's loop pass.
class Reader {
public:
    Reader(const XMLElement& element, std::vector<ComicFault>& faults) : element_(element), faults_(faults) {}

    bool Has(const char* name) const { return element_.HasAttribute(name); }
    std::string Text(const char* name) const { return element_.GetAttribute<std::string>(name); }
    // A missing attribute reads as empty text and ToFloat decides what that becomes, so callers
    // that care check Has first.
    float Number(const char* name) const { return ToFloat(Text(name)); }

    void Required(const char* name) {
        if (!Has(name)) {
            Fault("<" + element_.GetName() + "> has no \"" + name + "\"");
        }
    }

    // A pair whose second half is read only with the first: both are given, or neither.
    void Pair(const char* first, const char* second, float& a, float& b) {
        // When the first half is missing, a and b keep their defaults; an appearance without
        // from_y keeps 600 for both Y values.
        if (!Has(first)) {
            if (Has(second)) {
                Fault("<" + element_.GetName() + "> has \"" + second + "\" without \"" + first + "\": it is ignored");
            }
            return;
        }
        a = Number(first);
        if (Has(second)) {
            b = Number(second);
        } else {
            // from_x="100" with no to_x gives fromX and toX both 100, and a fault is noted.
            b = a;
            Fault("<" + element_.GetName() + "> has \"" + first + "\" without \"" + second +
                  "\": it takes the same value");
        }
    }

    void Fault(std::string message) { faults_.push_back({element_.GetLine(), std::move(message)}); }

private:
    const XMLElement& element_;
    std::vector<ComicFault>& faults_;
};

}  // namespace

ComicSteps ComicPage::Steps() const {
    ComicSteps steps;
    // queued follows the screen's queue. For appear, replic, appear the total is 1+2+1 = 4 and
    // queued goes 1, 3, 4, so queuedAtOpen is 4 and the page stays open; for two appears it goes
    // 1, then 2 dropped to 1.
    int queued = 0;
    for (const ComicElement& element : elements) {
        const int added = element.kind == ComicElement::Kind::Appear ? 1 : 2;
        steps.total += added;
        queued += added;
        // Only an appearance that brings the count to exactly two drops one, matching
        // BuildAppearance, which runs a step when steps_ reaches size 2.
        if (element.kind == ComicElement::Kind::Appear && queued == 2) {
            --queued;  // the oldest step runs while the page is read
        }
    }
    steps.queuedAtOpen = queued;
    return steps;
}

ComicPage ReadComicPage(const XMLElement& root) {
    ComicPage page;
    if (root.HasAttribute("res_group")) {
        // Read only when present; without res_group, resGroup stays empty and the screen picks a
        // group of its own.
        page.resGroup = ToInt(root.GetAttribute<std::string>("res_group"));
    }
    std::set<std::string> onPage;  // the screen's character map: a name stays with its first group
    for (const auto& child : root.GetChildren()) {
        const XMLElement& element = *child;
        Reader read(element, page.faults);
        ComicElement out;
        out.line = element.GetLine();
        if (element.GetName() == "appear") {
            out.kind = ComicElement::Kind::Appear;
            ComicAppear& a = out.appear;
            read.Required("character");
            a.character = read.Text("character");
            read.Pair("from_x", "to_x", a.fromX, a.toX);
            read.Pair("from_y", "to_y", a.fromY, a.toY);
            read.Pair("from_opacity", "to_opacity", a.fromOpacity, a.toOpacity);
            a.sound = read.Text("sound");
            for (const auto& sprite : element.GetChildren()) {
                if (sprite->GetName() != "sprite") {
                    continue;
                }
                Reader readSprite(*sprite, page.faults);
                readSprite.Required("name");
                ComicSprite s{readSprite.Text("name"), {}, {}, sprite->GetLine()};
                if (readSprite.Has("Z")) {
                    s.z = readSprite.Number("Z");
                }
                if (readSprite.Has("Scale")) {
                    s.scale = readSprite.Number("Scale");
                }
                a.sprites.push_back(std::move(s));
            }
            if (a.sprites.empty()) {
                read.Fault("<appear> of \"" + a.character + "\" has no <sprite>: the character shows nothing");
            }
            // A name that appears again adds nothing to the set, so a single disappear takes it
            // off the page.
            onPage.insert(a.character);
        } else if (element.GetName() == "replic") {
            out.kind = ComicElement::Kind::Replic;
            ComicReplic& r = out.replic;
            r.texture = read.Text("texture_name");
            read.Required("Z");
            r.z = read.Number("Z");
            if (read.Has("font")) {
                r.font = read.Text("font");
            }
            r.alias = read.Text("string");
            read.Pair("text_x", "text_y", r.textX, r.textY);
            read.Pair("bubble_x", "bubble_y", r.bubbleX, r.bubbleY);
            // A missing bubble_flip stays false without a fault; a present one goes through
            // ToBool.
            r.flip = read.Has("bubble_flip") && ToBool(read.Text("bubble_flip"));
            read.Pair("text_width", "text_height", r.textWidth, r.textHeight);
        } else if (element.GetName() == "disappear") {
            out.kind = ComicElement::Kind::Disappear;
            ComicDisappear& d = out.disappear;
            read.Required("character");
            d.character = read.Text("character");
            // Offsets are neither paired nor required: a missing one is read through Number from
            // empty text.
            d.offsetX = read.Number("offset_x");
            d.offsetY = read.Number("offset_y");
            d.offsetOpacity = read.Number("offset_opacity");
            // erase gives 0 when the name never appeared or has already left; known false then
            // makes the screen queue two empty steps for this departure.
            if (onPage.erase(d.character) == 0) {
                d.known = false;
                read.Fault("<disappear> of \"" + d.character + "\", who is not on the page: it is ignored");
            }
        } else {
            // Elements of any other name add neither an element nor a fault.
            continue;
        }
        page.elements.push_back(std::move(out));
    }
    return page;
}
