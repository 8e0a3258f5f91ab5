#pragma once
// What the two sources of a hidden-object scene say. The picture, `<name>.svg` (1024 x 768), holds three
// groups under its root: "background" (painted scenery, one opaque picture), "objects" (one child per
// scene object, bottom to top) and, optionally, "sprites" (pictures the scene's script declares without
// placing them: tools in the bag, the compass). The template, `<name>.xml`, is the scene file without its
// units and objects: root attributes, tasks, conditions, pairs, links, tools, written by hand.
#include <optional>
#include <set>
#include <string>
#include <vector>

/// A hidden-object scene (1024 x 768 behind a painted background), or a puzzle minigame's scene: its pieces and
/// the sprites of its script, drawn where they show on the 800 x 600 screen, with no background of their own.
enum class SceneKind { Level, Minigame };

/// A rectangle in canvas pixels.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
};

/// How far an object's contact shadow falls (the build paints it into what lies below, never into the
/// object's own picture, which is hit-tested on alpha).
enum class ShadowStyle { None, Flat, Normal, Deep };

/// One child of "objects" or "sprites", with its data-* attributes.
struct ScenePiece {
    enum class Kind { Object, Sprite };
    Kind kind = Kind::Object;
    std::string id;        ///< SVG id; the object name of an object
    std::string resource;  ///< sprite or animation name: data-resource, else the id
    int frames = 1;        ///< data-frames: above 1 the piece is an animation, one child element per frame
    double fps = 12.0;     ///< data-fps
    std::string mode = "FORWARD, NOLOOP";              ///< data-mode, resource-script constants
    double delay = 0.0;                                ///< data-delay: seconds between two runs of the animation
    double startDelay = 0.0;                           ///< data-start-delay: seconds before the first run
    bool lastFrameOnDelay = false;                     ///< data-last-frame-on-delay="true"
    std::optional<PixelBox> rect;                      ///< data-rect: the picture's box instead of its visible box
    std::optional<std::pair<double, double>> hotspot;  ///< data-hotspot, canvas pixels; else the box's centre
    ShadowStyle shadow = ShadowStyle::Normal;          ///< data-shadow: none, flat, normal or deep
    bool empty = false;  ///< data-empty="true": fully transparent on purpose (needs data-rect)
    int line = 0;
};

struct SceneSource {
    int width = 0, height = 0;
    std::string backgroundResource;   ///< data-resource of "background": its sprite and object name
    std::vector<ScenePiece> objects;  ///< bottom to top
    std::vector<ScenePiece> sprites;
    std::vector<std::string> problems;  ///< "line N: what", empty when the source is usable
};

/// Reads the scene picture's structure (not its drawing). A minigame's picture may have no "background".
SceneSource ParseSceneSvg(const std::string& text, SceneKind kind = SceneKind::Level);

/// The hand-written part of the scene file.
struct SceneTemplate {
    std::string resFile;  ///< root res_file, as written ("data\Scenes\x.res")
    int resGroup = 0;
    std::set<int> unitIds;                ///< ids of the units it declares itself
    std::set<std::string> unitResources;  ///< resource names of those units
    std::set<std::string> objectNames;    ///< objects it places itself
    struct Use {
        std::string name;
        std::string what;  ///< element and attribute, for messages
        int line = 0;
    };
    std::vector<Use> objectUses;        ///< names that must be objects of the scene (task objects, links, pairs)
    std::vector<Use> itemUses;          ///< tool_to_find: an object of the scene or a tool's obj_name
    std::vector<Use> spriteUses;        ///< tool spr_name: a sprite of the scene's script
    std::set<std::string> taskObjects;  ///< every object named by a task
    std::set<std::string> toolObjects;  ///< obj_name of every tool
    std::string text;                   ///< the file as written
    std::size_t insertAt = 0;           ///< where the generated elements go: before the root's closing tag
    std::vector<std::string> problems;
};

/// A minigame's template needs no type.
SceneTemplate ParseSceneTemplate(const std::string& text, SceneKind kind = SceneKind::Level);

/// The resource script's path below the build folder: res_file with "/" for "\".
std::string ScriptPath(const std::string& resFile);
