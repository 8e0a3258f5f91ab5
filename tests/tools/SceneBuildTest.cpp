/*
 * Tests the scene pipeline in its order of use. ParseSceneSvg reads the layered SVG into pieces,
 * ParseSceneTemplate reads the template root and the names it uses, CutOut crops each piece's
 * rendered frames and places its hot spot, and CastShadow and DarkenUnder shade what lies below.
 * AssembleScene then writes the resource script and a scene file with units and objects inserted.
 * The helpers build a 1024 × 768 SVG, a template root, and canvases with one filled rectangle as a
 * piece's rendered picture. Minigame scenes are parsed and built under SceneKind::Minigame with
 * their own rules.
 */
#include "scene/SceneBuild.h"
#include "scene/SceneImage.h"
#include "scene/SceneSource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 1024 x 768 picture with the given children in "objects" (and "sprites").
std::string Svg(const std::string& objects, const std::string& sprites = "") {
    // The background group names its resource "Bg". The hidden sprites group is added only when
    // sprites are given.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\">\n"
           "<defs/>\n<g id=\"background\" data-resource=\"Bg\"><rect width=\"1024\" height=\"768\"/></g>\n"
           "<g id=\"objects\">\n" +
           objects + "</g>\n" + (sprites.empty() ? "" : "<g id=\"sprites\" display=\"none\">" + sprites + "</g>\n") +
           "</svg>\n";
}

std::string Template(const std::string& children) {
    // Every generated script entry takes resgroup = 150 from this root.
    return "<scene res_file=\"data\\Scenes\\T.res\" res_group=\"150\" type=\"FindAll\">\n" + children + "</scene>\n";
}

// A full canvas with an opaque rectangle.
RgbaImage Canvas(const PixelBox& filled, std::uint8_t alpha = 255) {
    // Only the rectangle gets colour and alpha. The CutOut tests below find a box equal to the
    // rectangle, so the rest of the canvas counts as transparent.
    RgbaImage img(1024, 768);
    for (int y = filled.y; y < filled.Bottom(); ++y)
        for (int x = filled.x; x < filled.Right(); ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 200;
            p[3] = alpha;
        }
    return img;
}

RgbaImage Opaque(int w, int h) {
    RgbaImage img(w, h);
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = 255;
    return img;
}

bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != l.npos; });
}

struct Built {
    SceneSource source;
    SceneTemplate tmpl;
    SceneBuild build;
};

// Assembles a scene whose objects are opaque rectangles at the given boxes.
Built Assemble(const std::string& svg, const std::string& tmplText, const std::vector<PixelBox>& boxes) {
    // The background is fully opaque and there are no sprites. boxes.at(i) throws if fewer boxes
    // than objects are given.
    Built b{ParseSceneSvg(svg), ParseSceneTemplate(tmplText), {}};
    std::vector<CutPiece> objects;
    for (std::size_t i = 0; i < b.source.objects.size(); ++i)
        objects.push_back(CutOut(b.source.objects[i], {Canvas(boxes.at(i))}));
    b.build = AssembleScene("T", b.source, b.tmpl, Opaque(1024, 768), std::move(objects), {});
    return b;
}

}  // namespace

TEST(SceneSource, ReadsPiecesInDrawingOrderWithTheirSettings) {
    const SceneSource s = ParseSceneSvg(
        Svg("<g id=\"lamp_01\"/>\n"
            "<g id=\"box_music_01\" data-frames=\"2\" data-fps=\"6\" data-delay=\"5\" data-start-delay=\"2\"\n"
            "   data-last-frame-on-delay=\"true\" data-mode=\"FORWARD NOLOOP\" data-shadow=\"flat\"><g/><g/></g>\n"
            "<g id=\"rose_01\" data-resource=\"MagicEye\"/>\n",
            "<g id=\"tool_01\" data-rect=\"10,20,30,40\" data-hotspot=\"12, 22.5\"/>"));
    ASSERT_TRUE(s.problems.empty()) << s.problems.front();
    EXPECT_EQ(s.backgroundResource, "Bg");
    ASSERT_EQ(s.objects.size(), 3u);
    // A piece with no data-resource takes its id as its resource name.
    EXPECT_EQ(s.objects[0].id, "lamp_01");
    EXPECT_EQ(s.objects[0].resource, "lamp_01");
    const ScenePiece& box = s.objects[1];
    EXPECT_EQ(box.frames, 2);
    EXPECT_DOUBLE_EQ(box.fps, 6.0);
    EXPECT_DOUBLE_EQ(box.delay, 5.0);
    EXPECT_DOUBLE_EQ(box.startDelay, 2.0);
    EXPECT_TRUE(box.lastFrameOnDelay);
    // The spaced mode from the SVG is turned into a comma-separated list.
    EXPECT_EQ(box.mode, "FORWARD, NOLOOP");  // the list the script reader takes
    EXPECT_EQ(box.shadow, ShadowStyle::Flat);
    EXPECT_EQ(s.objects[2].resource, "MagicEye");
    ASSERT_EQ(s.sprites.size(), 1u);
    // data-rect is read as x, y, w, h, so its width is 30. The hot spot may contain spaces and
    // fractions.
    EXPECT_EQ(s.sprites[0].rect->w, 30);
    EXPECT_DOUBLE_EQ(s.sprites[0].hotspot->second, 22.5);
}

TEST(SceneSource, RefusesPiecesTheBuildCannotCutOut) {
    const struct {
        std::string objects;
        // Each row is one fault: an id with a space, a duplicate id, a resource name equal to
        // another piece's name, a frame count that differs from the child count, an unknown mode,
        // an empty piece without a rectangle, and an unknown shadow style.
        std::string problem;
    } cases[] = {
        {"<g id=\"a b\"/>", "needs an id"},
        {"<g id=\"a\"/><g id=\"a\"/>", "used twice"},
        {"<g id=\"a\"/><g id=\"b\" data-resource=\"a\"/>", "resource name \"a\" is used twice"},
        {"<g id=\"a\" data-frames=\"3\"><g/></g>", "3 frames, but 1 child"},
        {"<g id=\"a\" data-mode=\"SIDEWAYS\"/>", "not a mode"},
        {"<g id=\"a\" data-empty=\"true\"/>", "needs data-rect"},
        {"<g id=\"a\" data-shadow=\"long\"/>", "data-shadow"},
    };
    for (const auto& c : cases) {
        const SceneSource s = ParseSceneSvg(Svg(c.objects));
        EXPECT_TRUE(Mentions(s.problems, c.problem)) << c.objects;
    }
    // Drawing beside the three groups would land in every cut-out picture.
    const SceneSource stray = ParseSceneSvg(
        "<svg width=\"1024\" height=\"768\"><rect/><g id=\"background\" data-resource=\"B\"/><g "
        "id=\"objects\"/></svg>");
    EXPECT_TRUE(Mentions(stray.problems, "<rect> beside the groups"));
}

TEST(SceneTemplate, CollectsTheNamesItUsesAndWhereTheObjectsGo) {
    const std::string text = Template(
        "  <task name=\"Door\" type=\"Use\" tool_to_find=\"key_01\" tool_sprite=\"key_tool\">"
        "<object name=\"lock_01\"/></task>\n"
        "  <destroy_link name1=\"lock_01\" name2=\"nail_01\"/>\n"
        "  <tool spr_name=\"bar_01\" obj_name=\"bar_01\" tool_name=\"bar\" scale=\"0.6\"/>\n"
        "  <unit><sprite>compass</sprite><id>1</id></unit>\n");
    const SceneTemplate t = ParseSceneTemplate(text);
    ASSERT_TRUE(t.problems.empty()) << t.problems.front();
    EXPECT_EQ(t.resFile, "data\\Scenes\\T.res");
    // ScriptPath turns the backslashes of the template's path into slashes.
    EXPECT_EQ(ScriptPath(t.resFile), "data/Scenes/T.res");
    EXPECT_EQ(t.resGroup, 150);
    // Task objects, unit ids and tool obj_name values are collected into sets. tool_to_find
    // becomes an item use, and insertAt is the offset of the root's closing tag, where generated
    // content is inserted.
    EXPECT_EQ(t.taskObjects, std::set<std::string>{"lock_01"});
    EXPECT_EQ(t.unitIds, std::set<int>{1});
    EXPECT_EQ(t.toolObjects, std::set<std::string>{"bar_01"});
    ASSERT_EQ(t.itemUses.size(), 1u);
    EXPECT_EQ(t.itemUses[0].name, "key_01");
    EXPECT_EQ(text.substr(t.insertAt), "</scene>\n");
}

TEST(SceneTemplate, RefusesRootsTheGameCannotLoadSafely) {
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"<scene res_group=\"150\" type=\"FindAll\"></scene>", "res_file"},
        {"<scene res_file=\"data\\a.res\" res_group=\"0\" type=\"FindAll\"></scene>", "res_group"},
        {"<scene res_file=\"data\\a.res\" res_group=\"1\" type=\"FindAll\"></scene>", "res_group"},
        {"<scene res_file=\"data\\a.res\" res_group=\"150\"></scene>", "type"},
        {Template("<task name=\"T\" tool_to_find=\"k\"/>"), "needs tool_sprite"},
        {Template("") + "<!-- after -->", "must end with the root's closing tag"},
        {"<scene", "not well-formed"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Mentions(ParseSceneTemplate(c.text).problems, c.problem)) << c.text;
}

TEST(SceneImage, CutOutKeepsTheVisibleBoxAndCentresTheHotSpot) {
    ScenePiece piece;
    // The box is exactly the filled rectangle. The default hot spot is its centre in whole pixels:
    // 31 / 2 gives 15 and 20 / 2 gives 10.
    const CutPiece cut = CutOut(piece, {Canvas({100, 200, 31, 20})});
    EXPECT_EQ(cut.box.x, 100);
    EXPECT_EQ(cut.box.y, 200);
    EXPECT_EQ(cut.box.w, 31);
    EXPECT_EQ(cut.box.h, 20);
    EXPECT_DOUBLE_EQ(cut.hotX, 15);  // whole pixels
    EXPECT_DOUBLE_EQ(cut.hotY, 10);
    // Frames share one box, the union of what each shows; a hot spot is given in canvas pixels.
    piece.hotspot = std::pair{110.0, 205.5};
    // The union runs from x 100 to 130 and y 190 to 210, so it is 30 × 20. The canvas hot spot
    // becomes 110 − 100 = 10 and 205.5 − 190 = 15.5. Two frames side by side make a sheet 60 wide.
    const CutPiece two = CutOut(piece, {Canvas({100, 200, 10, 10}), Canvas({120, 190, 10, 10})});
    EXPECT_EQ(two.box.x, 100);
    EXPECT_EQ(two.box.y, 190);
    EXPECT_EQ(two.box.w, 30);
    EXPECT_EQ(two.box.h, 20);
    EXPECT_DOUBLE_EQ(two.hotX, 10);
    EXPECT_DOUBLE_EQ(two.hotY, 15.5);
    EXPECT_EQ(SheetOf(two).width, 60);  // frames left to right
}

TEST(SceneImage, ShadowFallsToTheLowerRightAndNeverUnderThePiece) {
    const PixelBox at{100, 100, 20, 20};
    // strength() converts canvas coordinates into the mask's own box. For a 20 × 20 block at 100,
    // 100, the pixel at 122, 122 is just past its lower right corner, and 110, 110 is inside it.
    const ShadowMask shadow = CastShadow(Opaque(20, 20), at, ShadowStyle::Normal);
    auto strength = [&](int x, int y) {
        return shadow.strength[static_cast<std::size_t>(y - shadow.box.y) * shadow.box.w + (x - shadow.box.x)];
    };
    EXPECT_GT(strength(122, 122), 0.2f);  // below and right of the piece
    EXPECT_LT(strength(98, 98), 0.01f);   // above and left
    EXPECT_EQ(strength(110, 110), 0.0f);  // under the piece itself
    EXPECT_TRUE(CastShadow(Opaque(20, 20), at, ShadowStyle::None).box.Empty());

    // Darkening changes colour only: what is clickable stays as it was.
    RgbaImage below(40, 40);
    // below's box starts at 100, 100, so its local pixel 25, 25 is canvas 125, 125, within the
    // shadow. Its colour drops, its alpha of 128 is kept, and the transparent pixel stays
    // transparent.
    below.At(30, 30)[3] = 0;
    for (int i = 0; i < 3; ++i)
        below.At(25, 25)[i] = 200;
    below.At(25, 25)[3] = 128;
    DarkenUnder(below, {100, 100, 40, 40}, shadow);
    EXPECT_LT(below.At(25, 25)[0], 200);
    EXPECT_EQ(below.At(25, 25)[3], 128);
    EXPECT_EQ(below.At(30, 30)[3], 0);
}

TEST(SceneBuild, WritesTheScriptAndAddsUnitsAndObjectsToTheTemplate) {
    // lamp_01 is 40 × 60 at 300, 300, so its hot spot is 20, 30 and its position is 320, 330. Bg
    // is centred at 512, 384 with z 0. The template already has unit 1, so generated ids start at
    // 2. box_01 gets z 2 and carries its delay.
    const Built b = Assemble(Svg("<g id=\"lamp_01\"/><g id=\"box_01\" data-frames=\"1\" data-delay=\"4\"/>"),
                             Template("  <unit><sprite>compass</sprite><id>1</id></unit>\n"),
                             {{300, 300, 40, 60}, {500, 400, 50, 30}});
    ASSERT_TRUE(b.build.problems.empty()) << b.build.problems.front();
    const std::string& s = b.build.script;
    EXPECT_NE(s.find("Texture \"Bg\" { filename = \"data/Texture/Scenes/T/Bg.jpg\" resgroup = 150 }"), s.npos);
    EXPECT_NE(s.find("Sprite \"lamp_01\" { texture = \"lamp_01\" rect = 0,0,40,60 hotspot = 20,30 resgroup = 150 }"),
              s.npos);
    const std::string& f = b.build.sceneFile;
    // Unit 1 is the template's own: the generated ones skip it. Positions are the hot spots.
    EXPECT_NE(f.find("<unit><sprite>Bg</sprite><id>2</id></unit>"), f.npos);
    EXPECT_NE(f.find("<object><id>2</id><name>Bg</name><x>512</x><y>384</y><z>0</z></object>"), f.npos);
    EXPECT_NE(f.find("<object><id>3</id><name>lamp_01</name><x>320</x><y>330</y><z>1</z></object>"), f.npos);
    EXPECT_NE(f.find("<z>2</z><delay>4</delay></object>"), f.npos);
    // Generated content goes in before the closing tag, so the file still ends with it.
    EXPECT_EQ(f.substr(f.size() - 9), "</scene>\n");
}

TEST(SceneBuild, DeclaresAnimationsWithTheirFramesAndMode) {
    SceneSource source =
        ParseSceneSvg(Svg("<g id=\"box_01\" data-frames=\"2\" data-fps=\"8\" data-last-frame-on-delay=\"true\">"
                          "<g/><g/></g>"));
    const SceneTemplate tmpl = ParseSceneTemplate(Template(""));
    // Both frames are 10 × 10 at the same place. The script's rect and hot spot describe one
    // frame, the mode with no data-mode comes out as FORWARD, NOLOOP, and last-frame-on-delay
    // becomes an empty element in the unit.
    std::vector<CutPiece> objects{CutOut(source.objects[0], {Canvas({300, 300, 10, 10}), Canvas({300, 300, 10, 10})})};
    const SceneBuild b = AssembleScene("T", source, tmpl, Opaque(1024, 768), std::move(objects), {});
    EXPECT_NE(b.script.find("Animation \"box_01\" { texture = \"box_01\" rect = 0,0,10,10 hotspot = 5,5 frames = 2 "
                            "fps = 8 mode = FORWARD, NOLOOP resgroup = 150 }"),
              b.script.npos);
    EXPECT_NE(b.sceneFile.find("<unit><animation>box_01</animation><id>2</id><last_frame_on_delay/></unit>"),
              b.sceneFile.npos);
}

TEST(SceneBuild, RefusesWhatWouldBeUnfairOrBroken) {
    // The "And" task names object "a", and each case below breaks one rule for it or for a name
    // the template uses.
    const std::string task = "  <task name=\"T\" type=\"And\"><object name=\"a\"/></task>\n";
    const struct {
        const char* what;
        std::string objects;
        std::string tmpl;
        std::vector<PixelBox> boxes;
        std::string problem;
    } cases[] = {
        {"cut by the left edge", "<g id=\"a\"/>", "", {{0, 300, 40, 40}}, "cut by the edge"},
        {"cut by the bottom edge", "<g id=\"a\"/>", "", {{300, 700, 40, 68}}, "cut by the edge"},
        {"task object mostly covered",
         "<g id=\"a\"/><g id=\"b\"/>",
         task,
         {{300, 300, 40, 40}, {300, 300, 40, 30}},
         "only 25% of it is visible"},
        {"task object under the panel", "<g id=\"a\"/>", task, {{100, 300, 40, 40}}, "under the level panel"},
        {"task object on the bag", "<g id=\"a\"/>", task, {{210, 660, 40, 40}}, "under the level panel or the bag"},
        {"task names a missing object", "<g id=\"b\"/>", task, {{300, 300, 40, 40}}, "\"a\" is no object"},
        {"tool sprite missing",
         "<g id=\"a\"/>",
         "  <tool spr_name=\"bar\" obj_name=\"bar\"/>\n",
         {{300, 300, 40, 40}},
         "\"bar\" is no sprite"},
        {"tool_to_find is nothing",
         "<g id=\"a\"/>",
         "  <task name=\"U\" type=\"Use\" tool_to_find=\"key\" tool_sprite=\"k\"><object name=\"a\"/></task>\n",
         {{300, 300, 40, 40}},
         "\"key\" is neither an object"},
    };
    for (const auto& c : cases) {
        const Built b = Assemble(Svg(c.objects), Template(c.tmpl), c.boxes);
        EXPECT_TRUE(Mentions(b.build.problems, c.problem)) << c.what;
    }
    // A third visible is enough; size outside 30..120 is only worth a warning.
    const Built fair =
        Assemble(Svg("<g id=\"a\"/><g id=\"b\"/>"), Template(task), {{300, 300, 20, 150}, {300, 300, 20, 96}});
    EXPECT_TRUE(fair.build.problems.empty()) << fair.build.problems.front();
    EXPECT_TRUE(Mentions(fair.build.warnings, "150 px"));
    EXPECT_EQ(fair.build.partlyCovered, 1);
}

namespace {

// A puzzle minigame's scene: no background and no type; its pieces are the scene's objects from unit 1 on, its
// pictures in the minigames' folder.
TEST(SceneBuild, AMinigameSceneHasNoBackgroundObjectAndKeepsItsPicturesApart) {
    // The picture is 800 × 600 with no background group, and the template root has no type. The
    // default kind refuses both, and SceneKind::Minigame accepts them.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\">\n"
        "<g id=\"objects\"><g id=\"tray\"/><g id=\"piece_1\"/></g>\n"
        "<g id=\"sprites\"><g id=\"Panel\" data-rect=\"129,10,640,580\"/></g></svg>\n";
    const std::string tmplText =
        "<MiniGameScene res_file=\"data\\MiniGames\\T.res\" res_group=\"301\">\n"
        "</MiniGameScene>\n";
    EXPECT_TRUE(Mentions(ParseSceneSvg(svg).problems, "no <g id=\"background\">"));
    EXPECT_TRUE(Mentions(ParseSceneTemplate(tmplText).problems, "the root needs a type"));
    const SceneSource source = ParseSceneSvg(svg, SceneKind::Minigame);
    const SceneTemplate tmpl = ParseSceneTemplate(tmplText, SceneKind::Minigame);
    ASSERT_TRUE(source.problems.empty());
    ASSERT_TRUE(tmpl.problems.empty());
    auto canvas = [](const PixelBox& box) {
        RgbaImage img(800, 600);
        for (int y = box.y; y < box.Bottom(); ++y)
            for (int x = box.x; x < box.Right(); ++x)
                img.At(x, y)[3] = 255;
        return img;
    };
    // With no background, tray is unit 1. piece_1 is 40 × 20 at 600, 300, so it is placed at its
    // centre 620, 310 as object 2 with z 2.
    std::vector<CutPiece> objects{CutOut(source.objects[0], {canvas({200, 100, 300, 200})}),
                                  CutOut(source.objects[1], {canvas({600, 300, 40, 20})})};
    // The Panel sprite's size comes from its data-rect (640 × 580, hot spot 320, 290), not from
    // the 600 × 500 area drawn on its canvas.
    std::vector<CutPiece> sprites{CutOut(source.sprites[0], {canvas({130, 20, 600, 500})})};
    const SceneBuild b = AssembleScene("T", source, tmpl, RgbaImage(800, 600), std::move(objects), std::move(sprites),
                                       SceneKind::Minigame);
    EXPECT_TRUE(b.problems.empty());
    EXPECT_EQ(b.sceneFile.find("Bg"), b.sceneFile.npos);
    EXPECT_NE(b.sceneFile.find("<unit><sprite>tray</sprite><id>1</id></unit>"), b.sceneFile.npos);
    EXPECT_NE(b.sceneFile.find("<object><id>2</id><name>piece_1</name><x>620</x><y>310</y><z>2</z></object>"),
              b.sceneFile.npos);
    // Minigame pictures go under the MiniGames folder as PNG. With no background, no .jpg appears
    // in the script.
    EXPECT_NE(b.script.find("Texture \"Panel\" { filename = \"data/Texture/MiniGames/T/Panel.png\" resgroup = 301 }"),
              b.script.npos);
    EXPECT_NE(b.script.find("Sprite \"Panel\" { texture = \"Panel\" rect = 0,0,640,580 hotspot = 320,290"),
              b.script.npos);
    EXPECT_EQ(b.script.find(".jpg"), b.script.npos);
}

}  // namespace
