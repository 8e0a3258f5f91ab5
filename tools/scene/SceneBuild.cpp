/*
 * Turns pieces already cut by CutOut into a finished scene. AssembleScene checks the pictures,
 * paints each object's contact shadow into the background and into the objects below it, measures
 * how visible and how large each task object is and where it lies, checks the names the template
 * uses, and then writes the resource script and the scene file. Problems and warnings are
 * collected instead of stopping the build. The object list is bottom to top throughout, and the
 * shadows are painted before the coverage count and before the pictures are moved into the result.
 * SheetOf lays out frames for a texture, and Preview composes the result into a downscaled check
 * image.
 */
#include "scene/SceneBuild.h"

#include "scene/SceneImage.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace {

// Where the level screen covers the scene (scene pixels): the panel along the left edge (its picture is
// about 150 screen pixels wide, and the play field starts 20 pixels inside it) and the bag in the lower
// left corner. A task object whose middle lies there cannot be clicked.
constexpr int kPanelRight = 180;
// x 0, y 600, 260 wide, 168 tall, so on a scene 768 pixels tall it reaches the bottom edge.
constexpr PixelBox kBagZone{0, 600, 260, 168};
// A task object with less than this share of its own pixels left uncovered is a problem.
constexpr double kLeastVisibleShare = 1.0 / 3.0;
// A task object whose longer side falls outside this range only draws a warning.
constexpr int kSmallestTask = 30, kLargestTask = 120;  // longer side, scene pixels

// "%g" keeps numbers short: 512 gives "512" and 12.5 gives "12.5", but beyond six significant
// digits it switches to exponent form (1234567 gives "1.23457e+06").
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Half-open: a point on the right or bottom edge is outside.
bool Inside(const PixelBox& b, int x, int y) {
    return x >= b.x && x < b.Right() && y >= b.y && y < b.Bottom();
}

std::string Where(const ScenePiece& p) {
    return "line " + std::to_string(p.line) + ": " + p.id;
}

}  // namespace

std::string TextureFolder(const std::string& sceneName, SceneKind kind) {
    return (kind == SceneKind::Minigame ? "data/Texture/MiniGames/" : "data/Texture/Scenes/") + sceneName;
}

std::string PictureFile(const std::string& sceneName, const std::string& resource, bool jpeg, SceneKind kind) {
    return TextureFolder(sceneName, kind) + "/" + resource + (jpeg ? ".jpg" : ".png");
}

// Without a data-rect the box is the union of every frame's visible box, so all frames share one
// box and an animation keeps its place from frame to frame; a data-rect crops whatever lies
// outside it. The default hot spot uses integer halves: a 51 x 30 box gives 25, 15.
CutPiece CutOut(const ScenePiece& piece, const std::vector<RgbaImage>& canvases) {
    CutPiece cut;
    cut.piece = &piece;
    if (piece.rect) {
        cut.box = *piece.rect;
    } else {
        for (const RgbaImage& c : canvases)
            cut.box = Union(cut.box, VisibleBox(c));
    }
    for (const RgbaImage& c : canvases)
        cut.frames.push_back(Crop(c, cut.box));
    if (piece.hotspot) {
        cut.hotX = piece.hotspot->first - cut.box.x;
        cut.hotY = piece.hotspot->second - cut.box.y;
    } else {
        cut.hotX = cut.box.w / 2;  // whole pixels
        cut.hotY = cut.box.h / 2;
    }
    return cut;
}

// One frame is returned as it is; otherwise frame i goes to column i times the width. Example: 3
// frames of 40 x 20 give a 120 x 20 sheet with frame 2 at x 80, copied row by row, w * 4 bytes
// each.
RgbaImage SheetOf(const CutPiece& piece) {
    if (piece.frames.size() == 1)
        return piece.frames[0];
    RgbaImage sheet(piece.box.w * static_cast<int>(piece.frames.size()), piece.box.h);
    for (std::size_t i = 0; i < piece.frames.size(); ++i)
        for (int y = 0; y < piece.box.h; ++y)
            std::copy_n(piece.frames[i].At(0, y), static_cast<std::size_t>(piece.box.w) * 4,
                        sheet.At(static_cast<int>(i) * piece.box.w, y));
    return sheet;
}

// The background and pieces are taken by value because shadows are painted into them before they
// are moved into the result.
SceneBuild AssembleScene(const std::string& sceneName, const SceneSource& source, const SceneTemplate& tmpl,
                         RgbaImage background, std::vector<CutPiece> objects, std::vector<CutPiece> sprites,
                         SceneKind kind) {
    const bool level = kind == SceneKind::Level;
    SceneBuild out;
    const PixelBox canvas{0, 0, source.width, source.height};

    // Pictures: nothing empty by mistake, no object cut by the edge of the scene.
    for (auto* list : {&objects, &sprites}) {
        for (const CutPiece& c : *list) {
            const ScenePiece& p = *c.piece;
            // An empty box is reported once here; every later step skips empty boxes too.
            if (c.box.Empty()) {
                out.problems.push_back(Where(p) + " draws nothing");
                continue;
            }
            // Without a data-rect a non-empty box already means something is drawn; this matters
            // for a data-rect that covers only transparent pixels in every frame.
            bool drawn = false;
            for (const RgbaImage& f : c.frames)
                drawn = drawn || !VisibleBox(f).Empty();
            if (!drawn && !p.empty)
                out.problems.push_back(Where(p) + " draws nothing inside its data-rect (data-empty=\"true\" if meant)");
            if (drawn && p.empty)
                out.problems.push_back(Where(p) + " is marked data-empty but draws something");
            // Only objects without a data-rect are checked: their box hugs the visible pixels, so
            // a box that reaches the canvas edge may have lost pixels beyond it.
            if (p.kind == ScenePiece::Kind::Object && !p.rect &&
                (c.box.x <= 0 || c.box.y <= 0 || c.box.Right() >= canvas.w || c.box.Bottom() >= canvas.h))
                out.problems.push_back(Where(p) + " is cut by the edge of the scene");
        }
    }

    // Contact shadows: each object's falls on the background and on the objects below it.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Object i darkens the background and objects 0 to i-1, those below it, but never itself
        // or anything above. The mask comes from the first frame only, yet it is painted into
        // every frame of the lower objects.
        const CutPiece& caster = objects[i];
        if (caster.box.Empty())
            continue;
        const ShadowMask shadow = CastShadow(caster.frames[0], caster.box, caster.piece->shadow);
        if (shadow.box.Empty())
            continue;
        DarkenUnder(background, canvas, shadow);
        for (std::size_t j = 0; j < i; ++j)
            for (RgbaImage& frame : objects[j].frames)
                DarkenUnder(frame, objects[j].box, shadow);
    }

    // Task objects: how much of each the objects above leave visible, its size, and its place.
    std::map<std::string, const CutPiece*> byName;
    for (const CutPiece& c : objects)
        byName[c.piece->id] = &c;
    // One flag per canvas pixel: already hidden by an object above. Walking from the top object
    // down means each object is measured only against those above it.
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(canvas.w) * canvas.h, 0);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const CutPiece& c = *it;
        if (c.box.Empty())
            continue;
        const RgbaImage& f = c.frames[0];
        const bool task = tmpl.taskObjects.count(c.piece->id) != 0;
        int own = 0, visible = 0;
        for (int y = 0; y < c.box.h; ++y) {
            for (int x = 0; x < c.box.w; ++x) {
                const int cx = c.box.x + x, cy = c.box.y + y;
                // Every pixel with any alpha counts as the object's own, but a pixel hides what
                // lies below only at alpha 128 or more, so soft edges do not hide anything.
                if (!Inside(canvas, cx, cy) || f.At(x, y)[3] == 0)
                    continue;
                std::uint8_t& cov = covered[static_cast<std::size_t>(cy) * canvas.w + cx];
                ++own;
                visible += cov ? 0 : 1;
                if (f.At(x, y)[3] >= 128)
                    cov = 1;
            }
        }
        // Example: 200 own pixels, 60 still uncovered, gives a share of 0.3, which is below a
        // third and reported for a task object. An object with no pixels on the canvas gets share
        // 0: it is not counted as partly covered, but as a task object it is reported as 0%
        // visible.
        const double share = own ? static_cast<double>(visible) / own : 0.0;
        if (own && share < 0.95)
            ++out.partlyCovered;
        // Non-task objects still marked their pixels above, so they cover task objects lower down;
        // a task object marked data-empty skips every check.
        if (!task || c.piece->empty)
            continue;
        if (share < kLeastVisibleShare)
            out.problems.push_back(Where(*c.piece) + " is a task object but only " +
                                   std::to_string(static_cast<int>(share * 100)) + "% of it is visible");
        // The longer side of the box: a 140 x 60 task object gives 140, above 120, and draws a
        // warning.
        const int side = std::max(c.box.w, c.box.h);
        if (side < kSmallestTask || side > kLargestTask)
            out.warnings.push_back(Where(*c.piece) + " is a task object of " + std::to_string(side) + " px, outside " +
                                   std::to_string(kSmallestTask) + "-" + std::to_string(kLargestTask));
        // The integer middle of the box: x 150 with width 40 gives mx 170, which lies left of 180
        // and so under the panel.
        const int mx = c.box.x + c.box.w / 2, my = c.box.y + c.box.h / 2;
        if (mx < kPanelRight || Inside(kBagZone, mx, my))
            out.problems.push_back(Where(*c.piece) + " is a task object under the level panel or the bag");
    }

    // Names the template uses must exist.
    std::set<std::string> objectNames(tmpl.objectNames), resources(tmpl.unitResources);
    if (level) {
        objectNames.insert(source.backgroundResource);
        resources.insert(source.backgroundResource);
    }
    for (const CutPiece& c : objects) {
        objectNames.insert(c.piece->id);
        resources.insert(c.piece->resource);
    }
    for (const CutPiece& c : sprites)
        resources.insert(c.piece->resource);
    for (const auto& use : tmpl.objectUses)
        if (!objectNames.count(use.name))
            out.problems.push_back("template line " + std::to_string(use.line) + ": " + use.what + " \"" + use.name +
                                   "\" is no object of the scene");
    for (const auto& use : tmpl.itemUses)
        if (!objectNames.count(use.name) && !tmpl.toolObjects.count(use.name))
            out.problems.push_back("template line " + std::to_string(use.line) + ": " + use.what + " \"" + use.name +
                                   "\" is neither an object of the scene nor a tool's obj_name");
    for (const auto& use : tmpl.spriteUses)
        if (!resources.count(use.name))
            out.problems.push_back("template line " + std::to_string(use.line) + ": " + use.what + " \"" + use.name +
                                   "\" is no sprite of the scene");
    // A scene object named like a template object would give the scene file two objects of that
    // name.
    for (const CutPiece& c : objects)
        if (tmpl.objectNames.count(c.piece->id))
            out.problems.push_back(Where(*c.piece) + " is also an object of the template");

    // The resource script: one texture per picture, all in the scene's group, centre hot spots.
    const std::string group = std::to_string(tmpl.resGroup);
    std::string& s = out.script;
    s += "; Resources of the scene \"" + sceneName + "\" (group " + group + "), generated by the content build\n";
    s += "; from assets/scenes/" + sceneName + ".svg: change the picture, not this file.\n";
    s += "; Every picture is its own texture; hot spots are given in each declaration.\n\n";
    // Each picture gets a Texture and then either an Animation (more than one frame) or a Sprite
    // drawn from it. The rect is one frame's size from the origin, and the hot spot goes through
    // Number, so fractional data-hotspot values keep their fraction.
    auto declare = [&](const std::string& res, const std::string& file, int w, int h, double hx, double hy,
                       const ScenePiece* p) {
        s += "Texture \"" + res + "\" { filename = \"" + file + "\" resgroup = " + group + " }\n";
        const std::string common = "texture = \"" + res + "\" rect = 0,0," + std::to_string(w) + "," +
                                   std::to_string(h) + " hotspot = " + Number(hx) + "," + Number(hy);
        if (p && p->frames > 1) {
            s += "Animation \"" + res + "\" { " + common + " frames = " + std::to_string(p->frames) +
                 " fps = " + Number(p->fps) + " mode = " + p->mode + " resgroup = " + group + " }\n";
        } else {
            s += "Sprite \"" + res + "\" { " + common + " resgroup = " + group + " }\n";
        }
    };
    // Only a level has a background: a JPEG the size of the canvas with its hot spot at the
    // centre.
    if (level)
        declare(source.backgroundResource, PictureFile(sceneName, source.backgroundResource, true), canvas.w, canvas.h,
                canvas.w / 2, canvas.h / 2, nullptr);
    for (const auto* list : {&objects, &sprites})
        for (const CutPiece& c : *list)
            declare(c.piece->resource, PictureFile(sceneName, c.piece->resource, false, kind), c.box.w, c.box.h, c.hotX,
                    c.hotY, c.piece);

    // The scene file: the template, and before its closing tag one unit and one object per picture.
    std::string block = "\n    <!-- Units and objects, bottom to top: generated by the content build from " +
                        sceneName + ".svg.\n         Positions are the pictures' hot spots in scene pixels. -->\n";
    int nextId = 1;
    // Ids run from 1 upward and skip those the template already uses: if it uses 1 and 2, the
    // first generated unit gets 3 and the next 4.
    auto unit = [&](const std::string& res, const ScenePiece* p) {
        while (tmpl.unitIds.count(nextId))
            ++nextId;
        const bool anim = p && p->frames > 1;
        block += "    <unit><" + std::string(anim ? "animation" : "sprite") + ">" + res + "</" +
                 (anim ? "animation" : "sprite") + "><id>" + std::to_string(nextId) + "</id>" +
                 (p && p->lastFrameOnDelay ? "<last_frame_on_delay/>" : "") + "</unit>\n";
        return nextId++;
    };
    // An object takes the id of the unit made for it. Delays appear only when positive.
    auto object = [&](int id, const std::string& name, double x, double y, int z, const ScenePiece* p) {
        block += "    <object><id>" + std::to_string(id) + "</id><name>" + name + "</name><x>" + Number(x) + "</x><y>" +
                 Number(y) + "</y><z>" + std::to_string(z) + "</z>";
        if (p && p->delay > 0)
            block += "<delay>" + Number(p->delay) + "</delay>";
        if (p && p->startDelay > 0)
            block += "<start_delay>" + Number(p->startDelay) + "</start_delay>";
        block += "</object>\n";
    };
    if (level)
        object(unit(source.backgroundResource, nullptr), source.backgroundResource, canvas.w / 2, canvas.h / 2, 0,
               nullptr);
    // The background takes z 0, so objects bottom to top get z 1, 2, and so on. Sprites get no
    // unit or object here, only their entries in the resource script.
    int z = 1;
    for (const CutPiece& c : objects)
        object(unit(c.piece->resource, c.piece), c.piece->id, c.box.x + c.hotX, c.box.y + c.hotY, z++, c.piece);
    // Trailing spaces and tabs before the insertion point are dropped, since the block starts with
    // its own newline and indentation and would otherwise follow a line of bare whitespace.
    std::string head = tmpl.text.substr(0, tmpl.insertAt);
    while (!head.empty() && (head.back() == ' ' || head.back() == '\t'))
        head.pop_back();
    out.sceneFile = head + block + tmpl.text.substr(tmpl.insertAt);

    // Moved only now, after the shadows above have been painted into them.
    out.background = std::move(background);
    out.objects = std::move(objects);
    out.sprites = std::move(sprites);
    return out;
}

// Objects are composed in list order, so upper ones cover lower ones. The task frames are drawn
// after the dimming, so they stay at full strength.
RgbaImage Preview(const RgbaImage& background, const SceneBuild& build, const SceneTemplate& tmpl, bool markTasks) {
    RgbaImage canvas = background;
    for (const CutPiece& c : build.objects)
        if (!c.box.Empty())
            Composite(canvas, c.frames[0], c.box.x, c.box.y);
    if (markTasks) {
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                if (x < kPanelRight || Inside(kBagZone, x, y)) {
                    std::uint8_t* p = canvas.At(x, y);
                    for (int k = 0; k < 3; ++k)
                        p[k] = static_cast<std::uint8_t>(p[k] / 3);
                }
            }
        }
        for (const CutPiece& c : build.objects)
            if (tmpl.taskObjects.count(c.piece->id) && !c.box.Empty())
                FrameBox(canvas, c.box, 0xFF20E0, 2);
    }
    // Integer scaling by 800/1024 and 600/768: a 1024 x 768 scene becomes 800 x 600.
    return Resample(canvas, canvas.width * 800 / 1024, canvas.height * 600 / 768);
}
