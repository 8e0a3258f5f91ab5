/*
 * Turns a parsed world-map document into plain MapFile data, reading the root's children in file
 * order. Flag sets are kept both in a list of all of them and in a name-keyed table. Each level
 * node copies from that table the set named by its Description, as the table stands at that point
 * in the file. ParseMapFile and LoadMapFile only add parsing from text or from a file, with error
 * reporting.
 */
#include "game/progress/MapFile.h"

#include <map>

#include "content/XMLDocument.h"
#include "content/XMLElement.h"

namespace {

std::string Text(const XMLElement& element, const char* name) {
    return element.GetAttribute<std::string>(name);
}

float Number(const XMLElement& element, const char* name) {
    return element.GetAttribute<float>(name);
}

FlagSet ReadFlagSet(const XMLElement& element) {
    FlagSet set;
    set.name = Text(element, "Name");
    set.staffStart = Text(element, "StaffStart");
    set.staffIntermediate = Text(element, "StaffIntermediate");
    set.staffFinish = Text(element, "StaffFinish");
    set.bannerStart = Text(element, "BannerStart");
    set.bannerIntermediate = Text(element, "BannerIntermediate");
    set.bannerFinish = Text(element, "BannerFinish");
    set.flyingFromDx = Number(element, "FlyingFromDx");
    set.flyingFromDy = Number(element, "FlyingFromDy");
    set.flyingToDx = Number(element, "FlyingToDx");
    set.flyingToDy = Number(element, "FlyingToDy");
    set.staffMoving = Text(element, "StaffMoving");
    set.bannerMoving = Text(element, "BannerMoving");
    set.movingDx = Number(element, "MovingDx");
    set.movingDy = Number(element, "MovingDy");
    set.staffStaying = Text(element, "StaffStaying");
    set.bannerStaying = Text(element, "BannerStaying");
    set.stayingDx = Number(element, "StayingDx");
    set.stayingDy = Number(element, "StayingDy");
    return set;
}

}  // namespace

MapFile ReadMapFile(const XMLElement& root) {
    MapFile map;
    // A repeated name replaces the entry, so nodes after the repeat take the newer set while
    // earlier nodes keep their copy; flagSets keeps both.
    std::map<std::string, FlagSet> sets;  // the latest definition of each name so far
    for (const Ref<XMLElement>& child : root.GetChildren()) {
        const XMLElement& element = *child;
        if (element.GetName() == "FlagAppearing") {
            FlagSet set = ReadFlagSet(element);
            // The copy into the table must come before the move into the list.
            sets[set.name] = set;
            map.flagSets.push_back(std::move(set));
        } else if (element.GetName() == "LevelNode") {
            MapNode node;
            node.name = Text(element, "Name");
            node.sprite = Text(element, "Sprite");
            node.hasSprite = !node.sprite.empty();
            node.level = Text(element, "Level");
            node.x = Number(element, "X");
            node.y = Number(element, "Y");
            // Without Z the node keeps MapNode's default depth.
            if (element.HasAttribute("Z")) {
                node.z = Number(element, "Z");
            }
            // Only the low 24 bits are kept as 0xRRGGBB: a FlagColor of -1 casts to 0xFFFFFFFF and
            // becomes 0x00FFFFFF. LevelNode adds the alpha when drawing.
            node.flagColour = static_cast<std::uint32_t>(element.GetAttribute<int>("FlagColor")) & 0x00FFFFFFu;
            node.description = Text(element, "Description");
            node.caption = Text(element, "Caption");
            // A set defined later in the file, or never, leaves node.flag default-constructed.
            if (const auto it = sets.find(node.description); it != sets.end()) {
                node.flag = it->second;
            }
            // The line lets warnings about this node point into the file.
            node.line = element.GetLine();
            map.nodes.push_back(std::move(node));
        } else {
            ++map.ignored;
        }
    }
    return map;
}

bool ParseMapFile(std::string_view text, MapFile& out) {
    XMLDocument document;
    // On failure out is left as it was.
    if (!document.Parse(text)) {
        return false;
    }
    out = ReadMapFile(*document.GetRoot());
    return true;
}

bool LoadMapFile(const std::string& path, MapFile& out, std::string* error) {
    XMLDocument document;
    if (!document.Load(path)) {
        if (error) {
            *error = document.GetError();
            // The line is appended only when the document reports a positive one.
            if (document.GetErrorLine() > 0) {
                *error += " (line " + std::to_string(document.GetErrorLine()) + ")";
            }
        }
        return false;
    }
    out = ReadMapFile(*document.GetRoot());
    return true;
}
