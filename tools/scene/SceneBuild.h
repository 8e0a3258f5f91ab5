#pragma once
// Puts a scene together from its pictures as rsvg-convert rendered them (one full canvas per piece and
// frame): cuts each piece to its box, paints the contact shadows into what lies below, checks what a
// player needs (nothing cut by the edge, every task object at least a third visible and clear of the
// panel), and writes the texts: the scene's resource script and the scene file (the template with the
// units and objects added).
#include "common/PngWriter.h"
#include "scene/SceneSource.h"

#include <string>
#include <vector>

/// A piece cut to its box, in canvas pixels, and its hot spot inside the picture.
struct CutPiece {
    const ScenePiece* piece = nullptr;
    PixelBox box;
    std::vector<RgbaImage> frames;  ///< each box.w x box.h
    double hotX = 0, hotY = 0;
};

/// Cuts a piece out of its full-canvas renderings (one per frame): to its data-rect, else to the box
/// that holds every frame's visible pixels. The hot spot is data-hotspot, else the box's centre.
CutPiece CutOut(const ScenePiece& piece, const std::vector<RgbaImage>& canvases);

struct SceneBuild {
    RgbaImage background;           ///< with every shadow painted in
    std::vector<CutPiece> objects;  ///< bottom to top, shadows of the pieces above painted in
    std::vector<CutPiece> sprites;
    std::string script;                 ///< the resource script
    std::string sceneFile;              ///< the scene file
    std::vector<std::string> problems;  ///< the scene must not ship like this
    std::vector<std::string> warnings;  ///< worth a look
    int partlyCovered = 0;              ///< objects of which others hide at least a twentieth
};

/// Names of the outputs below the build folder.
/// "data/Texture/Scenes/<name>", a minigame's "data/Texture/MiniGames/<name>"
std::string TextureFolder(const std::string& sceneName, SceneKind kind = SceneKind::Level);
std::string PictureFile(const std::string& sceneName, const std::string& resource, bool jpeg,
                        SceneKind kind = SceneKind::Level);

/// Assembles the scene `sceneName` (the base name of its sources). A minigame's scene has no background object:
/// `background` is then a transparent canvas that only takes the contact shadows for the preview.
SceneBuild AssembleScene(const std::string& sceneName, const SceneSource& source, const SceneTemplate& tmpl,
                         RgbaImage background, std::vector<CutPiece> objects, std::vector<CutPiece> sprites,
                         SceneKind kind = SceneKind::Level);

/// A picture in the textures' layout: the frames of an animation left to right, one row.
RgbaImage SheetOf(const CutPiece& piece);

/// The scene as the game shows it at 800 x 600: every object's first frame over the background. With
/// `markTasks` the task objects are framed and the strip under the level panel is dimmed.
RgbaImage Preview(const RgbaImage& background, const SceneBuild& build, const SceneTemplate& tmpl, bool markTasks);
