#pragma once
// One open place of the world map: its sprite over the map picture, its caption under it, the planted
// flag of a completed level (staff and banner of its flag set, the banner tinted with the node's flag
// colour) and, on request, the ring of turning stars that marks the newest open place.
//
// The map screen is its parent and places it: the node's position is its map offset (X - 1200,
// Y - 900) times the map's zoom, so that it sits on its landmark at every zoom.
//
// Ownership: the caption, the ring and the ring's stars and effectors are children added to the entity
// manager (which owns them); the node's own sprite is a copy it owns; the flag sprites are the resource
// manager's.

#include <cstdint>
#include <string>

#include "framework/visuals/CSpriteEntity.h"
#include "game/progress/MapFile.h"

class orbSprite;
class CircleEffectEntity;

namespace KorbitFramework {

class TextEntity;

class LevelNode : public CSpriteEntity {
public:
    static constexpr float kCaptionY = 60;  // the caption's offset below the node (font, scale and room:
                                            // FixedTexts::kMapCaption)
    static constexpr std::uint32_t kCaptionColour = 0xFF2B1E16;  // ink on the plaque's parchment
    static constexpr std::uint32_t kHoverColour = 0xFF333333;    // added to the sprite while hovered
    static constexpr float kRingRadius = 150;

    // The sprite is looked up through the engine's resource manager (none: nothing is drawn). The caption
    // is created as a child; the parent adds the node and then calls AddParts.
    explicit LevelNode(const MapNode& node);

    // ---- CEntity ------------------------------------------------------------------------------
    ~LevelNode() override;
    void Render() override;  // the node sprite, then the planted flag while it is shown

    // Adds the caption to the entity manager (after the node itself was added).
    void AddParts();

    const std::string& GetNodeName() const { return name_; }  // the entity's name: the map's "Name"
    const std::string& GetLevel() const { return level_; }
    const std::string& GetDescription() const { return description_; }
    std::uint32_t GetFlagColour() const { return flagColour_; }
    const FlagSet& GetFlagSet() const { return flagSet_; }
    // Its place on the map picture, and its offset from the map's centre at zoom 1.
    float GetMapX() const { return mapX_; }
    float GetMapY() const { return mapY_; }
    float GetOffsetX() const { return mapX_ - 1200; }
    float GetOffsetY() const { return mapY_ - 900; }

    // Sets the node on its landmark for the map's zoom, with its caption on the plaque.
    void PlaceForZoom(float zoom);

    void SetFlagShown(bool shown) { showFlag_ = shown; }
    bool IsFlagShown() const { return showFlag_; }

    // Puts the ring of stars around the node (once; later calls do nothing).
    void ShowHighlightRing();
    CEntity* GetHighlightRing() const { return ring_; }
    CircleEffectEntity* GetRingCircle() const { return circle_; }

    // The node's picture has a visible pixel at the screen point (x, y).
    bool Contains(float x, float y) const;

    // Hovered: the sprite brightened by colour addition; leaving gives back colour and blend mode.
    void SetHovered(bool hovered);
    bool IsHovered() const { return hovered_; }

    TextEntity* GetCaption() const { return caption_; }

private:
    // Draws one flag sprite at the planted flag's place with the node's scale and opacity.
    void DrawFlagPart(orbSprite* sprite, std::uint32_t colour) const;

    std::string level_, description_;
    float mapX_ = 0, mapY_ = 0;
    std::uint32_t flagColour_ = 0;  // 0xRRGGBB
    FlagSet flagSet_;
    orbSprite* staff_ = nullptr;  // the resource manager's
    orbSprite* banner_ = nullptr;
    bool showFlag_ = true;
    bool hovered_ = false;
    std::uint32_t savedColour_ = 0xFFFFFFFF;
    int savedBlend_ = 0;
    TextEntity* caption_ = nullptr;         // child
    CEntity* ring_ = nullptr;               // child: the ring's container
    CircleEffectEntity* circle_ = nullptr;  // child of the container
};

}  // namespace KorbitFramework
