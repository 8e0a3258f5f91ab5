#pragma once
// An entity that draws one sprite at its absolute position, angle, scale and opacity, so that moving,
// turning, scaling or fading an ancestor carries it along. Never updated by the manager.
//
// Ownership: a sprite handed to SetSprite is shared (usually the resource manager's) and must outlive
// the entity; CopySprite and CreateSprite make a sprite the entity owns and deletes when it is
// replaced or the entity is destroyed. An entity without a sprite draws nothing.

#include <cstdint>
#include <string>

#include "framework/entities/CEntity.h"

class orbSprite;

namespace KorbitFramework {

class CSpriteEntity : public CEntity {
public:
    CSpriteEntity();

    // ---- CEntity ------------------------------------------------------------------------------
    ~CSpriteEntity() override;
    void Update(float dt) override;  // nothing: sprite entities are not updatable
    void Render() override;

    // ---- The sprite ---------------------------------------------------------------------------------
    // Shares the sprite (null clears it); the colour becomes the sprite's current colour.
    void SetSprite(orbSprite* sprite);
    // Draws an owned copy; the colour becomes the copy's colour.
    void CopySprite(const orbSprite* sprite);
    // An owned sprite over the whole texture of that name (declared, or the image file of that name),
    // of the image's size, hot spot at its centre; a texture that cannot be found gives a 0 x 0
    // sprite. An empty name gives a 1 x 1 untextured quad with its hot spot at (0, 0), which callers
    // scale up into dimmers and flashes. Colour white.
    void CreateSprite(const std::string& textureName);
    // An owned sprite over that rectangle of the texture (untextured for an empty or unknown name),
    // hot spot at its centre, colour white.
    void CreateSprite(const std::string& textureName, float x, float y, float w, float h);
    orbSprite* GetSprite() const { return sprite_; }

    // The base colour; its alpha byte is scaled by the absolute opacity when drawing.
    void SetColour(std::uint32_t argb) { colour_ = argb; }
    std::uint32_t GetColour() const { return colour_; }

protected:
    // Deletes the current sprite if owned and takes the new one.
    void ReplaceSprite(orbSprite* sprite, bool owned);

    orbSprite* sprite_ = nullptr;  // owned when ownsSprite_
    std::uint32_t colour_ = 0xFFFFFFFF;
    bool ownsSprite_ = false;
};

}  // namespace KorbitFramework
